// What the in-level dialog host calls outside itself: the hub's other screens (map, offers,
// shops, manor, a friend's restaurant, the failure screen, the title screen), the level screen
// it serves, bubbles, the video offer and analytics. The game's own host goes through the hub;
// tests put recorders in its place.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/RecipeTables.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/OfferHub.h"

namespace engine {
class Node;
}
struct LevelData;

class PauseLayerHost {
public:
    virtual ~PauseLayerHost() = default;

    // The host in use (the hub's, until one is set).
    static PauseLayerHost* get();
    // Puts a host in place (null restores the hub's).
    static void set(std::unique_ptr<PauseLayerHost> host);

    // --- the hub's screens ---
    // Shows the map (the dialog host and the level screen leave the hub).
    virtual void toGameMenu() = 0;
    // Hides the map and takes it out of the scene (a level starts).
    virtual void removeGameMenu() = 0;
    // Hides the map, leaving it in the scene (the chapter list prepares a level behind page 14).
    virtual void hideGameMenu() = 0;
    // The dialog host's description of a level (through the hub).
    virtual void toGameShuoMing(int level) = 0;
    // Refreshes the map's avatar and name after the settings closed.
    virtual void refreshMenuAvatar() = 0;
    // Back to the title screen.
    virtual void toBegin() = 0;
    // The stamina top-up.
    virtual void createTili() = 0;
    // The shortage offer of the offer's kind, with its bubble when the offer asks.
    virtual void createLiBao(const LiBaoOffer& offer) = 0;
    // The recharge and VIP screen, opening from widget.
    virtual void toShop(engine::Node* widget) = 0;
    // The item shop from widget, on its ingredient tab when toTab is set.
    virtual void toShengDian(engine::Node* widget, bool toTab) = 0;
    // The manor.
    virtual void toZhuangYuan() = 0;
    // The restaurant of the player userId (own false) or the player's own.
    virtual void toShengJiXin(bool own, int userId) = 0;
    // The failure screen with the lost level's gold, served, unhappy, level id and failure type.
    virtual void toShibai(const std::array<int, 5>& figures) = 0;
    // Switches idle mode.
    virtual void isGuaJi(bool on) = 0;
    // A bubble at the window's centre.
    virtual void bubble(const std::string& text) = 0;

    // --- the level screen ---
    // Whether the level screen is visible.
    virtual bool isGameLayer() = 0;
    // Shows the level screen, adding it to the hub at z-order 2 when it has no parent.
    virtual void showGameLayer() = 0;
    // Marks level play paused or running (running only while the level screen is visible).
    virtual void setGamePause(bool paused) = 0;
    // Prepares the level screen for a level (its initlayer, then setGameCanShu).
    virtual void prepareLevel(const LevelData& level) = 0;
    // The ingredient buttons of the prepared level, in order.
    virtual std::vector<int> levelIngredients() = 0;
    // A recipe of the level screen's recipe list, by id.
    virtual std::optional<level::Recipe> findRecipe(int id) = 0;
    // The level screen's revive (20 more seconds; it resumes play).
    virtual void fuhuo() = 0;
    // The level screen shows the new stock of an ingredient restocked by amount (its counter,
    // its button and the restock figure).
    virtual void restocked(int id, int amount) = 0;
    // The closed sign drops onto the level screen; done runs when it has landed.
    virtual void dropClosedSign(std::function<void()> done) = 0;
    // Redraws the level screen's diamond counter.
    virtual void refreshData() = 0;

    // --- platform ---
    // Plays a rewarded video; done gets whether it was watched to the end.
    virtual void showVideo(std::function<void(bool)> done) = 0;
    // Analytics: a level started (label "guan_N"), and a named event with a label.
    virtual void startLevel(const std::string& label) = 0;
    virtual void onEvent(const std::string& event, const std::string& label) = 0;
};
