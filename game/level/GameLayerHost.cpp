/*
 * Passes the simulation's requests on to the hubs, the sound manager, the analytics log and the
 * player model, and keeps no level state of its own. Page and bubble requests need a current hub
 * and are dropped without one, while openItemShop answers false so that its caller knows the shop
 * did not open. Label texts go through wordsText.
 */
#include "game/level/GameLayerHost.h"

#include <string>

#include "engine/base/Log.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/LevelHub.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

namespace level {
namespace {

// The count handed with the ingredient-ran-out page (the page does not use it).
constexpr int kShortageCount = 6;

UserData* user() { return Singleton<UserData>::getInstance(); }

}  // namespace

std::string wordsText(std::string_view key, int value) {
    // A negative value, the default, returns the text with its mark still in place. Zero counts as
    // a value, and only the first mark is replaced: with 7, "a%d b%d" becomes "a7 b%d".
    std::string text = words::text(key);
    if (value < 0) return text;
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
    return text;
}

void GameLayerHost::openPausePage(int page) {
    if (LevelHub* h = LevelHub::current()) h->toPause(page);
}

void GameLayerHost::openShortagePage(int ingredient) {
    if (LevelHub* h = LevelHub::current()) h->toShiCaiBuZu(ingredient, kShortageCount);
}

// The shop opens on the item's purchase and resumes the level when it closes; without it the
// player is told the item has run out and the level keeps running.
bool GameLayerHost::openItemShop(int offer) {
    LevelHub* h = LevelHub::current();
    // A missing hub and an offer the hub turns down end the same way, with the bubble and false.
    if (h && h->zhandougoumai(offer)) return true;
    bubble("daojubuzu");
    return false;
}

void GameLayerHost::openRecipeBook() {
    if (NavigationHub* h = NavigationHub::current()) h->toShiPu(NavigationHub::kRecipesTab);
}

void GameLayerHost::timeUp(const LevelTally& t) {
    if (LevelHub* h = LevelHub::current()) h->toShiJianDao(t.coins, t.served, t.unhappy, t.levelId, t.conditionType);
}

void GameLayerHost::levelFailed(const LevelTally& t) {
    if (LevelHub* h = LevelHub::current()) h->toShibai(0, t.coins, t.served, t.unhappy, t.levelId, t.conditionType);
}

void GameLayerHost::levelWon(int oldStars, int stars, const LevelTally& t, int n) {
    if (LevelHub* h = LevelHub::current()) h->toChengGong(oldStars, stars, t.coins, t.served, t.unhappy, t.levelId, n);
}

// The callback is called untested, so the constructor must be given a filled one; GameLayer's
// redraws the diamond counter through m_hud, which is built after this host.
void GameLayerHost::refreshData() { m_refreshCounters(); }

void GameLayerHost::refreshMenuData() {}

void GameLayerHost::bubble(std::string_view key) {
    if (NoticeHub* h = NoticeHub::current()) h->qiPao(wordsText(key));
}

void GameLayerHost::playEffect(std::string_view name) { MusicManage::playEffect(std::string(name)); }

void GameLayerHost::playClick() { MusicManage::playAnJianEffect(); }

void GameLayerHost::stopEffects() { MusicManage::stopEffect(); }

void GameLayerHost::playMusic(std::string_view file, bool loop) { MusicManage::playMusic(std::string(file), loop); }

void GameLayerHost::analytics(std::string_view event, std::string_view labelKey, int value) {
    UMClickAgent::onEvent(std::string(event), wordsText(labelKey, value));
}

// This changes the player model, not the simulation's own copy. Clearing the pause overwrites that
// copy with the model's counts, so a use that was not passed on here would come back then.
void GameLayerHost::changeIngredient(int id, int delta) { user()->setCailiaoNum(id, delta); }

void GameLayerHost::useItem(int n) { user()->setGameDaoJuNum(n, -1); }

void GameLayerHost::markShortageGuide(int n) { Singleton<UserData>::getInstance()->setShortageGuideShown(n); }

void GameLayerHost::storeDrinksUsed(int n) { Singleton<UserData>::getInstance()->setDrinksUsed(n); }

void GameLayerHost::setLevelStars(int levelId, int stars) { user()->setGuanKa(levelId, stars); }

void GameLayerHost::setFrontier(int level) { user()->setGuanKaTh(level); }

void GameLayerHost::setUpgradePopup(bool on) { user()->setShengJiTanChu(on); }

}  // namespace level
