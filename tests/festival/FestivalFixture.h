// Test base of the events hub, the blessing tree and the festival packs: the hub's scene with
// the requests held for the test to answer, the log and bubbles recorded, and lookups of the
// screens' widgets and texts.
#pragma once

#include <string>

#include "engine/ui/widgets/Text.h"
#include "game/shell/Words.h"
#include "tests/storage/StorageFixture.h"

class FestivalFixture : public StorageFixture {
protected:
    static engine::ui::Widget* find(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    static std::string textOf(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::ui::Text*>(find(root, name));
        return label ? label->getString() : "?";
    }
    // A player's tap on a widget, then a frame.
    static void tap(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        support::LevelPlayer::tap(widget);
        stepFrames(1);
    }
    // Frames past the hub's one-second gate between bubbles.
    static void waitForBubble() { stepFrames(61); }
    // Whether a line was logged.
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // The request service's answer envelope around a result object's members.
    static std::string result(const std::string& members) { return R"({"result":{)" + members + "}}"; }
};
