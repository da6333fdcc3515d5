#include "game/shell/UserData.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/SqliteStore.h"
#include "game/shell/CustomerDraw.h"
#include "game/shell/GameTools.h"
#include "game/shell/UserKeys.h"
#include "game/shell/UserRules.h"
#include "game/shell/ZhuangYuanTick.h"

using userkeys::key;
using userkeys::kTokenKey;
using userkeys::kTokenSecret;
using userkeys::store;

namespace {

bool inRange(int i, int count) { return i >= 0 && i < count; }

// The key of the shortage guide of a stock of n, or null for another n.
const char* shortageKey(int n) {
    return n == 1 ? userkeys::kShortageFirstKey : n == 2 ? userkeys::kShortageTwoKey : nullptr;
}

}  // namespace

// One entry fewer than kLevelCount, which also counts level 0.
UserData::UserData() { m_social.guanKaUsers.resize(kLevelCount - 1); }

// Callbacks still scheduled for this object would otherwise run on a destroyed model.
UserData::~UserData() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void UserData::openLocalStore() {
    engine::KeyValueStore::setInstance(engine::SqliteStore::open(engine::FileUtils::getInstance()->getWritablePath()));
}

void UserData::setUserID(int id) {
    m_account.userID = id;
    store().setInt("userID", id);
}

void UserData::setToken(const std::string& v) {
    m_account.token = v;
    // Memory keeps the plain token and the store gets the masked form, so reading it back takes
    // StoredSecret::reveal with the same kind.
    store().setString(kTokenKey, StoredSecret::protect(kTokenSecret, v));
}

void UserData::setUserName(const std::string& name) {
    m_account.userName = name;
    store().setString("user_name", name);
}

void UserData::setUserTouXiang(int avatar) {
    m_account.userTouXiang = avatar;
    store().setInt("UserTouXiang", avatar);
}

int UserData::getJinBi() const { return m_wallet.jinBi; }

int UserData::getZuanShi() const { return m_wallet.zuanShi; }

void UserData::setJinBi(int n) {
    m_wallet.jinBi = n;
    store().setInt("jinbi", n);
}

void UserData::setZuanShi(int n) {
    m_wallet.zuanShi = n;
    store().setInt("zuanshi", n);
}

void UserData::setJiaJinBi(int delta) {
    // With 50 coins a delta of -80 stores 0 and reports nothing, so whether the player can afford
    // a price must be checked before the call.
    if (delta != 0) setJinBi(userrules::addFloored(getJinBi(), delta));
}

void UserData::setJiaZuanShi(int delta) {
    if (delta != 0) setZuanShi(userrules::addFloored(getZuanShi(), delta));
}

void UserData::setTiLi(int delta) {
    const userrules::TiliChange change = userrules::tiliAfter(m_stamina.tili, delta);
    m_stamina.tili = change.tili;
    store().setInt("tili", m_stamina.tili);
    // The rule decides when a new regeneration wait begins; the wait then counts from the current
    // game clock.
    if (change.startStamp) setTiLiBuZu(m_clock.now);
}

void UserData::setTiLiBuZu(int t) {
    if (t == m_stamina.tiliBuZu) return;
    m_stamina.tiliBuZu = t;
    store().setInt("tilibuzu", t);
}

void UserData::initTili() {
    // The clock and the stamp are apart by any amount a server time can put between them.
    int periods = static_cast<int>((static_cast<long long>(m_clock.now) - m_stamina.tiliBuZu) / userrules::kTiliPeriod);
    if (periods < 0) {
        m_stamina.tiliBuZu = m_clock.now;
        periods = 0;
    }
    if (m_stamina.tili >= kTiliMax) return;
    if (m_stamina.tili + periods < kTiliMax) {
        setTiLi(periods);
        setTiLiBuZu(static_cast<int>(m_stamina.tiliBuZu + static_cast<long long>(userrules::kTiliPeriod) * periods));
    } else {
        m_stamina.tili = kTiliMax;
        store().setInt("tili", m_stamina.tili);
    }
}

int UserData::getGameDaoJuNum(int i) const {
    // The bound is the list's current size, not kDaoJuCount, so a list that is still short or
    // empty reads as 0 instead of being overrun.
    return inRange(i, static_cast<int>(m_kitchen.daoJu.size())) ? m_kitchen.daoJu[i].num : 0;
}

void UserData::setGameDaoJuNum(int i, int delta) {
    if (!inRange(i, static_cast<int>(m_kitchen.daoJu.size()))) return;
    m_kitchen.daoJu[i].num = userrules::addFloored(m_kitchen.daoJu[i].num, delta);
    store().setInt(key("daoju", i, "_num"), m_kitchen.daoJu[i].num);
}

int UserData::getChuJuLevel(int i) const {
    return inRange(i, static_cast<int>(m_kitchen.chuJu.size())) ? m_kitchen.chuJu[i].level : 0;
}

void UserData::setChuJuLevel(int i, int delta) {
    if (!inRange(i, static_cast<int>(m_kitchen.chuJu.size()))) return;
    m_kitchen.chuJu[i].level = userrules::addSaturated(m_kitchen.chuJu[i].level, delta);
    store().setInt(key("chuju", i, "_level"), m_kitchen.chuJu[i].level);
}

int UserData::getDaoJuPinZhi(int i) const { return userrules::daoJuPinZhi(getChuJuLevel(i)); }

int UserData::getChuJuTotalLevel() const {
    int total = 0;
    for (const chujuData& c : m_kitchen.chuJu) total = userrules::addSaturated(total, c.level);
    return total;
}

void UserData::setCailiaoNum(int id, int delta) {
    if (!inRange(id, static_cast<int>(m_kitchen.cailiao.size()))) return;
    m_kitchen.cailiao[id].num = userrules::addSaturated(m_kitchen.cailiao[id].num, delta);
    store().setInt(key("shicai", id), m_kitchen.cailiao[id].num);
}

// The flag has no copy in memory: each call reads the store, with the bare number as key, so
// recipe 12 is under "12".
bool UserData::getGouMaiCaiPu(int n) const { return store().getBool(std::to_string(n), false); }

int UserData::getGuanKa(int n) const { return inRange(n, kLevelCount) ? m_levels.guanKaXing[n] : 0; }

// Overwrites whatever is held, even a better result; a caller that wants to keep the best must
// compare with getGuanKa first.
void UserData::setGuanKa(int n, int stars) {
    if (!inRange(n, kLevelCount)) return;
    m_levels.guanKaXing[n] = stars;
    store().setInt(key("guanka_", n), stars);
}

void UserData::setGuanKaTh(int n) {
    m_levels.guanKaTh = n;
    store().setInt("guanka_th", n);
}

int UserData::getYiyouStarnum() {
    m_levels.starNum = 0;
    // With guanKaTh at 4 this adds levels 1 to 3. The second bound keeps a larger guanKaTh from
    // running past the array. getm_starNum returns the total left by the last call here.
    for (int n = 1; n < m_levels.guanKaTh && n < kLevelCount; ++n) m_levels.starNum = userrules::addSaturated(m_levels.starNum, m_levels.guanKaXing[n]);
    return m_levels.starNum;
}

int UserData::getGuanKaKaiQiTeXiao() const { return m_levels.guanKaKaiQiTeXiao; }

void UserData::setGuanKaKaiQiTeXiao(int v) {
    m_levels.guanKaKaiQiTeXiao = v;
    store().setInt("guankakaiqitexiao", v);
}

// The milestone goes to the store only; no member changes.
void UserData::setYinDaoDaBu(int v) { store().setInt("YinDaoNum", v); }

void UserData::setYinLiaoYinDao(bool v) {
    m_levels.yinLiaoYinDao = v;
    store().setBool("isyinliaoyindao", v);
}

void UserData::setJinRiRenWu(bool v) {
    m_levels.jinRiRenWu = v;
    store().setBool("isjinrirenwu", v);
}

void UserData::setChaPing(int n) {
    m_levels.chaPing = n;
    store().setInt("chaping", n);
}

void UserData::setDaYangTime(int duration, int start) {
    // Only 0 for both values means the end; a duration of 0 with a real start still counts as
    // running. Ending clears just the flag and leaves the old duration and start in the store.
    if (duration == 0 && start == 0) {
        m_levels.daYang.running = false;
        store().setBool("dayang_is", false);
        return;
    }
    m_levels.daYang = {true, duration, start};
    store().setBool("dayang_is", true);
    store().setInt("dayang_time", duration);
    store().setInt("dayang_kaishi", start);
}

int UserData::getDaYangTime() const {
    if (!m_levels.daYang.running) return 0;
    // The start given to setDaYangTime must come from this clock too, not from getNow.
    const auto now = static_cast<int>(engine::Clock::getInstance()->seconds());
    // A duration of 300 from 1000 leaves 200 at 1100. An absent start counts as now and gives the
    // full duration. The sum is a long long so that large values cannot overflow before the clamp,
    // which also turns a time already past into 0.
    const long long left = static_cast<long long>(m_levels.daYang.duration) + m_levels.daYang.start.value_or(now) - now;
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

float UserData::getChuXianShiJian() const {
    return customerdraw::arrivalInterval(m_levels.chuXianShiJian, engine::Random::next);
}

int UserData::getmrczzt(int i) const {
    return inRange(i, static_cast<int>(m_rewards.everydayPayTiers.size())) ? m_rewards.everydayPayTiers[i].state : 0;
}

// Changes memory only, unlike most setters here.
void UserData::setEverydayPayState(int i, int state) {
    if (inRange(i, static_cast<int>(m_rewards.everydayPayTiers.size()))) m_rewards.everydayPayTiers[i].state = state;
}

bool UserData::getGuideDone(int id) const { return store().getInt(key(userkeys::kGuidePrefix, id), 0) > 0; }

bool UserData::getMapGuideDone(int level) const { return store().getInt(key(userkeys::kMapGuidePrefix, level), 0) > 0; }

void UserData::setGuideDone(int id) { saveIntForKey(key(userkeys::kGuidePrefix, id), 1); }

void UserData::setMapGuideDone(int level) { saveIntForKey(key(userkeys::kMapGuidePrefix, level), 1); }

bool UserData::getRegistered() const { return store().getInt(userkeys::kRegisteredKey, 0) == 1; }

void UserData::setRegistered() { saveIntForKey(userkeys::kRegisteredKey, 1); }

std::string UserData::getLoginName() const { return store().getString(userkeys::kLoginNameKey, ""); }

void UserData::setLoginName(const std::string& name) { saveStringForKey(userkeys::kLoginNameKey, name); }

std::string UserData::getStoredPassword() const { return getStringForKey(userkeys::kPasswordKey, ""); }

void UserData::setStoredPassword(const std::string& stored) { saveStringForKey(userkeys::kPasswordKey, stored); }

bool UserData::getShortageGuideShown(int n) const {
    const char* k = shortageKey(n);
    return k && getIntForKey(k, 0) != 0;
}

void UserData::setShortageGuideShown(int n) {
    if (const char* k = shortageKey(n)) saveIntForKey(k, 1);
}

int UserData::getDrinksUsed() const { return getIntForKey(userkeys::kDrinksUsedKey, 0); }

void UserData::setDrinksUsed(int n) { saveIntForKey(userkeys::kDrinksUsedKey, n); }

int UserData::getPotQuality() const { return getIntForKey(userkeys::kPotQualityKey, 0); }

void UserData::saveIntForKey(const std::string& k, int value) {
    store().setInt(k, value);
    store().flush();
}

void UserData::saveStringForKey(const std::string& k, const std::string& value) {
    store().setString(k, value);
    store().flush();
}

int UserData::getIntForKey(const std::string& k, int defaultValue) const { return store().getInt(k, defaultValue); }

std::string UserData::getStringForKey(const std::string& k, const std::string& defaultValue) const {
    return store().getString(k, defaultValue);
}

std::string UserData::getTime(int seconds) { return GameTools::intToTime(seconds); }

// A day has 86400 seconds, so 82800 seconds into it 3600 are left, shown as "1:00:00".
std::string UserData::getNowDayDaoJiShi() const { return GameTools::intToTime(86400 - m_clock.nowDayTime); }

int UserData::getShengJiIndex(int i) const { return inRange(i, kShengJiCount) ? m_kitchen.shengJiIndex[i] : 0; }

void UserData::setShengJiIndex(int i, int v) {
    if (!inRange(i, kShengJiCount)) return;
    m_kitchen.shengJiIndex[i] = v;
    store().setInt(key("shengji_index_", i), v);
}

void UserData::setChouJiangCiShu(int n) {
    m_market.choujiangCiShu = n;
    store().setInt("choujiancishuxianzhi", n);
}

void UserData::setShuaXinCiShu(int n) {
    m_market.shuaxinCiShu = n;
    store().setInt("shuaxincishuxianzhi", n);
}

void UserData::setShenmiBought(int i) {
    if (inRange(i, kShenmiCount)) m_market.slots[static_cast<std::size_t>(i)].isbuy = 1;
}

// The order is count, time, time, count, and all four are plain ints, so swapped arguments would
// compile unnoticed.
void UserData::setChouJiangState(int sccjcs, int sccjtime, int zscjtime, int zscjcs) {
    m_market.sccjcs = sccjcs;
    m_market.sccjtime = sccjtime;
    m_market.zscjtime = zscjtime;
    m_market.zscjcs = zscjcs;
}

void UserData::setDiTuBaoXiangState(int index, int state) {
    if (!inRange(index, static_cast<int>(m_chests.size()))) return;
    ditubaoxiangData& chest = m_chests[index];
    chest.state = state;
    // The store key uses the chest's own id, not its place in the list, so a saved state follows
    // the chest if the order changes.
    store().setInt(key("baoxiang_", chest.id, "zt"), state);
}

void UserData::setVIPLevel(int v) {
    m_wallet.vip = v;
    store().setInt("vip_level", v);
}

// Writes both values as given, without the cap rule or the new stamp that setTiLi may apply.
void UserData::setStamina(const Stamina& s) {
    m_stamina = s;
    store().setInt("tili", s.tili);
    store().setInt("tilibuzu", s.tiliBuZu);
}

// Both counters move together so the time of day keeps pace with the clock. No stamina is credited
// here; that waits for initTili.
void UserData::tickClock() {
    ++m_clock.now;
    ++m_clock.nowDayTime;
}

void UserData::tickManor() { tickZhuangYuan(m_manor.fields); }

void UserData::setHaoYou(std::vector<HYData> friends) { m_social.haoYou = std::move(friends); }

void UserData::setGuanKaUsers(int levelId, std::vector<GuanKaUsers> players) {
    if (levelId < 1 || static_cast<std::size_t>(levelId) > m_social.guanKaUsers.size()) return;
    m_social.guanKaUsers[static_cast<std::size_t>(levelId) - 1] = std::move(players);
}

bool UserData::countTuiJian() {
    if (++m_social.tuiJianCount <= 2) return false;
    m_social.tuiJianCount = 0;
    return true;
}
