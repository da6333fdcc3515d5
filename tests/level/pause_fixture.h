// Test base for the in-level dialog host: the game's test base (requests held for the test to
// answer) with the hub's scene running and its dialog host built (preload step 3), and a host
// and a tutorial that record what the pages call outside themselves.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/hub/GameScene.h"
#include "game/level/PauseLayer.h"
#include "game/level/PauseLayerHost.h"
#include "tests/support/GameFixture.h"

// Records the host's calls as short texts.
class PauseRecordingHost final : public PauseLayerHost {
public:
    // Keeps a reference to the list, so the list must outlive this host.
    explicit PauseRecordingHost(std::vector<std::string>& calls) : m_calls(calls) {}

    void toGameMenu() override { add("map"); }
    void removeGameMenu() override { add("map removed"); }
    void hideGameMenu() override { add("map hidden"); }
    void toGameShuoMing(int level) override { add("shuoming " + std::to_string(level)); }
    void refreshMenuAvatar() override { add("map avatar"); }
    void toBegin() override { add("begin"); }
    void createTili() override { add("tili"); }
    // Flags are written as 0 or 1 by to_string, so expected texts need digits, not true or false.
    void createLiBao(const LiBaoOffer& offer) override {
        add("libao " + std::to_string(offer.kind) + " " + std::to_string(offer.bubble) + " " +
            std::to_string(offer.firstRecharge));
    }
    void toShop(engine::Node*) override { add("shop"); }
    void toShengDian(engine::Node*, bool toTab) override { add("shangdian " + std::to_string(toTab)); }
    void toZhuangYuan() override { add("manor"); }
    void toShengJiXin(bool own, int userId) override {
        add("visit " + std::to_string(own) + " " + std::to_string(userId));
    }
    // Joins the five figures in the order given, so {1, 2, 3, 4, 5} is recorded as "shibai 1 2 3 4
    // 5".
    void toShibai(const std::array<int, 5>& f) override {
        std::string text = "shibai";
        for (const int v : f) {
            text += ' ';
            text += std::to_string(v);
        }
        add(text);
    }
    void isGuaJi(bool on) override { add("guaji " + std::to_string(on)); }
    void bubble(const std::string& text) override { add("bubble " + text); }

    bool isGameLayer() override { return gameLayerVisible; }
    // Also flips the flag, so isGameLayer answers true from here on, as it would with the level
    // really on screen.
    void showGameLayer() override {
        gameLayerVisible = true;
        add("level shown");
    }
    void setGamePause(bool paused) override { add("pause " + std::to_string(paused)); }
    void prepareLevel(const LevelData& level) override { add("prepare " + std::to_string(level.guanka_id)); }
    std::vector<int> levelIngredients() override { return ingredients; }
    // Searches only the recipes the test has put in the list; an id not among them gives nullopt.
    std::optional<level::Recipe> findRecipe(int id) override {
        for (const level::Recipe& r : recipes)
            if (r.id == id) return r;
        return std::nullopt;
    }
    void fuhuo() override { add("fuhuo"); }
    void restocked(int id, int amount) override { add("restocked " + std::to_string(id) + " " + std::to_string(amount)); }
    // Calls done at once instead of playing the sign, so tests need no extra frames. The sign is
    // recorded first and therefore comes before whatever done records.
    void dropClosedSign(std::function<void()> done) override {
        add("closed sign");
        done();
    }
    void refreshData() override { add("refresh"); }
    // Keeps the callback instead of answering it. The test decides the outcome by calling video
    // with true or false, and a later request replaces the one kept.
    void showVideo(std::function<void(bool)> done) override {
        add("video");
        video = std::move(done);
    }
    void startLevel(const std::string& label) override { add("start " + label); }
    void onEvent(const std::string& event, const std::string& label) override { add(event + " " + label); }

    bool gameLayerVisible = false;
    std::vector<int> ingredients;
    std::vector<level::Recipe> recipes;
    std::function<void(bool)> video;

private:
    void add(std::string text) { m_calls.push_back(std::move(text)); }
    std::vector<std::string>& m_calls;
};

// A tutorial whose current guide the test sets; counts the steps the pages advance.
class PauseRecordingTutorial final : public level::NoTutorial {
public:
    void nextGuide() override { ++steps; }
    int guideLevel() const override { return guide; }
    // The default of -1 matches no guide that the pages wait for, so steps stays 0 until a test
    // sets another value.
    int guide = -1;
    int steps = 0;
};

// Builds the dialog host with the recorders in place. A test opens pages through hub, finds
// widgets with w, taps them, and compares takeCalls with the expected texts.
class PauseFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        markMapGuidesDone();
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::seed(11);
        // The channel must be set before the pages are built in step 3, because the time-up page
        // already shows the channel's revive offer when SetUp ends.
        VersionManager::ChannelName = channel();
        VersionManager::ClientVersionName = "2.3.1";
        auto recorder = std::make_unique<PauseRecordingHost>(calls);
        host = recorder.get();
        // The recorder is handed over here; host stays behind as a plain pointer that owns
        // nothing.
        PauseLayerHost::set(std::move(recorder));
        director()->runWithScene(GameScene::createScene());
        hub = GameScene::getGameScene();
        ASSERT_NE(hub, nullptr);
        hub->init_ziyuan(3);
        pause = hub->getPauseLayer();
        ASSERT_NE(pause, nullptr);
        pause->setTutorial(&tutorial);
        // Drops the requests made during the set-up, so a test sees only its own.
        held.clear();
    }
    void TearDown() override {
        // The tutorial is a member of this fixture and must be detached before it is destroyed.
        // The check covers a SetUp that stopped at a failed assertion.
        if (pause) pause->setTutorial(nullptr);
        GameFixture::TearDown();
        // Comes last, so the recorder is still installed while the base class tears down the game.
        PauseLayerHost::set(nullptr);
    }
    // The channel the game runs as.
    virtual std::string channel() const { return "anysdk"; }

    static UserData* user() { return Singleton<UserData>::getInstance(); }
    // Sets the stamina to n.
    static void setTili(int n) { user()->setStamina({n, user()->getTiLiBuZu()}); }

    // The widget called name inside page n.
    engine::ui::Widget* w(int page, const std::string& name) const {
        return engine::ui::seekWidgetByName(pause->page(page), name);
    }
    std::string atlas(engine::ui::Widget* parent, const std::string& name) const {
        // The name must belong to a TextAtlas under parent, as the result is used without a null
        // check.
        return engine::ui::seekWidget<engine::ui::TextAtlas>(parent, name)->getString();
    }
    // Steps simulated seconds.
    static void run(float seconds) { stepFrames(static_cast<int>(seconds * 60) + 1); }
    // Taps a widget at its centre, as a player would, and steps one frame.
    void tap(engine::ui::Widget* widget) {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE(widget, nullptr);
        const engine::Size size = widget->getContentSize();
        // The centre is taken in the widget's own space and then converted: a widget of 100 by 40
        // is touched at (50, 20) from its origin, wherever its parents have moved it.
        const engine::Vec2 at = widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        director()->touch(engine::TouchPhase::Began, at);
        director()->touch(engine::TouchPhase::Ended, at);
        director()->step(kFrame);
    }
    void tap(int page, const std::string& name) { tap(w(page, name)); }
    // The calls recorded so far, then forgets them.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
    GameScene* hub = nullptr;
    PauseLayer* pause = nullptr;
    // Valid only while the recorder is installed; a test that replaces the host must clear it.
    PauseRecordingHost* host = nullptr;
    PauseRecordingTutorial tutorial;
    // Filled by the host through its reference and emptied by takeCalls.
    std::vector<std::string> calls;
};
