// One step of a tutorial script as data: its dialog form and texts, its shade, the widgets it
// raises, the finger, its effect and how it advances. A script is the list of its steps; the
// runner (GuideRunner) performs a step in a fixed order. Widget names may hold "{seat}" (the
// seat of the level's scripted first customer), "{i}" (the guide's ingredient) and "{slot}" (the
// upgrade panel's facility that holds the slot of the decoration the chest guide drew).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

class GuideManage;

namespace guide {

// Which text of the step's row of "xml/yindao.xml" a dialog shows.
enum class Text { Empty, Word, Word1, Word2 };

struct Dialog {
    enum class Form { Keep, Remove, One, Two, Three, Character };
    Form form = Form::Keep;
    bool arrow = false;               // the tap-anywhere mark
    int panel = 4;
    engine::Vec2 offset;              // from the hub's guide anchor
    std::string animation;            // the character form's figure animation
    std::array<Text, 3> texts{};      // the texts, in the form's order
    float moveX = 0;                  // the layer is moved this far after it is shown
};

// Where on screen a step points: the whole window, or a widget's rectangle in world space (from
// its lower-left corner, or centred on its position), adjusted by a rectangle of deltas.
struct Area {
    enum class Kind { None, Window, Widget, Centred };
    // The screens a step looks widgets up on: the level, the dialog host, the map, the manor,
    // the upgrade panel (the last shown, own or visited), a visit's upgrade panel, the chest
    // screen, the friends screen and the upgrade panel's decoration list.
    enum class Screen { Level, DialogHost, Map, Manor, Upgrade, Visit, Chests, Friends, Decorations };
    Kind kind = Kind::None;
    Screen screen = Screen::Level;
    std::string widget;
    engine::Rect adjust;              // origin moved by adjust.origin, size grown by adjust.size
    std::string within;               // the widget is looked up inside this one (when not empty)
    bool fullWidth = false;           // widened to the window's whole width, from x 0
};

struct Finger {
    enum class Mode { Keep, Show, Hide };
    Mode mode = Mode::Keep;
    Area at;                          // the widget's lower-left corner (its position when centred)
    engine::Vec2 anchor;
    float rotation = 0;
};

struct Step {
    enum class Shade { Keep, Full, Blocker, Hole, Remove };
    enum class Raise { None, CookAndBoard, RemoveAll };
    enum class Advance { Event, Tap, Timer, End };

    Dialog dialog;
    Shade shade = Shade::Keep;
    Area hole;
    Raise raise = Raise::None;
    Finger finger;
    Advance advance = Advance::Event;
    Area target;                      // the tap target (Window: a tap anywhere; None: set by place)
    float timer = 0;                  // seconds of the timer advance
    // The step's effect; false when its action failed, which ends the guide.
    std::function<bool(GuideManage&)> effect;
    // What a step raises, points at or targets beyond the table's forms, run once the shade is
    // set (before the finger); false when a widget is missing.
    std::function<bool(GuideManage&)> place;
    bool releasePause = false;        // the level runs on while the step waits
    int milestone = 0;                // progress stored at the end ("YinDaoNum"), 0 for none
    bool keepActive = false;          // after its end the manager stays active (guide 1)
};

using Script = std::vector<Step>;

// Builders for the common parts of the tables.
Area window();
Area widget(const std::string& name);
Area centred(const std::string& name, Area::Screen screen = Area::Screen::Level);
Area widened(const std::string& name, const engine::Rect& adjust);
// A widget of a screen, from its lower-left corner or centred, optionally inside another one.
Area on(Area::Screen screen, const std::string& name, const std::string& within = "", engine::Rect adjust = {});
Area centredOn(Area::Screen screen, const std::string& name, const std::string& within = "", engine::Rect adjust = {});
Dialog one(bool arrow, Text text, int panel = 4);
Dialog two(bool arrow, Text text, Text highlighted, engine::Vec2 offset = {});
Dialog three(bool arrow, std::array<Text, 3> texts, int panel = 4, engine::Vec2 offset = {});
Dialog character(bool arrow, const std::string& animation, std::array<Text, 3> texts);
Dialog removed();
Finger fingerAt(const std::string& name, engine::Vec2 anchor);
Finger fingerAt(Area at, engine::Vec2 anchor, float rotation = 0);
Finger fingerHidden();

}  // namespace guide
