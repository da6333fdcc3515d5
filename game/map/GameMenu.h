// The restaurant map: the screen the player returns to between levels. A horizontally scrolling
// map of up to 650 level buttons with their stars, the player's avatar at the highest unlocked
// level (the frontier) with an animated chest, star chests that open with enough stars, friends'
// avatars beside the levels they reached, and the head-up display with the counters and the
// buttons that open the other screens. The hub builds it once and shows the same instance on
// every return to the map; each showing rebuilds the map from the player model, reusing the
// clones of earlier showings.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/ui/widgets/Widget.h"
#include "game/map/MapRules.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

namespace engine {
class Armature;
namespace ui {
class Text;
class TextAtlas;
}  // namespace ui
}  // namespace engine

class ButtonArmature;
struct ditubaoxiangData;

class GameMenu : public MenuLayer {
public:
    // Levels the map shows at most, and star chests at most.
    static constexpr int kMaxLevels = maprules::kMaxLevels;
    static constexpr int kMaxChests = 91;
    // A friend's avatar beside level L is the child of the button panel tagged L + this.
    static constexpr int kFriendTagBase = 1000;
    // Z-order of the avatars among the level buttons.
    static constexpr int kZAvatar = 1000;

    // A new map screen (autoreleased).
    static GameMenu* create();
    // Builds the screen from its two layouts (once); a layout that cannot be read leaves the
    // screen empty and inert.
    bool init() override;
    ~GameMenu() override;
    // Each showing: the upgrade mark, the HUD gates, the level map, the star chests and, from
    // level 11 on, one friends request per showing through the hub.
    void onEnter() override;
    // The per-frame refresh of the counters and red dots.
    void update(float dt) override;
    // The Back key closes an open download page, else on the visible map asks the channel for
    // its exit page.
    void onKeyReleased(engine::KeyCode key) override;

    // Re-applies the HUD's gates (upgrades, festival packs, seven-day rewards, slot machine).
    void initLayer();
    // (Re)builds the level map and scrolls it to the frontier.
    void initGuanKa();
    // (Re)builds the star chests with their states.
    void initGuanKaBox();
    // Places friends' avatars from the player model's friends-on-map list.
    void initGuanKaHaoYou();
    // Writes the coin, diamond, stamina and VIP counters.
    void refresh_data();
    // Sets the mail and seven-day red dots.
    void updateEmailState();

    // Touch handlers; they act on the end of a touch only.
    void buttonCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void dtbxCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // A cleared level's marker or the frontier button: opens that level's description.
    void guankaCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Opens the panel of star chest m (1-based); ignored while a chest panel is open.
    void baoxianglingqu(int m);

    // Answers of the request service.
    void onHttpRequestCompletedList(NetState state, const std::string& body);
    void HttpResponseQianDaoZhuangTai(NetState state, const std::string& body);
    void HttpResponseShouCai(NetState state, const std::string& body);

    // The friends-request flag; the hub clears it each time it shows the map.
    void setHaoYouRequested(bool requested) { m_haoYouRequested = requested; }
    bool isHaoYouRequested() const { return m_haoYouRequested; }
    // Shows or hides the red dot "Image_th01" inside the HUD widget called owner (the hub's tick).
    void setRedDot(const std::string& owner, bool shown);
    // Shows text as the stamina countdown (the hub's stamina tick).
    void setJiaTiliText(const std::string& text);
    // Shows the player's current avatar and name (after the settings closed).
    void refreshAvatar();
    // Shows the "!" on the upgrades button (an upgrade has run out).
    void showShengJiGanTanHao();
    // Hides the recommended-download button (its reward has been given).
    void hideDownloadButton();

private:
    // --- building (GameMenu.cpp) ---
    void buildHud();
    // Routes the end of a touch on a HUD button (when there is one) to buttonCallBack.
    void listen(engine::ui::Widget* button);
    void showUpgradeGate();
    void pulseUpgradeMark();
    // Makes widget a level's tap area (its tag the level id).
    void listenForLevel(engine::ui::Widget* widget);
    void updateUpgradeMark();
    // The upgrades button: clears the "!" mark and opens the own restaurant's upgrades.
    void openShengJi(engine::ui::Widget* button);
    void requestQiTian();

    // --- level map (GameMenuGuanKa.cpp) ---
    void buildPages(engine::ui::Widget* content, float pageWidth);
    engine::ui::Widget* levelButton(engine::ui::Widget* buttons, const std::vector<engine::ui::Widget*>& templates,
                                    int p, float pageWidth);
    engine::ui::Widget* markCleared(engine::ui::Widget* buttons, int p, int guankaId, const engine::Vec2& at);
    void placeFrontier(engine::ui::Widget* buttons, const engine::Vec2& at, engine::ui::Widget* marker);
    void walkToFrontier(const engine::Vec2& target, engine::ui::Widget* yigk);
    void onFrontierOpened();
    // Position of the avatar relative to a level button.
    engine::Vec2 avatarOffset() const;

    // --- star chests (GameMenuBox.cpp) ---
    engine::Armature* getBoxArmature();
    const ditubaoxiangData* chestOf(int m);
    void claimChest(int m);
    void closeChestPanel();

    void say(const std::string& wordsKey);

    engine::ui::Widget* m_mapRoot = nullptr;
    engine::ui::Widget* m_hudRoot = nullptr;
    engine::ui::Widget* m_buttons = nullptr;  // "Panel_gkan01"
    engine::ui::Widget* m_chestPanel = nullptr;
    int m_prizeType = 0;
    int m_prizeId = 0;
    int m_prizeCount = 0;
    int m_prizeZuanShi = 0;

    engine::RefPtr<ButtonArmature> m_frontierButton;
    engine::RefPtr<engine::ui::Widget> m_avatar;
    int m_lastFrontier = 0;
    bool m_walkBlockedTouches = false;
    std::vector<engine::RefPtr<engine::Armature>> m_boxArmatures;
    std::vector<engine::RefPtr<engine::ui::Widget>> m_chestWidgets;
    std::array<bool, kMaxLevels + 1> m_haoYouFlags{};  // index = level
    bool m_qiTianRequested = false;
    bool m_haoYouRequested = false;

    engine::ui::TextAtlas* m_jinBi = nullptr;
    engine::ui::TextAtlas* m_zuanShi = nullptr;
    engine::ui::TextAtlas* m_tili = nullptr;
    engine::ui::Text* m_vip = nullptr;
    engine::ui::Text* m_jiaTili = nullptr;
    engine::ui::Widget* m_mailDot = nullptr;
    engine::ui::Widget* m_qiTianDot = nullptr;
};
