// The title screen: the cover animation, the start button (or the two-button QQ panel), the
// choice of login (stored account, channel SDK, or the login panel), the login answer, and then
// the loading screen that drives the hub's nine preload steps one a frame, holding at step 8
// until the player's server copy has arrived (offering a retry after 30 s). When loading ends
// it plays the cover's exit animation, hands over to the map and removes itself.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"

namespace engine {
class Armature;
struct HttpResponse;
namespace ui {
class LoadingBar;
}
}  // namespace engine
class ButtonArmature;
class OfferHub;

class BeginLayer : public MenuLayer {
public:
    // Seconds held at step 8 before the retry of the data load is offered.
    static constexpr float kRetrySeconds = 30;
    // The preload steps and the step that waits for the server copy.
    static constexpr int kLoadSteps = 9;
    static constexpr int kHoldStep = 8;
    // Z-orders of the login panel on the hub: opened by the start button / by switching account.
    static constexpr int kZDengLu = 7;
    static constexpr int kZDengLuSwitch = 16;

    // The current login used the stored account (for the one guest fall-back).
    static bool isNormalLogin;
    // The guest fall-back was taken; the next login loads the server copy with the flag false.
    static bool isOldData;

    static BeginLayer* create();
    bool init() override;
    void onEnter() override;

    // The hub's title screen, or null when it has none.
    static BeginLayer* current();

    // Builds the start button (once) or shows the QQ panel, by the analytics channel.
    void initLayer();
    // After a login: hides the start buttons and starts loading (once).
    void beginload();
    // One loading step a frame; dt counts the time held at step 8.
    void update_once(float dt);
    // Plays the exit animation, then hands over to the map and removes the screen.
    void toGame();
    // The popup after a login, once the map shows: the festival packs while a festival runs,
    // else the promotions; none while a tutorial runs, before a login or off the channel.
    static void showLoginPopup(OfferHub& hub);
    // Touches of the start button and enabled state of the QQ panel.
    void setTEnabled(bool on);
    // The touch handler of the screen's buttons, by widget name (acts on the end of a touch).
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The answer of the account, guest and channel logins.
    void onHttpRequestCompletedLogin(const engine::HttpResponse& response, const std::string& path);

    // The loading step reached (0 before loading).
    int getLoadStep() const { return m_step; }
    // The animated start button (null on the QQ channel).
    ButtonArmature* getStartButton() const { return m_startButton; }

private:
    void playCover(const std::string& movement);
    void routeTouches(engine::ui::Widget* widget);
    // Shows the switch-account button when an account is stored (account editions only).
    void showSwitchAccount();
    void startLogin();
    void retryDataLoad();

    engine::ui::Widget* m_root = nullptr;
    engine::Armature* m_armature = nullptr;
    ButtonArmature* m_startButton = nullptr;
    engine::ui::Widget* m_layoutStart = nullptr;
    engine::ui::Widget* m_panelQQ = nullptr;
    engine::ui::Widget* m_switchAccount = nullptr;
    engine::ui::Widget* m_panelZiyuan = nullptr;
    engine::ui::LoadingBar* m_bar = nullptr;
    engine::ui::Widget* m_head = nullptr;
    engine::ui::Widget* m_retry = nullptr;
    int m_step = 0;
    bool m_loading = false;
    float m_heldSeconds = 0;
};
