// Loading the player model from the store and the tables, and the reset of a new account.
#include <climits>

#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"
#include "game/shell/VersionManager.h"
#include "game/shell/Words.h"

using userkeys::key;
using userkeys::kTokenKey;
using userkeys::kTokenSecret;
using userkeys::store;

namespace {

const SXml& table(const std::string& path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }

// A column the row lacks reads as an empty string, so the table loaders below need no check of
// their own.
std::string text(const SXml::Row& row, const char* name) {
    const auto v = row.find(name);
    return v ? std::string(*v) : std::string();
}

int number(const SXml::Row& row, const char* name) { return SXml::toInt(text(row, name)); }

}  // namespace

// The starting stock comes from row 1 of the table that loadZhuangyuan uses for field capacity, so
// it equals what a level 1 manor field can hold. An ingredient without a column there starts at 0.
int UserData::initialCailiao(int id) { return table("xml/shoucaishu.xml").getIntFoyID(1, key("shicai", id), 0); }

// Each stored value has a default, so a fresh install takes the same path as a returning one. The
// order matters: levels come before the data derived from them, and the m_temp snapshot is taken
// only after the values and tables it is built from have been loaded.
void UserData::loadData() {
    // Every read of the load shares one store transaction; the few sets commit as they go.
    const engine::KeyValueStore::ReadBatch batch(store());
    // The counts are a cache over the store; emptying it makes getPurchasesLeft read the stored
    // numbers again.
    m_purchasesLeft.clear();
    // The install number is drawn once, from the generator that start-up has seeded.
    m_account.uuid = store().getInt("uuid", -1);
    // The default of -1 stands for a number not drawn yet, so a stored 0 counts as drawn. Each
    // remainder is at most 9998, which keeps the product at or below 99960004, well inside an int.
    if (m_account.uuid < 0) {
        const long r1 = engine::Random::next();
        const long r2 = engine::Random::next();
        m_account.uuid = static_cast<int>((r1 % 9999) * (r2 % 9999));
        store().setInt("uuid", m_account.uuid);
    }

    // The device's time stands in until HttpResponseTime brings the server's. The switches below
    // likewise keep these values when that request fails, since its failure branch changes only
    // the server state and the clock.
    m_clock.now = static_cast<int>(engine::Clock::getInstance()->seconds());
    m_switches.channelState = 1;
    m_switches.reviewState = 0;
    m_switches.weixinState = 0;
    m_switches.xiaZaiState = 0;
    m_account.isLoaded = false;
    m_switches.isJieRi = false;

    m_kitchen.daoJu.assign(kDaoJuCount, {});
    // Item 3 starts at 0 and the others at 1. clearGameData repeats this rule, so a change to one
    // has to be made in both.
    for (int i = 0; i < kDaoJuCount; ++i) m_kitchen.daoJu[i] = {i, store().getInt(key("daoju", i, "_num"), i == 3 ? 0 : 1)};
    m_kitchen.chuJu.assign(kChuJuCount, {});
    for (int i = 0; i < kChuJuCount; ++i) m_kitchen.chuJu[i] = {i, store().getInt(key("chuju", i, "_level"), 0)};

    m_account.userID = store().getInt("userID", 0);
    m_account.token = StoredSecret::reveal(kTokenSecret, store().getString(kTokenKey, "")).value_or("");
    m_wallet.vip = store().getInt("vip_level", 0);
    m_wallet.vipTemp = m_wallet.vip;
    m_stamina.tili = store().getInt("tili", kTiliMax);
    m_stamina.tiliBuZu = store().getInt("tilibuzu", m_clock.now);

    // The flag must be up before the time request is sent, because HttpResponseTime skips initTili
    // and updateDay while it is down. The stamina and the VIP level are read above for the same
    // reason: updateDay derives the day's purchase counts from the VIP level.
    m_storeLoaded = true;
    syncTime();

    m_levels.guanKaTh = store().getInt("guanka_th", 1);
    m_levels.dangQianGuan = m_levels.guanKaTh;
    for (int n = 0; n < kLevelCount; ++n) {
        m_levels.guanKaXing[n] = store().getInt(key("guanka_", n), 0);
        // A level below the unlocked one must have been passed, so zero stars there is replaced by
        // three. With level 5 unlocked and "guanka_2" at 0, level 2 gets three stars, while level
        // 5 itself stays at 0.
        if (n >= 1 && n < m_levels.guanKaTh && m_levels.guanKaXing[n] == 0) setGuanKa(n, 3);
    }

    m_wallet.jinBi = store().getInt("jinbi", 0);
    m_wallet.zuanShi = store().getInt("zuanshi", 0);
    // The default avatar is a number from 1 to 12. It is drawn on every load, even when a stored
    // one is used, because the argument is evaluated before the call.
    m_account.userTouXiang = store().getInt("UserTouXiang", static_cast<int>(engine::Random::next() % 12) + 1);
    m_account.userName = store().getString(
        "user_name", words::text("yonghumorenmingzi"));
    m_levels.yinLiaoYinDao = store().getBool("isyinliaoyindao", false);
    m_levels.jinRiRenWu = store().getBool("isjinrirenwu", false);
    m_levels.guanKaKaiQiTeXiao = store().getInt("guankakaiqitexiao", 10);
    m_levels.daYang.running = store().getBool("dayang_is", false);
    m_levels.daYang.duration = store().getInt("dayang_time", 0);
    // INT_MIN marks a missing key, so that any other stored number, 0 included, still counts as a
    // real start; missing becomes an empty optional.
    const int start = store().getInt("dayang_kaishi", INT_MIN);
    m_levels.daYang.start = start == INT_MIN ? std::nullopt : std::optional<int>(start);
    for (int slot = 1; slot <= kSlotCount; ++slot) m_decorations.slots[slot] = store().getInt(key("zhuangshi_", slot), 0);

    // The same 30 and 50 that updateDay writes back when the day changes.
    m_market.choujiangCiShu = store().getInt("choujiancishuxianzhi", 30);
    m_market.shuaxinCiShu = store().getInt("shuaxincishuxianzhi", 50);
    m_social.tuiJianCount = 0;

    loadEverydayPay();
    m_rewards.everydayPay = 0;
    m_levels.gameYinDao = false;

    m_kitchen.cailiao.assign(kCailiaoCount, {});
    for (int i = 0; i < kCailiaoCount; ++i) m_kitchen.cailiao[i] = {i, store().getInt(key("shicai", i), initialCailiao(i))};
    // Ingredients 1 and 2 are put back to 100 at each load, whatever was stored: a saved 37
    // becomes 100 in both the model and the store.
    for (const int base : {1, 2}) {
        if (m_kitchen.cailiao[base].num == 100) continue;  // already stored so
        m_kitchen.cailiao[base].num = 100;
        store().setInt(key("shicai", base), 100);
    }

    loadZhuangshiTable();
    loadDitubaoxiang();
    loadZhuangyuan();

    m_market.shenmiID = 0;
    m_market.jiange = 10800;
    for (int i = 0; i < 6; ++i) m_market.slots[i] = {};

    loadVipTable();
    // Until a data answer or the stored snapshot says otherwise, the loaded values count as sent.
    m_temp = currentUploadValues();
    // Counts whole days of 86400 seconds and cycles through 0, 1 and 2: a time of 432000 is day 5,
    // which gives index 2.
    m_clock.dayIndex = m_clock.now / 86400 % 3;
    for (int i = 0; i < kShengJiCount; ++i) {
        m_kitchen.shengJiIndex[i] = store().getInt(key("shengji_index_", i), 0);
        m_kitchen.shengJiKaiShi[i] = store().getInt(key("shengji_kaishi_", i), 0);
        m_kitchen.shengJiTime[i] = store().getInt(key("shengji_time_", i), 0);
    }
}

// Rebuilds the tiers from the table for this channel; clearing first keeps a second load from
// doubling them. The claim state is not in the table: readjsonNetData fills it by position, so the
// row order has to match the server's numbering.
void UserData::loadEverydayPay() {
    const bool ios = VersionManager::ChannelName == "appstore";
    const SXml& tiers = table(ios ? "xml/richonglibao_ios.xml" : "xml/richonglibao.xml");
    const SXml& packs = table("xml/libaobiao.xml");
    m_rewards.everydayPayTiers.clear();
    for (const SXml::Row& row : tiers.getDict()) {
        everydaypayData tier;
        tier.id = number(row, "id");
        tier.needpay = number(row, "needpay");
        tier.value = number(row, "value");
        tier.wuping = number(row, "wuping");
        tier.emailname = text(row, "emailname");
        // The pack is looked up by the column's raw text, not by the number stored in wuping
        // above. An unknown pack leaves the content empty.
        tier.content = packs.getStringForName(text(row, "wuping"), "content", "");
        m_rewards.everydayPayTiers.push_back(std::move(tier));
    }
}

// Saved time and state are keyed by row position counted from 1, so the first row uses
// "zhuangshi1" although it is element 0 of the table. Reordering or inserting rows in the XML
// would hand one decoration's saved time to another.
void UserData::loadZhuangshiTable() {
    m_decorations.table.clear();
    int p = 0;
    for (const SXml::Row& row : table("xml/zhuangshi.xml").getDict()) {
        ++p;
        zhuangshiData z;
        z.id = number(row, "id");
        z.type = number(row, "type");
        z.shengyuTime = store().getInt(key("zhuangshi", p), 0);
        z.huodeState = store().getInt(key("hqzssj", p), 0);
        m_decorations.table.push_back(z);
    }
    m_decorations.count = static_cast<int>(m_decorations.table.size());
}

// The stored state is keyed by the chest's id, so rows can move within the table without losing
// it.
void UserData::loadDitubaoxiang() {
    m_chests.clear();
    for (const SXml::Row& row : table("xml/ditubaoxiang.xml").getDict()) {
        ditubaoxiangData chest;
        chest.id = number(row, "id");
        chest.needstars = number(row, "needstars");
        chest.zuanshi = number(row, "zhuanshi");
        chest.state = store().getInt(key("baoxiang_", chest.id, "zt"), 0);
        m_chests.push_back(chest);
    }
}

// The two levels are read first because they choose the table rows: with capacity level 2, field 5
// takes its maximum from row 2, column "shicai5". The speed table is read the same way by its own
// level. Current amounts and times are not loaded here; they come with readjsonZhuangyuan.
void UserData::loadZhuangyuan() {
    m_manor.numLevel = store().getInt("zhuanyuan_num_level", 1);
    m_manor.suDuLevel = store().getInt("zhuanyuan_sudu_level", 1);
    m_manor.fields.assign(kCailiaoCount, {});
    const SXml& capacity = table("xml/shoucaishu.xml");
    const SXml& speed = table("xml/shoucaisudu.xml");
    for (int i = 0; i < kCailiaoCount; ++i) {
        zhuangyuanData& field = m_manor.fields[i];
        field.id = i;
        field.nummax = capacity.getIntFoyID(m_manor.numLevel, key("shicai", i), 0);
        field.dtimemax = speed.getIntFoyID(m_manor.suDuLevel, key("shicai", i), 0);
    }
    loadZhuangyuanPrices();
}

// Must be called again whenever either manor level changes, as the prices are copies and do not
// follow the levels. A row or column that is not found gives a price of 0.
void UserData::loadZhuangyuanPrices() {
    const SXml& capacity = table("xml/shoucaishu.xml");
    const SXml& speed = table("xml/shoucaisudu.xml");
    m_manor.numJinBi = capacity.getIntFoyID(m_manor.numLevel, "jinbi", 0);
    m_manor.numZuanShi = capacity.getIntFoyID(m_manor.numLevel, "zuanshi", 0);
    m_manor.suduJinBi = speed.getIntFoyID(m_manor.suDuLevel, "jinbi", 0);
    m_manor.suDuZuanShi = speed.getIntFoyID(m_manor.suDuLevel, "zuanshi", 0);
}

// The number of rows matters beyond this table: readjsonGameData uses it as the highest VIP level
// it accepts.
void UserData::loadVipTable() {
    m_rewards.vipTable.clear();
    for (const SXml::Row& row : table("xml/viplevel.xml").getDict()) {
        VIPData v;
        v.id = number(row, "id");
        v.viplevel = number(row, "viplevel");
        v.viplibao = text(row, "viplibao");
        v.czzhuanshi = number(row, "czzhuanshi");
        v.xstq = text(row, "xstq");
        // Maps column "viptq_1" to element 0 and so on. The second place is null because that
        // privilege is a float and is read separately below. The pointers refer to this local row,
        // so they must be used before it is moved into the table.
        int* const privileges[] = {&v.viptq_1, nullptr,    &v.viptq_3,  &v.viptq_4,  &v.viptq_5,  &v.viptq_6,
                                   &v.viptq_7, &v.viptq_8, &v.viptq_9,  &v.viptq_10, &v.viptq_11, &v.viptq_12};
        for (int i = 0; i < 12; ++i) {
            if (privileges[i]) *privileges[i] = number(row, key("viptq_", i + 1).c_str());
        }
        v.viptq_2 = SXml::toFloat(text(row, "viptq_2"));
        v.tqlbjg = number(row, "tqlbjg");
        m_rewards.vipTable.push_back(std::move(v));
    }
}

// Resets the model and the store together for a new account. HttpResponseData calls it before the
// answer's game data is read, so server values win over these defaults.
void UserData::clearGameData() {
    m_stamina.tili = kTiliMax;
    store().setInt("tili", m_stamina.tili);
    setJinBi(0);
    setZuanShi(10);
    for (daojuData& item : m_kitchen.daoJu) {
        item.num = item.id == 3 ? 0 : 1;
        store().setInt(key("daoju", item.id, "_num"), item.num);
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) setZhuangShi(slot, 0);
    for (int k = 1; k <= 19; ++k) {
        store().setInt(key("normalGuide_", k), 0);
        store().setInt(key("mapGuide_", k), 0);
    }
    for (chujuData& c : m_kitchen.chuJu) {
        c.level = 0;
        store().setInt(key("chuju", c.id, "_level"), 0);
    }
    for (cailiaoData& c : m_kitchen.cailiao) {
        // Gives the same starting stock as loadData: 100 for ingredients 1 and 2, the level 1
        // capacity for the rest.
        c.num = c.id == 1 || c.id == 2 ? 100 : initialCailiao(c.id);
        store().setInt(key("shicai", c.id), c.num);
    }
    for (zhuangshiData& z : m_decorations.table) {
        z.huodeState = 0;
        z.shengyuTime = 0;
        storeZhuangshi(z);
    }
    // Clears the stars up to and including the unlocked level. This has to happen before
    // setGuanKaTh(1), or the loop would stop after level 1 and leave old stars on the others.
    for (int n = 1; n <= m_levels.guanKaTh && n < kLevelCount; ++n) setGuanKa(n, 0);
    setGuanKaTh(1);
    for (ditubaoxiangData& chest : m_chests) {
        chest.state = 0;
        store().setInt(key("baoxiang_", chest.id, "zt"), 0);
    }
}
