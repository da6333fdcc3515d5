// What screens and shell code ask of the hub: the other screens (map, dialog host pages, result
// screens, title screen), bubbles, the waiting overlay, the level screen's pause mark and
// counters, the preload steps and the clock tick. The hub implements it and registers itself;
// code below the hub reaches it only through here, and does nothing when no hub runs. Tests put
// a recorder in its place.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
struct HttpResponse;
}
class MenuLayer;

class Hub {
public:
    virtual ~Hub() = default;

    // The hub in use, or null when none runs.
    static Hub* current();
    // Makes hub the one in use (null: none).
    static void setCurrent(Hub* hub);
    // Forgets hub if it is the one in use (a hub going away).
    static void forget(const Hub* hub);

    // --- launch and title screen ---
    // One preload step (1 to 9) of the title screen's loading; other numbers do nothing.
    virtual void init_ziyuan(int step) = 0;
    // Back to the title screen (the hub is cleared and a new title screen follows).
    virtual void toBegin() = 0;
    // The title screen on the hub, or null.
    virtual MenuLayer* getTitleScreen() const = 0;
    // A channel login's answer for the title screen on the hub; without one it is dropped and
    // the waiting overlay removed.
    virtual void titleLoginAnswer(const engine::HttpResponse& response, const std::string& path) = 0;
    // The title screen on the hub starts loading; nothing without one.
    virtual void titleBeginLoad() = 0;
    // Adds a screen (a panel over the title screen) to the hub at a z-order.
    virtual void addScreen(MenuLayer* screen, int zOrder) = 0;
    // Starts (or keeps) the one-second clock tick, after each answer to the time request.
    virtual void scheduleUpdateTime() = 0;

    // --- the map ---
    // Shows the map (the level screen and the dialog host leave the hub).
    virtual void toGameMenu() = 0;
    // Hides the map and takes it out of the scene.
    virtual void removeGameMenu() = 0;
    // Hides the map, leaving it in the scene.
    virtual void hideGameMenu() = 0;
    // The map shows the player's current avatar and name.
    virtual void refreshMenuAvatar() = 0;

    // --- storage: manor, chests, warehouse ---
    // Shows the manor, made on first use and kept until it closes.
    virtual void toZhuangYuan() = 0;
    // The manor closed: the hub forgets it (the next visit builds it again).
    virtual void forgetZhuangYuan() = 0;
    // A new chest screen named "baoxiang_layer" at z-order 5.
    virtual void toBaoXiang() = 0;
    // A new warehouse screen at z-order 10.
    virtual void toCangKu() = 0;
    // The level screen and the upgrade panel show the restaurant's current looks.
    virtual void initShengJiPanel() = 0;

    // --- the dialog host and the result screens ---
    // Page n of the dialog host.
    virtual void toPause(int n) = 0;
    // The dialog host's description of level n.
    virtual void toGameShuoMing(int n) = 0;
    // The dialog host's time-up page with the lost level's figures.
    virtual void toShiJianDao(int gold, int served, int unhappy, int levelId, int failureType) = 0;
    // The dialog host's restock page for an ingredient (play pauses).
    virtual void toShiCaiBuZu(int id, int count) = 0;
    // A won level's result screen.
    virtual void toChengGong(int oldStars, int stars, int coins, int served, int unhappy, int levelId,
                             int staminaReward) = 0;
    // A lost level's result screen.
    virtual void toShibai(int unused, int coins, int served, int unhappy, int levelId, int failureType) = 0;

    // --- bubbles and the waiting overlay ---
    // A bubble with the whole text on node (the hub when null), at the window's centre.
    virtual void qiPao(const std::string& text, engine::Node* node = nullptr, float seconds = 2.0f) = 0;
    // A bubble with piece index of the comma-separated text, on node (the hub when null), at pos.
    virtual void setQiPao(engine::Node* node, const engine::Vec2& pos, float seconds, const std::string& text,
                          int index) = 0;
    // Shows the waiting overlay, unless one is shown.
    virtual void toDengDai() = 0;
    // Removes the waiting overlay, if one is shown.
    virtual void remove_dengdai() = 0;
    // Swallows every touch on the hub for one second.
    virtual void toPingBi() = 0;

    // --- the level screen ---
    // The level screen (null before the first preload step).
    virtual MenuLayer* getGameLayer() const = 0;
    // Shows the level screen, adding it to the hub when it has no parent.
    virtual void showGameLayer() = 0;
    // Marks level play paused, or running while the level screen shows.
    virtual void setGamePause(bool pause) = 0;
    // The level screen's paused mark (true without a level screen).
    virtual bool getGamePause() const = 0;
    // Whether the level screen is visible.
    virtual bool isGameLayer() const = 0;
    // The level screen's diamond counter shows the player's diamonds.
    virtual void refresh_data() = 0;

    // --- the tutorial dialogs (the story-dialog layer, at z-order 7) ---
    // One-text form: plain text on panel, at the guide anchor.
    virtual void toPauseDuiHuaKuang(bool arrow, const std::string& text, int panel) = 0;
    // Two-text form: panel 4 at the guide anchor plus offset.
    virtual void toPauseDuiHuaKuang(bool arrow, const std::string& text, const std::string& highlighted,
                                    const engine::Vec2& offset) = 0;
    // Three-text form: panel at the guide anchor plus offset.
    virtual void toPauseDuiHuaKuang(bool arrow, const std::string& text, const std::string& highlighted,
                                    const std::string& closing, int panel, const engine::Vec2& offset) = 0;
    // Character form: panel 6 at the guide anchor, its character playing animation.
    virtual void toZuoPauseDuiHuaKuang(bool arrow, const std::string& animation, const std::string& text,
                                       const std::string& highlighted, const std::string& closing) = 0;
    // Hides the story-dialog layer and takes it off the hub.
    virtual void removeYinDao() = 0;
    // The story-dialog layer (null before the hub made it).
    virtual engine::Node* getYinDaoLayer() const = 0;
    // The dialog host (null before preload step 3).
    virtual MenuLayer* getDialogHost() const = 0;

    // --- the restaurant ---
    // The upgrade screen of the own restaurant (own true) or of the friend userId; widget is
    // the tapped button (not used).
    virtual void toShengJiXin(engine::Node* widget, bool own, int userId) = 0;
    // The map's "!" on its upgrades button: an upgrade has run out.
    virtual void showShengJiGanTanHao() = 0;
    // The chest offer of the promotions popup (a decoration slot has nothing to equip), added
    // to parent (the upgrade screen).
    virtual void toGuangGao(engine::Node* parent) = 0;
    // Removes the upgrade screen the hub holds, if it is still shown.
    virtual void removeShengJi() = 0;

    // --- announcement, promotions, recommended download and share ---
    // The announcement popup at z-order 16.
    virtual void toGongGao() = 0;
    // The promotion popup after a login, at z-order 9.
    virtual void denglu_tanchu() = 0;
    // The recommended-download popup at z-order 5 with the server's download flag n; byPlayer
    // when the player opened it (the map's button), false when it opened by itself.
    virtual void toTuiJianXiaZai(int n, bool byPlayer) = 0;
    // The share popup at z-order 5.
    virtual void toFenxiang() = 0;
    // Closes the recommended-download web page when one is open; whether one was.
    virtual bool closeDownloadPage() = 0;
    // Hides the map's recommended-download button (the reward has been given).
    virtual void hideDownloadButton() = 0;

    // --- mail and friends ---
    // Opens the friends screen, growing out of widget (the screen centre when null); returns it.
    virtual MenuLayer* toHaoYou(engine::Node* widget) = 0;
    // The level screen redraws its item buttons from the player model (n: the item used).
    virtual void usedaoju(int n) = 0;

    // --- shops and offers ---
    // The item shop, growing from widget (may be null), on the ingredient page when toTab is set.
    virtual void toShengDian(engine::Node* widget, bool toTab) = 0;
    // The item shop over the level screen, straight on the purchase of item row k; closing it
    // resumes the level. False when no shop could be shown.
    virtual bool zhandougoumai(int k) = 0;
    // The mystery market (one at a time).
    virtual void toShenmi() = 0;
    // The diamond slot machine.
    virtual void toLianLianKan() = 0;
    // The recipe book on a tab (1 recipes, 2 customers, 3 help).
    virtual void toShiPu(int tab) = 0;
    // --- offers, top-ups and the recharge screen ---
    // The shortage offer "libaoLayer" (kind 1 coins short, 2 diamonds short; firstRecharge shows
    // the first-recharge picture), with its bubble when bubble is set.
    virtual void createLiBao(int kind, bool bubble, bool firstRecharge) = 0;
    // Removes the first child named "libaoLayer".
    virtual void removeLiBao() = 0;
    // The coin top-up "jinbiLayer", with its bubble when bubble is set.
    virtual void GouMaijinbi(bool bubble) = 0;
    // The stamina top-up "TiLiLayer".
    virtual void createTili() = 0;
    // The recharge and VIP screen, growing from widget (from the window's centre when null).
    virtual void toShop(engine::Node* widget) = 0;
    // The mail screen, growing from widget (the centre when null), on a tab (2: free stamina).
    virtual void toEmailLayer(engine::Node* widget, int tab) = 0;
    // --- the reward calendars ---
    // The monthly sign-in.
    virtual void toQianDao() = 0;
    // The seven-day login rewards, growing from widget (from the last popup origin when null).
    virtual void toMeiRiDengLu(engine::Node* widget) = 0;
    // Whether the dialog host is shown.
    virtual bool isPauseShown() const = 0;
    // 1 once the stamina tick saw stamina below the cap.
    virtual int getIsJiaTili() const = 0;
    // The seconds the stamina tick has counted in the current regeneration period.
    virtual int getJiaTiliTime() const = 0;

    // --- events: the events hub, the blessing tree, the festival packs ---
    // The events hub, opened from widget.
    virtual void toHuodong(engine::Node* widget) = 0;
    // The blessing tree.
    virtual void toZhuFuShu() = 0;
    // The festival packs, named "libaoLayer".
    virtual void tojierilibao() = 0;
    // The daily recharge tiers.
    virtual void toMeiriChongzhi() = 0;
    // The first-recharge gift.
    virtual void toShouChong() = 0;
    // The bundles.
    virtual void toChaoZhi() = 0;
    // Red dot i (0 to 4) of the events hub's buttons: 0 a daily-recharge tier is claimable, 3 the
    // player can sign in; false outside them.
    virtual bool getHongDian(int index) const = 0;
    // Hides the map's HUD widget of that name (nothing before the map exists).
    virtual void hideMenuButton(const std::string& name) = 0;
};
