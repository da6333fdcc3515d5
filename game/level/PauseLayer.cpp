/*
 * Loads the dialog layout once, registers its buttons and switches, and then shows one numbered
 * page at a time over the game. A page change goes through setLayer, which stops running
 * entrances, starts the new page's own and redraws the music switches and the failure figure.
 * Touches come back through menuCallBack, which finds the handler by widget name in a table; the
 * handlers change the layer and pass game control to the PauseLayerHost. The end of a pop-in runs
 * popInHook, where a waiting tutorial guide advances and the sweep reveal is released. init must
 * succeed before any page is asked for, since the lookups go through m_root.
 */
#include "game/level/PauseLayer.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/Text.h"
#include "game/level/PauseLayerHost.h"
#include "game/shell/LevelManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"

namespace {

// Shared fallback for m_tutorial, so tutorial() can hand out a reference without a null check.
level::NoTutorial s_noTutorial;

// The buttons that get the dispatcher when the host is built, by page. Page 14's start and
// sweep buttons stand in both of its variants; the buttons of page 5 are pressed only by
// callers that pass them to the dispatcher.
struct Registration {
    int page;
    const char* name;
};
constexpr Registration kButtons[] = {
    {1, "Button_jixuyouxi"},     {1, "Button_guanbi"},        {1, "Button_tuichu"},
    {1, "Button_guaji"},         {2, "Button_szxtan01"},      {2, "Button_shezhi_guanbi"},
    {2, "Button_shezhi_guanyu"}, {2, "Button_dhm03"},         {2, "Button_2_tuichu"},
    {3, "Button_guanyu_guanbi"}, {4, "Button_4_guanbi"},      {4, "Button_4_kaishi"},
    {4, "Button_4_shouji"},      {4, "Button_4_shangdian"},   {11, "Button_11_quxiao"},
    {11, "Button_11_queding"},   {13, "Button_13_guanbi"},    {14, "Button_14_guanbi"},
    {15, "Button_15_guanbi"},    {15, "Button_15_jixu"},      {18, "Button_18_guanbi"},
    {19, "Button_19_quding"},    {19, "Button_19_guanbi"},
};
constexpr const char* kShuoMingVariants[] = {"Panel_kstj01", "Panel_kstj02"};
constexpr const char* kShuoMingButtons[] = {"Button_14_sd1", "Button_14_sd2", "Button_14_quding"};

// Guides that wait for a page of the host to finish opening.
constexpr int kPageGuides[] = {10001, 10002, 10003, 10005, 1015, 1022};

// Duration of page 19's slide and the period of its elastic swing.
constexpr float kSlideSeconds = 1.0f;
constexpr float kSlidePeriod = 0.3f;

}  // namespace

PauseLayer* PauseLayer::create() { return screenkit::make<PauseLayer>(); }

// Fails without adding anything when the base layer or the layout cannot be set up. After that the
// layout must hold pages 2, 15 and 19 with the widgets named here, because their pointers are used
// unchecked.
bool PauseLayer::init() {
    if (!MenuLayer::init()) return false;
    m_tutorial = &s_noTutorial;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    m_root->setTag(kRootTag);
    addChild(m_root);
    m_duiHuanMa = engine::ui::seekWidget<engine::ui::TextField>(page(2), "TextField_dhm04");
    inPage(2, "Image_dhm01")->setVisible(Singleton<UserData>::getInstance()->getChannelState() == 1);
    // Saved before any slide has moved the panel; slideIn and pageHome both rely on this being the
    // resting place.
    m_page19Position = page(19)->getPosition();
    registerHandlers();
    initSettingsTexts();

    pulseRevive();
    if (VersionManager::ChannelName == "appstore") {
        inPage(15, "Image_bofang")->setVisible(true);
        inPage(15, "Panel_jixuzuanshi")->setVisible(false);
    }
    initLayer();
    return true;
}

// One beat lasts 0.9 s: 0.6 s up to scale 1.1 and 0.3 s back to 1.0. The check for running actions
// makes repeated calls harmless, as a second endless pulse would fight the first over the scale.
// The scale is reset first because a pulse that was stopped halfway leaves the button enlarged.
void PauseLayer::pulseRevive() {
    engine::ui::Widget* revive = inPage(15, "Button_15_jixu");
    if (revive->getNumberOfRunningActions() > 0) return;
    revive->setScale(1.0f);
    revive->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1.1f)),
        engine::EaseSineIn::create(engine::ScaleTo::create(0.3f, 1.0f)))));
}

// The pointer is kept but not owned, so whoever destroys a tutorial has to pass null or another
// one here first.
void PauseLayer::setTutorial(level::LevelTutorial* tutorial) {
    m_tutorial = tutorial ? tutorial : &s_noTutorial;
}

PauseLayerHost& PauseLayer::host() const { return *PauseLayerHost::get(); }

// The cast gives null both for an absent child and for one that is not a widget. Only direct
// children of the root are looked at.
engine::ui::Widget* PauseLayer::page(int n) const {
    return dynamic_cast<engine::ui::Widget*>(m_root->getChildByName("Panel_view_" + std::to_string(n)));
}

engine::Vec2 PauseLayer::pageHome(int n) const { return n == 19 ? m_page19Position : page(n)->getPosition(); }

engine::ui::Widget* PauseLayer::inPage(int n, const std::string& name) const {
    return engine::ui::seekWidgetByName(page(n), name);
}

void PauseLayer::listen(engine::ui::Widget* button) {
    if (!button) return;
    button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
        menuCallBack(sender, type);
    });
}

// Handlers are added without removing earlier ones, and init calls this once. Missing buttons,
// check boxes and text fields are skipped.
void PauseLayer::registerHandlers() {
    for (const Registration& r : kButtons) listen(inPage(r.page, r.name));
    // Both variants hold buttons of the same names, so a search from the whole page would find
    // just one of each pair. Searching inside each variant reaches both, and the dispatcher treats
    // the pair alike.
    for (const char* variant : kShuoMingVariants) {
        engine::ui::Widget* panel = inPage(14, variant);
        for (const char* name : kShuoMingButtons) listen(engine::ui::seekWidgetByName(panel, name));
    }
    if (auto* w = engine::ui::seekWidget<engine::ui::CheckBox>(page(1), "CheckBox_yinyue")) {
        w->addEventListener([this](engine::Ref* s, engine::ui::CheckBoxEventType t) { checkBack(s, t); });
    }
    if (auto* w = engine::ui::seekWidget<engine::ui::CheckBox>(page(2), "CheckBox_shezhi_yinyue")) {
        w->addEventListener([this](engine::Ref* s, engine::ui::CheckBoxEventType t) { checkBack_shezhi(s, t); });
    }
    if (auto* w = engine::ui::seekWidget<engine::ui::TextField>(page(2), "TextField_wzmz01")) {
        w->addEventListener([this](engine::Ref* s, engine::ui::TextFieldEventType t) { textFieldEvent(s, t); });
    }
}

// Changes the pages inside the layer but not the visibility of the layer itself, which hide()
// turns off. Numbers without a panel are passed over.
void PauseLayer::setLayer(int n) {
    m_index = n;
    screenkit::setShown(screenkit::find(m_root, "Panel_view"), true);
    m_root->setTouchEnabled(true);
    for (int i = 1; i <= kPageCount; ++i) {
        engine::ui::Widget* panel = page(i);
        // Stopping may leave a page half scaled or half slid. That does no harm, because popIn and
        // slideIn set their own starting scale or position the next time.
        if (!panel) continue;
        // A page leaving mid-entrance stops it, so its hook does not run for another page.
        panel->stopAllActions();
        panel->setVisible(i == n);
        if (i != n) continue;
        if (n == 3) {
            for (const char* label : {"Label_1_4_0_1_3", "Label_1_4_0_1_3_4", "Label_1_4_0_1_3_4_5"}) {
                if (auto* w = engine::ui::seekWidget<engine::ui::Text>(panel, label)) w->setString("");
            }
        } else if (n == 19) {
            slideIn(panel);
        } else if (n != 18) {
            popIn(panel);
        }
    }
    initLayer();
}

// Growth starts at a tenth of the size, and the hook waits for the full size, so a guide advanced
// there finds the page at rest.
void PauseLayer::popIn(engine::ui::Widget* panel) {
    panel->setScale(0.1f);
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopIn, 1.0f),
                                              engine::CallFunc::create([this] { popInHook(); })));
}

// Moves page 19 in from the right with an elastic swing. Its two buttons ignore touches until the
// panel rests; if the slide is stopped early they stay off until a later slide completes.
void PauseLayer::slideIn(engine::ui::Widget* panel) {
    engine::ui::Widget* buttons[] = {inPage(19, "Button_19_quding"), inPage(19, "Button_19_guanbi")};
    for (engine::ui::Widget* b : buttons) b->setTouchEnabled(false);
    // Half the window width less 100, cut to a whole number: a width of 960 gives a start 380 to
    // the right of home.
    const int d = static_cast<int>(engine::Director::getInstance()->getWinSize().width / 2 - 100);
    // Measured from the saved home and not from the current position, so an interrupted slide does
    // not shift the next one.
    panel->setPosition(m_page19Position + engine::Vec2(static_cast<float>(d), 0));
    // The callback copies the array of button pointers, since the local array is gone by the time
    // the slide ends.
    panel->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::MoveTo::create(kSlideSeconds, m_page19Position), kSlidePeriod),
        engine::CallFunc::create([buttons] {
            for (engine::ui::Widget* b : buttons) b->setTouchEnabled(true);
        })));
}

// Runs after pop-ins only; page 18 has no entrance and page 19 ends its slide with its own
// callback. It does not look at which page opened: the guide number alone decides whether the
// tutorial advances, and a step of 0 alone decides whether the sweep starts. Moving the step to 1
// keeps later pop-ins from starting it again.
void PauseLayer::popInHook() {
    const int guide = tutorial().guideLevel();
    if (std::find(std::begin(kPageGuides), std::end(kPageGuides), guide) != std::end(kPageGuides)) {
        tutorial().nextGuide();
    }
    if (m_saoDangStep == 0) {
        m_saoDangStep = 1;
        m_saoDangRunning = true;
    }
}

// Called by init and at the end of each setLayer, whichever page is shown. The hidden maid picture
// serves only as the place for the animated figure.
void PauseLayer::initLayer() {
    showMusic(MusicManage::s_isMusic);
    engine::ui::Widget* maid = inPage(15, "Image_15_nvpu");
    maid->setVisible(false);
    engine::Node* parent = maid->getParent();
    // The old figure is removed by name before a new one is added; otherwise each page change
    // would stack another on top.
    parent->removeChildByName("armature_shibai");
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/rwdongzuo.json");
    engine::Armature* figure = engine::Armature::create("rwdongzuo");
    figure->setName("armature_shibai");
    figure->setPosition(maid->getPosition());
    parent->addChild(figure);
    figure->getAnimation()->play("shibai");
}

// Sets both pages together, so a change on one is already right when the other opens. The check
// box is selected when music is off, hence the negation.
void PauseLayer::showMusic(bool on) {
    const struct {
        int page;
        const char* box;
        const char* kai;
        const char* guan;
    } switches[] = {{1, "CheckBox_yinyue", "Image_yinyue_kai", "Image_yinyue_guan"},
                    {2, "CheckBox_shezhi_yinyue", "Image_shezhi_kai", "Image_shezhi_guan"}};
    for (const auto& s : switches) {
        if (auto* w = engine::ui::seekWidget<engine::ui::CheckBox>(page(s.page), s.box)) w->setSelected(!on);
        inPage(s.page, s.kai)->setVisible(on);
        inPage(s.page, s.guan)->setVisible(!on);
    }
}

// Selected means music off: the box pauses the music and the switches are redrawn with false. The
// redraw takes the state from the event, while initLayer takes it from MusicManage.
void PauseLayer::switchMusic(engine::ui::CheckBoxEventType type) {
    if (type == engine::ui::CheckBoxEventType::Selected) {
        MusicManage::pauseMusic();
    } else {
        MusicManage::resumeMusic();
    }
    showMusic(type != engine::ui::CheckBoxEventType::Selected);
}

void PauseLayer::checkBack(engine::Ref*, engine::ui::CheckBoxEventType type) { switchMusic(type); }

void PauseLayer::checkBack_shezhi(engine::Ref*, engine::ui::CheckBoxEventType type) { switchMusic(type); }

// Built on the first call and then shared. A button needs a row here as well as a touch listener;
// some rows, such as "Button_guaji_queding", have no listener registered in this class and are
// reached when a caller passes the widget to menuCallBack.
const std::vector<PauseLayer::Row>& PauseLayer::dispatchTable() {
    static const std::vector<Row> table = {
        {"Button_jixuyouxi", &PauseLayer::onResume},
        {"Button_guanbi", &PauseLayer::onResume},
        {"Button_tuichu", &PauseLayer::onQuit},
        {"Button_dhm03", &PauseLayer::onRedeem},
        {"Button_guaji", &PauseLayer::onGuaJiShuoMing},
        {"Button_shezhi_guanbi", &PauseLayer::onCloseSettings},
        {"Button_shezhi_guanyu", &PauseLayer::onAbout},
        {"Button_2_tuichu", &PauseLayer::onLogOut},
        {"Button_szxtan01", &PauseLayer::onAvatarChooser},
        {"Button_guanyu_guanbi", &PauseLayer::onHide},
        {"Button_guaji_guanbi", &PauseLayer::onHide},
        {"Button_guaji_quxiao", &PauseLayer::onHide},
        {"Button_4_guanbi", &PauseLayer::onCloseEntry},
        {"Button_4_kaishi", &PauseLayer::onStartFromReminder},
        {"Button_4_shangdian", &PauseLayer::onShop},
        {"Button_4_shouji", &PauseLayer::onManor},
        {"Button_guaji_queding", &PauseLayer::onLeaveGuaJi},
        {"Button_18_guanbi", &PauseLayer::onHide},
        {"Button_11_quxiao", &PauseLayer::onVipCancel},
        {"Button_11_queding", &PauseLayer::onVipConfirm},
        {"Button_13_guanbi", &PauseLayer::onCloseSweep},
        {"Button_14_guanbi", &PauseLayer::onCloseEntry},
        {"Button_14_sd1", &PauseLayer::onSweepOnce},
        {"Button_14_sd2", &PauseLayer::onSweepMany},
        {"Button_14_quding", &PauseLayer::onStart},
        {"Button_15_guanbi", &PauseLayer::onGiveUp},
        {"Button_15_jixu", &PauseLayer::onRevive},
        {"Button_19_quding", &PauseLayer::onRestock},
        {"Button_19_guanbi", &PauseLayer::onResume},
    };
    return table;
}

// Ignores touches that begin, move or are cancelled. The click sound plays before the lookup, so a
// widget without a row still clicks but does nothing else.
void PauseLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    MusicManage::playAnJianEffect();
    const std::string& name = widget->getName();
    for (const Row& row : dispatchTable()) {
        if (name == row.name) {
            (this->*row.action)(widget);
            // Leaves at once after the action, so neither the widget nor its name is read again
            // once the handler has run.
            return;
        }
    }
}

// Lifts the game pause only; the layer stays visible until hide() is called.
void PauseLayer::resume() { host().setGamePause(false); }

void PauseLayer::onResume(engine::ui::Widget*) {
    resume();
    hide();
}

// Unlike onResume, this does not lift the pause: it clears the game-started flag, hides the layer
// and silences effects before the host switches to the menu.
void PauseLayer::onQuit(engine::ui::Widget*) {
    Singleton<UserData>::getInstance()->setGameStart(false);
    hide();
    MusicManage::stopEffect();
    host().toGameMenu();
}

void PauseLayer::onGuaJiShuoMing(engine::ui::Widget*) {
    host().toGameShuoMing(Singleton<UserData>::getInstance()->getDangQianGuan());
}

void PauseLayer::onHide(engine::ui::Widget*) { hide(); }

void PauseLayer::onLeaveGuaJi(engine::ui::Widget*) {
    hide();
    host().isGuaJi(false);
}

// The level is prepared while the pause still holds and play is released last. When there is no
// data for the current level, the preparation is skipped but the music and the release still
// happen. The layer is not hidden here.
void PauseLayer::chongWan() {
    MusicManage::playMusic("beijing.mp3", true);
    UserData* user = Singleton<UserData>::getInstance();
    if (const LevelData* level = Singleton<LevelManage>::getInstance()->getDangQianGuanData(user->getDangQianGuan())) {
        host().prepareLevel(*level);
    }
    resume();
}
