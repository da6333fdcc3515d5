/*
 * Runs the title screen from the cover animation to the map. Touches arrive in menuCallBack,
 * startLogin chooses the way in, and a successful answer in onHttpRequestCompletedLogin calls
 * beginload. From there update_once, scheduled for every frame, raises m_step to 9 and calls
 * toGame, which removes the screen. m_loading is set once and not cleared, so one screen loads
 * once, while the two static login flags outlive it.
 */
#include "game/social/BeginLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "game/platform/SPlatformMethod.h"
#include "game/shell/ButtonArmature.h"
#include "game/shell/LaunchHub.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/OfferHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "game/social/DengLu.h"
#include "game/social/DengLuNet.h"
#include "game/social/StoredPassword.h"

using engine::ui::seekWidgetByName;

namespace {

// This file's armature serves both the cover and the animated start button; init adds its data and
// the hand-over in toGame removes it.
constexpr const char* kCoverFile = "animation/fengmianxin.json";
constexpr const char* kCoverArmature = "fengmianxin";
constexpr const char* kStartLoop = "anniuxunhuan";
constexpr const char* kStartEntrance = "anniuchuxian";
constexpr int kZStartButton = 100;

UserData& user() { return *Singleton<UserData>::getInstance(); }

// The cover's movement: the name with the suffix "02" unless the edition uses the plain ones.
std::string coverMovement(const std::string& name) { return VersionManager::isDrovane ? name : name + "02"; }

// Whatever is not a Start counts as an end, so a looping movement that reports each round is seen
// as ending each round.
bool isEnd(engine::MovementEventType type) { return type != engine::MovementEventType::Start; }

}  // namespace

bool BeginLayer::isNormalLogin = false;
// Set by the guest fall-back and also handed by pointer to DengLuNet::readLogin with each login
// answer.
bool BeginLayer::isOldData = false;

BeginLayer* BeginLayer::create() { return screenkit::make<BeginLayer>(); }

BeginLayer* BeginLayer::current() {
    const LaunchHub* hub = LaunchHub::current();
    // A title screen of another type gives null as well, so callers need just one test.
    return hub ? dynamic_cast<BeginLayer*>(hub->getTitleScreen()) : nullptr;
}

bool BeginLayer::init() {
    if (!MenuLayer::init()) return false;
    setKeyboardEnabled(true);
    onKey = [this](engine::KeyCode key) {
        // Back leaves the game only while this screen is visible; the key listener itself stays in
        // place when it is hidden.
        if (key == engine::KeyCode::Back && isVisible()) SPlatformMethod::sdkExit();
    };
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kCoverFile);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile("VesmoUI_kaishi.json");
    if (!m_root) return false;
    addChild(m_root);

    // The image only marks a place: the cover takes over its position and parent, and the image is
    // hidden. Without it there is no cover, so the entrance is skipped and toGame hands over at
    // once.
    if (engine::ui::Widget* anchor = seekWidgetByName(m_root, "Image_169")) {
        m_armature = engine::Armature::create(kCoverArmature);
        m_armature->setPosition(anchor->getPosition());
        anchor->getParent()->addChild(m_armature);
        anchor->setVisible(false);
    }
    initLayer();

    m_panelZiyuan = seekWidgetByName(m_root, "Panel_ziyuan");
    m_bar = engine::ui::seekWidget<engine::ui::LoadingBar>(m_root, "ProgressBar_ziyuan");
    m_head = seekWidgetByName(m_root, "Image_tou");
    m_retry = seekWidgetByName(m_root, "Button_chongshi");
    m_switchAccount = seekWidgetByName(m_root, "Button_qhzh01");
    if (m_panelZiyuan) m_panelZiyuan->setVisible(false);
    if (m_bar) m_bar->setPercent(0);
    if (m_head) m_head->setVisible(false);
    if (m_retry) {
        m_retry->setVisible(false);
        routeTouches(m_retry);
        if (auto* button = dynamic_cast<engine::ui::Button*>(m_retry)) button->setTitleText(words::text("chongxinjiazai"));
    }

    if (m_armature) {
        playCover("fengchuxian");
        m_armature->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
                if (!isEnd(type)) return;
                // Cleared before the idle movement starts, because the end of that movement would
                // otherwise call this again and open toGongGao() a second time.
                m_armature->getAnimation()->setMovementEventCallFunc(nullptr);
                m_armature->getAnimation()->play(coverMovement("fengxunhuan"), 1);
                if (OfferHub* hub = OfferHub::current()) hub->toGongGao();
            });
    }
    return true;
}

void BeginLayer::onEnter() {
    MenuLayer::onEnter();
    if (m_switchAccount) {
        // Hidden first on each entry; showSwitchAccount then shows it again if an account is
        // stored.
        m_switchAccount->setVisible(false);
        if (!VersionManager::isAnysdkLogin) routeTouches(m_switchAccount);
    }
    showSwitchAccount();
    MusicManage::playMusic("beijing2.mp3", true);
}

void BeginLayer::showSwitchAccount() {
    if (m_switchAccount && !VersionManager::isAnysdkLogin) {
        m_switchAccount->setVisible(user().getRegistered());
    }
}

void BeginLayer::initLayer() {
    m_panelQQ = seekWidgetByName(m_root, "Panel_qq");
    m_layoutStart = seekWidgetByName(m_root, "Button_Kaishi");
    // The layout's own button serves only as a placeholder for position and parent, and stays
    // hidden on every channel.
    if (m_layoutStart) m_layoutStart->setVisible(false);
    if (VersionManager::UMChannel == "qq") {
        if (!m_panelQQ) return;
        m_panelQQ->setVisible(true);
        if (auto* first = seekWidgetByName(m_panelQQ, "Button_Kaishi1")) routeTouches(first);
        if (auto* second = seekWidgetByName(m_panelQQ, "Button_Kaishi2")) routeTouches(second);
        return;
    }
    if (m_panelQQ) m_panelQQ->setVisible(false);
    // A repeated call stops here, so there is one start button at most.
    if (m_startButton || !m_layoutStart) return;
    m_startButton = ButtonArmature::create(kCoverArmature, kStartLoop, "", "");
    m_startButton->play(kStartEntrance);
    m_startButton->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
            // Follows the entrance with the loop. Unlike the cover's callback this one stays set,
            // so each further end starts the loop again.
            if (isEnd(type)) m_startButton->play(kStartLoop);
        });
    // menuCallBack goes by name, so the animated button must carry this one for a touch to reach
    // startLogin.
    m_startButton->setName("Button_Kaishi");
    routeTouches(m_startButton);
    m_startButton->setPosition(m_layoutStart->getPosition());
    m_layoutStart->getParent()->addChild(m_startButton, kZStartButton);
}

void BeginLayer::routeTouches(engine::ui::Widget* widget) {
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { menuCallBack(sender, type); });
}

void BeginLayer::playCover(const std::string& movement) {
    if (m_armature) m_armature->getAnimation()->play(coverMovement(movement));
}

// Whichever of the two was not set up is null and skipped, so one call serves both the start
// button and the QQ panel.
void BeginLayer::setTEnabled(bool on) {
    if (m_startButton) m_startButton->setTouchEnabled(on);
    if (m_panelQQ) m_panelQQ->setEnabled(on);
}

void BeginLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    // The other touch phases arrive here too; without this test one tap would act several times.
    if (type != engine::ui::TouchEventType::Ended) return;
    const auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    MusicManage::playAnJianEffect();
    const std::string& name = widget->getName();
    if (name == "Button_Kaishi") {
        startLogin();
    } else if (name == "Button_Kaishi1") {
        SPlatformMethod::sdkLogin();
    } else if (name == "Button_Kaishi2") {
        SPlatformMethod::sdkLogin2();
    } else if (name == "Button_qhzh01") {
        if (LaunchHub* hub = LaunchHub::current()) hub->addScreen(DengLu::create(), kZDengLuSwitch);
    } else if (name == "Button_chongshi") {
        retryDataLoad();
    }
}

void BeginLayer::startLogin() {
    if (m_switchAccount) m_switchAccount->setVisible(false);
    // The SDK comes first: in these editions neither the server state nor a stored account is
    // looked at here.
    if (VersionManager::isAnysdkLogin) {
        SPlatformMethod::sdkLogin();
        return;
    }
    // Until the time request has been answered the server may not be reachable yet.
    if (user().getServerState() == 0) return;
    if (user().getRegistered()) {
        // Marks this as a stored-account login, which is what permits the guest fall-back if the
        // server does not know the account.
        isNormalLogin = true;
        DengLuNet::sendLogin(user().getLoginName(), StoredPassword::load(),
                             [self = engine::RefPtr<BeginLayer>(this)](const engine::HttpResponse& r,
                                                                       const std::string& path) {
                                 self->onHttpRequestCompletedLogin(r, path);
                             });
        return;
    }
    if (LaunchHub* hub = LaunchHub::current()) hub->addScreen(DengLu::create(), kZDengLu);
}

void BeginLayer::onHttpRequestCompletedLogin(const engine::HttpResponse& response, const std::string& path) {
    switch (DengLuNet::readLogin(response, path, &isOldData)) {
        case DengLuNet::Outcome::LoggedIn:
            beginload();
            break;
        case DengLuNet::Outcome::UnknownAccount:
            // The server does not know the stored account: one guest login instead.
            if (!isNormalLogin) break;
            // Cleared before the guest request is sent: if that answer is UnknownAccount too, the
            // test above ends the matter instead of sending guest logins in a loop.
            isNormalLogin = false;
            isOldData = true;
            DengLuNet::sendGuestLogin([self = engine::RefPtr<BeginLayer>(this)](const engine::HttpResponse& r,
                                                                                const std::string& p) {
                self->onHttpRequestCompletedLogin(r, p);
            });
            break;
        case DengLuNet::Outcome::Failed:
        case DengLuNet::Outcome::Refused:
            // A wrong or changed password would refuse every Start: another account can be chosen.
            showSwitchAccount();
            break;
        default:
            break;
    }
}

void BeginLayer::beginload() {
    // The login answer and a channel SDK's listener may both report the same login.
    if (m_loading) return;
    m_loading = true;
    if (m_startButton) m_startButton->setVisible(false);
    if (m_panelQQ) m_panelQQ->setVisible(false);
    if (m_layoutStart) m_layoutStart->setVisible(false);
    if (m_panelZiyuan) m_panelZiyuan->setVisible(true);
    // An interval of 0 means every frame; the key is what update_once later uses to unschedule
    // itself.
    schedule([this](float dt) { update_once(dt); }, 0, "update_once");
}

void BeginLayer::update_once(float dt) {
    // Waiting works by polling: m_step stays at 8 until getIsLoaded() turns true, and the next
    // frame goes on to 9. If the data is there already, step 8 takes a single frame.
    if (m_step == kHoldStep && !user().getIsLoaded()) {
        m_heldSeconds += dt;
        // The visibility test keeps the message to one per offer; without it every frame after 30
        // seconds would show it again.
        if (m_retry && !m_retry->isVisible() && m_heldSeconds >= kRetrySeconds) {
            m_retry->setVisible(true);
            screenkit::say("huoqushujushibai");
        }
    } else {
        ++m_step;
    }
    // Integer division: step 1 gives 11, step 8 gives 88, and step 9 gives exactly 100.
    const int percent = m_step * 100 / kLoadSteps;
    if (m_bar) {
        m_bar->setPercent(static_cast<float>(percent));
        if (m_head) {
            // Takes the bar's x as its middle: on a bar 300 wide, 11 per cent puts the head 117
            // left of it and 88 per cent 114 right of it.
            m_head->setPositionX(m_bar->getPositionX() +
                                 static_cast<float>(percent - 50) * m_bar->getContentSize().width / 100);
        }
    }
    // Called on every frame with the current step, so during the wait the hub is given step 8
    // again each frame.
    if (LaunchHub* hub = LaunchHub::current()) hub->init_ziyuan(m_step);
    // Shown only after the lines above have placed it, so it does not appear at its layout
    // position first.
    if (m_step == 1 && m_head) m_head->setVisible(true);
    if (m_step == kLoadSteps) {
        // Must come before toGame, which without a cover removes the screen within this very call.
        unschedule("update_once");
        if (m_retry) m_retry->setVisible(false);
        toGame();
    }
}

void BeginLayer::retryDataLoad() {
    if (!m_retry) return;
    m_retry->setVisible(false);
    // Restarts the wait, so the button comes back after another 30 seconds if the data still has
    // not arrived. The answer is not handled here; update_once notices it through getIsLoaded().
    m_heldSeconds = 0;
    user().loadNetData(user().getIsNew());
}

void BeginLayer::showLoginPopup(OfferHub& hub) {
    const UserData& u = user();
    // Each condition alone is enough to suppress the popup, and the festival switch is looked at
    // only after all three have passed.
    if (u.getGameYinDao() || !u.getIsDengLu() || u.getChannelState() != 1) return;
    if (u.getSwitches().isJieRi) {
        hub.tojierilibao();
    } else {
        hub.denglu_tanchu();
    }
}

void BeginLayer::toGame() {
    if (m_layoutStart) m_layoutStart->setVisible(false);
    if (m_panelZiyuan) m_panelZiyuan->setVisible(false);
    // Keeps the start controls from reacting while the exit animation plays; the hand-over enables
    // them again.
    setTEnabled(false);
    const auto handOver = [this] {
        setTEnabled(true);
        // The map opens before the popup, so that the popup has the map behind it.
        if (NavigationHub* hub = NavigationHub::current()) hub->toGameMenu();
        if (OfferHub* offers = OfferHub::current()) showLoginPopup(*offers);
        // removeFromParent may drop the last reference to the screen, so this one keeps it alive
        // until the hand-over has finished.
        const engine::RefPtr<BeginLayer> keep(this);
        removeFromParent();
        engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kCoverFile);
    };
    // Without a cover no movement event would ever come, and the screen would wait forever.
    if (!m_armature) {
        handOver();
        return;
    }
    playCover("fengjinru");
    // Takes the place of the entrance callback if loading finished before the entrance did;
    // toGongGao() is then not called from here.
    m_armature->getAnimation()->setMovementEventCallFunc(
        [this, handOver](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (!isEnd(type)) return;
            // Cleared first so that a later movement event cannot run the hand-over twice.
            m_armature->getAnimation()->setMovementEventCallFunc(nullptr);
            handOver();
        });
}
