#include "game/shell/UserData.h"

#include <algorithm>
#include <climits>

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

using userkeys::key;
using userkeys::store;

namespace {

bool inRange(int i, int count) { return i >= 0 && i < count; }

}  // namespace

UserData::UserData() : m_guanKaUsers(kLevelCount - 1) {}

UserData::~UserData() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void UserData::openLocalStore() {
    engine::KeyValueStore::setInstance(engine::SqliteStore::open(engine::FileUtils::getInstance()->getWritablePath()));
}

void UserData::setUserID(int id) {
    m_userID = id;
    store().setInt("userID", id);
}

void UserData::setUserName(const std::string& name) {
    m_userName = name;
    store().setString("user_name", name);
}

void UserData::setUserTouXiang(int avatar) {
    m_userTouXiang = avatar;
    store().setInt("UserTouXiang", avatar);
}

int UserData::getJinBi() const { return m_jinBi; }

int UserData::getZuanShi() const { return m_zuanShi; }

void UserData::setJinBi(int n) {
    m_jinBi = n;
    store().setInt("jinbi", n);
}

void UserData::setZuanShi(int n) {
    m_zuanShi = n;
    store().setInt("zuanshi", n);
}

void UserData::setJiaJinBi(int delta) {
    if (delta != 0) setJinBi(userrules::addFloored(getJinBi(), delta));
}

void UserData::setJiaZuanShi(int delta) {
    if (delta != 0) setZuanShi(userrules::addFloored(getZuanShi(), delta));
}

void UserData::setTiLi(int delta) {
    const userrules::TiliChange change = userrules::tiliAfter(m_tili, delta);
    m_tili = change.tili;
    store().setInt("tili", m_tili);
    if (change.startStamp) setTiLiBuZu(m_now);
}

void UserData::setTiLiBuZu(int t) {
    if (t == m_tiliBuZu) return;
    m_tiliBuZu = t;
    store().setInt("tilibuzu", t);
}

void UserData::initTili() {
    int periods = (m_now - m_tiliBuZu) / userrules::kTiliPeriod;
    if (periods < 0) {
        m_tiliBuZu = m_now;
        periods = 0;
    }
    if (m_tili >= kTiliMax) return;
    if (m_tili + periods < kTiliMax) {
        setTiLi(periods);
        setTiLiBuZu(m_tiliBuZu + userrules::kTiliPeriod * periods);
    } else {
        m_tili = kTiliMax;
        store().setInt("tili", m_tili);
    }
}

int UserData::getGameDaoJuNum(int i) const {
    return inRange(i, static_cast<int>(m_daoJu.size())) ? m_daoJu[i].num : 0;
}

void UserData::setGameDaoJuNum(int i, int delta) {
    if (!inRange(i, static_cast<int>(m_daoJu.size()))) return;
    m_daoJu[i].num = userrules::addFloored(m_daoJu[i].num, delta);
    store().setInt(key("daoju", i, "_num"), m_daoJu[i].num);
}

int UserData::getChuJuLevel(int i) const {
    return inRange(i, static_cast<int>(m_chuJu.size())) ? m_chuJu[i].level : 0;
}

void UserData::setChuJuLevel(int i, int delta) {
    if (!inRange(i, static_cast<int>(m_chuJu.size()))) return;
    m_chuJu[i].level = userrules::addSaturated(m_chuJu[i].level, delta);
    store().setInt(key("chuju", i, "_level"), m_chuJu[i].level);
}

int UserData::getDaoJuPinZhi(int i) const { return userrules::daoJuPinZhi(getChuJuLevel(i)); }

int UserData::getChuJuTotalLevel() const {
    int total = 0;
    for (const chujuData& c : m_chuJu) total = userrules::addSaturated(total, c.level);
    return total;
}

void UserData::setCailiaoNum(int id, int delta) {
    if (!inRange(id, static_cast<int>(m_cailiaoData.size()))) return;
    m_cailiaoData[id].num = userrules::addSaturated(m_cailiaoData[id].num, delta);
    store().setInt(key("shicai", id), m_cailiaoData[id].num);
}

bool UserData::getGouMaiCaiPu(int n) const { return store().getBool(std::to_string(n), false); }

int UserData::getGuanKa(int n) const { return inRange(n, kLevelCount) ? m_guanKaXing[n] : 0; }

void UserData::setGuanKa(int n, int stars) {
    if (!inRange(n, kLevelCount)) return;
    m_guanKaXing[n] = stars;
    store().setInt(key("guanka_", n), stars);
}

void UserData::setGuanKaTh(int n) {
    m_guanKaTh = n;
    store().setInt("guanka_th", n);
}

int UserData::getYiyouStarnum() {
    m_starNum = 0;
    for (int n = 1; n < m_guanKaTh && n < kLevelCount; ++n) m_starNum = userrules::addSaturated(m_starNum, m_guanKaXing[n]);
    return m_starNum;
}

int UserData::getGuanKaKaiQiTeXiao() const { return m_guanKaKaiQiTeXiao; }

void UserData::setGuanKaKaiQiTeXiao(int v) {
    m_guanKaKaiQiTeXiao = v;
    store().setInt("guankakaiqitexiao", v);
}

void UserData::setYinDaoDaBu(int v) { store().setInt("YinDaoNum", v); }

void UserData::setYinLiaoYinDao(bool v) {
    m_yinLiaoYinDao = v;
    store().setBool("isyinliaoyindao", v);
}

void UserData::setJinRiRenWu(bool v) {
    m_jinRiRenWu = v;
    store().setBool("isjinrirenwu", v);
}

void UserData::setChaPing(int n) {
    m_chaPing = n;
    store().setInt("chaping", n);
}

void UserData::setDaYangTime(int duration, int start) {
    if (duration == 0 && start == 0) {
        m_daYang.running = false;
        store().setBool("dayang_is", false);
        return;
    }
    m_daYang = {true, duration, start};
    store().setBool("dayang_is", true);
    store().setInt("dayang_time", duration);
    store().setInt("dayang_kaishi", start);
}

int UserData::getDaYangTime() const {
    if (!m_daYang.running) return 0;
    const auto now = static_cast<int>(engine::Clock::getInstance()->seconds());
    const long long left = static_cast<long long>(m_daYang.duration) + m_daYang.start.value_or(now) - now;
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

float UserData::getChuXianShiJian() const {
    return customerdraw::arrivalInterval(m_chuXianShiJian, engine::Random::next);
}

int UserData::getmrczzt(int i) const {
    return inRange(i, static_cast<int>(m_everydaypayData.size())) ? m_everydaypayData[i].state : 0;
}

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

std::string UserData::getNowDayDaoJiShi() const { return GameTools::intToTime(86400 - m_nowDayTime); }
