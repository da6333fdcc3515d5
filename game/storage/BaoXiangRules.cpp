#include "game/storage/BaoXiangRules.h"

namespace baoxiang {

bool freeShiCai(int sccjcs, int sccjtime, int now) { return sccjcs >= 1 && now >= sccjtime; }

bool freeZhuangShi(int zscjtime, int now) { return now >= zscjtime; }

bool chestDot(int guanKaTh, int sccjcs, int sccjtime, int zscjtime, int now) {
    return guanKaTh >= kFromLevel && (freeZhuangShi(zscjtime, now) || freeShiCai(sccjcs, sccjtime, now));
}

}  // namespace baoxiang
