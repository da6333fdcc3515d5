// Test base of the restaurant screens: the game's test base with the shared armatures, a loaded
// player model, a running scene and a recording hub; the upgrade screen of the own restaurant
// opened on it, touched as a player would, with the device clock advanced as time passes.
#pragma once

#include <string>

#include "engine/core/NodeFinder.h"
#include "engine/core/Scene.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/widgets/Widget.h"
#include "game/restaurant/ShengJi.h"
#include "game/restaurant/ZhuangShiLayer.h"
#include "game/shell/Guide.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RecordingHub.h"

// A tutorial manager running one guide, counting the advances asked of it.
class RunningGuide : public Guide {
public:
    explicit RunningGuide(int id) : m_id(id) { Guide::setCurrent(this); }
    ~RunningGuide() override { Guide::forget(this); }
    void beginGuide(int) override {}
    void mapGuide(int) override {}
    void nextGuide() override { ++advances; }
    void nextGuideIf(int id, int) override { advances += id == m_id; }
    void endGuideIf(int, int) override {}
    void clear() override {}
    int getGuidelevel() const override { return m_id; }
    int getStep() const override { return 1; }
    bool isActive() const override { return true; }
    void setActive(bool) override {}
    int getShiCaiID() const override { return 0; }
    void setShiCaiID(int) override {}
    int advances = 0;

private:
    int m_id;
};

class RestaurantFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/dqita.json");
        user().loadData();
        user().setGuanKaTh(20);
        scene = runScene();
    }

    // Opens the own restaurant's upgrade screen on the scene.
    ShengJi* open() {
        screen = ShengJi::create();
        screen->init_layer(true, 0);
        scene->addChild(screen);
        stepFrames(1);
        return screen;
    }
    // Lets seconds pass on both the frame clock and the device clock, a frame at a time.
    void pass(float seconds) {
        for (int i = int(seconds * 60.0f + 0.5f); i > 0; --i) {
            clock().advance(kFrame);
            stepFrames(1);
        }
    }
    // The widget called name under root.
    static engine::ui::Widget* in(engine::Node* root, const std::string& name) {
        return dynamic_cast<engine::ui::Widget*>(engine::findNodeByName(root, name));
    }
    // The widget called name under the "Panel_dadj" (large view) of facility id.
    engine::ui::Widget* large(int id, const std::string& name) const {
        return in(engine::ui::getChildWidgetByName(screen->facilityPanel(id), "Panel_dadj"), name);
    }
    engine::ui::Widget* small(int id, const std::string& name) const {
        return in(engine::ui::getChildWidgetByName(screen->facilityPanel(id), "Panel_xiaodj"), name);
    }
    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        support::LevelPlayer::tap(node);
    }
    // Selects facility id by its small view, then taps its upgrade button.
    void tapUpgrade(int id) {
        tap(small(id, "Image_301"));
        tap(large(id, "Button_djsj01"));
    }
    // Whether the hub was asked for call.
    bool asked(const std::string& call) const {
        for (const std::string& c : hub.calls) {
            if (c == call) return true;
        }
        return false;
    }

    support::RecordingHub hub;
    engine::Scene* scene = nullptr;
    ShengJi* screen = nullptr;
};
