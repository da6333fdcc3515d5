// The warehouse's rules, apart from its screen: what a warehouse id stands for, the quantity
// stepper with its hold-repeat, and the quantity a sale may take.
#pragma once

#include "game/shell/Purchase.h"

namespace cangku {

// The entries of the warehouse by their ids: 1 to 99 ingredients, 100 to 1999 items (id − 100),
// 2000 and above decorations.
enum class Kind { None, ShiCai, DaoJu, ZhuangShi };
inline constexpr int kItemBase = 100;
Kind kindOf(int id);

// The sale panel's quantity stepper: one step per tap, and after a hold of more than 1 s one
// step each frame while the button stays down.
class Stepper {
public:
    static constexpr float kHoldSeconds = 1.0f;

    // A new sale: quantity 1 of at most max (at least 1).
    void reset(int max);
    // A stepper button goes down (plus or minus).
    void press(bool plus);
    // One frame of dt seconds.
    void frame(float dt);
    // The button comes up: a tap makes one step, the end of a hold none.
    void release();
    // The touch was taken away: no step.
    void cancel();

    int count() const { return m_count; }
    int max() const { return m_max; }
    // 0 nothing held, 1 plus, 2 minus.
    int holdState() const { return m_hold; }

private:
    void step(bool plus);

    int m_count = 1;
    int m_max = 1;
    int m_hold = 0;
    float m_held = 0;
};

// The quantity a sale takes: the requested count, no more than is owned; 0 means no sale.
int saleCount(int requested, int owned);

// The sale of count of entry id at price coins each: the goods go, the coins come (a decoration
// is sold whole and leaves its slot).
Purchase sale(int id, int count, int price);

}  // namespace cangku
