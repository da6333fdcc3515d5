/*
 * Checks the tables the game ships with, not the small fixture tables, so a mistake in the data
 * fails here before a player meets it. The tests load the tables through the game's own managers
 * and then test rules the code relies on: unique keys, texts for all listed keys, levels whose
 * numbers fit together, and shop rows at fixed positions. The fixture drops the file service set
 * up by its base, so paths such as "xml/NPC.xml" resolve to the shipped files. Several checks
 * index straight into a table, which makes the order of the rows part of what is tested.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TablesFixture.h"
#include "game/shell/SResManage.h"

namespace {

// The shipped tables under res/ (the file service's default root).
class ShippedTables : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        // Has to follow the base set-up, or the file service prepared there would stay in place.
        engine::FileUtils::setInstance(nullptr);
    }
    const SXml& table(const std::string& path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }
};

// Rows are looked up by key, so a repeated key leaves fewer entries than the file has records. The
// test counts the record tags in the raw text and compares that with the size of the loaded table.
TEST_F(ShippedTables, NoTableLosesARowToADuplicateKey) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixtureRoot() + "/../../../res/xml")) {
        if (entry.path().extension() != ".xml") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t records = 0;
        // The space after the tag name keeps a longer name, such as <RECORDS>, from being counted.
        for (std::size_t at = text.find("<RECORD "); at != std::string::npos; at = text.find("<RECORD ", at + 1)) ++records;
        const std::string name = "xml/" + entry.path().filename().string();
        EXPECT_EQ(table(name).getDict().size(), records) << name;
        ++checked;
    }
    // Keeps the test from passing without having checked anything, should the folder hold no
    // tables.
    EXPECT_GT(checked, 20);
}

TEST_F(ShippedTables, TheTextTableHoldsEveryKeyTheGameReads) {
    // A key without a row reads as an empty string, so a missing text would show up only as a
    // blank on the screen. The list is kept by hand: a new key read by the game has to be added
    // here.
    const char* keys[] = {
        "antianshujisuan", "anxiaoshijisuan", "banbenhao", "bunengchakanziji", "cangkushicaidedao",
        "chongfucaozuo", "choujiangcishuyongwan", "choujianxianzhi", "chushoucg", "ci", "daojuyiman",
        "dayang_wenzi", "dengji", "dengjiyiman", "dierguankaiqi", "dijiguan", "dijitian", "dijizhan",
        "dishiguankaiqi", "duihuakong", "fanlizuanshi", "feifazifu", "gangganglikai", "goumaichenggong",
        "goumaicishudashangxian", "guankastr", "guoguanxingbuzu", "haoyoushangxian", "houmianfei",
        "huifutili", "huode", "huodetili", "huoguotihuan", "huoqushujushibai", "jiangli",
        "jiazhiduoshaoyuan", "jinbibuzu", "jinbishu", "jinbu", "jinrigoumaicishu",
        "jinrikemianfeikaiqicishu", "jinrimianfeicishuyongwan", "jinrirenwu_wenzi", "jinrishengyucishu",
        "kaibaoxiangcishu", "kaishijianzao", "lianjiechaoshi", "lingquchenggong", "lingqucuowu",
        "lingqushibai", "meiyoukeshouji", "meiyouzhuangshi", "mianfeicishuyongjing",
        "mianfeishijianweidao", "mimabuxiangdeng", "mimachangdu", "nichengxianzhi", "renshu",
        "sddccgmcs", "shangdiandanweige", "shangdiandanweitian", "shengjichenggongcishu",
        "shengjidaojucishu", "shengjikouzuanshichenggongcishu", "shengjiwenzi_8", "shengyutoucaicishu",
        "shicaiguoduo", "shicaimianfeichenggong", "shijianweidao", "shipinshibai", "shouchong_weizi",
        "shouhuochenggong", "shuaxin", "shuaxinxianzhi", "sj_zuanshi", "tilichaoshangxian", "tiliyiman",
        "tongjibcsjcdtccishu", "tongjicgbcsccishu", "tongjidaojushengjizongcishu",
        "tongjishoujijinbicishu", "tongjiyinliaoshiyongcishu", "toucaishibaiwenzi", "touzoushicai",
        "vipfanbei", "xtian", "xuyaovip3yishang", "xuyaovip5yishang", "yinwenhuoshuzi",
        "yonghumingyijingcunzai", "yonghumorenmingzi", "youxihao", "yuan", "yuanjia", "zaichongzhi",
        "zhanghaochangdu", "zhongzhichenggong", "zhongzibuzu", "zhuangshijiangli", "zhuangshilingqu",
        "zhuangshimianfeichenggong", "zhucechenggong", "zuanshibuzu", "zuanshishu",
        // keys the screens compose or read besides
        "daojugoumaicishu", "meiyounpc", "meiyoushicai", "qingshaohouzaishi", "shengjicishu", "shoujia",
        "tongjilajixiangcishu", "tongjishishenbaodiandakaicishu", "toucaiyongwan", "yizhouyishang",
        "zaixian", "shibai_type_1", "shibai_type_2", "shibai_type_3",
    };
    SXmlManage* m = Singleton<SXmlManage>::getInstance();
    for (const char* key : keys) EXPECT_NE(m->getXmlCCStringForName("xml/words.xml", key, "name"), "") << key;
    // These keys are made of a prefix and a number, so a gap in the numbering would be easy to
    // miss.
    for (int i = 1; i <= 12; ++i)
        EXPECT_NE(m->getXmlCCStringForName("xml/words.xml", "viptq_" + std::to_string(i), "name"), "") << i;
    for (int i = 1; i <= 8; ++i)
        EXPECT_NE(m->getXmlCCStringForName("xml/words.xml", "shengjiwenzi_" + std::to_string(i), "name"), "") << i;
}

TEST_F(ShippedTables, LevelsArePlayable) {
    const std::vector<LevelData>& levels = Singleton<LevelManage>::getInstance()->getLevelData();
    // ASSERT, because levels[1] and levels[2] are read further down.
    ASSERT_GE(levels.size(), 60u);
    const SXml& npcs = table("xml/NPC.xml");
    int lastTime = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelData& l = levels[i];
        SCOPED_TRACE("level " + std::to_string(l.guanka_id));
        EXPECT_EQ(l.guanka_id, static_cast<int>(i) + 1);  // level n is row n
        // Each comparison counts as 0 or 1, so the sum is the number of targets set. Exactly one
        // is allowed: a level with both a coin and a rating target gives 2 and fails.
        const int targets = (l.tiaojian_jinbi > 0) + (l.tiaojianhaoping > 0) + (l.tiaojian_chaping > 0);
        EXPECT_EQ(targets, 1);
        EXPECT_GT(l.tiaojianValue, 0);
        // The time may stay the same from one level to the next but may not drop.
        EXPECT_GE(l.shijian, lastTime);
        lastTime = l.shijian;
        EXPECT_LT(l.pingjia1, l.pingjia2);
        EXPECT_LT(l.pingjia2, l.pingjia3);
        // Integer arithmetic, multiplied before it is divided: a pingjia1 of 101 gives 303 / 5 =
        // 60.
        EXPECT_GT(l.pingjia2, 3 * l.pingjia1 / 5);  // the sweep's coin draw needs it
        ASSERT_EQ(l.gukesuduList.size(), 2u);
        EXPECT_LT(l.gukesuduList[0], l.gukesuduList[1]);
        EXPECT_FALSE(l.huoguoList.empty());
        // An even number would straddle two pairs: 5 stands for dishes 5 and 6, while 6 would join
        // the second of one pair to the first of the next.
        for (const int r : l.huoguoList) EXPECT_EQ(r % 2, 1) << r;  // r and r + 1 are a pair of dishes
        ASSERT_FALSE(l.npcList.empty());
        // An id without a row would still give a customer, but one with empty texts.
        for (const int id : l.npcList) EXPECT_NE(npcs.dictionaryForKey(id), nullptr) << id;
        if (l.hasYiboguai) {
            EXPECT_GE(l.yiboguai2, 2);
        }
    }
    // The scripted first customers of levels 2 and 3 must be in their pools.
    EXPECT_NE(std::find(levels[1].npcList.begin(), levels[1].npcList.end(), 3), levels[1].npcList.end());
    // Level n is at index n - 1, so this is level 3, and the check before it is level 2.
    EXPECT_NE(std::find(levels[2].npcList.begin(), levels[2].npcList.end(), 10), levels[2].npcList.end());
}

TEST_F(ShippedTables, CustomersAndShops) {
    const SXml& npcs = table("xml/NPC.xml");
    EXPECT_GE(npcs.getDict().size(), 12u);
    EXPECT_EQ(npcs.getIntFoyID(11, "leixing", 0), 2);  // the special customer orders three pots
    for (const SXml::Row& row : npcs.getDict())
        EXPECT_NE(npcs.getStringForName(row.key(), "image", ""), "") << row.key();

    for (const char* channel : {"uc", "appstore"}) {
        // Loads the static tables for this channel, so they are read only after this call.
        SResManage::initRes(channel);
        int packs = 0;
        // The default of -1 keeps a row without a type from being counted as type 0.
        for (const SXml::Row& row : SResManage::shopxml->getDict())
            packs += SResManage::shopxml->getIntForName(row.key(), "type", -1) == 0;
        EXPECT_GE(packs, 1) << channel;
        EXPECT_LE(packs, 6) << channel;  // the recharge list has six rows
        for (const SXml* t : {SResManage::propxml, SResManage::foodxml, SResManage::decorationxml})
            EXPECT_FALSE(t->getDict().empty()) << channel;
    }
    // The in-level purchase offers rows 2, 3 and 4 for items 1, 2 and 4.
    const auto& props = SResManage::propxml->getDict();
    // ASSERT, because index 4 is read below. Rows are counted from 0 in file order, so inserting
    // one near the top would shift the offers to other items.
    ASSERT_GE(props.size(), 5u);
    EXPECT_EQ(props[2].key(), "1");
    EXPECT_EQ(props[3].key(), "2");
    EXPECT_EQ(props[4].key(), "4");
}

}  // namespace
