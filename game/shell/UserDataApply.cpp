// Applying the members of the server's data answer to the player model. Every value is read
// only when present with the right JSON type, and ids and indices from the server are bounded.
#include <algorithm>
#include <climits>

#include "engine/services/Clock.h"
#include "game/shell/JsonReader.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"

using userkeys::key;
using userkeys::store;

namespace {

constexpr int kNewPlayerSeconds = 950400;  // 11 days
constexpr int kVipGiftClaimed = 2;         // a "lingquVIP_%d" gift claimed

std::string decimal(int n) { return std::to_string(n); }

}  // namespace

// Runs before clearGameData and readjsonGameData when an answer is applied. It covers switches,
// market counters and account-wide marks, and a member the answer lacks leaves the old value in
// place.
void UserData::readjsonNetData(const JsonValue& v) {
    json::readInt(v, "zhufutime", m_social.zhuFuTime);
    if (const rapidjson::Value* mail = json::member(v, "isemail")) m_switches.isEmail = mail->IsTrue();
    json::readInt(v, "qiTianQianDaoState", m_switches.qiTianQianDaoState);
    // These two have no field in the model and go straight to the store, where markFirstRecharge
    // and getVipDiamonds read them. A non-zero "chongzhi" therefore makes markFirstRecharge return
    // false on this device too.
    if (const auto n = json::getInt(v, "chongzhi")) store().setInt(userkeys::kFirstRechargeKey, *n);
    if (const auto n = json::getInt(v, "vipjinyan")) store().setInt(userkeys::kVipDiamondsKey, *n);
    json::readInt(v, "zscjcs", m_market.zscjcs);
    json::readInt(v, "sccjcs", m_market.sccjcs);
    json::readInt(v, "zscjtime", m_market.zscjtime);
    json::readInt(v, "sccjtime", m_market.sccjtime);
    json::readInt(v, "nowdaytime", m_clock.nowDayTime);
    json::readInt(v, "qitiandenglucishu", m_switches.qiTianDengLuCiShu);
    if (const auto t = json::getTruncatedInt(v, "zhucetime")) {
        // The sum is made in long long and capped at INT_MAX, because a large registration time
        // plus eleven days would overflow an int. A time of 1700000000 gives 1700950400, and the
        // flag below is worked out once per answer, against the device clock rather than
        // m_clock.now.
        m_switches.newPlayerTime = static_cast<int>(std::min<long long>(static_cast<long long>(*t) + kNewPlayerSeconds, INT_MAX));
        m_switches.isNewPlayer = engine::Clock::getInstance()->seconds() < m_switches.newPlayerTime;
    }
    // The server counts tiers from 1, so element 0 takes "paystate_1". The loop runs over the
    // tiers loadEverydayPay has put in the table; with none loaded, nothing is read.
    for (std::size_t i = 0; i < m_rewards.everydayPayTiers.size(); ++i) {
        json::readInt(v, key("paystate_", static_cast<int>(i) + 1).c_str(), m_rewards.everydayPayTiers[i].state);
    }
    json::readInt(v, "everydayPay", m_rewards.everydayPay);
    json::readInt(v, "chouzuanshi_num", m_market.chouZuanShiNum);
    json::readInt(v, "CZ_shuangbei", m_rewards.czShuangBei);
    // VIP gifts claimed on any device of the account are shown claimed here too.
    for (std::size_t level = 1; level <= m_rewards.vipTable.size(); ++level) {
        const std::string gift = key("lingquVIP_", static_cast<int>(level));
        // An absent member gives an empty optional, which never equals 2, so a missing or
        // different value leaves the device's own mark alone. The server can add a claim here but
        // not take one back.
        if (json::getInt(v, gift.c_str()) == kVipGiftClaimed) store().setInt(gift, kVipGiftClaimed);
    }
}

// For a new account this runs after clearGameData, so the members the answer holds replace the
// starting values, such as the 10 diamonds. It must also run before readjsonGuanXing, which uses
// the unlocked level set here.
void UserData::readjsonGameData(const JsonValue& v) {
    if (auto level = json::getInt(v, "vip_level"); level && *level >= 0) {
        // The cap is the number of rows in the VIP table: with 12 rows, an answer of 15 becomes
        // 12. Without the empty check, a table with no rows would force every level down to 0.
        if (!m_rewards.vipTable.empty()) *level = std::min(*level, static_cast<int>(m_rewards.vipTable.size()));
        m_wallet.vip = m_wallet.vipTemp = *level;
        setVIP(*level);
    }
    if (const auto tili = json::getInt(v, "tili")) {
        // setTiLi is handed an amount to add, as the stamina grant does, so the old value is
        // cleared first. Otherwise 40 held and 25 answered would be summed instead of ending at
        // the server's 25.
        m_stamina.tili = 0;
        setTiLi(*tili);
    }
    // The highest unlocked level bounds the star array: levels 1 to 650 exist. A frontier the
    // device did not stand at (another install's progress) has its map guide counted as done;
    // at the device's own frontier the device's mark says whether that guide has run.
    if (auto level = json::getInt(v, "level"); level && *level >= 1) {
        *level = std::min(*level, kLevelCount - 1);
        // Compared before setGuanKaTh moves the device's frontier to the new level; afterwards the
        // two would be equal and the guide would never be marked as done.
        const bool reachedHere = *level == m_levels.guanKaTh;
        setGuanKaTh(*level);
        m_levels.dangQianGuan = *level;
        if (*level != 1 && !reachedHere) store().setInt(key("mapGuide_", *level), 1);
    }
    if (const auto n = json::getInt(v, "jinbi")) setJinBi(*n);
    if (const auto n = json::getInt(v, "zuanshi")) setZuanShi(*n);
    if (const auto n = json::getInt(v, "touxiang")) setUserTouXiang(*n);
    if (const auto name = json::getString(v, "name")) setUserName(*name);
    for (ditubaoxiangData& chest : m_chests) {
        // The server's member and the store's key are spelled differently: chest 3 is "baoxiang3"
        // in the answer and "baoxiang_3zt" in the store. The store is written only when the answer
        // held a state.
        if (json::readInt(v, key("baoxiang", chest.id).c_str(), chest.state)) {
            store().setInt(key("baoxiang_", chest.id, "zt"), chest.state);
        }
    }
    // Slot 4 is not among the slots taken from the answer, and applyUploadValues leaves it out in
    // the same way.
    for (const int slot : {1, 2, 3, 5}) {
        if (const auto d = json::getInt(v, key("zhuangbei_zhuangshi_", slot).c_str())) setZhuangShi(slot, *d);
    }
}

// Members are named by the bare ingredient number, from "1" up; entry 0 is never read. The second
// bound keeps the loop inside the vector when it is shorter than the constant, for instance before
// loadData has sized it.
void UserData::readjsonCailiao(const JsonValue& v) {
    for (int i = 1; i < kCailiaoCount && i < static_cast<int>(m_kitchen.cailiao.size()); ++i) {
        if (json::readInt(v, decimal(i).c_str(), m_kitchen.cailiao[i].num)) store().setInt(key("shicai", i), m_kitchen.cailiao[i].num);
    }
}

void UserData::readjsonDaoju(const JsonValue& v) {
    for (int i = 1; i < kDaoJuCount && i < static_cast<int>(m_kitchen.daoJu.size()); ++i) {
        if (const auto n = json::getInt(v, decimal(i).c_str())) {
            // A negative count is raised to 0 before it reaches the model or the store, so an
            // answer of -3 is kept as 0.
            m_kitchen.daoJu[i].num = std::max(*n, 0);
            store().setInt(key("daoju", i, "_num"), m_kitchen.daoJu[i].num);
        }
    }
}

void UserData::readjsonChuju(const JsonValue& v) {
    for (int i = 1; i < kChuJuCount && i < static_cast<int>(m_kitchen.chuJu.size()); ++i) {
        if (json::readInt(v, decimal(i).c_str(), m_kitchen.chuJu[i].level)) store().setInt(key("chuju", i, "_level"), m_kitchen.chuJu[i].level);
    }
}

void UserData::readjsonZhuangshi(const JsonValue& v) {
    for (std::size_t i = 0; i < m_decorations.table.size(); ++i) {
        zhuangshiData& z = m_decorations.table[i];
        // Both reads are made into variables first. Joined directly with ||, a successful time
        // read would skip the state read. Members go by table position from zero, "0" and "sj0"
        // for the first row, not by the decoration's id.
        const bool time = json::readInt(v, decimal(static_cast<int>(i)).c_str(), z.shengyuTime);
        const bool state = json::readInt(v, ("sj" + decimal(static_cast<int>(i))).c_str(), z.huodeState);
        if (time || state) storeZhuangshi(z);
    }
}

void UserData::readjsonGuanXing(const JsonValue& v) {
    // Only levels below the unlocked one are set, so guanKaTh has to be current. With level 5
    // unlocked, levels 1 to 4 are written, and one missing from the answer counts as three stars,
    // the same fill loadData uses.
    for (int n = 1; n < m_levels.guanKaTh && n < kLevelCount; ++n) setGuanKa(n, json::getInt(v, decimal(n).c_str()).value_or(3));
}

void UserData::readjsonZhuangyuan(const JsonValue& v) {
    // The speed level is taken only together with the capacity level; an answer without
    // "zhuanyuan_num_level" leaves both as they were.
    if (const auto level = json::getInt(v, "zhuanyuan_num_level")) {
        m_manor.numLevel = *level;
        json::readInt(v, "zhuanyuan_sudu_level", m_manor.suDuLevel);
    }
    for (int i = 1; i < kCailiaoCount && i < static_cast<int>(m_manor.fields.size()); ++i) {
        const rapidjson::Value* field = json::object(v, decimal(i).c_str());
        if (!field) continue;
        zhuangyuanData& f = m_manor.fields[i];
        json::readInt(*field, "num", f.num);
        json::readInt(*field, "dtime", f.dtime);
        json::readInt(*field, "nummax", f.nummax);
        json::readInt(*field, "dtimemax", f.dtimemax);
    }
    // Comes last because the upgrade prices are looked up by the two levels read above.
    loadZhuangyuanPrices();
}

void UserData::readjsonShenmi(const JsonValue& v) {
    json::readInt(v, "shenmiid", m_market.shenmiID);
    json::readInt(v, "shenmijiange", m_market.jiange);
    // Without an entry "1" the slots keep their contents; only the id and interval above are
    // taken.
    if (!json::member(v, "1")) return;
    static const char* const prefixes[] = {"", "s", "ss"};
    int slot = 0;
    for (const char* prefix : prefixes) {
        // The slot number advances in the loop header, so a missing entry still uses up its place.
        // "1" to "6" fill slots 0 to 5, "s1" to "s6" slots 6 to 11, and "ss2" lands in slot 13.
        for (int i = 1; i <= 6; ++i, ++slot) {
            const rapidjson::Value* entry = json::object(v, (prefix + decimal(i)).c_str());
            if (!entry) continue;
            json::readInt(*entry, "id", m_market.slots[slot].id);
            json::readInt(*entry, "isbuy", m_market.slots[slot].isbuy);
        }
    }
}

// Brings the model to the given values through the ordinary setters, touching mostly what differs.
// The current values are captured once at the start, and each difference below is measured against
// that capture.
void UserData::applyUploadValues(const UploadValues& v) {
    const UploadValues now = currentUploadValues();
    // Items, kitchenware and ingredients have setters that add, so they get the difference: to
    // reach 7 from 5, the call passes 2. Coins and diamonds further down are set outright with the
    // target value.
    for (int i = 1; i < kDaoJuCount; ++i) setGameDaoJuNum(i, v.daoju[i] - now.daoju[i]);
    for (int i = 1; i < kChuJuCount; ++i) {
        if (v.chuju[i] != now.chuju[i]) setChuJuLevel(i, v.chuju[i] - now.chuju[i]);
    }
    for (int i = 1; i < kCailiaoCount; ++i) {
        if (v.cailiao[i] != now.cailiao[i]) setCailiaoNum(i, v.cailiao[i] - now.cailiao[i]);
    }
    if (v.level != now.level && v.level >= 1) {
        // The level is capped as in readjsonGameData, and the current level is then copied from
        // the model so that it follows the capped number, not the one passed in.
        setGuanKaTh(std::min(v.level, kLevelCount - 1));
        m_levels.dangQianGuan = m_levels.guanKaTh;
    }
    for (int n = 1; n < kLevelCount; ++n) {
        if (v.guankaXing[n] != now.guankaXing[n]) setGuanKa(n, v.guankaXing[n]);
    }
    if (v.vip != now.vip) {
        m_wallet.vip = m_wallet.vipTemp = v.vip;
        setVIP(v.vip);
    }
    if (v.jinbiStored != now.jinbiStored) setJinBi(v.jinbiStored);
    if (v.zuanshiStored != now.zuanshiStored) setZuanShi(v.zuanshiStored);
    if (v.touxiang != now.touxiang) setUserTouXiang(v.touxiang);
    if (v.name != now.name) setUserName(v.name);
    // Chests are matched by position in the table, not by id, and the loop stops at the shorter of
    // the two lists.
    for (std::size_t i = 0; i < m_chests.size() && i < v.baoxiangState.size(); ++i) {
        if (v.baoxiangState[i] != now.baoxiangState[i]) setDiTuBaoXiangState(static_cast<int>(i), v.baoxiangState[i]);
    }
    for (const int slot : {1, 2, 3, 5}) {
        if (v.zhuangbei[slot] != now.zhuangbei[slot]) setZhuangShi(slot, v.zhuangbei[slot]);
    }
    bool decorations = false;
    for (std::size_t i = 0; i < m_decorations.table.size() && i < v.zhuangshiTime.size(); ++i) {
        zhuangshiData& z = m_decorations.table[i];
        // The row is changed directly and then stored, so unchanged rows are skipped to save
        // writes. init_zhuangshiData then runs once after the loop, and only if some row moved.
        if (z.shengyuTime == v.zhuangshiTime[i] && z.huodeState == v.zhuangshiState[i]) continue;
        z.shengyuTime = v.zhuangshiTime[i];
        z.huodeState = v.zhuangshiState[i];
        storeZhuangshi(z);
        decorations = true;
    }
    if (decorations) init_zhuangshiData();
}
