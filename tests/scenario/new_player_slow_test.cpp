// A new player's whole road against the real local server, whose clock runs on with the game's
// simulated time as a real server's would: from a fresh install every guide is followed to its
// end, every level on the frontier is played to a win by the tests' level player, and the
// ingredients are restocked only through the game's own pages with what the player earned (the
// manor's harvest, the market's coin goods, a paid refresh with earned diamonds). Where nothing
// is on offer the player waits on the map, the frames and the server's clock running on, until
// the manor has grown or a new market period has begun. The road ends at frontier thirty.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/NodeFinder.h"
#include "engine/core/Scheduler.h"
#include "engine/services/HttpClient.h"
#include "game/restaurant/ShengJi.h"
#include "game/shell/LevelManage.h"
#include "game/shop/ShenmiLayer.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "game/tutorial/GuideScripts.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

constexpr int kGoal = 30;
// Below this many units an ingredient that the next level cooks with is restocked.
constexpr int kLow = 30;
// The most a player waits on the map in all, for stamina, crops and market pages (game seconds).
constexpr int kMostWaited = 6 * 3600;
// The friends guide's step at which a player without friends is let go.
constexpr int kFriendsGuide = 10020;
constexpr int kNoFriendsStep = 4;

class NewPlayerRoad : public DevServerRoad {
protected:
    void SetUp() override {
        DevServerRoad::SetUp();
        engine::Log::setSink([this](engine::LogLevel level, std::string_view line) {
            const std::lock_guard lock(m_logMutex);
            noteGuideLine(level, std::string(line));
        });
    }
    void TearDown() override {
        engine::Log::setSink({});
        DevServerRoad::TearDown();
    }

    // The server's clock runs on with every frame the game steps (whole seconds, the rest kept).
    void runServerClockWithFrames() {
        director()->getScheduler()->schedule(
            [this](float dt) {
                m_clockRest += dt;
                const auto whole = static_cast<std::int64_t>(m_clockRest);
                if (whole <= 0) return;
                m_server->advance(whole);
                m_clockRest -= static_cast<double>(whole);
            },
            this, 0, engine::REPEAT_FOREVER, 0, false, "serverClock");
    }

    // Guide lines of the log: the furthest step each guide ran, and the guides that ended early.
    void noteGuideLine(engine::LogLevel level, const std::string& line) {
        int id = 0;
        int step = 0;
        if (std::sscanf(line.c_str(), "guide %d step %d", &id, &step) != 2) return;
        if (level == engine::LogLevel::Warn) {
            m_endedEarly.push_back(line);
            return;
        }
        int& last = m_lastStep[id];
        last = std::max(last, step);
    }
    // The guides that ran without reaching their last step (a player without friends leaves the
    // friends guide where it lets such a player go).
    std::vector<std::string> unfinishedGuides() {
        const std::lock_guard lock(m_logMutex);
        std::vector<std::string> out;
        for (const auto& [id, last] : m_lastStep) {
            const int steps = static_cast<int>(guide::scriptFor(id).size());
            if (id == kFriendsGuide && last == kNoFriendsStep && !guide().hasFriends()) continue;
            if (last < steps) out.push_back("guide " + std::to_string(id) + " stopped at step " + std::to_string(last) + " of " + std::to_string(steps));
        }
        return out;
    }
    std::set<int> guidesRun() {
        const std::lock_guard lock(m_logMutex);
        std::set<int> out;
        for (const auto& [id, last] : m_lastStep) out.insert(id);
        return out;
    }

    // What the hub shows, for a failure's message.
    static std::string screens() {
        std::string out;
        for (engine::Node* child : hub()->getChildren())
            out += " " + std::string(typeid(*child).name()) + (child->isVisible() ? "" : "(hidden)");
        out += ", page " + std::to_string(hub()->getPauseLayer()->getIndex());
        out += ", guide " + std::to_string(guide().getGuidelevel()) + " step " + std::to_string(guide().getStep());
        return out;
    }
    static GuideManage& guide() { return *Singleton<GuideManage>::getInstance(); }
    static ShenmiLayer* market() { return dynamic_cast<ShenmiLayer*>(hub()->getChildByName(ShenmiLayer::kName)); }
    static ZhuangYuanLayer* manor() {
        ZhuangYuanLayer* layer = hub()->getZhuangYuanLayer();
        return layer && layer->getParent() ? layer : nullptr;
    }
    // The result screen of a win or of a loss (only a win's is named).
    static GameOverLayer* anyResult() {
        for (engine::Node* child : hub()->getChildren())
            if (auto* over = dynamic_cast<GameOverLayer*>(child)) return over;
        return nullptr;
    }
    static engine::ui::Widget* named(engine::Node* root, const std::string& name) {
        return root ? engine::ui::seekWidgetByName(root, name) : nullptr;
    }
    static bool shown(const engine::Node* n) {
        for (; n; n = n->getParent())
            if (!n->isVisible()) return false;
        return true;
    }
    // The widget called name below root that shows on screen (null when none).
    static engine::ui::Widget* shownNamed(engine::Node* root, const std::string& name) {
        if (!root || !shown(root)) return nullptr;
        return dynamic_cast<engine::ui::Widget*>(engine::findShownNode(root, name));
    }
    static void tapShownNamed(engine::Node* root, const std::string& name) {
        if (engine::ui::Widget* w = shownNamed(root, name); w && w->isTouchEnabled()) tap(w);
    }
    // The server answers in real time however fast the frames run: waits (up to 5 s) for the
    // requests in flight, as the runner's fast mode does.
    static void awaitAnswers() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine::HttpClient::getInstance()->getInFlightCount() > 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A quarter second of the game, the server's answers awaited.
    static void quarter() {
        stepFrames(15);
        awaitAnswers();
        stepFrames(1);
    }
    static bool levelRunning() {
        GameLayer* screen = hub()->getGameLayer();
        return screen && screen->isVisible() && map()->getParent() == nullptr && anyResult() == nullptr;
    }
    static bool onIdleMap() {
        return map() && map()->getParent() == hub() && map()->isVisible() && !guide().isActive() &&
               anyResult() == nullptr && !hub()->getPauseLayer()->isVisible();
    }

    // A quarter second of what the player does on what the screen shows: closes the download
    // offer, takes and leaves a result, gives up a lost level, plays the running level
    // (following its guides), does what a map guide asks, or starts the level whose pages show.
    void act() {
        if (engine::Node* download = hub()->getChildByName("TuiJianXiaZaiLayer")) {
            tapShownNamed(download, "Button_guanbi");
        } else if (GameOverLayer* over = anyResult()) {
            tapShownNamed(over, "Button_lingqu");
            tapShownNamed(over, "Button_14_guanbi");
        } else if (PauseLayer* pages = hub()->getPauseLayer(); pages->isVisible() && pages->getIndex() == 15) {
            const level::LevelState& st = hub()->getGameLayer()->sim().state();
            m_losses << "\n level " << user().getDangQianGuan() << " lost: coins " << st.coins << ", served "
                     << st.served << ", unhappy " << st.unhappy;
            tapShownNamed(pages->page(15), "Button_15_guanbi");
        } else if (levelRunning()) {
            support::LevelPlayer(*hub()->getGameLayer()).play();
        } else if (!followMapGuide()) {
            if (pages->isVisible() && pages->getIndex() == 14) tap(support::LevelPlayer::onPage("Button_14_quding"));
            else if (pages->isVisible() && pages->getIndex() == 4) tapShownNamed(pages->page(4), "Button_4_kaishi");
        }
        quarter();
    }
    // Does what the running guide asks; the chest guide waits for the player to open the drawn
    // prize and claim it. False when no guide's shade is up.
    static bool followMapGuide() {
        const GuideLayer* overlay = guide().getGuideLayer();
        engine::Node* chests = hub()->getChildByName("baoxiang_layer");
        if (chests && overlay && overlay->getParent() && !overlay->isTouchNext()) {
            tapShownNamed(chests, "Panel_xyprize");
            tapShownNamed(chests, "Button_dclingqu");
        }
        return support::LevelPlayer(*hub()->getGameLayer()).followGuide();
    }

    // Closes, by their own buttons, the screens a guide left open over the map; what it closed.
    std::string closeLeftovers() {
        std::string closed;
        for (int i = 0; i < 6; ++i) {
            engine::ui::Widget* close = nullptr;
            if (ShengJi* panel = hub()->getShengJi(); panel && panel->getParent()) {
                close = shownNamed(panel, "Button_xzwc01");
                if (!close) close = named(panel, "Button_fanhui");
            } else if (ZhuangYuanLayer* fields = manor()) {
                close = named(named(fields, "Image_shjouji01"), "Button_guanbi");
                if (engine::ui::Widget* upgrades = named(fields, "Panel_86"); upgrades && upgrades->isVisible())
                    close = named(upgrades, "Button_guanbi");
            } else if (ShenmiLayer* goods = market()) {
                close = named(goods, "Button_guanbi");
            } else if (engine::Node* chests = hub()->getChildByName("baoxiang_layer")) {
                close = named(chests, "Button_guanbi");
            } else if (engine::Node* friends = hub()->getChildByName("haoYouLayer")) {
                close = named(friends, "Button_guanbi");
            }
            if (!close) return closed;
            closed += " " + close->getName();
            tap(close);
            stepFrames(60);
        }
        return closed;
    }

    // The ingredients (besides the two broth bases) that the level's pots are cooked with.
    static std::set<int> ingredientsOf(int level) {
        std::set<int> used;
        for (const int pot : Singleton<LevelManage>::getInstance()->getDangQianGuanData(level)->huoguoList)
            for (const int i : support::LevelPlayer::recipe(pot))
                if (i > 2) used.insert(i);
        return used;
    }
    static std::vector<int> lowFor(int level) {
        std::vector<int> low;
        for (const int i : ingredientsOf(level))
            if (stock(i) < kLow) low.push_back(i);
        return low;
    }
    static int stock(int i) { return user().getCailiaoData()[static_cast<std::size_t>(i)].num; }
    static std::string stockText(const std::vector<int>& ingredients) {
        std::string out;
        for (const int i : ingredients) out += " " + std::to_string(i) + "=" + std::to_string(stock(i));
        return out;
    }

    // Waits on the map for game seconds, the frames and the server's clock running on.
    void wait(int seconds) {
        stepFrames(seconds, 1.0f);
        m_waited += seconds;
        awaitAnswers();
        stepFrames(2);
    }

    // The manor opened from the map, its grown crops collected, and closed.
    void harvest() {
        tap(named(map(), "Button_sc011"));
        ASSERT_TRUE(stepUntil([] { return manor() != nullptr; })) << "the manor opens:" << screens();
        stepFrames(30);
        tapShownNamed(manor(), "Button_sjsj02");
        awaitAnswers();
        stepFrames(3 * 60);
        tap(named(named(manor(), "Image_shjouji01"), "Button_guanbi"));
        stepFrames(30);
        ASSERT_EQ(manor(), nullptr);
    }

    // The market opened from the map; the coin goods that the level is short of bought while the
    // coins last, a paid refresh made when earned diamonds allow and the level is still short; closed.
    void buyAtTheMarket(int level) {
        tap(named(map(), "Button_js_011"));
        stepFrames(2);
        ASSERT_NE(market(), nullptr) << "the market opens:" << screens();
        ASSERT_TRUE(stepUntil([] { return !market()->isRefreshPending(); })) << "the period's pages";
        for (int refreshes = 0;; ++refreshes) {
            buyPage(level);
            if (HasFatalFailure() || lowFor(level).empty() || user().getZuanShi() < 5 || refreshes >= 3) break;
            const int diamonds = user().getZuanShi();
            tap(named(market(), "Button_jssx01"));
            ASSERT_TRUE(stepUntil([diamonds] { return user().getZuanShi() != diamonds; })) << "the paid refresh";
            ++m_paidRefreshes;
        }
        tap(named(market(), "Button_guanbi"));
        stepFrames(30);
        ASSERT_EQ(market(), nullptr);
    }
    void buyPage(int level) {
        const std::vector<int> low = lowFor(level);
        SXmlManage* tables = Singleton<SXmlManage>::getInstance();
        for (int slot = 1; slot <= 6; ++slot) {
            const std::size_t at = static_cast<std::size_t>(slot - 1);
            const shenmiData& s = user().getMarket().slots[at];
            if (s.id == 0 || s.isbuy) continue;
            const std::string row = std::to_string(s.id);
            const int ingredient = std::atoi(tables->getXmlCCStringForName("xml/jishi_1.xml", row, "propid").c_str());
            const int coins = std::atoi(tables->getXmlCCStringForName("xml/jishi_1.xml", row, "jinbi").c_str());
            if (coins <= 0 || coins > user().getJinBi()) continue;
            if (std::find(low.begin(), low.end(), ingredient) == low.end()) continue;
            engine::ui::Widget* cell = named(named(market(), "Panel_js01"), "Image_jsg0" + std::to_string(slot));
            tap(named(cell, "Button_jsgm01"));
            ASSERT_TRUE(stepUntil([at] { return user().getMarket().slots[at].isbuy == 1; })) << "the server sells";
            stepFrames(60);
            ++m_bought;
        }
    }

    // Before the frontier level: the manor's crops collected (from level 3, after its guide),
    // the market's goods bought; while the level is still short of an ingredient or of stamina,
    // the player waits ten minutes and tries again.
    void restockFor(int level) {
        while (true) {
            if (level >= 3) harvest();
            if (HasFatalFailure()) return;
            if (!lowFor(level).empty()) buyAtTheMarket(level);
            if (HasFatalFailure()) return;
            if (lowFor(level).empty() && user().getTiLi() >= 5) return;
            if (m_waited >= kMostWaited) return;
            m_waits << "\n level " << level << (user().getTiLi() < 5 ? " stamina" : "") << stockText(lowFor(level));
            wait(600);
        }
    }

    std::mutex m_logMutex;
    std::map<int, int> m_lastStep;
    std::vector<std::string> m_endedEarly;
    double m_clockRest = 0;
    int m_waited = 0;
    int m_bought = 0;
    int m_paidRefreshes = 0;
    int m_restocked = 0;           // the frontier last restocked for
    std::ostringstream m_waits;    // what each wait was for
    std::ostringstream m_losses;   // each lost level
};

TEST_F(NewPlayerRoad, AFreshInstallReachesFrontierThirtyFollowingEveryGuide) {
    launch();
    runServerClockWithFrames();
    logInToTheMap(true);
    std::ostringstream road;    // each frontier's restock, as the player found it
    std::ostringstream short_;  // levels started short of an ingredient
    for (int quarters = 0; user().getGuanKaTh() < kGoal && quarters < 40000 && !HasFatalFailure(); ++quarters) {
        const int level = user().getGuanKaTh();
        PauseLayer* pages = hub()->getPauseLayer();
        // A frontier reached without a map guide opens its page by itself: the player closes it
        // to restock first.
        if (map()->isVisible() && pages->isVisible() && pages->getIndex() == 14 && !guide().isActive() &&
            m_restocked != level) {
            tap(named(pages->page(14), "Button_14_guanbi"));
            stepFrames(30);
            continue;
        }
        if (!onIdleMap()) {
            act();
            continue;
        }
        stepFrames(4 * 60);  // the walk to a new frontier and its chest opening
        if (!onIdleMap()) continue;
        if (m_restocked != level) {
            road << "\n level " << level << ": coins " << user().getJinBi() << ", diamonds " << user().getZuanShi()
                 << ", stamina " << user().getTiLi() << closeLeftovers();
            restockFor(level);
            m_restocked = level;
        }
        if (!lowFor(level).empty()) short_ << "\n level " << level << stockText(lowFor(level));
        tapFrontier();
        quarter();
    }
    const std::string story = road.str() + "\nwaits:" + m_waits.str() + "\nat the end:" + screens();
    ASSERT_EQ(user().getGuanKaTh(), kGoal) << story;
    EXPECT_EQ(unfinishedGuides(), std::vector<std::string>{}) << story;
    EXPECT_EQ(m_endedEarly, std::vector<std::string>{}) << story;
    EXPECT_EQ(m_losses.str(), "") << "every level won at its first try";
    EXPECT_EQ(short_.str(), "") << "every level started with its ingredients restocked";
    EXPECT_LT(m_waited, kMostWaited) << story;
    const std::set<int> expected{1, 2, 3, 5, 7, 1015, 1022, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10010, 10020};
    std::set<int> missing;
    const std::set<int> ran = guidesRun();
    std::set_difference(expected.begin(), expected.end(), ran.begin(), ran.end(), std::inserter(missing, missing.end()));
    EXPECT_EQ(missing, std::set<int>{}) << "guides the road never met";
    EXPECT_GT(m_bought, 0) << "the market restocked";
    std::cout << "waited " << m_waited << " s, bought " << m_bought << " market slots, " << m_paidRefreshes
              << " paid refreshes" << story << "\n";
}

}  // namespace
