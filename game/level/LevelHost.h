// What level play calls out to: the hub's pages and results, bubbles, sounds, analytics and the
// player model (LevelHost), and the tutorial manager (LevelTutorial). The level screen implements
// them over the hub; tests implement them with recorders.
#pragma once

#include <string_view>

namespace level {

// The counts handed to the time-up page and the result screens.
struct LevelTally {
    int coins = 0;
    int served = 0;
    int unhappy = 0;
    int levelId = 0;
    int conditionType = 0;
};

class LevelHost {
public:
    virtual ~LevelHost() = default;

    // Opens page n of the dialog host (1 pause).
    virtual void openPausePage(int page) = 0;
    // Opens the ingredient-ran-out page for an ingredient.
    virtual void openShortagePage(int ingredient) = 0;
    // Opens the in-level shop offer k (2, 3 or 4); true when a page that resumes the level when
    // it closes is on top, and only then does the level pause.
    virtual bool openItemShop(int offer) = 0;
    // Opens the recipe book from the level.
    virtual void openRecipeBook() = 0;
    // The level was lost: the time-up page with its revive.
    virtual void timeUp(const LevelTally& tally) = 0;
    // The level was lost for good (a second loss on "appstore").
    virtual void levelFailed(const LevelTally& tally) = 0;
    // The level was won: the result screen (tally.coins without the bonus).
    virtual void levelWon(int oldStars, int stars, const LevelTally& tally, int n) = 0;
    // Redraws the hub's counters.
    virtual void refreshData() = 0;
    // Redraws the map's data (a new star record on the frontier).
    virtual void refreshMenuData() = 0;

    // A bubble at the screen centre with the text of a key of "xml/words.xml".
    virtual void bubble(std::string_view key) = 0;
    // Plays a sound effect by name.
    virtual void playEffect(std::string_view name) = 0;
    // Plays the button click.
    virtual void playClick() = 0;
    // Stops every sound effect.
    virtual void stopEffects() = 0;
    // Plays background music.
    virtual void playMusic(std::string_view file, bool loop) = 0;
    // An analytics event labelled with the text of a key, filled with value when value >= 0.
    virtual void analytics(std::string_view event, std::string_view labelKey, int value) = 0;

    // Changes the player's stock of an ingredient.
    virtual void changeIngredient(int id, int delta) = 0;
    // Uses one in-level item n.
    virtual void useItem(int n) = 0;
    // Stores that the shortage guide of a stock of n (1 or 2) was shown.
    virtual void markShortageGuide(int n) = 0;
    // Stores the drinks served in levels in all.
    virtual void storeDrinksUsed(int n) = 0;
    // Stores the stars of a level (by id).
    virtual void setLevelStars(int levelId, int stars) = 0;
    // Moves the frontier (highest unlocked level).
    virtual void setFrontier(int level) = 0;
    // Sets the player model's upgrade-popup flag.
    virtual void setUpgradePopup(bool on) = 0;
};

class LevelTutorial {
public:
    virtual ~LevelTutorial() = default;

    // Starts guide id (skipped by the manager when it is done).
    virtual void beginGuide(int id) = 0;
    // Advances the running guide.
    virtual void nextGuide() = 0;
    // The id of the current guide, -1 for none.
    virtual int guideLevel() const = 0;
    // Whether a guide is running (the manager's running flag).
    virtual bool guideRunning() const = 0;
    // Clears the manager's running flag.
    virtual void clearGuideRunning() = 0;
    // Tells the shortage guides which ingredient they are about.
    virtual void setGuideIngredient(int id) = 0;
    // The player model's tutorial flag.
    virtual bool tutorialFlag() const = 0;
    // Sets the player model's tutorial flag.
    virtual void setTutorialFlag(bool on) = 0;
};

// The tutorial hooks with no tutorial behind them: nothing runs, nothing starts.
class NoTutorial : public LevelTutorial {
public:
    void beginGuide(int) override {}
    void nextGuide() override {}
    int guideLevel() const override { return -1; }
    bool guideRunning() const override { return false; }
    void clearGuideRunning() override {}
    void setGuideIngredient(int) override {}
    bool tutorialFlag() const override { return false; }
    void setTutorialFlag(bool) override {}
};

}  // namespace level
