// One second of the manor: every growing field counts down, and a field whose countdown ends
// gains one ready unit and starts again until it is full.
#pragma once

#include <vector>

#include "game/shell/UserDataRecords.h"

// Ticks the fields of ingredients 3 to 12 (ids), in that order; other fields stay as they are.
void tickZhuangYuan(std::vector<zhuangyuanData>& fields);
