// The chest of a level's first three-star clear on the result screen: it drops onto the chest
// mark after the stars, flies in once the takings are counted, opens with two or three prizes
// of "xml/prize.xml" (the player's very first chest always holds row 6 first), and hands them
// over as they are or doubled for 8 diamonds (a video on "appstore"). Prizes are credited the
// moment the player takes them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/widgets/Widget.h"
#include "game/level/GameOverLayerPrize.h"

namespace engine {
class Armature;
namespace ui {
class CheckBox;
}
}  // namespace engine

class GameOverLayerChest {
public:
    static constexpr int kMaxPrizes = 3;
    // Diamonds that doubling costs.
    static constexpr int kDoublePrice = 8;

    // Binds the chest to the won layout (its root) and the screen: handler gets the chest's
    // buttons, finished runs when the prizes are taken, life is the screen's life token.
    void bind(engine::ui::Widget* root, engine::ui::Widget::TouchCallback handler,
              std::function<void()> finished, std::weak_ptr<const void> life);
    // The chest drops onto the chest mark; landed runs when it is down.
    void drop(std::function<void()> landed);
    // After the tally: the chest flies in and opens.
    void open();
    // "Button_lingqu": the prizes as they are (twice the amount above VIP 2).
    void take();
    // "Button_fanbei": pays for the double (8 diamonds, or a video on "appstore"), then takes
    // the prizes doubled; short of diamonds, the diamond offer opens and the chest waits.
    void fanbei();

    // The prizes drawn (empty until the chest opens).
    const std::vector<GameOverLayerPrize>& getPrizes() const { return m_prizes; }
    int getPrizeCount() const { return m_prizeCount; }

private:
    // Draws the prizes, shows them and opens the lid.
    void reveal();
    void drawPrizes();
    void showPrize(int j);
    void lidOpened();
    // The doubled take for diamonds (0 after a video), charged with the prizes in one purchase;
    // false when the prizes were already taken or the diamonds are short.
    bool takeDoubled(int diamonds);
    // The prizes taken factor times for diamonds, with the first chest's mark when it was one.
    Purchase taking(int factor, int diamonds) const;
    // Hides the chest's buttons and marks the prizes taken; false when they already were.
    bool beginTake();
    // The picture of prize j: with two prizes the pair's spots, else the three spots.
    engine::ui::Widget* prizeImage(int j) const;
    engine::ui::Widget* amountLabel(int j) const;
    // Where the warehouse button is, in the panel's space.
    engine::Vec2 warehouse() const;
    // Button_ck011 pulses after delay, then the chest panel closes.
    void closeAfter(float delay);

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_panel = nullptr;
    engine::ui::CheckBox* m_checkBox = nullptr;
    engine::ui::Widget* m_take = nullptr;
    engine::ui::Widget* m_double = nullptr;
    engine::ui::Widget* m_warehouse = nullptr;
    engine::ui::Widget* m_landingMark = nullptr;
    std::array<engine::ui::Widget*, kMaxPrizes> m_threeSpots{};
    std::array<engine::ui::Widget*, kMaxPrizes> m_twoSpots{};
    engine::ui::Widget::TouchCallback m_handler;
    std::function<void()> m_finished;
    std::weak_ptr<const void> m_life;

    engine::Armature* m_chest = nullptr;
    engine::Vec2 m_landing;
    std::array<engine::Vec2, kMaxPrizes> m_slots{};
    int m_prizeCount = 0;
    std::vector<GameOverLayerPrize> m_prizes;
    bool m_taken = false;
    bool m_firstChest = false;  // the player's first chest: its first prize is the first chest's
};
