// Test base for the offer screens: the game's test base with a running scene to show a screen
// on, the recording hub in place of the real one (bubbles and the screens asked for become
// lines), the player model loaded from the store and its tables, and a tap on a widget's centre.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/Words.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RecordingHub.h"

class OffersFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        stepFrames(1);
        user().loadData();
    }

    // Adds a screen to the running scene and steps one frame.
    template <class T>
    T* show(T* screen) {
        EXPECT_NE(screen, nullptr);
        if (screen) m_scene->addChild(screen);
        stepFrames(1);
        return screen;
    }
    // Taps a widget at its centre, as a player would, and steps one frame.
    void tap(engine::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Size size = widget->getContentSize();
        const engine::Vec2 at = widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        director()->touch(engine::TouchPhase::Began, at);
        director()->touch(engine::TouchPhase::Ended, at);
        stepFrames(1);
    }
    // The widget called name under root.
    static engine::ui::Widget* w(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    // The text of a text or atlas label under root.
    static std::string textOf(engine::Node* root, const std::string& name) { return labelText(w(root, name)); }
    // The text of a text or atlas label.
    static std::string labelText(engine::Node* label) {
        if (auto* plain = dynamic_cast<engine::ui::Text*>(label)) return plain->getString();
        if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label)) return atlas->getString();
        return "<not a label>";
    }
    // The bubble line the recording hub keeps for a words key.
    static std::string bubbleOf(const std::string& key) { return "qiPao " + words::text(key); }
    // The hub's calls so far, then forgets them.
    std::vector<std::string> takeCalls() { return std::exchange(hub.calls, {}); }
    engine::Scene* scene() const { return m_scene; }

    support::RecordingHub hub;

private:
    engine::Scene* m_scene = nullptr;
};
