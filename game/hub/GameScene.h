// The hub: the single layer of the game's one scene. It is set up at launch (splash, player
// model, shared armatures), runs the preload steps that the title screen drives, keeps the
// stamina and clock ticks, raises the screens, bubbles, the waiting overlay and the touch
// block at their fixed z-orders, and returns the game to the title screen. It is the Hub that
// screens and shell code call, registered while it exists.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/core/Layer.h"
#include "game/level/GameLayer.h"
#include "game/level/ShellTutorial.h"
#include "game/shell/Hub.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"
#include "game/shell/ScreenWatch.h"
#include "game/tutorial/YinDaoLayer.h"

namespace engine {
class Scene;
}
class GameMenu;
class PauseLayer;
class ShengJi;
class ShopScene;
class ZhuangYuanLayer;

class GameScene : public engine::Layer, public Hub {
public:
    // Z-orders of the hub's children.
    static constexpr int kZTitle = 1;
    static constexpr int kZMap = 1;
    static constexpr int kZLevel = 2;
    static constexpr int kZPause = 5;
    static constexpr int kZTitleAgain = 15;
    static constexpr int kZResult = 4;
    static constexpr int kZShengJi = 3;
    static constexpr int kZShengJiFriend = 6;
    static constexpr int kZShengJiGuide = 5;  // either, while the friends walkthrough runs
    static constexpr int kZWaiting = 100;
    // The upgrade reminder's z-order, under the dialog host.
    static constexpr int kZReminder = 4;
    static constexpr int kZManor = 5;
    static constexpr int kZChests = 5;
    static constexpr int kZWarehouse = 10;
    static constexpr int kZShop = 5;
    static constexpr int kZStaminaTopUp = 6;
    static constexpr int kZCoinTopUp = 10;
    static constexpr int kZShortage = 11;

    // Builds a screen that another part of the game owns (the title screen, the waiting
    // overlay); that part registers its maker at launch. Without a maker nothing is shown.
    using ScreenMaker = std::function<MenuLayer*()>;
    static void setTitleScreenMaker(ScreenMaker maker);
    static void setWaitingOverlayMaker(ScreenMaker maker);

    // Makes the scene with the hub as its only child (without the hub when set-up fails).
    static engine::Scene* createScene();
    // The hub, or null before its set-up and after it is gone.
    static GameScene* getGameScene();
    static GameScene* create();
    bool init() override;
    ~GameScene() override;
    std::string getDescription() const override { return "GameScene"; }

    // One preload step (1 to 9) of the title screen's loading; other numbers do nothing.
    void init_ziyuan(int step) override;
    // Returns to the title screen: clears the hub and, after 0.1 s, shows a new title screen.
    // Does nothing while a title screen exists or one is on its way.
    void toBegin() override;
    // Starts (or keeps) the one-second clock tick; the time request calls it after each answer.
    void scheduleUpdateTime() override;
    // The clock tick: manor countdowns, then one second more on the game clock.
    void updateTime(float dt);
    // The stamina tick (every second from the last preload step on): while stamina is below
    // the cap and the device is online, counts the current period and credits every whole
    // 600 s period of game clock since the regeneration stamp.
    void update(float dt) override;

    // Hides the level screen and takes it from the hub, then shows the map (making it on first
    // use) at z-order 1, asking again for friends' progress, with the map's music.
    void toGameMenu() override;
    // Hides the map and takes it from the hub (it is kept for the next showing).
    void removeGameMenu() override;
    // The map, or null before it is first made.
    GameMenu* getGameMenu() const { return m_gameMenu.get(); }
    // The dialog host (made by preload step 3), or null before it.
    PauseLayer* getPauseLayer() const { return m_pauseLayer.get(); }
    // Page n of the dialog host; page 2 (settings) is filled as it opens.
    void toPause(int n) override;
    // The dialog host's chapter list of a chapter.
    void toGuanKaLayer(int chapter);
    // The dialog host's description of level n; nothing for a level outside the table.
    void toGameShuoMing(int n) override;
    // The dialog host's time-up page with the lost level's figures.
    void toShiJianDao(int gold, int served, int unhappy, int levelId, int failureType) override;
    // Replays the current level.
    void chongWan();

    // Answer to the sign-in state request: the model's sign-in state (2 signed today, 1 not).
    static void HttpResponseQDZT(NetState state, const std::string& body);
    // Answer to the festival state request: the model's festival flag.
    static void HttpResponseJieRi(NetState state, const std::string& body);

    // A won level: marks the current level's guide done and shows a new result screen named
    // "GameOverLayer" in place of an earlier one.
    void toChengGong(int oldStars, int stars, int coins, int served, int unhappy, int levelId,
                     int staminaReward) override;
    // A lost level: shows a new result screen (first argument not used, as the callers pass 0).
    void toShibai(int unused, int coins, int served, int unhappy, int levelId, int failureType) override;
    // True while the waiting overlay is shown.
    bool isDengDaiShown() const;

    // The level screen, made by preload step 1 (null before).
    GameLayer* getGameLayer() const override { return m_gameLayer.get(); }
    // True marks level play paused; false marks it running, only while the level screen shows.
    void setGamePause(bool pause) override;

    // The manor while it is kept, or null.
    ZhuangYuanLayer* getZhuangYuanLayer() const { return m_zhuangYuanLayer.get(); }
    // The last upgrade screen made, or null once it is gone.
    ShengJi* getShengJi() const { return m_shengJi.get(); }

    // Z-orders of the announcement, the promotion popup and the download and share popups.
    static constexpr int kZGongGao = 16;
    static constexpr int kZGuangGao = 9;
    static constexpr int kZXiaZai = 5;

    // The shortage offer "libaoLayer" at z-order 11: the gift popup of the offer's kind with the
    // first-recharge picture when the offer asks, then its bubble when the offer asks.
    // While a guide runs only the bubble shows (so also for the coin top-up).
    void createLiBao(const LiBaoOffer& offer) override;
    // Removes the first child named "libaoLayer".
    void removeLiBao() override;
    // The recharge screen the hub holds (made by preload step 6), or null.
    ShopScene* getShopScene() const { return m_shopScene.get(); }

    // The upgrade reminder: panel 3 of the story-dialog layer where it stands, then at z-order 4.
    void toYinDaoShengJi();
    // The story-dialog layer (made on first use and kept), or null before it.
    YinDaoLayer* getYinDaoLayer() const override { return m_yinDaoLayer.get(); }

    // Z-order of the mail and friends screens.
    static constexpr int kZSocial = 6;

    // Z-order of the monthly sign-in and the seven-day rewards.
    static constexpr int kZSignIn = 5;
    // Z-orders of the events screens.
    static constexpr int kZEvents = 5;
    static constexpr int kZFestival = 7;

protected:
    // Logs each screen the hub shows or removes, so a session can be followed.
    void onChildrenChanged() override;

private:
    // Role operations that callers reach only through the role.

    // --- LaunchHub ---
    // The title screen on the hub, or null.
    MenuLayer* getTitleScreen() const override;
    // A channel login's answer for the title screen; dropped without one.
    void titleLoginAnswer(const engine::HttpResponse& response, const std::string& path) override;
    // The title screen starts loading.
    void titleBeginLoad() override;
    // Adds a screen to the hub at a z-order.
    void addScreen(MenuLayer* screen, int zOrder) override;

    // --- NavigationHub ---
    // Shows the manor at z-order 5, made on first use and kept until it closes.
    void toZhuangYuan() override;
    // Forgets the closed manor.
    void forgetZhuangYuan() override;
    // Hides the map, leaving it in the scene.
    void hideGameMenu() override;
    // The map shows the player's current avatar and name.
    void refreshMenuAvatar() override;
    // The level screen shows the restaurant's current looks (facilities and decorations).
    void initShengJiPanel() override;
    // A new upgrade screen of the own restaurant (z-order 3) or of a friend (z-order 6), held
    // as the last one made.
    void toShengJiXin(engine::Node* widget, bool own, int userId) override;
    // The map's "!" on its upgrades button.
    void showShengJiGanTanHao() override;
    // Removes the last upgrade screen made, if it is still shown.
    void removeShengJi() override;
    // A new item shop at z-order 5, growing from widget, on the ingredient page when toTab is set.
    void toShengDian(engine::Node* widget, bool toTab) override;
    // The mystery market, kept until it closes.
    void toShenmi() override;
    // A new diamond slot machine.
    void toLianLianKan() override;
    // The recipe book: during a level it shows nothing.
    void toShiPu(int tab) override;
    // A new monthly sign-in at z-order 5.
    void toQianDao() override;
    // A new seven-day rewards screen at z-order 5, growing from widget.
    void toMeiRiDengLu(engine::Node* widget) override;
    // Hides the map's HUD widget of that name.
    void hideMenuButton(const std::string& name) override;
    // A new chest screen named "baoxiang_layer" at z-order 5.
    void toBaoXiang() override;
    // A new warehouse screen at z-order 10.
    void toCangKu() override;

    // --- OfferHub ---
    // The chest offer of the promotions popup, added to parent (the upgrade screen).
    void toGuangGao(engine::Node* parent) override;
    // A new announcement popup at z-order 16.
    void toGongGao() override;
    // A new promotion popup (up to three promotions) at z-order 9.
    void denglu_tanchu() override;
    // A new recommended-download popup at z-order 5 with the download flag n.
    void toTuiJianXiaZai(int n, bool byPlayer) override;
    // A new share popup at z-order 5.
    void toFenxiang() override;
    // Closes the open recommended-download web page; whether one was open.
    bool closeDownloadPage() override;
    // Hides the map's recommended-download button.
    void hideDownloadButton() override;
    // A new events hub at z-order 5, opened from widget.
    void toHuodong(engine::Node* widget) override;
    // The coin top-up "jinbiLayer" at z-order 10, then its bubble when bubble is set.
    void GouMaijinbi(bool bubble) override;
    // The stamina top-up "TiLiLayer" at z-order 6.
    void createTili() override;
    // The seconds counted so far in the current stamina period (negative while the game clock
    // is behind the stamp).
    int getJiaTiliTime() const override { return m_jiaTiliTime; }
    // 1 once stamina was seen below the cap by the stamina tick.
    int getIsJiaTili() const override { return m_isJiaTili; }
    // The recharge and VIP screen at z-order 5, growing from widget (from the window's centre
    // when null); made and held when the hub has none.
    void toShop(engine::Node* widget) override;
    // A new blessing tree at z-order 5.
    void toZhuFuShu() override;
    // New festival packs "libaoLayer" at z-order 7.
    void tojierilibao() override;
    // New daily recharge tiers / bundles at z-order 5.
    void toMeiriChongzhi() override;
    void toChaoZhi() override;
    // The first-recharge gift "libaoLayer" at z-order 5: the diamond offer with its picture.
    void toShouChong() override;
    // Red dot i of the events hub (kept by the clock tick).
    bool getHongDian(int index) const override;

    // --- SocialHub ---
    // A new mail screen at z-order 6, growing out of widget (the screen centre when null), on a
    // tab (0 the first).
    void toEmailLayer(engine::Node* widget, int tab) override;
    // A new friends screen named "haoYouLayer" at z-order 6, growing out of widget.
    MenuLayer* toHaoYou(engine::Node* widget) override;

    // --- LevelHub ---
    // The level screen's paused mark (true without a level screen).
    bool getGamePause() const override;
    // Shows the level screen, adding it at z-order 2 when it has no parent.
    void showGameLayer() override;
    // Whether the level screen is visible.
    bool isGameLayer() const override;
    // The level screen's diamond counter shows the player's diamonds.
    void refresh_data() override;
    // The level screen redraws its item buttons and counters.
    void usedaoju(int n) override;
    // A new item shop over the level screen on the purchase of item row k.
    bool zhandougoumai(int k) override;
    // The dialog host, as the tutorials see it.
    MenuLayer* getDialogHost() const override;
    // Whether the dialog host is shown on the hub.
    bool isPauseShown() const override;
    // Pauses level play and opens the dialog host's restock page for an ingredient (the count
    // is not used).
    void toShiCaiBuZu(int id, int count) override;

    // --- NoticeHub ---
    // A bubble with piece index of the comma-separated text, on node (the hub when null), at
    // pos, for seconds (0: until the node goes). At most one bubble starts per second.
    void setQiPao(engine::Node* node, const engine::Vec2& pos, float seconds,
                  const std::string& text, int index) override;
    // A bubble at the centre of the window with the whole text (piece 0).
    void qiPao(const std::string& text, engine::Node* node = nullptr, float seconds = 2.0f) override;
    // Swallows every touch for one second.
    void toPingBi() override;
    // Shows the waiting overlay, unless one is shown.
    void toDengDai() override;
    // Removes the waiting overlay, if one is shown.
    void remove_dengdai() override;

    // --- GuideHub ---
    // The tutorial dialogs: the story-dialog layer shown at z-order 7 at the guide anchor (plus
    // the form's offset) with the form's panel and texts; removeYinDao hides it and takes it off.
    void toPauseDuiHuaKuang(bool arrow, const std::string& text, int panel) override;
    void toPauseDuiHuaKuang(bool arrow, const std::string& text, const std::string& highlighted,
                            const engine::Vec2& offset) override;
    void toPauseDuiHuaKuang(bool arrow, const std::string& text, const std::string& highlighted,
                            const std::string& closing, int panel, const engine::Vec2& offset) override;
    void toZuoPauseDuiHuaKuang(bool arrow, const std::string& animation, const std::string& text,
                               const std::string& highlighted, const std::string& closing) override;
    void removeYinDao() override;

private:
    // Whether a guide runs now (its flag set and the manager active).
    static bool guideRunning();
    void showSplash();
    void showTitleScreen(int zOrder);
    bool hasTitleScreen() const;
    void requestPreloadStates();
    // The map's manor, chest and market red dots from the model.
    void setStorageDots();
    // The map's sign-in red dot from the model.
    void setSignInDot();
    // The events hub's red dots (daily recharge, sign-in), with the map's daily-recharge dot.
    void setEventDots();
    // Makes the recharge screen and holds it (preload step 6).
    void makeShopScene();
    // Makes the map at its home position and holds it.
    GameMenu* makeGameMenu();
    // Shows the dialog host, adding it at its z-order when it has no parent.
    void showPauseLayer();
    // The story-dialog layer shown on the hub at the guide anchor plus offset with panel n.
    YinDaoLayer* showYinDao(int panel, const engine::Vec2& offset);

    static GameScene* s_gameScene;

    std::vector<const MenuLayer*> m_loggedScreens;

    engine::RefPtr<GameLayer> m_gameLayer;
    engine::RefPtr<GameMenu> m_gameMenu;
    engine::RefPtr<PauseLayer> m_pauseLayer;
    engine::RefPtr<ZhuangYuanLayer> m_zhuangYuanLayer;
    engine::RefPtr<YinDaoLayer> m_yinDaoLayer;
    engine::RefPtr<ShopScene> m_shopScene;
    // Where the story dialogs stand (their offsets count from here).
    engine::Vec2 m_guidePos;
    // The dialog host's tutorial hooks (over the tutorial manager).
    level::ShellTutorial m_pageTutorial;

    ScreenWatch<ShengJi> m_shengJi;
    ScreenWatch<MenuLayer> m_beginLayer;
    ScreenWatch<MenuLayer> m_dengDaiLayer;
    bool m_beginPending = false;
    bool m_isQiPao = true;
    int m_isJiaTili = 0;
    int m_jiaTiliTime = 0;
    // The events hub's red dots: 0 daily recharge, 3 sign-in.
    std::array<bool, 5> m_hongDian{};
    engine::Size m_visibleSize;
};
