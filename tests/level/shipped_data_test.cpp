// The shipped recipe, ingredient, facility and item tables and the animation data fit the
// levels: every offered recipe and its pair exist, unlock by their level and can be told apart,
// and every movement the level screen plays is there.
#include <map>
#include <set>

#include "engine/ui/armature/ArmatureDataManager.h"
#include "game/level/LevelSetupReader.h"
#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

// Holds the shipped tables against each other and against the animation data, so that a bad row
// shows up here rather than in the middle of a level. Rows are read through the same readers that
// the level setup offers, and single cells or movements are looked up by name where only their
// presence matters. The checks add the row, id or movement to their message wherever a loop would
// otherwise hide which one failed.
class ShippedData : public ScreenFixture {
protected:
    static std::string cell(const char* table, int row, const std::string& column) {
        return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName(table, std::to_string(row), column);
    }
    // A missing armature counts as a missing movement, so the test reports the name instead of
    // following a null pointer.
    static bool hasMovement(const char* armature, const std::string& movement) {
        const engine::ArmatureData* data = engine::ArmatureDataManager::getInstance()->getArmatureData(armature);
        return data && data->findMovement(movement);
    }
};

TEST_F(ShippedData, EveryOfferedRecipeAndItsPairExistAndUnlockByTheirLevel) {
    std::map<int, RecipeRow> recipes;
    // Rows with the same id would overwrite each other here, so the count of 32 below is a count
    // of different ids.
    for (const RecipeRow& r : readRecipeRows()) recipes[r.id] = r;
    EXPECT_EQ(recipes.size(), 32u);
    for (const LevelData& level : Singleton<LevelManage>::getInstance()->getLevelData()) {
        SCOPED_TRACE("level " + std::to_string(level.guanka_id));
        for (const int id : level.huoguoList) {
            // This has to come before the lookups, because operator[] on a map would add an empty
            // row for a missing id. The first gap ends the test.
            ASSERT_TRUE(recipes.contains(id) && recipes.contains(id + 1)) << id;
            const RecipeRow& clear = recipes[id];
            const RecipeRow& spicy = recipes[id + 1];
            // A pair is the offered id with base 2 and the next id with base 1, such as 101 and
            // 102.
            EXPECT_EQ(clear.guodi, 2) << id;
            EXPECT_EQ(spicy.guodi, 1) << id + 1;
            EXPECT_EQ(spicy.peiliao, clear.peiliao) << "a pair shares its side ingredients: " << id;
            EXPECT_LE(clear.kaiqidengji, level.guanka_id) << id;
        }
        // Values above 99 are the id of a recipe that the level unlocks, and that recipe must name
        // this same level. Smaller values are no recipe ids and are passed over.
        if (level.kaiqileixing > 99) {
            EXPECT_EQ(recipes[level.kaiqileixing].kaiqidengji, level.guanka_id);
        }
    }
}

TEST_F(ShippedData, RecipesAreToldApartByBaseAndSides) {
    // The key is the base with its sides in sorted order, so sides 3, 8 and sides 8, 3 count as
    // the same recipe.
    std::set<std::pair<int, std::multiset<int>>> seen;
    for (const RecipeRow& r : readRecipeRows()) {
        // A multiset keeps repeated sides, which the comparison with a plain set below relies on:
        // 8, 8 has size 2 against 1 and fails.
        std::multiset<int> sides;
        for (const int side : r.peiliao) {
            // Zero marks an unused place in the row.
            if (side == 0) continue;
            EXPECT_GE(side, 3) << r.id;
            EXPECT_LE(side, 12) << r.id;
            sides.insert(side);
        }
        EXPECT_GE(sides.size(), 1u) << r.id;
        EXPECT_EQ(std::set<int>(sides.begin(), sides.end()).size(), sides.size()) << "no side twice: " << r.id;
        // The insert reports false when another recipe already has the same base and sides; the
        // pot could then not be matched to a single dish.
        EXPECT_TRUE(seen.insert({r.guodi, sides}).second) << "recognisable only as itself: " << r.id;
    }
}

TEST_F(ShippedData, IngredientFacilityAndItemRowsHoldWhatTheScreenReads) {
    const std::vector<IngredientRow> ingredients = readIngredientRows();
    ASSERT_EQ(ingredients.size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        // The rows must be in id order without gaps, so that ingredient i is found at index i - 1.
        EXPECT_EQ(ingredients[i - 1].id, i);
        EXPECT_GT(ingredients[i - 1].lingshoujia, 0) << i;
        EXPECT_FALSE(ingredients[i - 1].imageyou.empty()) << i;
        EXPECT_LE(ingredients[i - 1].jinjiayou, ingredients[i - 1].jinjialie) << i;
    }
    for (int row = 1001; row <= 1009; ++row) EXPECT_NE(cell("xml/daoju.xml", row, "image"), "") << row;
    for (int item = 1; item <= 7; ++item) EXPECT_NE(cell("xml/daojubiao.xml", item, "name"), "") << item;
    for (int item = 1; item <= 4; ++item) EXPECT_NE(cell("xml/daojubiao.xml", item, "tishi1"), "") << item;
    EXPECT_NE(cell("xml/daojubiao.xml", 1, "tishi3"), "");
    EXPECT_NE(cell("xml/daojubiao.xml", 3, "tishi2"), "");
}

TEST_F(ShippedData, EveryCustomerHasItsMovements) {
    for (const CustomerRow& c : readCustomerRows()) {
        std::vector<std::string> movements;
        // Type 2 has five movements for each of three courses and one "05" shared by all of them,
        // 16 in total. A name such as daweiwang2_06 is course 2 with form 06. The other customers
        // have six, with the form directly after the image name.
        if (c.leixing == 2) {
            for (int course = 0; course <= 2; ++course)
                for (const char* form : {"_01", "_02", "_03", "_04", "_06"})
                    movements.push_back(c.image + std::to_string(course) + form);
            movements.push_back(c.image + "05");
        } else {
            for (const char* form : {"01", "02", "03", "04", "05", "06"}) movements.push_back(c.image + form);
        }
        for (const std::string& m : movements) EXPECT_TRUE(hasMovement("rwdongzuo", m)) << m;
    }
}

TEST_F(ShippedData, ThePotCoinAndSignMovementsAreThere) {
    // One movement for each of the twelve ingredients; diliaoqt and clxianggu, second and eighth
    // here, are the ones the pot shows for ingredients 2 and 8.
    for (const char* m : {"diliaola", "diliaoqt", "clroupian", "clxia", "clyu", "clyudoufu", "clxiebang", "clxianggu",
                          "clqingcai", "clxilanhua", "clluobo", "clxiangchang"})
        EXPECT_TRUE(hasMovement("dhuoguo_02", m)) << m;
    for (const char* m : {"dzhishi", "shijiandaoshu", "dayangle1", "guoguan", "djinbi", "djinbi_fei", "djinbixiao",
                          "djinbixiao_fei", "dxiushoujinbi"})
        EXPECT_TRUE(hasMovement("dqita", m)) << m;
    EXPECT_TRUE(hasMovement("dbaoxiang", "jdx01"));
}

}  // namespace
}  // namespace level::testing
