/*
 * Runs one guide at a time, as a step counter over a script looked up by guide id. beginGuide and
 * mapGuide go through toGuide, which resets the state and runs the first step. nextGuide raises
 * the counter, whether a tap, a screen's event or the timer calls it, and run hands the step to
 * guide::runStep. The overlay and finger are made on demand by addGuideShade and dropped together
 * by clear; the raising methods do nothing without an overlay.
 */
#include "game/tutorial/GuideManage.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/widgets/Widget.h"
#include "game/level/GameLayer.h"
#include "game/shell/UserData.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideRunner.h"
#include "game/tutorial/GuideScripts.h"

namespace {

constexpr const char* kOnceKey = "update_once";
constexpr int kChestGuide = 10010;
constexpr int kFriendsGuide = 10020;

UserData& user() { return *Singleton<UserData>::getInstance(); }

}  // namespace

GuideManage::GuideManage() { clear(); }

GuideManage::~GuideManage() {
    // The timer's callback holds a reference to this manager, so a pending one must be dropped
    // before the object goes.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    Guide::forget(this);
}

void GuideManage::beginGuide(int id) {
    if (user().getGuideDone(id)) return;
    toGuide(id, 1);
}

void GuideManage::mapGuide(int level) {
    if (user().getMapGuideDone(level)) return;
    // Level 10 starts guide 10010, level 20 guide 10020. The level is marked whether or not the
    // guide runs to its end.
    toGuide(10000 + level, 1);
    user().setMapGuideDone(level);
}

void GuideManage::toGuide(int id, int step) {
    if (m_isActive || m_guideLayer) clear();
    // clear leaves the friend flag and the drawn decoration alone, so each is reset when the guide
    // that uses it starts.
    if (id == kFriendsGuide) m_hasFriends = false;
    if (id == kChestGuide) m_zhuangShiID = 0;
    m_isActive = true;
    m_step = step;
    m_guidelevel = id;
    user().setGameYinDao(true);
    if (guide::scriptFor(id).empty()) {
        user().setGameYinDao(false);
        m_isActive = false;
        return;
    }
    run();
}

void GuideManage::nextGuide() {
    if (!m_isActive) return;
    m_step += 1;
    if (guide::scriptFor(m_guidelevel).empty()) {
        // Guide 1's trailing state (id -1): nothing runs, so the active state ends.
        user().setGameYinDao(false);
        m_isActive = false;
        return;
    }
    run();
}

void GuideManage::nextGuideIf(int id, int step) {
    // A step of 0 matches whatever step the guide is at.
    if (m_guidelevel != id || (step > 0 && m_step != step)) return;
    // A step that waits for a tap is not moved on by a screen's event.
    const guide::Script script = guide::scriptFor(id);
    if (m_step < 1 || m_step > static_cast<int>(script.size())) return;
    if (script[m_step - 1].advance != guide::Step::Advance::Event) return;
    nextGuide();
}

void GuideManage::endGuideIf(int id, int step) {
    if (m_guidelevel != id || (step > 0 && m_step != step) || !m_isActive) return;
    engine::Log::warn("guide ", id, " step ", m_step, ": what it waits for cannot come; the guide ends");
    guide::endGuide(*this);
}

void GuideManage::run() {
    // The script is built afresh: a step's effect may start another guide.
    const guide::Script script = guide::scriptFor(m_guidelevel);
    // Steps count from 1 and the script from 0, so step 1 is script[0]; a step outside the script
    // runs nothing.
    if (m_step < 1 || m_step > static_cast<int>(script.size())) return;
    engine::Log::info("guide ", m_guidelevel, " step ", m_step);
    guide::runStep(*this, script[m_step - 1]);
}

void GuideManage::update_once(float) {
    // Unscheduled first: the next step may be a timer step under the same key, and unscheduling
    // after nextGuide would cancel it.
    engine::Director::getInstance()->getScheduler()->unschedule(kOnceKey, this);
    nextGuide();
}

void GuideManage::clear() {
    engine::Director::getInstance()->getScheduler()->unschedule(kOnceKey, this);
    user().setGameYinDao(false);
    // The finger is the overlay's child and goes with it. Both pointers are nulled so that
    // addGuideShade builds a new pair.
    if (m_guideLayer) m_guideLayer->removeFromParent();
    m_guideLayer = nullptr;
    m_finger = nullptr;
    m_guidelevel = -1;
    m_step = 0;
    m_isActive = false;
}

void GuideManage::addGuideShade(const engine::Rect& hole, const engine::Rect& touch) {
    if (!m_guideLayer) {
        // Without a hub no overlay is made, so callers check getGuideLayer for null afterwards.
        if (!m_gameScene) return;
        m_guideLayer = GuideLayer::create();
        m_gameScene->addChild(m_guideLayer, kZOverlay);
        m_finger = engine::Armature::create("dqita");
        m_finger->setPosition(engine::Vec2(0, 0));
        m_finger->setAnchorPoint(engine::Vec2(0.25f, 0.5f));
        m_guideLayer->addChild(m_finger, kZFinger);
        m_finger->getAnimation()->play("dzhishi");
        m_finger->setVisible(false);
    }
    m_guideLayer->setGuide(hole);
    m_guideLayer->setTouchRect(touch);
}

void GuideManage::addRaised(engine::ui::Widget* widget, int tag) {
    if (!m_guideLayer || !widget) return;
    engine::ui::Widget* copy = widget->clone();
    copy->setVisible(true);
    copy->setTouchEnabled(false);
    // The copy gets another parent, where the widget's local position would not fit.
    copy->setPosition(guide::worldPosition(widget));
    m_guideLayer->addChild(copy, kZRaised, tag);
}

void GuideManage::tuqi_widget(engine::ui::Widget* widget) {
    if (!m_guideLayer) return;
    // The old copy goes even when widget is null; then nothing replaces it.
    m_guideLayer->removeChildByTag(kTagRaised);
    addRaised(widget, kTagRaised);
}

void GuideManage::tuqi_texiao(engine::ui::Widget* widget, const std::string& file, const std::string& animation) {
    if (!m_guideLayer || !widget) return;
    m_guideLayer->removeChildByTag(kTagRaised);
    engine::Armature* effect = engine::Armature::create(file);
    effect->setPosition(guide::worldPosition(widget));
    effect->getAnimation()->play(animation);
    m_guideLayer->addChild(effect, kZRaised, kTagRaised);
}

void GuideManage::tuqi_texiao_remove() {
    if (m_guideLayer) m_guideLayer->removeChildByTag(kTagRaised);
}

void GuideManage::tuqi_zhizuo() {
    if (!m_guideLayer || !m_gameLayer) return;
    addRaised(m_gameLayer->getKuang("CheckBox_anniu_1"), kTagCook);
    addRaised(m_gameLayer->getKuang("Image_cbz01"), kTagBoard);
}

void GuideManage::tuqi_zhizuo_remove() {
    if (!m_guideLayer) return;
    for (const int tag : {kTagCook, kTagBoard}) {
        if (engine::Node* raised = m_guideLayer->getChildByTag(tag)) {
            raised->removeAllChildren();
            raised->removeFromParent();
        }
    }
}
