// Test base for the mail and friends screens: a logged-in player (account 7) over the game's
// tables, a running scene that holds the screen, the recording hub, and the silent HTTP client
// whose held requests the tests answer by path.
#pragma once

#include <string>

#include "engine/core/NodeFinder.h"
#include "engine/core/Scene.h"
#include "engine/ui/WidgetFinder.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RecordingHub.h"

class SocialFixture : public support::GameFixture {
protected:
    static constexpr int kPlayer = 7;

    void SetUp() override {
        GameFixture::SetUp();
        user().loadData();
        user().setUserID(kPlayer);
        user().setIsDengLu(true);
        scene = runScene();
    }

    // The index of the last held request to path, or -1.
    int last(const std::string& path) const {
        for (std::size_t i = held.size(); i-- > 0;) {
            if (held[i].request.url.ends_with(path)) return static_cast<int>(i);
        }
        return -1;
    }
    // How many requests went to path.
    int sent(const std::string& path) const {
        int n = 0;
        for (const auto& h : held) n += h.request.url.ends_with(path) ? 1 : 0;
        return n;
    }
    // Answers the last request to path with a result object's members.
    void answerLast(const std::string& path, const std::string& members) {
        const int i = last(path);
        ASSERT_GE(i, 0) << "no request to " << path;
        answer(static_cast<std::size_t>(i), R"({"result":{"status":1)" + (members.empty() ? "" : "," + members) + "}}");
    }
    // Taps a widget as a player would (began and ended at its centre).
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        support::LevelPlayer::tap(node);
    }
    static engine::ui::Widget* find(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }

    engine::Scene* scene = nullptr;
    support::RecordingHub hub;
};
