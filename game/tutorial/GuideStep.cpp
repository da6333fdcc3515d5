/*
 * Builds the areas, dialogs and fingers that the script tables are put together from. Each builder
 * returns a new value and shares no state, so a caller may change the result before putting it
 * into a step. Fields that a builder does not set keep the defaults of their struct.
 */
#include "game/tutorial/GuideStep.h"

namespace guide {

Area window() { return Area{Area::Kind::Window, Area::Screen::Level, "", {}, ""}; }

Area widget(const std::string& name) { return Area{Area::Kind::Widget, Area::Screen::Level, name, {}, ""}; }

Area centred(const std::string& name, Area::Screen screen) { return Area{Area::Kind::Centred, screen, name, {}, ""}; }

Area widened(const std::string& name, const engine::Rect& adjust) {
    return Area{Area::Kind::Widget, Area::Screen::Level, name, adjust, ""};
}

Area on(Area::Screen screen, const std::string& name, const std::string& within, engine::Rect adjust) {
    // The braces fill Area in declaration order (kind, screen, widget, adjust, within), so
    // reordering its fields would break these builders; fullWidth is left out and stays false.
    return Area{Area::Kind::Widget, screen, name, adjust, within};
}

Area centredOn(Area::Screen screen, const std::string& name, const std::string& within, engine::Rect adjust) {
    return Area{Area::Kind::Centred, screen, name, adjust, within};
}

Dialog one(bool arrow, Text text, int panel) {
    Dialog d;
    d.form = Dialog::Form::One;
    d.arrow = arrow;
    d.panel = panel;
    d.texts = {text, Text::Empty, Text::Empty};
    return d;
}

Dialog two(bool arrow, Text text, Text highlighted, engine::Vec2 offset) {
    Dialog d;
    d.form = Dialog::Form::Two;
    d.arrow = arrow;
    d.offset = offset;
    d.texts = {text, highlighted, Text::Empty};
    return d;
}

Dialog three(bool arrow, std::array<Text, 3> texts, int panel, engine::Vec2 offset) {
    Dialog d;
    d.form = Dialog::Form::Three;
    d.arrow = arrow;
    d.panel = panel;
    d.offset = offset;
    d.texts = texts;
    return d;
}

Dialog character(bool arrow, const std::string& animation, std::array<Text, 3> texts) {
    Dialog d;
    d.form = Dialog::Form::Character;
    d.arrow = arrow;
    // This form has a fixed panel, so the default of 4 does not apply and callers cannot choose
    // one.
    d.panel = 6;
    d.animation = animation;
    d.texts = texts;
    return d;
}

Dialog removed() {
    Dialog d;
    d.form = Dialog::Form::Remove;
    return d;
}

Finger fingerAt(const std::string& name, engine::Vec2 anchor) {
    Finger f;
    f.mode = Finger::Mode::Show;
    // widget() fixes the screen to Level; a finger on another screen needs the overload that takes
    // an Area.
    f.at = widget(name);
    f.anchor = anchor;
    return f;
}

Finger fingerAt(Area at, engine::Vec2 anchor, float rotation) {
    Finger f;
    f.mode = Finger::Mode::Show;
    f.at = std::move(at);
    f.anchor = anchor;
    f.rotation = rotation;
    return f;
}

Finger fingerHidden() {
    Finger f;
    f.mode = Finger::Mode::Hide;
    return f;
}

}  // namespace guide
