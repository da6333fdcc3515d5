// The record types the player model keeps: items, kitchenware, ingredients, decorations, manor
// fields, market slots, VIP levels, daily-recharge tiers, map chests and other players' entries,
// and the groups of the model's own values (account, wallet, stamina, kitchen, decorations,
// manor, market, chests, social, rewards, the switches and clock the server sends).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// One item: its id (1 to 7 are used) and count.
struct daojuData {
    int id = 0;
    int num = 0;
};

// One piece of kitchenware (facility): its id (0 to 14) and level.
struct chujuData {
    int id = 0;
    int level = 0;
};

// One ingredient: its id (0 to 12) and count.
struct cailiaoData {
    int id = 0;
    int num = 0;
};

// One decoration's owned state.
struct zhuangshiData {
    int id = 0;           // decoration id, 2001 upward in table order
    int type = 0;         // 1 to 5: the slot it is equipped in
    int shengyuTime = 0;  // seconds of use left
    int unused = 0;       // a fourth value nothing sets
    int huodeState = 0;   // 0 never obtained, 1 obtained not started, 2 expired, else start time
    int isZhuangBei = 0;  // 1 when equipped
};

// One manor field.
struct zhuangyuanData {
    int id = 0;
    int num = 0;       // ready units
    int nummax = 0;    // capacity
    int dtime = 0;     // seconds to the next unit
    int dtimemax = 0;  // refill period
};

// One mystery-market slot: the row of a market table and whether it was bought.
struct shenmiData {
    int id = 0;
    int isbuy = 0;
};

// One VIP level of "xml/viplevel.xml".
struct VIPData {
    int id = 0;
    int viplevel = 0;
    std::string viplibao;
    int czzhuanshi = 0;  // cumulative VIP diamonds needed
    std::string xstq;
    int viptq_1 = 0;
    float viptq_2 = 0;
    int viptq_3 = 0;
    int viptq_4 = 0;
    int viptq_5 = 0;
    int viptq_6 = 0;
    int viptq_7 = 0;
    int viptq_8 = 0;
    int viptq_9 = 0;
    int viptq_10 = 0;
    int viptq_11 = 0;
    int viptq_12 = 0;
    int tqlbjg = 0;
};

// One daily-recharge tier.
struct everydaypayData {
    int id = 0;
    int needpay = 0;
    int value = 0;
    int wuping = 0;
    int state = 0;  // the server's "paystate_N"
    std::string content;
    std::string emailname;
};

// The state of a map star chest once its prize is claimed (as stored under "baoxiang_%dzt").
inline constexpr int kMapChestClaimed = 1;

// One star chest of the map.
struct ditubaoxiangData {
    int id = 0;
    int needstars = 0;
    int zuanshi = 0;  // diamonds of the chest (column "zhuanshi")
    int state = 0;
};

// One other player who reached a level.
struct GuanKaUsers {
    int userID = 0;
    int touxiang = 0;
};

// One friend as the map shows them.
struct HYData {
    int userID = 0;
    std::string name;
    double logintime = 0;
    std::vector<int> values;
    int first = 0;
    int second = 0;
    int touxiang = 0;  // avatar number
    int level = 0;
    int allstars = 0;
    int vip_level = 0;
};

// The closing time ("dayang"), counted on the device clock.
struct ClosingTime {
    bool running = false;           // "dayang_is"
    int duration = 0;               // seconds it lasts
    std::optional<int> start;       // device time it began; unset counts from now
};

// The account on this device and its login.
struct AccountRecord {
    int uuid = 0;               // install number, drawn once ("uuid")
    int userID = 0;             // account id ("userID")
    std::string userName;       // player's name ("user_name")
    int userTouXiang = 1;       // avatar 1 to 12 ("UserTouXiang")
    std::string token;          // token of the latest login ("token", protected)
    bool isDengLu = true;       // logged in to the server
    bool isNew = false;         // a new account: its data load resets the local state
    int dengLuTime = 0;         // server time of the login
    bool isLoaded = false;      // the data answer has been applied
};

// Switches and offers the server sends (time and data answers).
struct ServerSwitches {
    int serverState = 0;         // 0 no time answer yet, 1 time request failed, 2 time answer read
    int channelState = 1;        // the channel's offers are shown
    int reviewState = 0;         // the edition is under store review
    int weixinState = 0;         // WeChat sharing switch
    int xiaZaiState = 0;         // download-popup switch (above 0: shown)
    bool isJieRi = false;        // a festival event runs
    bool isEmail = false;        // there is mail to act on ("isemail")
    int qianDaoState = 0;        // daily sign-in state
    int qiTianQianDaoState = 0;  // seven-day sign-in state (1: done today)
    int qiTianDengLuCiShu = 0;   // seven-day sign-in days counted
    int newPlayerTime = 0;       // end of the new-player offer (server time)
    bool isNewPlayer = false;    // the new-player offer runs
};

// The game clock, kept on the server's time.
struct GameClockRecord {
    int now = 0;         // server time in seconds, advanced each second by the hub
    int nowDayTime = 0;  // seconds into the server's day
    int dayIndex = 0;    // day number modulo 3
};

// Coins, diamonds and the VIP level.
struct Wallet {
    int jinBi = 0;    // coins ("jinbi")
    int zuanShi = 0;  // diamonds ("zuanshi")
    int vip = 0;      // VIP level ("vip_level")
    int vipTemp = 0;  // the VIP level the recharge screen last showed
};

// Stamina and its regeneration.
struct Stamina {
    int tili = 30;     // stamina points ("tili")
    int tiliBuZu = 0;  // regeneration stamp: game time of the last credited point ("tilibuzu")
};

// Level progress and the running level's values.
struct LevelProgress {
    static constexpr int kLevelCount = 651;  // levels 0 to 650
    int guanKaTh = 1;                        // highest unlocked level ("guanka_th")
    int dangQianGuan = 1;                    // current level
    std::array<int, kLevelCount> guanKaXing{};  // stars per level ("guanka_%d")
    int starNum = 0;                         // star total, recomputed on demand
    bool gameStart = false;                  // a level is running
    bool gameYinDao = false;                 // a tutorial is running
    bool shengJiTanChu = false;              // upgrade hint pending
    int shengJiGanTanHao = 0;                // upgrade-finished mark of the map
    int daWeiWangGaiLv = 0;                  // special-customer chance in per cent
    std::vector<float> chuXianShiJian;       // customer arrival bounds of the running level
    bool yinLiaoYinDao = false;              // drinks tutorial done ("isyinliaoyindao")
    bool jinRiRenWu = false;                 // daily-task page shown ("isjinrirenwu")
    int chaPing = 0;                         // daily task's bad-review counter ("chaping")
    int shengJiJinBi = 0;                    // daily-task counters nothing changes
    int shengJiHaoPing = 0;
    int shengJiJiangLi = 0;
    int jiLeiJB = 0;
    int guanKaKaiQiTeXiao = 10;              // level whose unlock effect was played ("guankakaiqitexiao")
    ClosingTime daYang;                      // closing time ("dayang_*")
};

// Items, kitchenware (facilities) and ingredients.
struct Kitchen {
    static constexpr int kShengJiCount = 20;    // upgrade indices
    std::vector<daojuData> daoJu;               // items 0 to 7 ("daoju%d_num")
    std::vector<chujuData> chuJu;               // kitchenware 0 to 14 ("chuju%d_level")
    std::vector<cailiaoData> cailiao;           // ingredients 0 to 12 ("shicai%d")
    std::array<int, kShengJiCount> shengJiIndex{};  // upgrade index per facility ("shengji_index_%d")
    std::array<int, kShengJiCount> shengJiKaiShi{};  // device time an upgrade began ("shengji_kaishi_%d")
    std::array<int, kShengJiCount> shengJiTime{};    // its build seconds ("shengji_time_%d")
};

// Decorations: the table's owned states and the equipped ones.
struct Decorations {
    static constexpr int kSlotCount = 5;            // slots 1 to 5
    std::array<int, kSlotCount + 1> slots{};        // equipped id per slot, index = slot ("zhuangshi_%d")
    std::vector<zhuangshiData> table;               // one per table row ("zhuangshi%d", "hqzssj%d")
    int count = 0;                                  // rows of the table
    std::vector<zhuangshiData> owned;               // the owned ones, sorted
};

// The manor: fields and their capacity and speed levels.
struct Manor {
    std::vector<zhuangyuanData> fields;  // one per ingredient 0 to 12
    int numLevel = 1;                    // capacity level ("zhuanyuan_num_level")
    int suDuLevel = 1;                   // speed level ("zhuanyuan_sudu_level")
    int numJinBi = 0;                    // price of the next capacity level in coins
    int numZuanShi = 0;                  // ... in diamonds
    int suduJinBi = 0;                   // price of the next speed level in coins
    int suDuZuanShi = 0;                 // ... in diamonds
};

// The mystery market and the daily draws.
struct Market {
    static constexpr int kSlotCount = 18;       // market slots
    int jiange = 10800;                         // market interval in seconds
    int shenmiID = 0;                           // market period number
    std::array<shenmiData, kSlotCount> slots{};  // the market's slots
    int choujiangCiShu = 30;                    // chest draws left today ("choujiancishuxianzhi")
    int shuaxinCiShu = 50;                      // paid refreshes left today ("shuaxincishuxianzhi")
    int zscjcs = 0;                             // decoration draws made (server "zscjcs")
    int sccjcs = 0;                             // free ingredient draws left today (server "sccjcs")
    int zscjtime = 0;                           // time of the next free decoration draw
    int sccjtime = 0;                           // time of the next free ingredient draw
    int chouZuanShiNum = 0;                     // diamonds drawn (server "chouzuanshi_num")
};

// Other players: friends, players per level, the blessing tree.
struct Social {
    std::vector<HYData> haoYou;                       // friends shown on the map
    std::vector<std::vector<GuanKaUsers>> guanKaUsers;  // players per level, from level 1
    int tuiJianCount = 0;                             // level results since the download popup
    int zhuFuTime = -1;                               // blessing-tree time (-1: nothing planted)
};

// VIP levels and daily recharge.
struct Rewards {
    std::vector<VIPData> vipTable;                 // rows of "xml/viplevel.xml"
    std::vector<everydaypayData> everydayPayTiers;  // daily-recharge tiers
    int everydayPay = 0;                           // today's recharge
    int czShuangBei = 0;                           // recharge doubling switch (server "CZ_shuangbei")
};
