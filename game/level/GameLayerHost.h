// Where the level screen's simulation calls out to: the hub's pages, result screens, bubbles and
// counters, the sound switch, the player model and the analytics log. The in-level shop, which
// the game does not have yet, is handed over in the log with the offer asked for.
#pragma once

#include <functional>
#include <string>

#include "game/level/LevelHost.h"

namespace level {

class GameLayerHost final : public LevelHost {
public:
    // refreshCounters redraws the screen's counters that the hub's data refresh covers.
    explicit GameLayerHost(std::function<void()> refreshCounters) : m_refreshCounters(std::move(refreshCounters)) {}

    void openPausePage(int page) override;
    void openShortagePage(int ingredient) override;
    bool openItemShop(int offer) override;
    void openRecipeBook() override;
    void timeUp(const LevelTally& tally) override;
    void levelFailed(const LevelTally& tally) override;
    void levelWon(int oldStars, int stars, const LevelTally& tally, int n) override;
    void refreshData() override;
    void refreshMenuData() override;

    void bubble(std::string_view key) override;
    void playEffect(std::string_view name) override;
    void playClick() override;
    void stopEffects() override;
    void playMusic(std::string_view file, bool loop) override;
    void analytics(std::string_view event, std::string_view labelKey, int value) override;

    void changeIngredient(int id, int delta) override;
    void useItem(int n) override;
    void markShortageGuide(int n) override;
    void storeDrinksUsed(int n) override;
    void setLevelStars(int levelId, int stars) override;
    void setFrontier(int level) override;
    void setUpgradePopup(bool on) override;

private:
    std::function<void()> m_refreshCounters;
};

// The text of a key of "xml/words.xml" with its first "%d" replaced by value (value >= 0).
std::string wordsText(std::string_view key, int value = -1);

}  // namespace level
