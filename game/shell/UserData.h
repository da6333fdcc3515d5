// The player model (one instance through Singleton<UserData>): money, stamina, VIP, items,
// kitchenware, ingredients, decorations, level stars, the account, the manor and market state,
// daily limits and the server's values. Every value that lives on the device is written to the
// engine's key-value store the moment it changes; the server copy is exchanged through the
// request service (the data load at login, the 30-second upload of changes, the time request).
// Game thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "game/shell/NetState.h"
#include "game/shell/UserDataRecords.h"
#include "game/shell/UserSnapshot.h"


class UserData {
public:
    using JsonValue = rapidjson::Value;

    static constexpr int kLevelCount = 651;   // level stars kept for levels 0 to 650
    static constexpr int kDaoJuCount = 8;     // items 0 to 7
    static constexpr int kChuJuCount = 15;    // kitchenware 0 to 14
    static constexpr int kCailiaoCount = 13;  // ingredients 0 to 12
    static constexpr int kSlotCount = 5;      // decoration slots 1 to 5
    static constexpr int kShenmiCount = 18;   // market slots
    static constexpr int kShengJiCount = 20;  // upgrade indices per facility
    static constexpr int kTiliMax = 30;       // stamina cap

    UserData();
    ~UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Opens the file store in the writable directory and makes it the engine's store (start-up).
    static void openLocalStore();

    // --- plain accessors ---
    std::vector<daojuData>& getDaoJu() { return m_daoJu; }
    std::vector<chujuData>& getChuJu() { return m_chuJu; }
    int getVIP() const { return m_vip; }
    int getDangQianGuan() const { return m_dangQianGuan; }
    void setDangQianGuan(int v) { m_dangQianGuan = v; }
    bool getGameStart() const { return m_gameStart; }
    void setGameStart(bool v) { m_gameStart = v; }
    bool getGameYinDao() const { return m_gameYinDao; }
    void setGameYinDao(bool v) { m_gameYinDao = v; }
    bool getShengJiTanChu() const { return m_shengJiTanChu; }
    void setShengJiTanChu(bool v) { m_shengJiTanChu = v; }
    int getDaWeiWangGaiLv() const { return m_daWeiWangGaiLv; }
    void setDaWeiWangGaiLv(int v) { m_daWeiWangGaiLv = v; }
    int getShengJiGanTanHao() const { return m_shengJiGanTanHao; }
    void setShengJiGanTanHao(int v) { m_shengJiGanTanHao = v; }
    int getuserID() const { return m_userID; }
    int getUserTouXiang() const { return m_userTouXiang; }
    const std::string& getUserName() const { return m_userName; }
    int getuuid() const { return m_uuid; }
    const std::string& getToken() const { return m_token; }
    void setToken(const std::string& v) { m_token = v; }
    int getZYSuDuLevel() const { return m_zySuDuLevel; }
    int getZYNumLevel() const { return m_zyNumLevel; }
    int getNumJinBi() const { return m_numJinBi; }
    int getNumZuanShi() const { return m_numZuanShi; }
    int getSuduJinBi() const { return m_suduJinBi; }
    int getSuDuZuanShi() const { return m_suDuZuanShi; }
    bool getIsDengLu() const { return m_isDengLu; }
    void setIsDengLu(bool v) { m_isDengLu = v; }
    int getServerState() const { return m_serverState; }
    int getChannelState() const { return m_channelState; }
    int getReviewState() const { return m_reviewState; }
    int getWeixinstate() const { return m_weixinState; }
    int getXiaZaiState() const { return m_xiaZaiState; }
    std::vector<cailiaoData>& getCailiaoData() { return m_cailiaoData; }
    std::vector<zhuangshiData>& getZhuangshiData() { return m_zhuangshiData; }
    std::vector<zhuangshiData>& getYiYouZhuangshiData() { return m_yiYouZhuangshiData; }
    int getShenmiJiange() const { return m_shenmiJiange; }
    int getShenmiID() const { return m_shenmiID; }
    int getm_starNum() const { return m_starNum; }

    // --- account ---
    // Sets and stores the account id.
    void setUserID(int id);
    // Sets and stores the player's name.
    void setUserName(const std::string& name);
    // Sets and stores the avatar (1 to 12).
    void setUserTouXiang(int avatar);
    // The blessing-tree time (-1: nothing planted).
    int getZhuFuTime() const { return m_zhuFuTime; }
    void setZhuFuTime(int t) { m_zhuFuTime = t; }
    // The mail flag: true when there is mail to act on (set from the server's "isemail").
    bool getIsEmail() const { return m_isEmail; }
    void setIsEmail(bool v) { m_isEmail = v; }

    // --- money ---
    // Coins / diamonds as stored.
    int getJinBi() const;
    int getZuanShi() const;
    // Sets and stores coins / diamonds.
    void setJinBi(int n);
    void setZuanShi(int n);
    // Adds a delta to the stored coins / diamonds, never below 0; a delta of 0 does nothing.
    void setJiaJinBi(int delta);
    void setJiaZuanShi(int delta);

    // --- stamina ---
    int getTiLi() const { return m_tili; }
    // Adds delta under the cap rule (a positive delta at 30 or more is ignored; below 0 gives 5).
    void setTiLi(int delta);
    int getTiLiBuZu() const { return m_tiliBuZu; }
    // Moves the regeneration stamp to t (stored unless unchanged).
    void setTiLiBuZu(int t);
    // Credits the stamina regenerated since the stamp.
    void initTili();

    // --- items, kitchenware, ingredients ---
    // Count of item i (0 for i outside 0 to 7).
    int getGameDaoJuNum(int i) const;
    // Adds delta to item i, never below 0 (i outside 0 to 7 does nothing).
    void setGameDaoJuNum(int i, int delta);
    // Level of kitchenware i (0 for i outside 0 to 14).
    int getChuJuLevel(int i) const;
    // Adds delta to the level of kitchenware i (no floor).
    void setChuJuLevel(int i, int delta);
    // Quality 0 to 4 of kitchenware i, from its level.
    int getDaoJuPinZhi(int i) const;
    // Sum of the levels of kitchenware 0 to 14.
    int getChuJuTotalLevel() const;
    // Adds delta to ingredient id (no floor; ids outside 0 to 12 do nothing).
    void setCailiaoNum(int id, int delta);
    // Whether recipe n was bought.
    bool getGouMaiCaiPu(int n) const;

    // --- levels ---
    // Stars of level n (0 outside 0 to 650).
    int getGuanKa(int n) const;
    // Sets and stores the stars of level n.
    void setGuanKa(int n, int stars);
    int getGuanKaTh() const { return m_guanKaTh; }
    // Sets and stores the highest unlocked level.
    void setGuanKaTh(int n);
    // Recomputes and returns the star total of the levels below the highest unlocked one.
    int getYiyouStarnum();
    int getGuanKaKaiQiTeXiao() const;
    void setGuanKaKaiQiTeXiao(int v);
    // Stores the tutorial milestone.
    void setYinDaoDaBu(int v);
    void setYinLiaoYinDao(bool v);
    bool getYinLiaoYinDao() const { return m_yinLiaoYinDao; }
    void setJinRiRenWu(bool v);
    bool getJinRiRenWu() const { return m_jinRiRenWu; }
    // Sets and stores the daily task's bad-review counter.
    void setChaPing(int n);
    int getChaPing() const { return m_chaPing; }
    // Starts (duration, start) or ends (0, 0) the closing time.
    void setDaYangTime(int duration, int start);
    // Seconds of closing time left (0 when none).
    int getDaYangTime() const;
    // The next customer interval in seconds, drawn between the first two arrival bounds.
    float getChuXianShiJian() const;
    void setChuXianShiJian(const std::vector<float>& bounds) { m_chuXianShiJian = bounds; }
    // Number of seats.
    int getZuoWei() const { return 6; }
    // The player level used by level gates.
    int getUserLevel() const { return 1; }

    // --- decorations (d is a decoration id, 2001 upward) ---
    // Grants seconds of use and marks the decoration obtained.
    void HuoDeZhuangShi(int d, int seconds);
    // Clears the obtained state and adds seconds.
    void setzhuangshiHDTime(int d, int ignored, int seconds);
    // Starts the use of an obtained, not started decoration now.
    void initZhuangShiTime(int d);
    // Seconds of use left (0 when not running).
    int getZhuangshiTime(int d) const;
    // The obtained state (0 never, 1 not started, 2 expired, else the start time).
    int getZhuangshiHuoDeTime(int d) const;
    // The record of d, or null for an unknown id.
    zhuangshiData* getZhuangShiData(int d);
    // Whether d was ever obtained.
    bool isHuoDeGuoDeZhuangShi(int d) const;
    // Whether d has expired; a running one whose time is up expires now (stored).
    bool isGuoqi(int d);
    // The decoration equipped in a slot (1 to 5; 0 = none).
    int getZhuangShi(int slot) const;
    // Equips d in a slot (stored).
    void setZhuangShi(int slot, int d);
    // The quality of the decoration equipped in a slot.
    int getZhuangShiPinZhi(int slot) const;
    // Rebuilds the sorted list of owned decorations, unequipping expired ones.
    void init_zhuangshiData();

    // --- VIP and rewards ---
    // Raises the VIP level to v with its purchase limits and claimable gifts.
    void setVIP(int v);
    // Adds VIP diamonds, raises the VIP level they reach and reports the total to the server.
    void jileizuanshi(int diamonds);
    // Grants a reward by reward id.
    void addProp(int id, int count);
    // The state of daily-recharge tier i (0-based; 0 outside the tiers).
    int getmrczzt(int i) const;

    // --- store access for other screens (the two savers also flush) ---
    void saveIntForKey(const std::string& key, int value);
    void saveStringForKey(const std::string& key, const std::string& value);
    int getIntForKey(const std::string& key, int defaultValue) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;

    // --- formatting ---
    // "MM:SS" below an hour, else "H:MM:SS".
    static std::string getTime(int seconds);
    // Time left of the server's day, formatted as getTime.
    std::string getNowDayDaoJiShi() const;

    // --- loading and reset ---
    // Loads the model from the store and the tables, and sends the time request.
    void loadData();
    // Resets the local state for a new account.
    void clearGameData();

    // --- server copy ---
    // Sends the time request.
    void syncTime();
    // Applies the time answer, then credits stamina and runs the daily reset.
    void HttpResponseTime(NetState state, const std::string& body);
    // The daily reset of limits and counters, once per day of the game clock.
    void updateDay();
    // Sends the data load (a new account's local state is reset when its answer arrives).
    void loadNetData(bool isNew);
    // Applies the data answer and starts the 30-second upload.
    void HttpResponseData(NetState state, const std::string& body);
    // Appliers of the members of the data answer (each skips what is missing or mistyped).
    void readjsonNetData(const JsonValue& netdata);
    void readjsonGameData(const JsonValue& gamedata);
    void readjsonCailiao(const JsonValue& cailiao);
    void readjsonDaoju(const JsonValue& daoju);
    void readjsonChuju(const JsonValue& chuju);
    void readjsonZhuangshi(const JsonValue& zhuangshi);
    void readjsonGuanXing(const JsonValue& guanka);
    void readjsonZhuangyuan(const JsonValue& zhuangyuan);
    void readjsonShenmi(const JsonValue& shenmi);
    // Takes the upload snapshot from the current values.
    void initTempData();
    // Sets every snapshot value to 0 (the name to empty).
    void clearTempData();
    // Sends the values changed since the last accepted upload (nothing when none changed).
    void updateData(float ignored = 0);
    // Applies the answer of upload number seq, whose values are sent.
    void HttpResponseUpdate(NetState state, const std::string& body, std::uint64_t seq,
                            const UploadValues& sent);
    // Ends the 30-second upload for a return to the title; the pending changes are sent once
    // first unless the return was caused by a refused upload.
    void stopUpdateData();
    // Whether the 30-second upload is running.
    bool isUpdateRunning() const;
    // Reports a recharge amount for the daily-recharge tiers.
    void jinrichongzhi(int rmb);
    // Applies the daily-recharge answer.
    void HttpResponsechongzhi(NetState state, const std::string& body);

    // --- values other screens read and write directly ---
    int m_uuid = 0;
    int m_userID = 0;
    std::string m_userName;
    int m_userTouXiang = 1;
    std::string m_token;
    bool m_isDengLu = true;
    bool m_isNew = false;
    int m_dengLuTime = 0;
    bool m_isLoaded = false;
    int m_serverState = 0;
    int m_channelState = 1;
    int m_reviewState = 0;
    int m_weixinState = 0;
    int m_xiaZaiState = 0;
    int m_now = 0;
    int m_nowDayTime = 0;
    int m_dayIndex = 0;

    int m_jinBi = 0;
    int m_zuanShi = 0;
    int m_tili = kTiliMax;
    int m_tiliBuZu = 0;
    int m_vip = 0;
    int m_vipTemp = 0;

    int m_guanKaTh = 1;
    int m_dangQianGuan = 1;
    std::array<int, kLevelCount> m_guanKaXing{};
    int m_starNum = 0;
    bool m_gameStart = false;
    bool m_gameYinDao = false;
    bool m_shengJiTanChu = false;
    int m_shengJiGanTanHao = 0;
    int m_daWeiWangGaiLv = 0;
    std::vector<float> m_chuXianShiJian;
    bool m_yinLiaoYinDao = false;
    bool m_jinRiRenWu = false;
    int m_chaPing = 0;
    int m_shengJiJinBi = 0;
    int m_shengJiHaoPing = 0;
    int m_shengJiJiangLi = 0;
    int m_jiLeiJB = 0;

    std::vector<daojuData> m_daoJu;
    std::vector<chujuData> m_chuJu;
    std::vector<cailiaoData> m_cailiaoData;
    std::array<int, kSlotCount + 1> m_zhuangShi{};  // index = slot 1 to 5
    std::vector<zhuangshiData> m_zhuangshiData;
    int m_zhuangShiCount = 0;
    std::vector<zhuangshiData> m_yiYouZhuangshiData;

    std::vector<zhuangyuanData> m_zhuangYuan;
    int m_zyNumLevel = 1;
    int m_zySuDuLevel = 1;
    int m_numJinBi = 0;
    int m_numZuanShi = 0;
    int m_suduJinBi = 0;
    int m_suDuZuanShi = 0;
    int m_shenmiJiange = 10800;
    int m_shenmiID = 0;
    std::array<shenmiData, kShenmiCount> m_shenmi{};
    int m_choujiangCiShu = 30;
    int m_shuaxinCiShu = 50;
    int m_tuiJianCount = 0;
    std::array<int, kShengJiCount> m_shengJiIndex{};
    std::vector<ditubaoxiangData> m_ditubaoxiangData;
    std::vector<VIPData> m_vipData;
    std::vector<everydaypayData> m_everydaypayData;
    std::vector<HYData> m_haoYou;
    std::vector<std::vector<GuanKaUsers>> m_guanKaUsers;

    int m_zhuFuTime = -1;
    int m_zscjcs = 0;
    int m_sccjcs = 0;
    int m_zscjtime = 0;
    int m_sccjtime = 0;
    int m_chouZuanShiNum = 0;
    int m_everydayPay = 0;
    int m_czShuangBei = 0;
    int m_qiTianQianDaoState = 0;
    int m_qiTianDengLuCiShu = 0;
    int m_newPlayerTime = 0;
    bool m_isNewPlayer = false;
    int m_qianDaoState = 0;
    bool m_isJieRi = false;
    bool m_isEmail = false;

private:
    // The current values that the upload compares with its snapshot.
    UploadValues currentUploadValues();
    // Loaders of the tables (load steps 9 and 12 to 16).
    void loadEverydayPay();
    void loadZhuangshiTable();
    void loadDitubaoxiang();
    void loadZhuangyuan();
    void loadZhuangyuanPrices();
    void loadVipTable();
    // The initial ingredient stock of "xml/shoucaishu.xml" row 1.
    static int initialCailiao(int id);
    // The position of decoration d in the table, or -1.
    int zhuangshiIndex(int d) const;
    // Stores a decoration's seconds left / obtained state.
    void storeZhuangshi(const zhuangshiData& z);

    UploadValues m_temp;             // the values the server has accepted (the snapshot)
    std::uint64_t m_uploadSeq = 0;   // number of the last upload sent
    std::uint64_t m_acceptedSeq = 0; // number of the last upload the server accepted
    bool m_uploadRefused = false;    // the server refused an upload since the last data load
    bool m_storeLoaded = false;      // loadData has run
    int m_guanKaKaiQiTeXiao = 10;    // the level whose unlock effect was last played
    ClosingTime m_daYang;            // the running closing time
};
