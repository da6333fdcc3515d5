/*
 * Advances the countdown of the first field found for each handled id by one step per call.
 */
#include "game/shell/ZhuangYuanTick.h"

#include <algorithm>

namespace {

constexpr int kFirstGrown = 3;
constexpr int kLastGrown = 12;

void tickField(zhuangyuanData& field) {
    if (field.dtime <= 0) return;
    // With 2 of 3 units and dtime 1, the field reaches 3 and stays at dtime 0, which stops it.
    if (--field.dtime > 0) return;
    if (field.num < field.nummax) ++field.num;
    if (field.num < field.nummax) field.dtime = field.dtimemax;
}

}  // namespace

void tickZhuangYuan(std::vector<zhuangyuanData>& fields) {
    for (int id = kFirstGrown; id <= kLastGrown; ++id) {
        const auto field = std::find_if(fields.begin(), fields.end(),
                                        [id](const zhuangyuanData& f) { return f.id == id; });
        if (field != fields.end()) tickField(*field);
    }
}
