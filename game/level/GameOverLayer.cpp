/*
 * Shows the result of a level and pays it out in a fixed sequence driven by callbacks. A win runs
 * the stars, then the chest drop if one is due, then the counting of the takings, then the chest
 * opening or the buttons; a loss goes straight to the counting and its buttons. The outcome is
 * stored in members first, because the later steps choose their path from them. When the layout
 * cannot be loaded, the takings are credited at once and the screen leaves.
 */
#include "game/level/GameOverLayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/level/GameOverLayerHost.h"
#include "game/shell/ActionManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

namespace {

using engine::ui::Widget;

UserData* user() { return Singleton<UserData>::getInstance(); }

std::string levelLabel() { return "guan_" + std::to_string(user()->getDangQianGuan()); }

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

GameOverLayer* GameOverLayer::create() { return screenkit::make<GameOverLayer>(); }

bool GameOverLayer::init() { return MenuLayer::init(); }

void GameOverLayer::initLayer(int previousStars, bool won, int stars, int coins, int served, int unhappy,
                              int levelId, int staminaReward, int failureType) {
    m_isChengGong = won;
    m_xingJi = stars;
    m_guanKaID = levelId;
    // A chest is due only when three stars are new: going from 2 to 3 leaves this false and the
    // chest drops, 3 to 3 makes it true and no chest comes. Going from 3 to 2 leaves it false too,
    // but the later tests for three stars rule the chest out.
    m_yiLingBaoXiang = previousStars == 3 && stars == 3;
    scheduleUpdate();

    if (won) {
        initWon(staminaReward);
    } else {
        initLost(failureType);
    }
    user()->setShengJiTanChu(!won);
    if (!m_root) {
        m_tally.bind(this, {}, coins, served, unhappy);
        creditWithoutLayout();
        return;
    }
    initCommon(served, unhappy);
    m_tally.bind(this,
                 {atlas("AtlasLabel_sljb02"), atlas("AtlasLabel_myb01"), atlas("AtlasLabel_bmyb01"),
                  atlas("AtlasLabel_16_jinbi3"), atlas("AtlasLabel_vipjiacheng"), widget("Image_sljb01"),
                  widget("Image_my01"), widget("Image_bmy01")},
                 coins, served, unhappy);
    addChild(m_root);
    initChestMark();
    if (won) {
        runStars();
    } else {
        startTally();
    }
}

void GameOverLayer::initWon(int staminaReward) {
    GameOverLayerHost::get()->finishLevel(levelLabel());
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kWonLayout);
    // The hub report and this call come before the layout test, so they are made even when no
    // layout loads.
    user()->setTiLi(staminaReward);
    if (!m_root) return;
    Widget* panel = widget("Panel_zedang");
    panel->setVisible(false);
    screenkit::setShown(screenkit::find(panel, "Label_50"), user()->getChannelState() == 1);
    atlas("AtlasLabel_16_zuanshi")->setString(std::to_string(staminaReward));
    auto handler = [this](engine::Ref* sender, engine::ui::TouchEventType type) { menuCallBack(sender, type); };
    m_next = widget("Button_16_next");
    m_replayWon = widget("Button_16_congwan");
    for (Widget* button : {m_next, m_replayWon}) {
        button->addTouchEventListener(handler);
        button->setVisible(false);
    }
    m_chest.bind(m_root, handler, [this] { showButtons(); }, lifeToken());
}

void GameOverLayer::initLost(int failureType) {
    GameOverLayerHost::get()->failLevel(levelLabel());
    MusicManage::playEffect("shibai");
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLostLayout);
    countFailure();
    if (!m_root) return;
    m_replayLost = widget("Button_17_congwan");
    m_replayLost->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { menuCallBack(sender, type); });
    m_replayLost->setVisible(false);
    auto* condition = engine::ui::seekWidget<engine::ui::Text>(m_root, "Label_tiaojian");
    condition->setString(words::text(numbered("shibai_type_", failureType)));
}

// Runs even without a layout. countTuiJian is asked only while the download state is positive and
// its reward unpaid, and the popup opens only when it returns true.
void GameOverLayer::countFailure() {
    UserData* u = user();
    if (u->getXiaZaiState() <= 0 || u->getDownloadRewardPaid()) return;
    if (!u->countTuiJian()) return;
    GameOverLayerHost::get()->openDownloadPopup(u->getXiaZaiState());
}

// Serves the won and the lost layout alike, so both must hold all these names. The two counters
// looked up at the end are the ones update keeps current.
void GameOverLayer::initCommon(int served, int unhappy) {
    widget("Button_ck011")->setVisible(false);
    for (const char* name : {"AtlasLabel_sljb02", "AtlasLabel_myb01", "AtlasLabel_bmyb01", "AtlasLabel_16_jinbi3"}) {
        atlas(name)->setString("0");
    }
    for (const char* name : {"Image_sljb01", "Image_my01", "Image_bmy01"}) widget(name)->setVisible(false);
    atlas("AtlasLabel_mys01")->setString(std::to_string(served));
    atlas("AtlasLabel_bmys01")->setString(std::to_string(unhappy));
    atlas("AtlasLabel_14_guanshu")->setString(std::to_string(m_guanKaID));
    m_close = widget("Button_14_guanbi");
    m_close->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { menuCallBack(sender, type); });
    m_close->setVisible(false);
    atlas("AtlasLabel_17_tili")->setString(std::to_string(user()->getTiLi()) + ":30");
    Widget* vip = widget("AtlasLabel_vipjiacheng");
    vip->setTag(0);
    vip->setVisible(false);
    m_diamonds = atlas("AtlasLabel_wjzssz01");
    m_coins = atlas("AtlasLabel_jinbi");
}

// There are three outcomes: a chest taken before dims the box and leaves the hint hidden, a first
// three stars only ticks the box, and any other star count ticks it and shows the hint.
void GameOverLayer::initChestMark() {
    Widget* hint = widget("Label_sanxingkq");
    hint->setVisible(false);
    m_checkBox = engine::ui::seekWidget<engine::ui::CheckBox>(m_root, "CheckBox_bxzb");
    if (m_yiLingBaoXiang) {
        m_checkBox->setBright(false);
        return;
    }
    m_checkBox->setSelected(true);
    if (m_xingJi != 3) hint->setVisible(true);
}

void GameOverLayer::runStars() {
    // With no stars no figure would finish and call starsDone, so it is called directly to keep
    // the sequence going.
    if (m_xingJi <= 0) {
        starsDone();
        return;
    }
    // Each star has its own timer key so that one does not replace another. Star 3 starts at three
    // times kStarInterval; a count above 3 is cut to 3, matching showStar's test for the last
    // star.
    for (int a = 1; a <= m_xingJi && a <= 3; ++a) {
        widget(numbered("Image_xx0", a))->setTag(a);
        scheduleOnce([this, a](float) { showStar(a); }, kStarInterval * static_cast<float>(a), numbered("star", a));
    }
}

void GameOverLayer::showStar(int a) {
    MusicManage::playEffect(numbered("xx", a));
    Widget* star = widget(numbered("Image_xx0", a));
    ActionManage* pools = Singleton<ActionManage>::getInstance();
    engine::Armature* sprite = pools->getChengGongActionSprite(widget("Image_180"), star->getPosition(), a - 1);
    const bool last = a == std::min(m_xingJi, 3);
    const std::string movement = numbered("kaixing0", a);
    // The figure belongs to a shared pool and may outlive this screen.
    sprite->getAnimation()->setMovementEventCallFunc(
        [this, life = lifeToken(), star, last, movement](engine::Armature* armature, engine::MovementEventType type,
                                                         const std::string& id) {
            // The life token is tested first, since the layer and its star may be gone by now.
            // Start events and other movements are passed over, so only this star's own movement
            // carries the sequence on.
            if (life.expired() || type == engine::MovementEventType::Start || id != movement) return;
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
            star->setVisible(true);
            armature->removeFromParent();
            if (last) starsDone();
        });
    sprite->getAnimation()->play(movement);
}

void GameOverLayer::starsDone() {
    if (m_xingJi != 3 || m_yiLingBaoXiang) {
        startTally();
        return;
    }
    // Marked before the drop, so the record does not wait for the animation to finish.
    user()->markThreeStarChest(m_guanKaID);
    m_chest.drop([this] { startTally(); });
}

void GameOverLayer::startTally() {
    m_tally.start([this] { tallyDone(); });
}

void GameOverLayer::tallyDone() {
    // Repeats the test of starsDone so that only a chest that dropped is opened. The win test is
    // needed here because a loss reaches this point without passing starsDone.
    if (m_isChengGong && m_xingJi == 3 && !m_yiLingBaoXiang) {
        m_chest.open();
    } else {
        showButtons();
    }
}

void GameOverLayer::showButtons() {
    m_close->setVisible(true);
    if (m_isChengGong) {
        m_next->setVisible(true);
        m_replayWon->setVisible(true);
    } else {
        m_replayLost->setVisible(true);
    }
}

void GameOverLayer::creditWithoutLayout() {
    engine::Log::error("result: no layout; the takings are credited at once");
    m_tally.creditAtOnce();
    GameOverLayerHost::get()->toGameMenu();
    // initLayer is still running when this is called, so the removal waits for a scheduled call
    // instead of taking the layer away under its caller.
    scheduleOnce([this](float) { removeFromParent(); }, 0, "leave");
}

void GameOverLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button) return;
    MusicManage::playAnJianEffect();
    // Removing the layer may release its last other reference, so this one keeps it alive until
    // the handler returns.
    const engine::RefPtr<GameOverLayer> keep(this);
    const std::string& name = button->getName();
    if (name == "Button_14_guanbi" || name == "Button_16_next") {
        button->setTouchEnabled(false);
        GameOverLayerHost::get()->toGameMenu();
        removeFromParent();
    } else if (name == "Button_16_congwan" || name == "Button_17_congwan") {
        button->setTouchEnabled(false);
        removeFromParent();
        GameOverLayerHost::get()->toGameShuoMing(user()->getDangQianGuan());
    } else if (name == "Button_lingqu") {
        m_chest.take();
    } else if (name == "Button_fanbei") {
        m_chest.fanbei();
    }
}

void GameOverLayer::update(float dt) {
    // Read from the player model on every update, so newly credited money shows without a call.
    // Both labels stay null when there is no layout, while the tally is still updated.
    if (m_diamonds) m_diamonds->setString(std::to_string(user()->getZuanShi()));
    if (m_coins) m_coins->setString(std::to_string(user()->getJinBi()));
    m_tally.update(dt);
}

Widget* GameOverLayer::widget(const std::string& name) const { return engine::ui::seekWidgetByName(m_root, name); }

engine::ui::TextAtlas* GameOverLayer::atlas(const std::string& name) const {
    return engine::ui::seekWidget<engine::ui::TextAtlas>(m_root, name);
}
