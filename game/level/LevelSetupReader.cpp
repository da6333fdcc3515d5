/*
 * Copies the XML tables and the player model into one LevelSetup of plain values. readLevelSetup()
 * combines the three row readers, the level table and readPlayer() with the caller's geometry and
 * timeline. The player part is a snapshot: later changes in UserData do not reach it, so a stock
 * change during play has to be made on both sides, as LevelContext::changeStock does.
 */
#include "game/level/LevelSetupReader.h"

#include <string>

#include "game/shell/GameTools.h"
#include "game/shell/LevelManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"

namespace level {
namespace {

const SXml& table(const char* path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }

// A missing column reads as empty text instead of stopping the load; number() passes the same
// empty text to toInt.
std::string text(const SXml::Row& row, const char* column) { return std::string(row.find(column).value_or("")); }
int number(const SXml::Row& row, const char* column) { return SXml::toInt(row.find(column).value_or("")); }

}  // namespace

std::vector<RecipeRow> readRecipeRows() {
    std::vector<RecipeRow> rows;
    for (const SXml::Row& r : table("xml/caipu.xml").getDict()) {
        RecipeRow recipe;
        recipe.id = number(r, "id");
        recipe.name = text(r, "name");
        recipe.guodi = number(r, "guodi");
        // The four columns keep their positions and gaps are not closed up, so 3, 0, 5, 0 stays
        // exactly that.
        recipe.peiliao = {number(r, "peiliao1"), number(r, "peiliao2"), number(r, "peiliao3"), number(r, "peiliao4")};
        recipe.kaiqicaipin = number(r, "kaiqicaipin");
        recipe.kaiqidengji = number(r, "kaiqidengji");
        recipe.goumaijiage = number(r, "goumaijiage");
        recipe.tupian = text(r, "tupian");
        rows.push_back(std::move(recipe));
    }
    return rows;
}

std::vector<IngredientRow> readIngredientRows() {
    std::vector<IngredientRow> rows;
    for (const SXml::Row& r : table("xml/cailiao.xml").getDict()) {
        // Filled by position, so the order must follow the fields of IngredientRow; two swapped
        // numbers would still compile.
        rows.push_back({number(r, "id"), number(r, "lingshoujia"), number(r, "jinjiayou"),
                        number(r, "jinjialie"), text(r, "imageyou")});
    }
    return rows;
}

std::vector<CustomerRow> readCustomerRows() {
    std::vector<CustomerRow> rows;
    for (const SXml::Row& r : table("xml/NPC.xml").getDict()) {
        rows.push_back({number(r, "id"), text(r, "name"), text(r, "image"), number(r, "kaiqidengji"),
                        text(r, "details"), number(r, "leixing")});
    }
    return rows;
}

// levelId must belong to the level the player is on: currentLevel comes from the player model
// itself, while the stars are looked up by this id.
LevelPlayer readPlayer(const UserData& user, int levelId) {
    LevelPlayer p;
    p.currentLevel = user.getDangQianGuan();
    p.frontierLevel = user.getGuanKaTh();
    p.levelStars = user.getGuanKa(levelId);
    for (int k = 1; k <= 14; ++k) {
        p.facilityLevel[k] = user.getChuJuLevel(k);
        p.facilityQuality[k] = user.getDaoJuPinZhi(k);
    }
    for (int n = 1; n <= 5; ++n) p.decorationQuality[n] = user.getZhuangShiPinZhi(n);
    const auto& stock = user.getCailiaoData();
    // Entry i is taken as ingredient i, and entry 0 is skipped. A short list leaves the rest at 0:
    // with 8 entries, ingredients 1 to 7 are read and 8 to 12 have no stock.
    for (int i = 1; i <= 12 && i < int(stock.size()); ++i) p.stock[i] = stock[i].num;
    for (int n = 1; n <= 4; ++n) p.items[n] = user.getGameDaoJuNum(n);
    p.appstore = VersionManager::ChannelName == "appstore";
    p.normalGuide1 = user.getGuideDone(1) ? 1 : 0;
    p.shortageFirst = user.getShortageGuideShown(1) ? 1 : 0;
    p.shortageTwo = user.getShortageGuideShown(2) ? 1 : 0;
    p.drinksUsed = user.getDrinksUsed();
    p.storedQuality = user.getPotQuality();
    return p;
}

LevelSetup readLevelSetup(const LevelData& data, const UserData& user, const LevelGeometry& geometry,
                          const LevelTimeline& timeline) {
    LevelSetup setup;
    setup.level = data;
    for (const LevelData& row : Singleton<LevelManage>::getInstance()->getLevelData())
        setup.levelUnlockTypes.push_back(row.kaiqileixing);
    setup.recipes = readRecipeRows();
    setup.ingredients = readIngredientRows();
    setup.customers = readCustomerRows();
    setup.player = readPlayer(user, data.guanka_id);
    setup.geometry = geometry;
    setup.timeline = timeline;
    // Whole seconds, so two setups read within the same second carry the same seed.
    setup.seed = GameTools::secondNow();
    return setup;
}

}  // namespace level
