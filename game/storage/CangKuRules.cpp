/*
 * Turns warehouse ids and counts into Purchase values and runs the quantity stepper, where press
 * starts a hold, frame times it and release or cancel ends it.
 */
#include "game/storage/CangKuRules.h"

#include <algorithm>

namespace cangku {

Kind kindOf(int id) {
    // Tested from the highest range down, so each line needs only its lower bound.
    if (id >= 2000) return Kind::ZhuangShi;
    if (id >= kItemBase) return Kind::DaoJu;
    if (id >= 1) return Kind::ShiCai;
    return Kind::None;
}

Purchase sale(int id, int count, int price) {
    Purchase p;
    switch (kindOf(id)) {
    case Kind::ShiCai:
        p.grants.push_back({Goods::Ingredient, id, -count});
        break;
    case Kind::DaoJu:
        // Items are stored without the offset: entry 150 gives item 50.
        p.grants.push_back({Goods::Item, id - kItemBase, -count});
        break;
    case Kind::ZhuangShi:
        p.grants.push_back({Goods::DecorationSold, id, 0});
        break;
    case Kind::None:
        return p;
    }
    p.grants.push_back({Goods::Coins, 0, count * price});
    return p;
}

void Stepper::reset(int max) {
    m_max = std::max(1, max);
    m_count = 1;
    m_hold = 0;
    m_held = 0;
}

void Stepper::press(bool plus) {
    m_hold = plus ? 1 : 2;
    m_held = 0;
}

void Stepper::frame(float dt) {
    if (m_hold == 0) return;
    m_held += dt;
    if (m_held > kHoldSeconds) step(m_hold == 1);
}

void Stepper::release() {
    // A longer hold has already stepped in frame, so only a tap steps here.
    if (m_hold != 0 && m_held <= kHoldSeconds) step(m_hold == 1);
    cancel();
}

void Stepper::cancel() {
    m_hold = 0;
    m_held = 0;
}

void Stepper::step(bool plus) {
    m_count = plus ? std::min(m_count + 1, m_max) : std::max(m_count - 1, 1);
}

// The inner max keeps clamp's upper bound from falling below 0.
int saleCount(int requested, int owned) { return std::clamp(requested, 0, std::max(0, owned)); }

}  // namespace cangku
