// Small shared utilities that every screen uses: the device time and the game clock on the
// local calendar, random numbers from the process-wide generator, text splitting, MD5 digests,
// store access, time formats, the touch block, the speech bubble and the popup open / close
// animation. Static operations only; game thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "engine/services/Clock.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

class GameTools {
public:
    GameTools() = delete;

    // Tag and z-order of the layout that nodeTouchAll adds to swallow every touch.
    static constexpr int kTagTouchAll = 2111;
    // Tag and z-order of a speech bubble on its node.
    static constexpr int kTagPrompt = 11;
    static constexpr int kZPrompt = 110;

    // The popup origin: the world position of the widget that opened the last popup.
    static engine::Vec2 pos;

    // --- time and numbers ---
    // The device time in whole seconds since the epoch.
    static int secondNow();
    // The local calendar time of t when t > 0, else of the game clock.
    static engine::LocalTime getNowTime(int t = 0);
    // The day of the year (0 to 365) of the game clock in local time.
    static int dayIntNow();
    // A random integer from a up to, not including, b; 0 when a equals b; a (no draw) when b < a.
    static int random(int a, int b);
    // The non-empty texts between the separators, in order.
    static std::vector<std::string> splitString(const std::string& text, char separator);
    // The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string getMD5(const std::string& text);
    // prefix, the decimal n, then suffix (":12", "jishi/js03.png").
    static std::string numberText(std::string_view prefix, int n, std::string_view suffix = {});

    // --- formats (s in seconds) ---
    // "MM:SS" below an hour, else "H:MM:SS".
    static std::string intToTime(int s);
    // As intToTime with separator in place of ":".
    static std::string intToTime(int s, const std::string& separator);
    // As intToTime below a day, else days, the day-unit text, then "H:MM:SS" of the day.
    static std::string intToTimeDay(int s);

    // --- screens ---
    // remove true: takes away node's touch block; else adds one (a window-sized layout that
    // swallows every touch) unless node has it already.
    static void nodeTouchAll(engine::Node* node, bool remove);
    // Remembers the widget's world position as the popup origin.
    static void coordinates(engine::Node* widget);
    // Opens (grows from the origin to its place) or closes (shrinks back to the origin) a popup
    // panel, then runs action (may be null).
    static void box_scale(engine::FiniteTimeAction* action, engine::Node* widget, bool open);
    // A speech bubble on node at position with piece index of the comma-separated text, taken
    // away after seconds (0: it stays). An index that names no piece shows nothing.
    static void prompt(engine::Node* node, const engine::Vec2& position, float seconds,
                       const std::string& text, int index);
};
