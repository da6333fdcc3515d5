// The player model (one instance through Singleton<UserData>): money, stamina, VIP, items,
// kitchenware, ingredients, decorations, level stars, the account, the manor and market state,
// daily limits and the server's values. Every value that lives on the device is written to the
// engine's key-value store the moment it changes; the server copy is exchanged through the
// request service (the data load at login, the 30-second upload of changes, the time request).
// Game thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/fwd.h>

#include "game/shell/NetState.h"
#include "game/shell/Purchase.h"
#include "game/shell/UserDataRecords.h"
#include "game/shell/UserSnapshot.h"


class UserData {
public:
    using JsonValue = rapidjson::Value;

    static constexpr int kLevelCount = LevelProgress::kLevelCount;  // level stars kept for levels 0 to 650
    static constexpr int kDaoJuCount = 8;     // items 0 to 7
    static constexpr int kChuJuCount = 15;    // kitchenware 0 to 14
    static constexpr int kCailiaoCount = 13;  // ingredients 0 to 12
    static constexpr int kSlotCount = Decorations::kSlotCount;      // decoration slots 1 to 5
    static constexpr int kShenmiCount = Market::kSlotCount;   // market slots
    static constexpr int kShengJiCount = Kitchen::kShengJiCount;  // upgrade indices per facility
    static constexpr int kTiliMax = 30;       // stamina cap

    UserData();
    ~UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Opens the file store in the writable directory and makes it the engine's store (start-up).
    static void openLocalStore();

    // --- plain accessors ---
    const std::vector<daojuData>& getDaoJu() const { return m_kitchen.daoJu; }
    const std::vector<chujuData>& getChuJu() const { return m_kitchen.chuJu; }
    int getVIP() const { return m_wallet.vip; }
    int getDangQianGuan() const { return m_levels.dangQianGuan; }
    void setDangQianGuan(int v) { m_levels.dangQianGuan = v; }
    bool getGameStart() const { return m_levels.gameStart; }
    void setGameStart(bool v) { m_levels.gameStart = v; }
    bool getGameYinDao() const { return m_levels.gameYinDao; }
    void setGameYinDao(bool v) { m_levels.gameYinDao = v; }
    bool getShengJiTanChu() const { return m_levels.shengJiTanChu; }
    void setShengJiTanChu(bool v) { m_levels.shengJiTanChu = v; }
    int getDaWeiWangGaiLv() const { return m_levels.daWeiWangGaiLv; }
    void setDaWeiWangGaiLv(int v) { m_levels.daWeiWangGaiLv = v; }
    int getShengJiGanTanHao() const { return m_levels.shengJiGanTanHao; }
    void setShengJiGanTanHao(int v) { m_levels.shengJiGanTanHao = v; }
    int getuserID() const { return m_account.userID; }
    int getUserTouXiang() const { return m_account.userTouXiang; }
    const std::string& getUserName() const { return m_account.userName; }
    int getuuid() const { return m_account.uuid; }
    const std::string& getToken() const { return m_account.token; }
    // Keeps the login token, in memory and in the store (protected), for the next start too.
    void setToken(const std::string& v);
    int getZYSuDuLevel() const { return m_manor.suDuLevel; }
    int getZYNumLevel() const { return m_manor.numLevel; }
    int getNumJinBi() const { return m_manor.numJinBi; }
    int getNumZuanShi() const { return m_manor.numZuanShi; }
    int getSuduJinBi() const { return m_manor.suduJinBi; }
    int getSuDuZuanShi() const { return m_manor.suDuZuanShi; }
    bool getIsDengLu() const { return m_account.isDengLu; }
    void setIsDengLu(bool v) { m_account.isDengLu = v; }
    int getServerState() const { return m_switches.serverState; }
    int getChannelState() const { return m_switches.channelState; }
    int getReviewState() const { return m_switches.reviewState; }
    int getWeixinstate() const { return m_switches.weixinState; }
    int getXiaZaiState() const { return m_switches.xiaZaiState; }
    const std::vector<cailiaoData>& getCailiaoData() const { return m_kitchen.cailiao; }
    const std::vector<zhuangshiData>& getZhuangshiData() const { return m_decorations.table; }
    const std::vector<zhuangshiData>& getYiYouZhuangshiData() const { return m_decorations.owned; }
    int getShenmiJiange() const { return m_market.jiange; }
    int getShenmiID() const { return m_market.shenmiID; }
    int getm_starNum() const { return m_levels.starNum; }

    // Called after each load of the server copy, once its values are read; the launch points it
    // at the channel's role report.
    static inline std::function<void(const UserData&)> onServerCopyLoaded;

    // --- account ---
    // Sets and stores the account id.
    void setUserID(int id);
    // Sets and stores the player's name.
    void setUserName(const std::string& name);
    // Sets and stores the avatar (1 to 12).
    void setUserTouXiang(int avatar);
    // The blessing-tree time (-1: nothing planted).
    int getZhuFuTime() const { return m_social.zhuFuTime; }
    void setZhuFuTime(int t) { m_social.zhuFuTime = t; }
    // The mail flag: true when there is mail to act on (set from the server's "isemail").
    bool getIsEmail() const { return m_switches.isEmail; }
    void setIsEmail(bool v) { m_switches.isEmail = v; }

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
    int getTiLi() const { return m_stamina.tili; }
    // Adds delta under the cap rule (a positive delta at 30 or more is ignored; below 0 gives 5).
    void setTiLi(int delta);
    int getTiLiBuZu() const { return m_stamina.tiliBuZu; }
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
    int getGuanKaTh() const { return m_levels.guanKaTh; }
    // Sets and stores the highest unlocked level.
    void setGuanKaTh(int n);
    // Recomputes and returns the star total of the levels below the highest unlocked one.
    int getYiyouStarnum();
    int getGuanKaKaiQiTeXiao() const;
    void setGuanKaKaiQiTeXiao(int v);
    // Stores the tutorial milestone.
    void setYinDaoDaBu(int v);
    void setYinLiaoYinDao(bool v);
    bool getYinLiaoYinDao() const { return m_levels.yinLiaoYinDao; }
    void setJinRiRenWu(bool v);
    bool getJinRiRenWu() const { return m_levels.jinRiRenWu; }
    // Sets and stores the daily task's bad-review counter.
    void setChaPing(int n);
    int getChaPing() const { return m_levels.chaPing; }
    // Starts (duration, start) or ends (0, 0) the closing time.
    void setDaYangTime(int duration, int start);
    // Seconds of closing time left (0 when none).
    int getDaYangTime() const;
    // The next customer interval in seconds, drawn between the first two arrival bounds.
    float getChuXianShiJian() const;
    void setChuXianShiJian(const std::vector<float>& bounds) { m_levels.chuXianShiJian = bounds; }
    // Number of seats.
    int getZuoWei() const { return 6; }
    // The player level used by level gates.
    int getUserLevel() const { return 1; }

    // --- decorations (d is a decoration id, 2001 upward) ---
    // Grants seconds of use and marks the decoration obtained.
    void HuoDeZhuangShi(int d, int seconds);
    // Clears the obtained state and adds seconds.
    void setzhuangshiHDTime(int d, int ignored, int seconds);
    // Marks d not owned with no time left (a sale).
    void removeZhuangShi(int d);
    // Starts the use of an obtained, not started decoration now.
    void initZhuangShiTime(int d);
    // Seconds of use left (0 when not running).
    int getZhuangshiTime(int d) const;
    // The obtained state (0 never, 1 not started, 2 expired, else the start time).
    int getZhuangshiHuoDeTime(int d) const;
    // The record of d, or null for an unknown id.
    const zhuangshiData* getZhuangShiData(int d) const;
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

    // --- purchases and daily limits ---
    // Charges, grants, counts the daily limit and sets the marks of p in one committed batch;
    // changes nothing unless it is Bought.
    PurchaseResult purchase(const Purchase& p);
    // The day's purchase count left of an item (0 when none was stored); kept in memory.
    int getPurchasesLeft(int item) const;
    // Sets and stores the day's purchase count left of an item.
    void setPurchasesLeft(int item, int n);
    // The gift state of a VIP level (0 not reached, 1 claimable, 2 claimed).
    int getVipGiftState(int level) const;
    // Whether the one-time download reward was paid.
    bool getDownloadRewardPaid() const;

    // --- guides shown ---
    // Whether guide id / the guide of map level level was shown.
    bool getGuideDone(int id) const;
    bool getMapGuideDone(int level) const;
    // Stores that guide id / the guide of map level level was shown.
    void setGuideDone(int id);
    void setMapGuideDone(int level);

    // --- the device's account ---
    // Whether an account was registered or logged in on this device.
    bool getRegistered() const;
    // Stores that an account was registered or logged in on this device.
    void setRegistered();
    // The login name kept on the device ("" when none).
    std::string getLoginName() const;
    // Sets and stores the login name kept on the device.
    void setLoginName(const std::string& name);
    // The password kept on the device, in the form it was stored ("" when none).
    std::string getStoredPassword() const;
    // Stores the password's stored form (and flushes the store).
    void setStoredPassword(const std::string& stored);

    // --- level play's marks ---
    // Whether the shortage guide of a stock of n (1 or 2) was shown.
    bool getShortageGuideShown(int n) const;
    // Stores that the shortage guide of a stock of n (1 or 2) was shown.
    void setShortageGuideShown(int n);
    // The drinks served in levels in all; the setter stores it.
    int getDrinksUsed() const;
    void setDrinksUsed(int n);
    // The pot quality kept (200 the best, else 0).
    int getPotQuality() const;

    // --- recharge, promotions and level marks ---
    // The VIP experience: the diamonds recharged in all.
    int getVipDiamonds() const;
    // Keeps rmb as the first recharge; false, changing nothing, when one was kept before.
    bool markFirstRecharge(int rmb);
    // Sets and stores the coin purchases the VIP level allows.
    void setGoldPurchases(int n);
    // The game time the promotion popup last showed (0 never) and the batch it showed.
    int getPromotionShown() const;
    int getPromotionBatch() const;
    // Stores the promotion popup's showing / batch.
    void setPromotionShown(int now);
    void setPromotionBatch(int batch);
    // Stores that the three-star chest of a level was dropped.
    void markThreeStarChest(int level);
    // Whether no level chest was taken yet (a purchase's firstChest marks one taken).
    bool isFirstChest() const;
    // Marks the VIP button's badge seen: true the first time only.
    bool takeVipButtonSeen();
    // Whether the guided upgrade was made.
    bool getUpgradeGuideMade() const;
    // Runs credit and marks order credited in one store write, unless the order was credited
    // before (false, nothing run): a game killed in between finds neither.
    bool creditOrderOnce(const std::string& order, const std::function<void()>& credit);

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
    // Takes the upload snapshot from the current values (kept in the store with its account).
    void initTempData();
    // Sets every snapshot value to 0 (the name to empty).
    void clearTempData();
    // Sends the values changed since the last accepted upload (nothing when none changed).
    void updateData(float ignored = 0);
    // Applies the answer of upload number seq, whose values are sent and whose number for the
    // server is number.
    void HttpResponseUpdate(NetState state, const std::string& body, std::uint64_t seq,
                            const UploadValues& sent, int number);
    // Asks for the account's data (a new account's starting data when isNew).
    void requestData(bool isNew);
    // Sends the upload that was due while the answered one was in flight, then, once none is in
    // flight, what waited for the uploads.
    void uploadAnswered();
    // Ends the 30-second upload for a return to the title; the pending changes are sent once
    // first unless the return was caused by a refused upload.
    void stopUpdateData();
    // Whether the 30-second upload is running.
    bool isUpdateRunning() const;
    // Whether an upload is sent and not yet answered (or another waits to follow it).
    bool isUploadPending() const { return m_uploadInFlight || m_uploadWanted; }
    // Sends the changes not yet uploaded now and runs next once no upload is in flight (at once
    // when nothing is to be sent), whatever the answer: for a request the server checks against
    // its copy of values the device may have just changed.
    void uploadThen(std::function<void()> next);
    // Takes the changes the server made to the player's values, as an answer lists them under
    // "changes" ({"id","group","key","delta"} each): each one not yet taken moves the value and
    // its snapshot by the same amount, so the next upload neither undoes nor repeats it; the
    // answer's "rev", when present, says every change up to it is held. Every answer of a
    // request whose charge or credit the server makes goes through here. Returns whether the
    // answer lists its changes (an answer without the list leaves the crediting to its screen).
    bool takeServerChanges(const JsonValue& result);
    // Reports a recharge amount for the daily-recharge tiers.
    void jinrichongzhi(int rmb);
    // Applies the daily-recharge answer.
    void HttpResponsechongzhi(NetState state, const std::string& body);

    // --- records and values the screens read and set ---
    // Items, kitchenware and ingredients as held (set them through the adders above).
    const Kitchen& getKitchen() const { return m_kitchen; }
    // Upgrade index of facility i (0 outside 0 to 19); the setter stores it.
    int getShengJiIndex(int i) const;
    void setShengJiIndex(int i, int v);
    // Device time the upgrade of facility i began, and its build seconds (0 outside 0 to 19).
    int getShengJiKaiShi(int i) const;
    int getShengJiTime(int i) const;
    // Starts the upgrade of facility i (1 to 14): takes price coins and stores the start, the
    // build seconds and the running index in one committed write. False, changing nothing, when
    // fewer coins are held, the price is negative or an upgrade of i already runs.
    bool startShengJi(int i, int price, int start, int seconds);
    // Completes the upgrade of facility i: takes diamonds (0 when its time ran out), adds one
    // level and clears the running index in one committed write.
    void finishShengJi(int i, int diamonds);
    // The manor's fields; the hub ticks them and the answers fill them (memory only).
    const std::vector<zhuangyuanData>& getZhuangYuan() const { return m_manor.fields; }
    // One second of the manor: the growing fields count down and fill.
    void tickManor();
    const Manor& getManor() const { return m_manor; }
    // The mystery market and the daily draws.
    const Market& getMarket() const { return m_market; }
    int getChouJiangCiShu() const { return m_market.choujiangCiShu; }
    // The slot machine's plays made today, as the server counts them.
    int getChouZuanShiNum() const { return m_market.chouZuanShiNum; }
    void setChouZuanShiNum(int n) { m_market.chouZuanShiNum = n; }
    // Sets and stores the chest draws left today.
    void setChouJiangCiShu(int n);
    // Sets and stores the market's paid refreshes left today.
    void setShuaXinCiShu(int n);
    // Marks market slot i (0 to 17) bought; outside them nothing (memory only, as the server sends it).
    void setShenmiBought(int i);
    // The chests' values a draw answer carries: free ingredient draws left, the times of the
    // next free ingredient and decoration draws, the decoration draws made (memory only).
    void setChouJiangState(int sccjcs, int sccjtime, int zscjtime, int zscjcs);
    // The map's star chests.
    const std::vector<ditubaoxiangData>& getDiTuBaoXiang() const { return m_chests; }
    // Sets and stores the state of chest index (0-based; outside the list does nothing).
    void setDiTuBaoXiangState(int index, int state);
    // Friends, players per level and the download-popup counter (memory only).
    const Social& getSocial() const { return m_social; }
    // Replaces the friends shown on the map (the friends answer's list).
    void setHaoYou(std::vector<HYData> friends);
    // Keeps the other players of a level (1 to 650); other ids keep nothing.
    void setGuanKaUsers(int levelId, std::vector<GuanKaUsers> players);
    // Counts a level result for the download popup: true when the popup's turn came (every
    // third), the count then starting again.
    bool countTuiJian();
    // VIP levels and daily recharge.
    const Rewards& getRewards() const { return m_rewards; }
    const std::vector<VIPData>& getVipData() const { return m_rewards.vipTable; }
    const std::vector<everydaypayData>& getEverydayPayData() const { return m_rewards.everydayPayTiers; }
    // Replaces the daily-recharge tiers (as the table load does).
    void setEverydayPayData(std::vector<everydaypayData> tiers) { m_rewards.everydayPayTiers = std::move(tiers); }
    int getEverydayPay() const { return m_rewards.everydayPay; }
    int getVipTemp() const { return m_wallet.vipTemp; }
    // The VIP level the recharge screen last showed (memory only).
    void setVipTemp(int v) { m_wallet.vipTemp = v; }
    // The state of daily-recharge tier i (0-based; outside the tiers does nothing).
    void setEverydayPayState(int i, int state);
    // The first-purchase doubling value the server sent last (memory only).
    void setCzShuangBei(int v) { m_rewards.czShuangBei = v; }
    // Sets and stores the VIP level alone (no limits or gifts; setVIP raises with them).
    void setVIPLevel(int v);
    // Replaces stamina and its stamp (both stored).
    void setStamina(const Stamina& s);
    // The switches and offers the server sent; the hub and the answers set them (memory only).
    const ServerSwitches& getSwitches() const { return m_switches; }
    void setSwitches(const ServerSwitches& s) { m_switches = s; }
    void setQianDaoState(int v) { m_switches.qianDaoState = v; }
    void setIsJieRi(bool v) { m_switches.isJieRi = v; }
    // The account's login state.
    bool getIsNew() const { return m_account.isNew; }
    void setIsNew(bool v) { m_account.isNew = v; }
    int getDengLuTime() const { return m_account.dengLuTime; }
    void setDengLuTime(int t) { m_account.dengLuTime = t; }
    bool getIsLoaded() const { return m_account.isLoaded; }
    void setIsLoaded(bool v) { m_account.isLoaded = v; }
    // The game clock (server time); the hub advances it each second.
    int getNow() const { return m_clock.now; }
    void setNow(int t) { m_clock.now = t; }
    int getNowDayTime() const { return m_clock.nowDayTime; }
    // The day group of the shop's decorations (server day number mod 3, taken at load).
    int getDayIndex() const { return m_clock.dayIndex; }
    void setNowDayTime(int t) { m_clock.nowDayTime = t; }
    // Advances the game clock and the day's time by one second.
    void tickClock();

private:
    // Grants one line of a purchase (inside its batch).
    void grant(const Grant& g);
    // Store access of the operations above (the two savers also flush).
    void saveIntForKey(const std::string& key, int value);
    void saveStringForKey(const std::string& key, const std::string& value);
    int getIntForKey(const std::string& key, int defaultValue) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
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
    // The record of d to change, or null for an unknown id.
    zhuangshiData* zhuangshiRecord(int d);
    // Stores a decoration's seconds left / obtained state.
    void storeZhuangshi(const zhuangshiData& z);
    // Makes v the snapshot of the current account, in memory and in the store.
    void keepSnapshot(const UploadValues& v);
    // Takes the stored snapshot when it belongs to the current account and none is held.
    void restoreSnapshot();
    // The changes of the current account the server has not acknowledged ("" when none).
    std::string pendingUpload();
    // Makes the model hold v where it differs (the merge of pending changes into a data answer);
    // nothing else follows from it, as a load's side effects belong to the server's values.
    void applyUploadValues(const UploadValues& v);
    // Drops the change of the value an upload refusal names ("refused": group and key): the
    // model takes the snapshot's value back. False when the refusal names none it has.
    bool dropRefusedChange(const JsonValue& result);
    // Moves one value and its snapshot by a change of the server; false for a value it cannot.
    bool applyServerChange(const std::string& group, const std::string& key, int delta);
    // Notes that every change up to rev is held.
    void setServerRev(int rev);
    // The numbers of the changes taken since the last "rev", joined by ",".
    std::string takenChanges() const;
    // This device's id in its upload numbers, drawn once and kept in the store.
    int deviceId();
    // The number of an upload of now, kept with now among the uploads sent and unanswered (an
    // upload of the same values as the last unanswered one keeps its number).
    int numberUpload(const UploadValues& now);
    // The values the server holds of this device's uploads, when its last one applied ("seq")
    // is one sent and unanswered; else the snapshot.
    UploadValues serverBasis(int lastApplied) const;
    // Forgets the unanswered uploads numbered up to upTo and stores what is left.
    void forgetSent(int upTo);
    // Stores the unanswered uploads beside the snapshot.
    void keepSent();

    AccountRecord m_account;                 // the account and its login
    ServerSwitches m_switches;               // switches and offers from the server
    GameClockRecord m_clock;                 // the game clock on server time
    Wallet m_wallet;                         // coins, diamonds, VIP level
    Stamina m_stamina;                       // stamina and its regeneration stamp
    LevelProgress m_levels;                  // level stars, the running level, tutorials
    Kitchen m_kitchen;                       // items, kitchenware, ingredients, upgrades
    Decorations m_decorations;               // decorations owned and equipped
    Manor m_manor;                           // manor fields and levels
    Market m_market;                         // mystery market and daily draws
    std::vector<ditubaoxiangData> m_chests;  // the map's star chests ("baoxiang_%dzt")
    Social m_social;                         // friends and players per level
    Rewards m_rewards;                       // VIP table and daily recharge

    UploadValues m_temp;             // the values the server has accepted (the snapshot)
    int m_tempUser = 0;              // the account the snapshot belongs to (0: none held)
    std::uint64_t m_uploadSeq = 0;   // number of the last upload sent
    std::uint64_t m_acceptedSeq = 0; // number of the last upload the server accepted
    bool m_uploadRefused = false;    // the server refused an upload since the last data load
    bool m_uploadInFlight = false;   // an upload is sent and not yet answered
    bool m_uploadWanted = false;     // an upload was due while one was in flight
    std::function<void()> m_afterUpload;  // runs once no upload is in flight (the data request, a plant)
    int m_serverRev = 0;             // every change of the server up to this number is held
    std::vector<int> m_taken;        // changes after m_serverRev taken from answers
    std::vector<SentUpload> m_sent;  // uploads sent whose answers have not arrived, oldest first
    bool m_storeLoaded = false;      // loadData has run
    mutable std::map<int, int> m_purchasesLeft;  // daily counts by item, read from the store once each
};
