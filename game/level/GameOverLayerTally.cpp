/*
 * Counts the level's takings up on screen one amount at a time, then credits them. bind supplies
 * the amounts and labels, start resets the state machine, and update drives it from coins through
 * satisfied and unhappy customers to the VIP bonus or a short wait. While pop enlarges a picture,
 * m_fenShuReady holds the clock still. fly sends copies of the coin and customer labels to the
 * total, with the running total in their tags. State 6 leads to finish, which credits and then
 * reports through m_done. creditAtOnce does the crediting alone and needs only bind.
 */
#include "game/level/GameOverLayerTally.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/MusicManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

constexpr float kCoinsSeconds = 1.0f;
constexpr float kCustomerSeconds = 0.5f;
constexpr float kVipWait = 1.0f;
constexpr float kVipSeconds = 0.3f;
constexpr float kNoVipWait = 0.6f;
constexpr float kFlySeconds = 0.5f;
constexpr int kFlyZOrder = 1;

int clampToInt(long long n) { return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)); }

std::string signed_(const char* sign, int n) { return sign + std::to_string(n); }

}  // namespace

int GameOverLayerTally::total(int coins, int served, int unhappy) {
    const long long sum = static_cast<long long>(coins) + static_cast<long long>(served) * kPerCustomer -
                          static_cast<long long>(unhappy) * kPerCustomer;
    // Deductions stop at zero: 10 coins less 30 for unhappy customers gives 0, not -20.
    return clampToInt(std::max(0LL, sum));
}

int GameOverLayerTally::vipBonus(int total, float ratio) {
    // Float arithmetic, so that a ratio such as 1.3 on a round total gives the round bonus.
    const float bonus = static_cast<float>(total) * ratio - static_cast<float>(total);
    // Written as a negation so that a NaN gives no bonus either. A fraction is dropped below: 101
    // at ratio 1.5 gives 50.
    if (!(bonus > 0)) return 0;
    return bonus >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(bonus);
}

float GameOverLayerTally::vipRatio(const UserData& user) {
    // VIP 1 uses row 0. VIP 0 gives row -1 and so the neutral ratio 1, which means no bonus.
    const int row = user.getVIP() - 1;
    if (row < 0 || row >= static_cast<int>(user.getVipData().size())) return 1.0f;
    return user.getVipData()[row].viptq_2;
}

void GameOverLayerTally::bind(engine::Node* screen, const Widgets& widgets, int coins, int served,
                              int unhappy) {
    m_screen = screen;
    m_w = widgets;
    m_jinBi = coins;
    m_manYi = clampToInt(static_cast<long long>(served) * kPerCustomer);
    m_buManYi = clampToInt(static_cast<long long>(unhappy) * kPerCustomer);
    m_zongJinBi = total(coins, served, unhappy);
}

void GameOverLayerTally::start(std::function<void()> done) {
    m_done = std::move(done);
    m_fenShuState = 0;
    m_fenShuTime = 0;
    m_fenShuReady = true;
    m_firstFrame = true;
    m_running = true;
}

void GameOverLayerTally::update(float dt) {
    // Frames that fall within a pop add no time to the count.
    if (!m_running || !m_fenShuReady) return;
    m_fenShuTime += dt;
    switch (m_fenShuState) {
        case 0: countCoins(); break;
        case 1: countSatisfied(); break;
        case 2: countUnhappy(); break;
        case 3: waitVip(); break;
        case 4: countVip(); break;
        case 5:
            // The wait is longer than the 0.5 s flight, so the last copy can land on the total
            // before finish runs.
            if (m_fenShuTime > kNoVipWait) m_fenShuState = 6;
            break;
        default: finish(); break;
    }
}

int GameOverLayerTally::counted(int value, float rate) const {
    // The rate is one over the count's seconds, so the full value is reached at the time limit:
    // 200 at 0.25 s with rate 2 shows 100.
    return static_cast<int>(static_cast<float>(value) * m_fenShuTime * rate);
}

void GameOverLayerTally::countCoins() {
    // The later pictures are popped by the state before theirs; the first has none, so it is
    // popped here, once.
    if (m_firstFrame) {
        m_firstFrame = false;
        pop(m_w.coinsImage);
    }
    if (m_fenShuTime <= kCoinsSeconds) {
        m_w.coins->setString(signed_(";", counted(m_jinBi, 1)));
        return;
    }
    // The last counted frame usually falls short, so the exact amount is written at the end. A ';'
    // leads the amounts added and a '<' the one deducted.
    m_w.coins->setString(signed_(";", m_jinBi));
    m_w.coins->setTag(m_jinBi);
    fly(m_w.coins);
    m_fenShuTime = 0;
    m_fenShuState = 1;
    pop(m_w.satisfiedImage);
}

void GameOverLayerTally::countSatisfied() {
    if (m_fenShuTime <= kCustomerSeconds) {
        m_w.satisfied->setString(signed_(";", counted(m_manYi, 2)));
        return;
    }
    m_w.satisfied->setString(signed_(";", m_manYi));
    // The tag is not this label's own amount but the total to show when its copy lands: 300 coins
    // and 50 for satisfied customers give 350.
    m_w.satisfied->setTag(clampToInt(static_cast<long long>(m_jinBi) + m_manYi));
    fly(m_w.satisfied);
    m_fenShuTime = 0;
    m_fenShuState = 2;
    pop(m_w.unhappyImage);
}

void GameOverLayerTally::countUnhappy() {
    if (m_fenShuTime <= kCustomerSeconds) {
        m_w.unhappy->setString(signed_("<", counted(m_buManYi, 2)));
        return;
    }
    m_w.unhappy->setString(signed_("<", m_buManYi));
    m_w.unhappy->setTag(m_zongJinBi);
    fly(m_w.unhappy);
    m_fenShuTime = 0;
    // The VIP limit matches the one in creditAtOnce, so both ways credit the same bonus.
    m_fenShuState = Singleton<UserData>::getInstance()->getVIP() >= 2 ? 3 : 5;
}

void GameOverLayerTally::waitVip() {
    if (m_fenShuTime <= kVipWait) return;
    m_fenShuTime = 0;
    m_fenShuState = 4;
    const UserData* user = Singleton<UserData>::getInstance();
    if (user->getChannelState() == 1) {
        engine::Armature* effect = engine::Armature::create("dqita");
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        effect->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        m_screen->addChild(effect);
        // The effect removes itself at the first event that is not a start; its callback holds no
        // pointer to the tally.
        effect->getAnimation()->setMovementEventCallFunc(
            [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
                if (type == engine::MovementEventType::Start) return;
                a->getAnimation()->setMovementEventCallFunc(nullptr);
                a->removeFromParent();
            });
        effect->getAnimation()->play("vip2");
    }
    m_bonus = vipBonus(m_zongJinBi, vipRatio(*user));
    m_w.vip->setTag(m_bonus);
    pop(m_w.vip);
}

void GameOverLayerTally::countVip() {
    if (m_fenShuTime <= kVipSeconds) {
        m_w.vip->setString(signed_(";", counted(m_bonus, 1 / kVipSeconds)));
        return;
    }
    // The bonus is not flown to the total label; it joins the takings only in credit.
    m_w.vip->setString(signed_(";", m_bonus));
    m_fenShuState = 6;
}

void GameOverLayerTally::finish() {
    // Stopped first, so that no later update credits again. m_done runs last, after the purchase.
    m_running = false;
    credit();
    if (m_done) m_done();
}

void GameOverLayerTally::creditAtOnce() {
    const UserData* user = Singleton<UserData>::getInstance();
    if (user->getVIP() >= 2) m_bonus = vipBonus(m_zongJinBi, vipRatio(*user));
    credit();
}

Purchase GameOverLayerTally::reward(int total, int bonus) {
    Purchase p;
    p.grants = {{Goods::Coins, 0, clampToInt(static_cast<long long>(total) + bonus)}, {Goods::Item, kRewardItem, 1}};
    return p;
}

void GameOverLayerTally::credit() const { Singleton<UserData>::getInstance()->purchase(reward(m_zongJinBi, m_bonus)); }

void GameOverLayerTally::pop(engine::ui::Widget* image) {
    using namespace engine;
    m_fenShuReady = false;
    image->setScale(0.1f);
    image->setVisible(true);
    image->runAction(Sequence::create(ScaleTo::create(0.2f, 1.3f), ScaleTo::create(0.1f, 1.0f),
                                      CallFunc::create([this] {
                                          m_fenShuReady = true;
                                          MusicManage::playEffect("suanfen1");
                                      })));
}

void GameOverLayerTally::fly(engine::ui::TextAtlas* label) {
    using namespace engine;
    // land reads the new total from the copy's tag, so callers must set the label's tag before
    // they call fly.
    auto* copy = static_cast<ui::TextAtlas*>(label->clone());
    const Vec2 from = label->convertToWorldSpace(label->getAnchorPointInPoints());
    const Vec2 to = m_w.total->convertToWorldSpace(m_w.total->getAnchorPointInPoints());
    copy->setPosition(m_screen->convertToNodeSpace(from));
    m_screen->addChild(copy, kFlyZOrder);
    // land gets only the copy, so the label it came from is noted here; it decides whether the
    // closing sound plays.
    const bool unhappy = label == m_w.unhappy;
    copy->runAction(Sequence::create(MoveTo::create(kFlySeconds, m_screen->convertToNodeSpace(to)),
                                     CallFunc::create([this, copy, unhappy] { land(copy, unhappy); })));
}

void GameOverLayerTally::land(engine::ui::TextAtlas* copy, bool unhappy) {
    using namespace engine;
    copy->setVisible(false);
    m_w.total->setTag(copy->getTag());
    m_w.total->setString(std::to_string(copy->getTag()));
    if (unhappy) MusicManage::playEffect("suanfen2");
    m_w.total->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.1f, 1.0f)));
}
