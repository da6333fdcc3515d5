// Loading the player model from the store and the tables, and the reset of a new account.
#include <climits>

#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"
#include "game/shell/VersionManager.h"

using userkeys::key;
using userkeys::store;

namespace {

const SXml& table(const std::string& path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }

std::string text(const SXml::Row& row, const char* name) {
    const auto v = row.find(name);
    return v ? std::string(*v) : std::string();
}

int number(const SXml::Row& row, const char* name) { return SXml::toInt(text(row, name)); }

}  // namespace

int UserData::initialCailiao(int id) { return table("xml/shoucaishu.xml").getIntFoyID(1, key("shicai", id), 0); }

void UserData::loadData() {
    // Every read of the load shares one store transaction; the few sets commit as they go.
    const engine::KeyValueStore::ReadBatch batch(store());
    // The install number is drawn once, from the generator that start-up has seeded.
    m_uuid = store().getInt("uuid", -1);
    if (m_uuid < 0) {
        const long r1 = engine::Random::next();
        const long r2 = engine::Random::next();
        m_uuid = static_cast<int>((r1 % 9999) * (r2 % 9999));
    }
    store().setInt("uuid", m_uuid);

    m_now = static_cast<int>(engine::Clock::getInstance()->seconds());
    m_channelState = 1;
    m_reviewState = 0;
    m_weixinState = 0;
    m_xiaZaiState = 0;
    m_isLoaded = false;
    m_isJieRi = false;

    m_daoJu.assign(kDaoJuCount, {});
    for (int i = 0; i < kDaoJuCount; ++i) m_daoJu[i] = {i, store().getInt(key("daoju", i, "_num"), i == 3 ? 0 : 1)};
    m_chuJu.assign(kChuJuCount, {});
    for (int i = 0; i < kChuJuCount; ++i) m_chuJu[i] = {i, store().getInt(key("chuju", i, "_level"), 0)};

    m_userID = store().getInt("userID", 0);
    m_vip = store().getInt("vip_level", 0);
    m_vipTemp = m_vip;
    m_tili = store().getInt("tili", kTiliMax);
    m_tiliBuZu = store().getInt("tilibuzu", m_now);

    m_storeLoaded = true;
    syncTime();

    m_guanKaTh = store().getInt("guanka_th", 1);
    m_dangQianGuan = m_guanKaTh;
    for (int n = 0; n < kLevelCount; ++n) {
        m_guanKaXing[n] = store().getInt(key("guanka_", n), 0);
        if (n >= 1 && n < m_guanKaTh && m_guanKaXing[n] == 0) setGuanKa(n, 3);
    }

    m_jinBi = store().getInt("jinbi", 0);
    m_zuanShi = store().getInt("zuanshi", 0);
    m_userTouXiang = store().getInt("UserTouXiang", static_cast<int>(engine::Random::next() % 12) + 1);
    m_userName = store().getString(
        "user_name", Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", "yonghumorenmingzi", "name"));
    m_yinLiaoYinDao = store().getBool("isyinliaoyindao", false);
    m_jinRiRenWu = store().getBool("isjinrirenwu", false);
    m_guanKaKaiQiTeXiao = store().getInt("guankakaiqitexiao", 10);
    m_daYang.running = store().getBool("dayang_is", false);
    m_daYang.duration = store().getInt("dayang_time", 0);
    const int start = store().getInt("dayang_kaishi", INT_MIN);
    m_daYang.start = start == INT_MIN ? std::nullopt : std::optional<int>(start);
    for (int slot = 1; slot <= kSlotCount; ++slot) m_zhuangShi[slot] = store().getInt(key("zhuangshi_", slot), 0);

    m_choujiangCiShu = store().getInt("choujiancishuxianzhi", 30);
    m_shuaxinCiShu = store().getInt("shuaxincishuxianzhi", 50);
    m_tuiJianCount = 0;

    loadEverydayPay();
    m_everydayPay = 0;
    m_gameYinDao = false;

    m_cailiaoData.assign(kCailiaoCount, {});
    for (int i = 0; i < kCailiaoCount; ++i) m_cailiaoData[i] = {i, store().getInt(key("shicai", i), initialCailiao(i))};
    for (const int base : {1, 2}) {
        m_cailiaoData[base].num = 100;
        store().setInt(key("shicai", base), 100);
    }

    loadZhuangshiTable();
    loadDitubaoxiang();
    loadZhuangyuan();

    m_shenmiID = 0;
    m_shenmiJiange = 10800;
    for (int i = 0; i < 6; ++i) m_shenmi[i] = {};

    loadVipTable();
    initTempData();
    m_dayIndex = m_now / 86400 % 3;
    for (int i = 0; i < kShengJiCount; ++i) m_shengJiIndex[i] = store().getInt(key("shengji_index_", i), 0);
}

void UserData::loadEverydayPay() {
    const bool ios = VersionManager::ChannelName == "appstore";
    const SXml& tiers = table(ios ? "xml/richonglibao_ios.xml" : "xml/richonglibao.xml");
    const SXml& packs = table("xml/libaobiao.xml");
    m_everydaypayData.clear();
    for (const SXml::Row& row : tiers.getDict()) {
        everydaypayData tier;
        tier.id = number(row, "id");
        tier.needpay = number(row, "needpay");
        tier.value = number(row, "value");
        tier.wuping = number(row, "wuping");
        tier.emailname = text(row, "emailname");
        tier.content = packs.getStringForName(text(row, "wuping"), "content", "");
        m_everydaypayData.push_back(std::move(tier));
    }
}

void UserData::loadZhuangshiTable() {
    m_zhuangshiData.clear();
    int p = 0;
    for (const SXml::Row& row : table("xml/zhuangshi.xml").getDict()) {
        ++p;
        zhuangshiData z;
        z.id = number(row, "id");
        z.type = number(row, "type");
        z.shengyuTime = store().getInt(key("zhuangshi", p), 0);
        z.huodeState = store().getInt(key("hqzssj", p), 0);
        m_zhuangshiData.push_back(z);
    }
    m_zhuangShiCount = static_cast<int>(m_zhuangshiData.size());
}

void UserData::loadDitubaoxiang() {
    m_ditubaoxiangData.clear();
    for (const SXml::Row& row : table("xml/ditubaoxiang.xml").getDict()) {
        ditubaoxiangData chest;
        chest.id = number(row, "id");
        chest.needstars = number(row, "needstars");
        chest.zhuanshi = number(row, "zhuanshi");
        chest.state = store().getInt(key("baoxiang_", chest.id, "zt"), 0);
        m_ditubaoxiangData.push_back(chest);
    }
}

void UserData::loadZhuangyuan() {
    m_zyNumLevel = store().getInt("zhuanyuan_num_level", 1);
    m_zySuDuLevel = store().getInt("zhuanyuan_sudu_level", 1);
    m_zhuangYuan.assign(kCailiaoCount, {});
    const SXml& capacity = table("xml/shoucaishu.xml");
    const SXml& speed = table("xml/shoucaisudu.xml");
    for (int i = 0; i < kCailiaoCount; ++i) {
        zhuangyuanData& field = m_zhuangYuan[i];
        field.id = i;
        field.nummax = capacity.getIntFoyID(m_zyNumLevel, key("shicai", i), 0);
        field.dtimemax = speed.getIntFoyID(m_zySuDuLevel, key("shicai", i), 0);
    }
    loadZhuangyuanPrices();
}

void UserData::loadZhuangyuanPrices() {
    const SXml& capacity = table("xml/shoucaishu.xml");
    const SXml& speed = table("xml/shoucaisudu.xml");
    m_numJinBi = capacity.getIntFoyID(m_zyNumLevel, "jinbi", 0);
    m_numZuanShi = capacity.getIntFoyID(m_zyNumLevel, "zuanshi", 0);
    m_suduJinBi = speed.getIntFoyID(m_zySuDuLevel, "jinbi", 0);
    m_suDuZuanShi = speed.getIntFoyID(m_zySuDuLevel, "zuanshi", 0);
}

void UserData::loadVipTable() {
    m_vipData.clear();
    for (const SXml::Row& row : table("xml/viplevel.xml").getDict()) {
        VIPData v;
        v.id = number(row, "id");
        v.viplevel = number(row, "viplevel");
        v.viplibao = text(row, "viplibao");
        v.czzhuanshi = number(row, "czzhuanshi");
        v.xstq = text(row, "xstq");
        int* const privileges[] = {&v.viptq_1, nullptr,    &v.viptq_3,  &v.viptq_4,  &v.viptq_5,  &v.viptq_6,
                                   &v.viptq_7, &v.viptq_8, &v.viptq_9,  &v.viptq_10, &v.viptq_11, &v.viptq_12};
        for (int i = 0; i < 12; ++i) {
            if (privileges[i]) *privileges[i] = number(row, key("viptq_", i + 1).c_str());
        }
        v.viptq_2 = SXml::toFloat(text(row, "viptq_2"));
        v.tqlbjg = number(row, "tqlbjg");
        m_vipData.push_back(std::move(v));
    }
}

void UserData::clearGameData() {
    m_tili = kTiliMax;
    store().setInt("tili", m_tili);
    setJinBi(0);
    setZuanShi(10);
    for (daojuData& item : m_daoJu) {
        item.num = item.id == 3 ? 0 : 1;
        store().setInt(key("daoju", item.id, "_num"), item.num);
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) setZhuangShi(slot, 0);
    for (int k = 1; k <= 19; ++k) {
        store().setInt(key("normalGuide_", k), 0);
        store().setInt(key("mapGuide_", k), 0);
    }
    for (chujuData& c : m_chuJu) {
        c.level = 0;
        store().setInt(key("chuju", c.id, "_level"), 0);
    }
    for (cailiaoData& c : m_cailiaoData) {
        c.num = c.id == 1 || c.id == 2 ? 100 : initialCailiao(c.id);
        store().setInt(key("shicai", c.id), c.num);
    }
    for (zhuangshiData& z : m_zhuangshiData) {
        z.huodeState = 0;
        z.shengyuTime = 0;
        storeZhuangshi(z);
    }
    for (int n = 1; n <= m_guanKaTh && n < kLevelCount; ++n) setGuanKa(n, 0);
    setGuanKaTh(1);
    for (ditubaoxiangData& chest : m_ditubaoxiangData) {
        chest.state = 0;
        store().setInt(key("baoxiang_", chest.id, "zt"), 0);
    }
}
