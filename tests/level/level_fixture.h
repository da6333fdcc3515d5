// Shared pieces of the level simulation tests: a host and a tutorial that record what they are
// called with, a scripted random source, and white-box access.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/level/LevelSim.h"
#include "tests/support/LevelBot.h"
#include "tests/support/ScriptedRandom.h"

namespace level {

class RecordingHost : public LevelHost {
public:
    std::vector<std::string> calls;
    std::vector<LevelTally> tallies;
    int wonOld = -1, wonStars = -1, wonN = -1;

    // How many recorded calls equal text.
    int count(const std::string& text) const { return int(std::count(calls.begin(), calls.end(), text)); }
    bool has(const std::string& text) const { return count(text) > 0; }

    void openPausePage(int page) override { add("pause " + std::to_string(page)); }
    void openShortagePage(int i) override { add("shortage " + std::to_string(i)); }
    bool shopOpens = true;  // whether the in-level shop page comes up
    bool openItemShop(int k) override {
        add("shop " + std::to_string(k));
        return shopOpens;
    }
    void openRecipeBook() override { add("recipebook"); }
    void timeUp(const LevelTally& t) override { tallies.push_back(t); add("timeup"); }
    void levelFailed(const LevelTally& t) override { tallies.push_back(t); add("failed"); }
    void levelWon(int old, int stars, const LevelTally& t, int n) override {
        wonOld = old;
        wonStars = stars;
        wonN = n;
        tallies.push_back(t);
        add("won");
    }
    void refreshData() override {}
    void refreshMenuData() override { add("menudata"); }
    void bubble(std::string_view key) override { add("bubble " + std::string(key)); }
    void playEffect(std::string_view name) override { add("effect " + std::string(name)); }
    void playClick() override {}
    void stopEffects() override {}
    void playMusic(std::string_view file, bool) override { add("music " + std::string(file)); }
    void analytics(std::string_view event, std::string_view key, int value) override {
        add("analytics " + std::string(event) + " " + std::string(key) +
            (value >= 0 ? " " + std::to_string(value) : ""));
    }
    void changeIngredient(int id, int delta) override {
        add("stock " + std::to_string(id) + " " + std::to_string(delta));
    }
    void useItem(int n) override { add("use " + std::to_string(n)); }
    void markShortageGuide(int n) override { add("shortage guide " + std::to_string(n)); }
    void storeDrinksUsed(int n) override { add("drinks used " + std::to_string(n)); }
    void setLevelStars(int id, int stars) override {
        add("stars " + std::to_string(id) + " " + std::to_string(stars));
    }
    void setFrontier(int level) override { add("frontier " + std::to_string(level)); }
    void setUpgradePopup(bool) override {}

private:
    void add(std::string s) { calls.push_back(std::move(s)); }
};

class ScriptedTutorial : public LevelTutorial {
public:
    std::vector<int> begun;
    int nexts = 0;
    int level = -1;
    bool running = false;
    bool flag = false;
    int ingredient = 0;

    void beginGuide(int id) override { begun.push_back(id); }
    void nextGuide() override { ++nexts; }
    int guideLevel() const override { return level; }
    bool guideRunning() const override { return running; }
    void clearGuideRunning() override { running = false; }
    void setGuideIngredient(int id) override { ingredient = id; }
    bool tutorialFlag() const override { return flag; }
    void setTutorialFlag(bool on) override { flag = on; }
};

// White-box access to the simulation's state and parts.
class LevelSimProbe {
public:
    static LevelState& st(LevelSim& s) { return s.ctx_.st; }
    static LevelContext& ctx(LevelSim& s) { return s.ctx_; }
    static Customers& customers(LevelSim& s) { return s.customers_; }
    static Kitchen& kitchen(LevelSim& s) { return s.kitchen_; }
    static Belt& belt(LevelSim& s) { return s.belt_; }
    static Coins& coins(LevelSim& s) { return s.coins_; }
};

inline constexpr float kDt = 1.0f / 60.0f;

// The small level of the tests.
inline LevelSetup smallSetup() { return sampleSetup(); }

// A prepared level with a recording host and tutorial.
struct LevelTest : ::testing::Test {
    RecordingHost host;
    ScriptedTutorial tutorial;
    LevelSim sim{host, tutorial};
    LevelSetup setup = smallSetup();

    // The state, for a test that must set it by hand (tests read it through sim.state()).
    LevelState& edit() { return LevelSimProbe::st(sim); }
    void tap(int tag) { sim.buttonEvent(tag, TouchEvent::Ended); }
    // Prepares the level and lets it run; when quiet, nobody arrives by chance.
    void start(bool quiet = true) {
        sim.prepare(setup);
        if (quiet) edit().spawnInterval = 1e9f;
        sim.setPaused(false);
    }
};

// The scripted random source of the simulation tests: the given values, then zeros.
struct ScriptedRandom : support::ScriptedRandom {
    explicit ScriptedRandom(std::initializer_list<long> v) : support::ScriptedRandom(v, 0L) {}
};

// Runs the simulation for a number of seconds at 60 frames per second.
inline void run(LevelSim& sim, float seconds) {
    const int frames = int(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) sim.advance(kDt);
}

// Taps a dish's ingredients and the make button.
inline void makeDish(LevelSim& sim, int dish) {
    const Recipe* r = sim.recipes().dish(dish);
    if (!r) {
        for (const auto& x : sim.recipes().recognisable())
            if (x.id == dish) r = &x;
    }
    ASSERT_NE(r, nullptr) << dish;
    sim.buttonEvent(r->guodi, TouchEvent::Ended);
    for (int side : r->peiliaoList) sim.buttonEvent(side, TouchEvent::Ended);
    sim.buttonEvent(kMake, TouchEvent::Ended);
}

// Seats a customer of type id at seat s with a dish and patience, by hand.
inline void seatCustomer(LevelSim& sim, int s, int id, int dish, float patience, int leixing = 1) {
    LevelState& st = LevelSimProbe::st(sim);
    Customer c;
    c.id = id;
    c.image = "nanke";
    c.leixing = leixing;
    c.caipuID = dish;
    c.zuowei = s;
    c.jiage = sim.recipes().dishPrice(dish);
    st.customers.push_back(c);
    Seat& seat = st.seats[s];
    seat.taken = true;
    seat.state = 1;
    seat.orderedDish = dish;
    seat.orderShown = true;
    seat.customerId = id;
    seat.image = c.image;
    seat.threeCourse = leixing == 2;
    seat.patience = patience;
    seat.waited = 0.0f;
}

}  // namespace level
