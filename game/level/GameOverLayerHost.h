// What the level result screen calls outside itself: the map and the level description it
// leaves to, the diamond offer, the recommended-download popup, the video offer, bubbles and
// the analytics events. The game's own host goes through the hub; tests put recorders in its
// place.
#pragma once

#include <functional>
#include <memory>
#include <string>

class GameOverLayerHost {
public:
    virtual ~GameOverLayerHost() = default;

    // The host in use (the hub's, until one is set).
    static GameOverLayerHost* get();
    // Puts a host in place (null restores the hub's).
    static void set(std::unique_ptr<GameOverLayerHost> host);

    // Shows the map.
    virtual void toGameMenu() = 0;
    // Opens the level description of a level (the replay).
    virtual void toGameShuoMing(int level) = 0;
    // Opens the offer shown when diamonds are short.
    virtual void openDiamondOffer() = 0;
    // Opens the recommended-download popup with the server's download flag.
    virtual void openDownloadPopup(int xiaZaiState) = 0;
    // A bubble at the window's centre.
    virtual void bubble(const std::string& text) = 0;
    // Plays a video offer; done gets whether it was watched to the end.
    virtual void showVideo(std::function<void(bool)> done) = 0;
    // Analytics: a level finished / failed (label "guan_N"), and a named event with a label.
    virtual void finishLevel(const std::string& label) = 0;
    virtual void failLevel(const std::string& label) = 0;
    virtual void onEvent(const std::string& event, const std::string& label) = 0;
};
