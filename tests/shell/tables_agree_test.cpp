// The shipped tables agree with each other and with what the guides and screens take from them:
// every recipe is made of ingredients that exist and is recognised where it is ordered, the
// guided first customers order the pots their guides cook, the first stock carries the guided
// levels and the manor grows an ingredient from the level that first uses it, a level won by few
// unhappy customers allows a quarter of its customers, earned coins buy
// every ingredient the levels use, every reward id has a name, every text that takes a count
// has its mark, an ingredient has one name across the kitchen, the shop and the market, the item
// shop tells the stamina an item restores as the item table does, and the manor and upgrade
// rows charge what their panels and guides show.
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TablesFixture.h"
#include "game/social/SocialRules.h"

namespace {

class TablesAgree : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        engine::FileUtils::setInstance(nullptr);  // the shipped res/ root
    }
    static const SXml& table(const std::string& path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }
    static int number(const std::string& path, const std::string& key, const char* column) {
        return table(path).getIntForName(key, column, -1);
    }
    static std::string text(const std::string& path, const std::string& key, const char* column) {
        return table(path).getStringForName(key, column, "");
    }
    static std::string ingredientName(int id) { return text("xml/cailiao.xml", std::to_string(id), "name"); }
    // The side ingredients of a recipe, in column order.
    static std::vector<int> sides(int recipe) {
        std::vector<int> out;
        for (const char* c : {"peiliao1", "peiliao2", "peiliao3", "peiliao4"}) {
            const int side = table("xml/caipu.xml").getIntFoyID(recipe, c, 0);
            if (side != 0) out.push_back(side);
        }
        return out;
    }
    static const std::vector<LevelData>& levels() { return Singleton<LevelManage>::getInstance()->getLevelData(); }
    // What customers of level n may order: each recipe of its list and its pair.
    static std::vector<int> dishesOf(const LevelData& level) {
        std::vector<int> out = level.huoguoList;
        for (const int r : level.huoguoList) out.push_back(r + 1);
        return out;
    }
    static std::vector<std::pair<int, int>> pairs(const std::string& list) {
        std::vector<std::pair<int, int>> out;
        std::stringstream in(list);
        std::string piece;
        while (std::getline(in, piece, ';')) {
            const auto comma = piece.find(',');
            if (comma != std::string::npos) out.emplace_back(std::stoi(piece.substr(0, comma)), std::stoi(piece.substr(comma + 1)));
        }
        return out;
    }
    // The name a reward id shows: items, coins and diamonds by their row, decorations by theirs.
    static std::string rewardName(int id) {
        if (id >= 2001 && id <= 5000) return text("xml/zhuangshi.xml", std::to_string(id), "mingcheng");
        if (id >= 1001 && id <= 2000) return ingredientName(id - 1000);
        return text("xml/daojubiao.xml", std::to_string(id), "name");
    }
};

TEST_F(TablesAgree, RecipesAreMadeOfKnownIngredientsAndRecognisedWhereTheyAreOrdered) {
    for (const SXml::Row& row : table("xml/caipu.xml").getDict()) {
        const int id = std::stoi(std::string(row.key()));
        const int base = number("xml/caipu.xml", std::string(row.key()), "guodi");
        EXPECT_TRUE(base == 1 || base == 2) << id;
        ASSERT_FALSE(sides(id).empty()) << id;
        for (const int side : sides(id)) {
            EXPECT_GE(side, 3) << id;
            EXPECT_NE(ingredientName(side), "") << "recipe " << id << " uses ingredient " << side;
        }
    }
    std::set<int> recognised;
    for (const LevelData& level : levels()) {
        if (level.kaiqileixing > 99) recognised.insert({level.kaiqileixing, level.kaiqileixing + 1});
        for (const int dish : dishesOf(level)) {
            EXPECT_NE(table("xml/caipu.xml").dictionaryForKey(dish), nullptr) << "level " << level.guanka_id << ": " << dish;
            EXPECT_TRUE(recognised.contains(dish)) << "level " << level.guanka_id << " orders " << dish
                                                   << " before a level opens it";
        }
    }
}

TEST_F(TablesAgree, TheGuidedFirstCustomersOrderThePotsTheirGuidesCook) {
    const struct {
        int level, dish, base;
        std::vector<int> sides;
    } guided[] = {{1, 101, 2, {8}}, {2, 109, 2, {4, 8}}, {3, 111, 2, {3, 11}}};
    for (const auto& g : guided) {
        SCOPED_TRACE("level " + std::to_string(g.level));
        EXPECT_EQ(table("xml/caipu.xml").getIntFoyID(g.dish, "guodi", 0), g.base);
        EXPECT_EQ(sides(g.dish), g.sides);
        const std::vector<int> dishes = dishesOf(levels()[g.level - 1]);
        EXPECT_NE(std::find(dishes.begin(), dishes.end(), g.dish), dishes.end());
    }
}

TEST_F(TablesAgree, TheFirstStockCarriesTheGuidedLevelsAndTheManorGrowsWhatTheLevelsUse) {
    // Expected orders of levels 1 to 3 (a customer per mean arrival interval, orders spread
    // evenly over the level's dishes), each pot taking one unit of each side ingredient.
    std::map<int, double> use;
    for (int n = 1; n <= 3; ++n) {
        const LevelData& level = levels()[n - 1];
        const double customers = level.shijian / ((level.gukesuduList[0] + level.gukesuduList[1]) / 2);
        const std::vector<int> dishes = dishesOf(level);
        for (const int dish : dishes)
            for (const int side : sides(dish)) use[side] += customers / static_cast<double>(dishes.size());
    }
    ASSERT_FALSE(use.empty());
    for (const auto& [side, units] : use)
        EXPECT_GE(number("xml/shoucaishu.xml", "1", ("shicai" + std::to_string(side)).c_str()), units) << side;

    for (const LevelData& level : levels()) {
        if (level.guanka_id > 30) break;
        for (const int dish : dishesOf(level))
            for (const int side : sides(dish))
                EXPECT_LE(number("xml/shoucaikaiqi.xml", std::to_string(side), "kaiqi"), std::max(level.guanka_id, 2))
                    << "level " << level.guanka_id << " uses ingredient " << side << " before the manor grows it";
    }
}

TEST_F(TablesAgree, ALevelWonByFewUnhappyCustomersAllowsAQuarterOfItsCustomers) {
    // A customer per mean arrival interval; the pots of the later levels take three and four
    // sides, so a limit under a quarter of the customers is lost by a player who serves well.
    for (const LevelData& level : levels()) {
        if (level.guanka_id > 30) break;
        if (level.tiaojianType != 3) continue;
        const double customers = level.shijian / ((level.gukesuduList[0] + level.gukesuduList[1]) / 2);
        EXPECT_GE(level.tiaojianValue, customers / 4) << "level " << level.guanka_id << ": " << customers << " customers";
    }
}

TEST_F(TablesAgree, EarnedCoinsRestockEveryIngredientTheLevelsUse) {
    // The market's first page sells each side ingredient for coins, a unit for no more than a
    // pot pays for it, so a level's takings buy the next level's ingredients.
    std::set<int> used;
    for (const LevelData& level : levels())
        if (level.guanka_id <= 30)
            for (const int dish : dishesOf(level))
                for (const int side : sides(dish)) used.insert(side);
    for (const int side : used) {
        bool sold = false;
        for (const SXml::Row& row : table("xml/jishi_1.xml").getDict()) {
            const std::string key(row.key());
            if (number("xml/jishi_1.xml", key, "type") != 1 || number("xml/jishi_1.xml", key, "propid") != side) continue;
            const int coins = number("xml/jishi_1.xml", key, "jinbi");
            const int units = number("xml/jishi_1.xml", key, "num");
            sold = sold || (coins > 0 && units > 0 &&
                            coins <= units * number("xml/cailiao.xml", std::to_string(side), "lingshoujia"));
        }
        EXPECT_TRUE(sold) << "ingredient " << side;
    }
}

TEST_F(TablesAgree, EveryRewardIdHasAName) {
    for (const int item : {1, 2, 3, 4, 5, 6, 7, 9, 10}) EXPECT_NE(rewardName(item), "") << item;
    for (const SXml::Row& row : table("xml/qiandao.xml").getDict()) {
        const int type = number("xml/qiandao.xml", std::string(row.key()), "type");
        const int id = number("xml/qiandao.xml", std::string(row.key()), "type2");
        EXPECT_TRUE(type == 1 || type == 2) << "the calendar counts a decoration in seconds: " << std::string(row.key());
        EXPECT_NE(type == 1 ? ingredientName(id) : rewardName(id), "") << std::string(row.key());
    }
    for (const SXml::Row& row : table("xml/qitiandenglu.xml").getDict())
        for (const auto& [id, count] : pairs(text("xml/qitiandenglu.xml", std::string(row.key()), "shicaishuliang")))
            if (id != 8) {
                EXPECT_NE(rewardName(id), "") << "day " << std::string(row.key()) << ": " << id;
            }
    for (const SXml::Row& row : table("xml/prize.xml").getDict()) {
        const int type = number("xml/prize.xml", std::string(row.key()), "type");
        if (type != 209) {
            EXPECT_NE(ingredientName(type), "") << std::string(row.key());
        }
    }
}

TEST_F(TablesAgree, EveryTextThatTakesACountHasItsMark) {
    const struct {
        const char* key;
        int counts, names;
    } texts[] = {{"gangganglikai", 1, 0},     {"ci", 1, 0},          {"dengji", 1, 0},
                 {"jinrigoumaicishu", 1, 0},  {"xtian", 1, 0},       {"yuanjia", 1, 0},
                 {"dijizhan", 1, 0},          {"dijiguan", 1, 0},    {"dijitian", 1, 0},
                 {"antianshujisuan", 2, 0},   {"anxiaoshijisuan", 3, 0}, {"jinrishengyucishu", 1, 0},
                 {"shengyutoucaicishu", 2, 0}, {"jinbishu", 1, 0},   {"zuanshishu", 1, 0},
                 {"huodetili", 1, 0},         {"fanlizuanshi", 1, 0}, {"jinbu", 1, 0},
                 {"yuan", 1, 0},              {"shouchong_weizi", 1, 0}, {"jiazhiduoshaoyuan", 1, 0},
                 {"touzoushicai", 1, 0},      {"vipfanbei", 1, 0},   {"zaichongzhi", 1, 0},
                 {"kaibaoxiangcishu", 1, 0},  {"jinrikemianfeikaiqicishu", 1, 0}, {"jiangli", 1, 1},
                 {"zhuangshijiangli", 1, 1},  {"zhuangshilingqu", 1, 1}, {"huifutili", 0, 1},
                 {"shuaxin", 0, 1},           {"cangkushicaidedao", 0, 1}, {"toucaishibaiwenzi", 0, 1}};
    const auto marks = [](const std::string& s, const char* mark) {
        int n = 0;
        for (auto at = s.find(mark); at != std::string::npos; at = s.find(mark, at + 1)) ++n;
        return n;
    };
    for (const auto& t : texts) {
        const std::string s = text("xml/words.xml", t.key, "name");
        EXPECT_EQ(marks(s, "%d"), t.counts) << t.key << ": " << s;
        EXPECT_EQ(marks(s, "%s"), t.names) << t.key << ": " << s;
    }
    EXPECT_EQ(socialrules::getZaiXian(3 * 86400 + 60), "离开3天") << "a friend away three days";
    EXPECT_EQ(socialrules::getZaiXian(7 * 3600).find('%'), std::string::npos) << "no bare mark under a day";
}

TEST_F(TablesAgree, AnIngredientHasOneNameInTheKitchenTheShopsAndTheMarket) {
    for (const char* shop : {"xml/sdFoodmaterial.xml", "xml/sdFoodmaterial_ios.xml"})
        for (const SXml::Row& row : table(shop).getDict())
            EXPECT_EQ(text(shop, std::string(row.key()), "name"), ingredientName(number(shop, std::string(row.key()), "type"))) << shop << " " << std::string(row.key());
    for (const char* market : {"xml/jishi_1.xml", "xml/jishi_2.xml", "xml/jishi_3.xml"})
        for (const SXml::Row& row : table(market).getDict()) {
            const int type = number(market, std::string(row.key()), "type");
            const int id = number(market, std::string(row.key()), "propid");
            EXPECT_EQ(text(market, std::string(row.key()), "name"), type == 1 ? ingredientName(id) : rewardName(id))
                << market << " " << std::string(row.key());
        }
}

TEST_F(TablesAgree, TheItemShopTellsTheStaminaAnItemRestoresAsTheItemTableDoes) {
    // The number before "点体力" in a text, or -1.
    const auto stamina = [](const std::string& s) {
        const std::size_t at = s.find("点体力");
        if (at == std::string::npos) return -1;
        std::size_t from = at;
        while (from > 0 && std::isdigit(static_cast<unsigned char>(s[from - 1]))) --from;
        return from == at ? -1 : std::stoi(s.substr(from, at - from));
    };
    for (const char* shop : {"xml/sdProp.xml", "xml/sdProp_ios.xml"})
        for (const SXml::Row& row : table(shop).getDict()) {
            const std::string id(row.key());
            const int told = stamina(text(shop, id, "note"));
            if (told < 0) continue;
            EXPECT_EQ(told, stamina(text("xml/daojubiao.xml", id, "tishi1"))) << shop << " item " << id;
        }
}

TEST_F(TablesAgree, ManorAndUpgradeRowsChargeWhatTheirPanelsShow) {
    for (const char* manor : {"xml/shoucaishu.xml", "xml/shoucaisudu.xml"})
        for (const SXml::Row& row : table(manor).getDict())
            EXPECT_FALSE(number(manor, std::string(row.key()), "jinbi") > 0 && number(manor, std::string(row.key()), "zuanshi") > 0)
                << manor << " " << std::string(row.key()) << ": the panel shows the coins and takes diamonds besides";
    for (const SXml::Row& row : table("xml/shoucaisudu.xml").getDict()) {
        int periods = 0;
        for (int i = 3; i <= 12; ++i) periods += number("xml/shoucaisudu.xml", std::string(row.key()), ("shicai" + std::to_string(i)).c_str());
        EXPECT_GE(2600 - periods, 0) << "the speed panel of level " << std::string(row.key());
    }
    // The guided upgrades show their first step as free and instant.
    for (const char* facility : {"xml/yinliao.xml", "xml/dcl.xml", "xml/yizi05.xml", "xml/csd.xml"})
        for (const char* column : {"jinbi", "shijian", "zuanshi"})
            EXPECT_EQ(table(facility).getIntFoyID(1, column, 0), 0) << facility << " " << column;
}

}  // namespace
