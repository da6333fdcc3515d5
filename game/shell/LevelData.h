// One level of "xml/guanka.xml": time limit, targets and win condition, pot and customer types,
// arrival bounds, star thresholds, rush wave and the special customer's chance. Level play reads
// it as it stands; a record left at its defaults is level 1 of 90 seconds.
#pragma once

#include <string>
#include <vector>

struct LevelData {
    int guanka_id = 1;                // the level's id; id / 10 is its chapter
    int shijian = 90;                 // time limit in seconds
    int tiaojian_jinbi = 0;           // coin target
    int tiaojianhaoping = 0;          // satisfied customers target
    int tiaojian_chaping = 0;         // most unhappy customers allowed
    int tiaojianType = 1;             // win condition: 1 coins, 2 satisfied, 3 unhappy customers
    int tiaojianValue = 0;            // the target of that condition
    std::string huoguoleixing;        // pot types offered, as text
    std::vector<int> huoguoList;      // pot type ids
    std::string gukesudu;             // arrival bounds, as text
    std::vector<float> gukesuduList;  // shortest and longest arrival interval in seconds
    std::string NPCleixing;           // customer types, as text
    std::vector<int> npcList;         // customer type ids
    int pingjia1 = 0;                 // coins for one, two and three stars
    int pingjia2 = 0;
    int pingjia3 = 0;
    int fuhuojinbi = 0;        // stock threshold of the ingredient reminder before a start
    int kaiqileixing = 0;      // the recipe this level unlocks, 0 for none
    bool hasYiboguai = false;  // the level has a rush wave
    int yiboguai1 = 0;         // the rush divides the arrival interval by this
    int yiboguai2 = 0;         // arrivals the rush lasts
    int daweiwang = 0;         // chance in per cent of the special customer
    int guankaleixing = 0;     // the level's kind
};
