// Test base of the shop screens: the game's tables, a loaded player model, a recording hub and a
// running scene that the screen under test is added to.
#pragma once

#include <string>

#include "engine/core/NodeFinder.h"
#include "engine/core/Scene.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/SXmlManage.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RecordingHub.h"

class ShopFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        user().loadData();
        m_scene = runScene();
    }

    // Adds a screen to the running scene.
    template <class T>
    T* show(T* screen) {
        EXPECT_NE(screen, nullptr);
        if (screen) m_scene->addChild(screen);
        stepFrames(30);
        return screen;
    }
    // A player's tap on the middle of a node.
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        support::LevelPlayer::tap(node);
        stepFrames(1);
    }
    static engine::ui::Widget* find(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    static std::string textOf(engine::Node* root, const std::string& name) {
        engine::ui::Widget* w = find(root, name);
        if (auto* t = dynamic_cast<engine::ui::Text*>(w)) return t->getString();
        if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(w)) return a->getString();
        return "?";
    }
    static std::string word(const std::string& key) {
        return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", key, "name");
    }
    // Whether the hub was asked for a call.
    bool called(const std::string& call) const {
        for (const std::string& c : hub.calls)
            if (c == call) return true;
        return false;
    }

    support::RecordingHub hub;
    engine::Scene* m_scene = nullptr;
};
