// The record types the player model keeps: items, kitchenware, ingredients, decorations, manor
// fields, market slots, VIP levels, daily-recharge tiers, map chests and other players' entries.
#pragma once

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

// One star chest of the map.
struct ditubaoxiangData {
    int id = 0;
    int needstars = 0;
    int zhuanshi = 0;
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
