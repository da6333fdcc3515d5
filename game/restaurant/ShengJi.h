// The restaurant-development screen: the fourteen facilities, each with a level bought with
// coins, a build timer counted on the device clock, a finish-now price in diamonds, grade
// marks, a details panel with the facility's effect bars and, for four of them, the decoration
// equipped in their slot. Built for the player's own restaurant (init_layer with own true);
// the refresh reads every level and decoration through levelOf / decorationOf, so a visit to
// a friend's restaurant shows the same screen with the friend's values and no timers.
// A visit is built hidden, asks the server for the friend's restaurant, shows it with the steal
// button and its 300-second cooldown on the server clock, and opens the steal result when the
// server accepts a steal (ShengJiVisit.cpp).
// Stages of the own screen: build (init_layer) → refresh (initData, init_jiemian, init_image)
// → per-second timers (updateTime, updatagold) → an upgrade runs out or is finished at once →
// completion (beginShengJi: effect, level, result panel) → back (Button_fanhui).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/widgets/Widget.h"
#include "game/restaurant/ShengJiData.h"
#include "game/shell/NetState.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/ScreenKit.h"

class ShengJi : public MenuLayer {
public:
    // Tag of the layout root.
    static constexpr int kTagRoot = 123;
    // Button tags: upgrade id, grade advance id + 100, finish now id + 200, decorations id + 300.
    static constexpr int kTagJinJie = 100;
    static constexpr int kTagWanCheng = 200;
    static constexpr int kTagZhuangShi = 300;
    // Seconds of the screen's timers.
    static constexpr float kTimeTick = 1.0f;
    static constexpr float kGoldTick = 0.3f;

    static ShengJi* create();
    bool init() override;
    std::string getDescription() const override { return "ShengJi"; }

    // Builds the screen: own true for the player's restaurant (its timers start), false with a
    // friend's user id for a visit.
    void init_layer(bool own, int userId);
    // Rebuilds every facility's data from the tables and the levels shown.
    void initData();
    // Refreshes every facility's widgets.
    void init_jiemian();
    // Resets the selection: every facility shows its small view.
    void init_image();
    // Refreshes one facility's widgets (prices, marks, pictures, running state).
    void jiemian_per(int id);
    // Fills the details panel for facility id (-1: the one shown; nothing when none is).
    void callback_xiangqing(int id);
    // Completes the upgrade of facility id (diamonds: the finish-now price taken with it).
    void beginShengJi(int id, int diamonds = 0);
    // Shows the result panel of the last completed upgrade.
    void shengji_jiemian();

    // Touch handlers; they act on the end of a touch.
    void shengjiCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void imageCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void xiangQingCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void panelCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    // Every second: counts running upgrades down and completes those that ran out.
    void updateTime(float dt);
    // Every 0.3 s: writes coins and diamonds.
    void updatagold(float dt);

    // --- visits (ShengJiVisit.cpp) ---
    // The visit answer: the friend's name, progress, avatar, VIP, levels and decorations, the
    // steals left and the cooldown; the screen shows whatever the answer.
    void HttpResponseWanJia(NetState state, const std::string& body);
    // Every second once the visit answer arrived: the server clock, steals left and cooldown.
    void updateTouCaiTime(float dt);
    // The steal answer: the result popup on an accepted steal.
    void HttpResponseJieGuo(NetState state, const std::string& body);
    // Steals left at this friend today (the friends walkthrough adds one before its steal).
    int getStealsLeft() const { return m_stealsLeft; }
    void setStealsLeft(int n) { m_stealsLeft = n; }
    // The visited friend, the outcome of the last steal sent and whether a steal is ready.
    int getFriendId() const { return m_friendId; }
    int getOutcome() const { return m_outcome; }
    bool isStealReady() const { return m_ready; }

    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }

    // What the screen shows, for its tests and the tutorial scripts.
    bool isOwn() const { return m_own; }
    const ShengJiData& data(int id) const { return m_data[static_cast<std::size_t>(id - 1)]; }
    int getRemaining(int id) const { return m_remaining[static_cast<std::size_t>(id)]; }
    int getShownFacility() const { return m_shown; }
    bool isResultPending() const { return m_resultPending; }
    int getTipIndex() const { return m_tipIndex; }
    // The facility panel "Panel_%s" of id.
    engine::ui::Widget* facilityPanel(int id) const;
    // The details panel's "Image_xiangqing_0".
    engine::ui::Widget* details() const { return m_details; }

private:
    ShengJi() = default;
    friend struct screenkit::Maker;
    // --- building (ShengJi.cpp) ---
    void buildFacility(int id);
    void startTipLine();
    void showTip();
    // The level of facility id and the decoration in a slot, of the restaurant shown.
    int levelOf(int id) const;
    int decorationOf(int slot) const;
    bool isSelected(int id) const { return m_shown == id; }
    bool guideRunning() const;
    // Advances a running facility-upgrade guide at an upgrade event.
    void advanceGuide();
    void openZhuangShi(int id, engine::ui::Widget* tapped);
    void leave();

    // --- visits (ShengJiVisit.cpp) ---
    // The visit's panel, untouchable pictures and the visit request.
    void buildVisit();
    // Rewrites the steals-left line and, while waiting, the cooldown.
    void showSteals();
    void showCooldown();
    // "Button_qd": one steal unless none is left or the cooldown runs.
    void touCai();

    // --- refresh (ShengJiJieMian.cpp) ---
    void showMarks(int id, int count);
    void showPicture(int id, int& picture, int& markLevel);
    void showDetailIcon(int id);
    void shengjihou(int id);
    void updateJinDu(int id);
    void showBars();

    // --- upgrades (ShengJiUpgrade.cpp) ---
    void startUpgrade(int id);
    void finishNow(int id);
    // The "shengji01" effect named name at the position of anchor, added to parent at z.
    void playEffect(engine::Node* parent, engine::Node* anchor, const std::string& name, int z, bool last);
    void effectEnded();

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_details = nullptr;      // "Image_xiangqing_0"
    engine::ui::Widget* m_detailsPanel = nullptr; // "Panel_xiangqing"
    engine::ui::Widget* m_result = nullptr;       // "Panel_sjxx01"
    std::vector<ShengJiData> m_data;
    std::array<int, 20> m_remaining{};
    std::array<bool, 20> m_guideAdvanced{};  // the tutorial was advanced for this run-out
    int m_shown = -1;
    int m_tipIndex = 1;
    int m_lastId = 0;
    int m_lastBaifenbi = 0;
    bool m_resultPending = false;
    bool m_own = true;
    int m_index = 1;
    std::array<int, 15> m_friendLevels{};     // a visited friend's levels by facility id
    std::array<int, 6> m_friendDecorations{}; // a visited friend's decorations by slot
    int m_friendId = 0;      // the visited friend's user id
    int m_stealsLeft = 0;    // steals left today, VIP extra included
    int m_stealLimit = 0;    // steals a day, VIP extra included
    int m_outcome = 0;       // the last steal's outcome: 1 failure, 2 success
    int m_toucaimiao = 0;    // server seconds of the last steal at this friend
    int m_serverNow = 0;     // the server clock, counted on each second
    bool m_ready = false;    // a steal may be made now
    bool m_visitShown = false;  // the visit answer has arrived
};
