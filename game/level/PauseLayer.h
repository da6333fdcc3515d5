// The in-level dialog host: one layer over the level screen and the map that holds the numbered
// pages of "VesmoUI_tishi.json" (pause, settings and profile, about, ingredient reminder, leave
// idle mode, VIP needed, sweep results, level description, time up, chapter list, ingredient ran
// out), shows one page at a time and answers every button in one dispatcher by widget name. The
// hub builds it once, hidden, and keeps it for the life of the process. Pages are implemented in
// PauseLayer.cpp (host, pause), PauseLayerSettings.cpp, PauseLayerEntry.cpp and
// PauseLayerRescue.cpp (sweep, restock, time up, revive).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/TextField.h"
#include "engine/ui/widgets/Widget.h"
#include "game/level/LevelHost.h"
#include "game/level/PauseLayerRules.h"
#include "game/shell/LevelData.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

class LevelHub;
class PauseLayerHost;

class PauseLayer : public MenuLayer {
public:
    static constexpr const char* kLayout = "VesmoUI_tishi.json";
    // Tag of the layout's root; z-order of the host on the hub.
    static constexpr int kRootTag = 123;
    static constexpr int kZOrder = 5;
    // Pages with a panel "Panel_view_%d" are numbered 1 to this.
    static constexpr int kPageCount = 19;
    // Seconds of a page's pop-in, and of one sweep run's count-up.
    static constexpr float kPopIn = 0.3f;
    static constexpr float kSweepCountUp = 1.0f;

    static PauseLayer* create();
    bool init() override;

    // The hub's level role, which built this host (set by the hub right after building it).
    virtual LevelHub* getGameScene() const { return m_gameScene; }
    virtual void setGameScene(LevelHub* scene) { m_gameScene = scene; }
    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int n) { m_index = n; }

    // The tutorial the pages advance (none until one is set; null restores none).
    void setTutorial(level::LevelTutorial* tutorial);

    // --- host and pause page (PauseLayer.cpp) ---
    // Shows page n alone with its entrance; other numbers hide every page.
    void setLayer(int n);
    // Every button of every page, by widget name, on the end of a touch.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Replays the current level.
    void chongWan();
    // Redraws both music switches and restarts the maid's failure figure of page 15.
    void initLayer();
    // The music switch of the pause page / of the settings page.
    void checkBack(engine::Ref* sender, engine::ui::CheckBoxEventType type);
    void checkBack_shezhi(engine::Ref* sender, engine::ui::CheckBoxEventType type);
    // The panel of page n, or null when the layout has none.
    engine::ui::Widget* page(int n) const;
    // Where page n's panel stands once its entrance has ended (page 19 slides in to it).
    engine::Vec2 pageHome(int n) const;

    // --- settings and profile (PauseLayerSettings.cpp) ---
    // Fills page 2 each time it opens: game number, avatar and the avatar chooser.
    void init_shezhi();
    // A tap on one of the twelve avatars (acts when the touch begins).
    void touxiang_shezhi(engine::Ref* sender, engine::ui::TouchEventType type);
    // The name field: checks and stores a typed name when editing ends.
    void textFieldEvent(engine::Ref* sender, engine::ui::TextFieldEventType type);

    // --- chapter list and level entry (PauseLayerEntry.cpp) ---
    // Page 18 for a chapter.
    void setGuanKaLayer(int chapter);
    // A chapter-list icon (also pressed by the tutorials).
    void guanKaCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Page 14 for a level.
    void setGuanKaShuoMing(const LevelData& level);
    // A friend's cell on page 14: a visit to that player's restaurant.
    void haoyouTouXiangCellCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Starts the prepared level: 5 stamina, the level screen runs, the map leaves.
    void start_game();
    // Page 4's list of ingredients running low.
    void init_shicaitixing(const std::vector<int>& ingredients);
    // Lays out the other players cached for the level shown on page 14.
    void init_zhanqianData();
    // The answer of "user/zhanqian.lua" for a level.
    void HttpResponseZhanQian(int levelId, NetState state, const std::string& body);

    // --- sweep, restock, time up, revive (PauseLayerRescue.cpp) ---
    // Draws and credits count sweep runs of a level, takes their stamina and shows page 13.
    void setSaoDangJieGuo(const LevelData& level, int count);
    // The per-frame reveal of the sweep runs.
    void update_saodang(float dt);
    // Page 19 for an ingredient that ran out.
    void setQuShaoShiCai(int id);
    // Page 15 with the lost level's gold, served, unhappy, level id and failure type.
    void setShiJianDao(int gold, int served, int unhappy, int levelId, int failureType);

    // --- state ---
    int getGuanKaID() const { return m_guanKaID; }
    const std::vector<int>& getZhanQianUserID() const { return m_zhanQianUserID; }
    int getSaoDangCount() const { return m_saoDangCount; }
    int getSaoDangStep() const { return m_saoDangStep; }
    bool isSaoDangRunning() const { return m_saoDangRunning; }
    const std::array<pauserules::SaoDangRun, pauserules::kMaxSweepRuns>& getSaoDangRuns() const {
        return m_saoDangRuns;
    }
    const std::array<int, 5>& getShiJianDaoData() const { return m_shiJianDaoData; }
    int getBuZuShiCaiID() const { return m_buZuShiCaiID; }

private:
    using Action = void (PauseLayer::*)(engine::ui::Widget* sender);
    struct Row {
        const char* name;
        Action action;
    };
    static const std::vector<Row>& dispatchTable();

    PauseLayerHost& host() const;
    level::LevelTutorial& tutorial() const { return *m_tutorial; }
    // The widget called name inside page n (the layout holds several widgets of some names).
    engine::ui::Widget* inPage(int n, const std::string& name) const;
    // Registers the dispatcher on a button.
    void listen(engine::ui::Widget* button);
    void registerHandlers();
    void popIn(engine::ui::Widget* panel);
    void slideIn(engine::ui::Widget* panel);
    void popInHook();
    // The revive button's endless pulse (started again when a return to the title stopped it).
    void pulseRevive();
    void showMusic(bool on);
    void switchMusic(engine::ui::CheckBoxEventType type);
    void hide() { setVisible(false); }
    void resume();

    // Dispatcher rows.
    void onResume(engine::ui::Widget*);
    void onQuit(engine::ui::Widget*);
    void onGuaJiShuoMing(engine::ui::Widget*);
    void onHide(engine::ui::Widget*);
    void onLeaveGuaJi(engine::ui::Widget*);
    void onAbout(engine::ui::Widget*);
    void onLogOut(engine::ui::Widget*);
    void onAvatarChooser(engine::ui::Widget*);
    void onCloseSettings(engine::ui::Widget*);
    void onRedeem(engine::ui::Widget*);
    void onCloseEntry(engine::ui::Widget*);
    void onStartFromReminder(engine::ui::Widget*);
    void onShop(engine::ui::Widget*);
    void onManor(engine::ui::Widget*);
    void onStart(engine::ui::Widget*);
    void onSweepOnce(engine::ui::Widget*);
    void onSweepMany(engine::ui::Widget*);
    void onVipCancel(engine::ui::Widget*);
    void onVipConfirm(engine::ui::Widget*);
    void onCloseSweep(engine::ui::Widget*);
    void onGiveUp(engine::ui::Widget*);
    void onRevive(engine::ui::Widget*);
    void onRestock(engine::ui::Widget*);

    // Page parts.
    void initSettingsTexts();
    void HttpResponseDuiHuanMa(NetState state, const std::string& body);
    void showChapterCell(int k, int chapter);
    void playUnlockEffect(engine::ui::Widget* lockedIcon, int levelId);
    void enterFromChapterList(const LevelData& level);
    void showNewDish(engine::ui::Widget* variant, int recipeId);
    void drawSweepRow(engine::ui::Widget* list, int j, float rowHeight, float innerHeight,
                      const pauserules::SaoDangRun& run);
    void revealSweepRow(engine::ui::Widget* row);
    void reviveNow();

    LevelHub* m_gameScene = nullptr;
    level::LevelTutorial* m_tutorial = nullptr;
    int m_index = 0;
    engine::ui::Widget* m_root = nullptr;
    engine::Vec2 m_page19Position;

    // Level entry.
    int m_guanKaID = 0;
    std::vector<LevelData> m_guanKaList;
    std::vector<int> m_zhanQianUserID;
    engine::ui::Widget* m_pulsingCell = nullptr;
    engine::ui::Widget* m_shuoMing = nullptr;  // the shown variant of page 14

    // Sweep.
    int m_saoDangCount = 0;
    int m_saoDangStep = 0;
    float m_saoDangTime = 0;
    bool m_saoDangRunning = false;
    bool m_saoDangSkip = false;
    std::array<pauserules::SaoDangRun, pauserules::kMaxSweepRuns> m_saoDangRuns{};

    // Time up and restock.
    std::array<int, 5> m_shiJianDaoData{};
    int m_buZuShiCaiID = 0;

    engine::ui::TextField* m_duiHuanMa = nullptr;
};
