// The chest screen's rules, apart from the screen: the free draws the server's counters allow,
// the special-draw marker, the gate of each draw, the prizes an answer carries and what a claim
// credits.
#pragma once

namespace baoxiang {

// The chests open from the tenth level on.
inline constexpr int kFromLevel = 10;

// Whether a free ingredient draw is open: draws left today and the server clock at its time.
bool freeShiCai(int sccjcs, int sccjtime, int now);
// Whether a free decoration draw is open: the server clock at its time.
bool freeZhuangShi(int zscjtime, int now);
// The map's chest dot: the chests are open and some free draw is.
bool chestDot(int guanKaTh, int sccjcs, int sccjtime, int zscjtime, int now);

}  // namespace baoxiang
