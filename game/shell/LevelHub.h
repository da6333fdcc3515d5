// What screens ask of the hub about level play: the level screen, its pause mark and counters,
// the dialog host and the result screens. Part of Hub.
#pragma once

class MenuLayer;

class LevelHub {
public:
    virtual ~LevelHub() = default;

    // The hub in use as this role, or null when none runs.
    static LevelHub* current();

    // --- the level screen ---
    // The level screen (null before the first preload step).
    virtual MenuLayer* getGameLayer() const = 0;
    // Shows the level screen, adding it to the hub when it has no parent.
    virtual void showGameLayer() = 0;
    // Marks level play paused, or running while the level screen shows.
    virtual void setGamePause(bool pause) = 0;
    // The level screen's paused mark (true without a level screen).
    virtual bool getGamePause() const = 0;
    // Whether the level screen is visible.
    virtual bool isGameLayer() const = 0;
    // The level screen's diamond counter shows the player's diamonds.
    virtual void refresh_data() = 0;
    // The level screen redraws its item buttons from the player model (n: the item used).
    virtual void usedaoju(int n) = 0;
    // The item shop over the level screen, straight on the purchase of item row k; closing it
    // resumes the level. False when no shop could be shown.
    virtual bool zhandougoumai(int k) = 0;

    // --- the dialog host and the result screens ---
    // Page n of the dialog host.
    virtual void toPause(int n) = 0;
    // Whether the dialog host is shown.
    virtual bool isPauseShown() const = 0;
    // The dialog host (null before preload step 3).
    virtual MenuLayer* getDialogHost() const = 0;
    // The dialog host's description of level n.
    virtual void toGameShuoMing(int n) = 0;
    // The dialog host's time-up page with the lost level's figures.
    virtual void toShiJianDao(int gold, int served, int unhappy, int levelId, int failureType) = 0;
    // The dialog host's restock page for an ingredient (play pauses).
    virtual void toShiCaiBuZu(int id, int count) = 0;
    // A won level's result screen.
    virtual void toChengGong(int oldStars, int stars, int coins, int served, int unhappy, int levelId,
                             int staminaReward) = 0;
    // A lost level's result screen.
    virtual void toShibai(int unused, int coins, int served, int unhappy, int levelId, int failureType) = 0;
};
