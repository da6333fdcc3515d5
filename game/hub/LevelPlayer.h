// Plays the level screen as a player would, for the runner's scripts and the tests: watches the
// order bubbles, taps the ordered recipe's broth base and side ingredients and the make button
// while the stove is free, taps the coins the customers leave on the tables, resumes when a
// pause page opens and follows the guides that hold the level. Every tap is a touch through the
// director, where the player's finger lands. Also tells a script what the running guide waits
// to be tapped on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Armature;
class Node;
namespace ui {
class Widget;
}
}  // namespace engine
class GameLayer;

namespace autoplay {

// The world centre of what the running guide waits to be tapped on; nothing, with the reason in
// why, when no guide waits for a tap (none runs, its step waits for an event, or its target does
// not take taps yet).
std::optional<engine::Vec2> guideTarget(std::string& why);
// The level screen on show (null when none is, or its level has ended).
GameLayer* runningLevel();
// One line per customer seated with an order shown: the seat, the dish and its ingredients.
std::string seatedOrders();

class LevelPlayer {
public:
    explicit LevelPlayer(GameLayer& screen) : m_screen(screen) {}

    // The widget of the level screen called name (a missing one fails the test in strict mode).
    engine::ui::Widget* widget(const std::string& name) const;
    // A tap in the middle of node, through the director.
    static void tap(const engine::Node* node);
    // A tap in the middle of the level screen's widget called name.
    void tap(const std::string& name) const;

    // The ingredients of a recipe as the recipe table lists them: its broth base, then its side
    // ingredients in order.
    static std::vector<int> recipe(int dish);
    // Taps a recipe's ingredients and then the make button.
    void cook(int dish) const;
    // Taps every coin waiting on a table.
    void collectCoins() const;
    // The customer figure standing at seat s, or null.
    engine::Armature* figureAt(int s) const;
    // Whether the customer at seat s is eating or leaving (the player sees the figure).
    bool busy(int s) const;
    // The dish that the most waiting customers ordered beyond the pots already on their way.
    int neededDish() const;

    // A player's quarter second: resume a paused level, collect the coins, and while the stove
    // is free cook the dish most needed, unless one of its ingredients is sold out.
    void play();
    // Plays in quarter seconds until the level has ended (won or failed) or seconds have passed.
    void playToEnd(float seconds);
    bool ended() const;

    // The visible widget of that name on the hub's dialog host page shown (the level
    // description holds its names twice, once in each variant).
    static engine::ui::Widget* onPage(const std::string& name);

    // While a guide's shade is up, does what it asks: the teach-me offer is declined, a tap
    // target is tapped in its middle once the overlay takes touches; true while a guide holds
    // the level (a step that waits for an event is waited for).
    bool followGuide();

    int made = 0;
    int resumed = 0;
    int guideTaps = 0;

private:
    // 40 s without a tap bring the pause page: its continue button, or the hub directly when the
    // game runs without the dialog host. An ingredient page is closed without buying.
    void resume();

    GameLayer& m_screen;
};

}  // namespace autoplay
