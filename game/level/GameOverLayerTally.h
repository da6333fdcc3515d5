// The takings of the level result screen counted up in steps: the level's coins, 100 per
// satisfied customer, minus 100 per unhappy customer (the total never below 0), each figure
// flying into the total, then the VIP bonus from VIP 2 on; at the end the total and the bonus
// are credited with one unit of item 7. Driven by the screen's frame.
#pragma once

#include <functional>

#include "game/shell/Purchase.h"

namespace engine {
class Node;
namespace ui {
class TextAtlas;
class Widget;
}  // namespace ui
}  // namespace engine

class UserData;

class GameOverLayerTally {
public:
    // The labels that count and the images that pop before them.
    struct Widgets {
        engine::ui::TextAtlas* coins = nullptr;      // "AtlasLabel_sljb02"
        engine::ui::TextAtlas* satisfied = nullptr;  // "AtlasLabel_myb01"
        engine::ui::TextAtlas* unhappy = nullptr;    // "AtlasLabel_bmyb01"
        engine::ui::TextAtlas* total = nullptr;      // "AtlasLabel_16_jinbi3"
        engine::ui::TextAtlas* vip = nullptr;        // "AtlasLabel_vipjiacheng"
        engine::ui::Widget* coinsImage = nullptr;     // "Image_sljb01"
        engine::ui::Widget* satisfiedImage = nullptr; // "Image_my01"
        engine::ui::Widget* unhappyImage = nullptr;   // "Image_bmy01"
    };

    static constexpr int kPerCustomer = 100;
    // The item granted with every result.
    static constexpr int kRewardItem = 7;

    // max(0, coins + 100 * served - 100 * unhappy), kept within the int range.
    static int total(int coins, int served, int unhappy);
    // The VIP bonus on a total: the whole part of total * ratio - total.
    static int vipBonus(int total, float ratio);
    // The bonus ratio of the player's VIP row ("viptq_2"); 1 (no bonus) without a row.
    static float vipRatio(const UserData& user);
    // What a result credits, in one write: its total with the VIP bonus in coins, and one unit
    // of the reward item.
    static Purchase reward(int total, int bonus);

    // Binds the tally to its screen (the flying copies go there) and its widgets, with the
    // figures of the result.
    void bind(engine::Node* screen, const Widgets& widgets, int coins, int served, int unhappy);
    // Starts counting; done runs once the takings are credited.
    void start(std::function<void()> done);
    // One frame of the tally (nothing before start, after the end, or while an image pops).
    void update(float dt);
    // Credits the takings without counting them (the VIP bonus from VIP 2 on); for a screen
    // that has no widgets to count on.
    void creditAtOnce();

    int getJinBi() const { return m_jinBi; }
    int getManYi() const { return m_manYi; }
    int getBuManYi() const { return m_buManYi; }
    int getZongJinBi() const { return m_zongJinBi; }
    // The VIP bonus (0 until the VIP step, and without it).
    int getBonus() const { return m_bonus; }
    // The step (0 to 6) and whether the tally is counting.
    int getState() const { return m_fenShuState; }
    bool isRunning() const { return m_running; }

private:
    void countCoins();
    void countSatisfied();
    void countUnhappy();
    void waitVip();
    void countVip();
    void finish();
    // The total with the bonus, and the item.
    void credit() const;
    // Whole part of value * time * rate, as the counting labels show it.
    int counted(int value, float rate) const;
    // Pops an image: from 0.1 to 1.3 and back to 1, holding the tally until it ends.
    void pop(engine::ui::Widget* image);
    // A copy of label flies into the total, which then takes its tag.
    void fly(engine::ui::TextAtlas* label);
    void land(engine::ui::TextAtlas* copy, bool unhappy);

    engine::Node* m_screen = nullptr;
    Widgets m_w;
    int m_jinBi = 0;
    int m_manYi = 0;
    int m_buManYi = 0;
    int m_zongJinBi = 0;
    int m_bonus = 0;
    int m_fenShuState = 0;
    float m_fenShuTime = 0;
    bool m_fenShuReady = true;
    bool m_running = false;
    bool m_firstFrame = true;
    std::function<void()> m_done;
};
