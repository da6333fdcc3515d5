// Test base for the announcement, promotion, download and share popups: the game's test base
// with a running scene, the recording hub, the player model loaded, a tap on a widget's centre,
// and every call to the phone's Java side recorded ("class.name arg,arg").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/WidgetFinder.h"
#include "game/shell/Words.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RecordingHub.h"

class PromoFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        stepFrames(1);
        user().loadData();
        engine::JavaBridge::getInstance()->setBackend(
            [this](const std::string& cls, const std::string& name, const std::string&,
                   const std::vector<engine::JavaValue>& args) -> std::optional<engine::JavaValue> {
                std::string line = cls + "." + name;
                for (std::size_t i = 0; i < args.size(); ++i) {
                    line += i ? ',' : ' ';
                    line += valueText(args[i]);
                }
                java.push_back(line);
                return engine::JavaValue{};
            });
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
    void tap(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Rect box = widget->getWorldBoundingBox();
        const engine::Vec2 at(box.getMidX(), box.getMidY());
        director()->touch(engine::TouchPhase::Began, at);
        director()->touch(engine::TouchPhase::Ended, at);
        stepFrames(1);
    }
    static engine::ui::Widget* w(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    static std::string bubbleOf(const std::string& key) { return "qiPao " + words::text(key); }
    std::vector<std::string> takeCalls() { return std::exchange(hub.calls, {}); }
    std::vector<std::string> takeJava() { return std::exchange(java, {}); }
    // The Java calls to a method ("class.name"), with their arguments.
    std::vector<std::string> javaTo(const std::string& method) const {
        std::vector<std::string> out;
        for (const std::string& line : java)
            if (line.rfind(method, 0) == 0) out.push_back(line);
        return out;
    }
    engine::Scene* scene() const { return m_scene; }

    support::RecordingHub hub;
    std::vector<std::string> java;

private:
    static std::string valueText(const engine::JavaValue& v) {
        if (const auto* s = std::get_if<std::string>(&v)) return *s;
        if (const auto* i = std::get_if<int>(&v)) return std::to_string(*i);
        if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        return "";
    }

    engine::Scene* m_scene = nullptr;
};
