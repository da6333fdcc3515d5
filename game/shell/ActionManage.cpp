/*
 * Builds fixed sets of armatures once and lends them out by index, so that effects reuse figures
 * instead of creating them. The constructor fills the pools, whose references own the armatures;
 * callers get borrowed pointers. The get...Sprite methods that take a node go through place(),
 * which moves a figure into that node, while the others just look it up through at(). feijinbi()
 * runs the coin effect on the small-coin pool: each coin follows coinPath() and then land(), which
 * takes it off its parent, leaving it ready in the pool for the next call.
 */
#include "game/shell/ActionManage.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/services/Random.h"
#include "engine/ui/armature/Armature.h"
#include "game/shell/MusicManage.h"

namespace {

constexpr const char* kCoinName = "armature_feijinbi";
constexpr const char* kCoinFlying = "djinbi_fei";
constexpr const char* kCoinLanding = "dxiushoujinbi";

// Both coin pools are made here, so the small and the big coins are the same armature and differ
// only by the pool that holds them.
engine::Armature* makeCoin() {
    engine::Armature* coin = engine::Armature::create("dqita");
    coin->setName(kCoinName);
    coin->getAnimation()->play(kCoinFlying);
    return coin;
}

// Appends to the pool rather than replacing its content, which lets two calls build one mixed
// pool. The RefPtr holds the armature beyond the autorelease of its creation.
void fill(std::vector<engine::RefPtr<engine::Armature>>& pool, int count, engine::Armature* (*make)()) {
    for (int i = 0; i < count; ++i) pool.emplace_back(make());
}

engine::Armature* makeQiTa() { return engine::Armature::create("dqita"); }
engine::Armature* makeBaoXiang() { return engine::Armature::create("dbaoxiang"); }
engine::Armature* makeRenWu() { return engine::Armature::create("rwdongzuo"); }

// One flight of a coin from start: a burst to a random point near it, a short drop, then the
// flight to target while it shrinks; the six draws come in this fixed order.
engine::FiniteTimeAction* coinPath(const engine::Vec2& start, const engine::Vec2& target) {
    using namespace engine;
    long r[6];
    // All six draws are taken before any is used, so the order does not depend on how the compiler
    // evaluates the arguments below.
    for (long& v : r) v = Random::next();
    // For non-negative draws the burst takes 0.5 to 0.7 s, the drop 0.2 to 0.4 s and the flight
    // 0.5 to 0.8 s. h and l also serve as the rates of their easings.
    const float h = static_cast<float>(r[2] % 3 + 5) / 10;
    const float dropTime = static_cast<float>(r[3] % 3 + 2) / 10;
    const float l = static_cast<float>(r[4] % 4 + 5) / 10;
    const Vec2 burstTo = start + Vec2(static_cast<float>(r[0] % 200 - 100), static_cast<float>(r[1] % 200 - 100));
    // The last step ends with the longer of its two parts. The shrink needs 0.3 + 0.3 = 0.6 s, so
    // with l = 0.5 the coin waits 0.1 s at the target before it lands.
    return Sequence::create(
        EaseOut::create(MoveTo::create(h, burstTo), h),
        MoveBy::create(dropTime, Vec2(0, -static_cast<float>(r[5] % 20))),
        Spawn::create(EaseIn::create(MoveTo::create(l, target), l),
                      Sequence::create(DelayTime::create(0.3f), ScaleTo::create(0.3f, 0.5f))));
}

// The coin has arrived: it plays its landing and then leaves its parent.
void land(engine::Armature* coin) {
    // Undoes the shrink to 0.5 of the flight, so that the landing plays at full size.
    coin->setScale(1);
    engine::ArmatureAnimation* animation = coin->getAnimation();
    // Set before play(), so the Start event reaches it and has to be ignored; otherwise the coin
    // would vanish before its landing is seen. The pool's reference keeps the coin alive after it
    // leaves its parent.
    animation->setMovementEventCallFunc([](engine::Armature* a, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::Start) return;
        a->getAnimation()->setMovementEventCallFunc(nullptr);
        a->removeFromParent();
    });
    animation->play(kCoinLanding);
}

}  // namespace

ActionManage::ActionManage() {
    fill(m_xiaoJinBi, kCoinCount, makeCoin);
    fill(m_daJinBi, kCoinCount, makeCoin);
    fill(m_chengGong, kChengGongCount, makeQiTa);
    fill(m_baoXiang, kBaoXiangCount, makeBaoXiang);
    // The order of these two calls fixes the indexes of the guide pool.
    fill(m_yinDao, 1, makeQiTa);
    fill(m_yinDao, kYinDaoCount - 1, makeRenWu);
}

ActionManage::~ActionManage() = default;

engine::Armature* ActionManage::at(const Pool& pool, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < pool.size() ? pool[i].get() : nullptr;
}

// Resets parent, scale and position only. Movement, visibility and listener stay as the last user
// left them, so a caller that depends on them must set them itself. Without a node the armature is
// returned untouched.
engine::Armature* ActionManage::place(const Pool& pool, engine::Node* node, const engine::Vec2& position, int i) {
    engine::Armature* armature = at(pool, i);
    if (!armature || !node) return armature;
    // An armature still shown elsewhere (a coin of an earlier flight) is taken back first.
    if (armature->getParent()) armature->removeFromParent();
    armature->setScale(1);
    armature->setPosition(position);
    node->addChild(armature);
    return armature;
}

engine::Armature* ActionManage::getActionSprite(engine::Node* node, const engine::Vec2& position, int i) {
    return place(m_xiaoJinBi, node, position, i);
}

engine::Armature* ActionManage::getZuanShiActionSprite(engine::Node* node, const engine::Vec2& position, int i) {
    return place(m_daJinBi, node, position, i);
}

engine::Armature* ActionManage::getChengGongActionSprite(engine::Node* node, const engine::Vec2& position, int i) {
    return place(m_chengGong, node, position, i);
}

engine::Armature* ActionManage::getActionXiaoJinBi(int i) const { return at(m_xiaoJinBi, i); }
engine::Armature* ActionManage::getActionDaJinBi(int i) const { return at(m_daJinBi, i); }
engine::Armature* ActionManage::getActionBaoXiang(int i) const { return at(m_baoXiang, i); }
engine::Armature* ActionManage::getYinDaoActionSprite(int i) const { return at(m_yinDao, i); }

void ActionManage::feijinbi(engine::Node* node, const engine::Vec2& start, const engine::Vec2& target) {
    if (!node) return;
    for (int i = 0; i < kCoinCount; ++i) {
        MusicManage::playEffect("jinbi");
        // Not null here, since the loop bound is the count with which the constructor filled this
        // pool.
        engine::Armature* coin = getActionSprite(node, start, i);
        coin->getAnimation()->play(kCoinFlying);
        coin->setVisible(true);
        // A coin taken back during its landing still carries land()'s listener, which would remove
        // it as soon as the flying movement reports completion.
        coin->getAnimation()->setMovementEventCallFunc(nullptr);
        coin->runAction(engine::Sequence::create(coinPath(start, target), engine::CallFunc::create([coin] { land(coin); })));
    }
}
