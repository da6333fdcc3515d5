/*
 * Draws the kitchen by comparing the simulation's state with the copy last drawn and touching
 * widgets only where the two differ. build must run first, because reset and mirror use the hint
 * hand and the flame it creates. For a new level reset hides and clears everything and sets the
 * copies to match, showButtons then reveals the level's ingredients, and mirror follows the state
 * each frame. Code that changes a widget without updating its copy leaves the change standing
 * until the state itself moves.
 */
#include "game/level/KitchenView.h"

#include "engine/ui/armature/ArmatureAnimation.h"
#include "game/level/Kitchen.h"

namespace level {
namespace {

// The figure of each ingredient in the pot: its z-order in the pot and its movement.
struct PotFigure {
    int z;
    const char* movement;
};
// Indexed by ingredient number, with entry 0 as filler. The bases 1 and 2 share z 0 and so lie
// beneath the sides, which have distinct z values from 1 to 10.
constexpr std::array<PotFigure, 13> kPotFigures{{
    {0, ""},
    {0, "diliaola"}, {0, "diliaoqt"}, {5, "clroupian"}, {7, "clxia"},
    {2, "clyu"}, {8, "clyudoufu"}, {6, "clxiebang"}, {9, "clxianggu"},
    {1, "clqingcai"}, {10, "clxilanhua"}, {3, "clluobo"}, {4, "clxiangchang"},
}};

// This lies within the tags 1 to 12 used for the ingredient figures, but the flame hangs on the
// cooking bar and the figures on the stove, so removing figures by tag leaves it alone.
constexpr int kFlameTag = 10;
constexpr int kFlameZ = 1;
constexpr int kHintZ = 1000;
constexpr int kFlameSpan = 137;
constexpr float kFlameDone = 68.0f;
const engine::Vec2 kHintOnIngredient(0.37f, 0.35f);
const engine::Vec2 kHintOnMake(0.22f, 0.35f);

// A missing row gives an empty name part instead of a null access; the picture number ends the
// name, as in "_02.png".
std::string buttonPicture(const IngredientRow* row, int picture) {
    return "daojushengji/dm/" + (row ? row->imageyou : std::string()) + "_0" + std::to_string(picture) + ".png";
}

}  // namespace

void KitchenView::build() {
    engine::ui::LoadingBar* bar = m_view.widgets.cookingBar;
    m_flame = engine::ParticleSystem::create("animation/effect/zhizuot.plist");
    m_flame->setPosition(bar->getPosition());
    bar->addChild(m_flame, kFlameZ, kFlameTag);
    m_hintHand = engine::Armature::create("dqita");
    m_hintHand->setPosition(0, 0);
    m_view.screen.addChild(m_hintHand.get(), kHintZ);
    m_hintHand->getAnimation()->play("dzhishi", 1);
    m_hintHand->setVisible(false);
}

void KitchenView::reset() {
    LevelWidgets& w = m_view.widgets;
    const LevelPlayer& player = m_view.sim.setup().player;
    for (int i = 1; i <= 12; ++i) {
        IngredientWidgets& ingredient = w.ingredients[i];
        ingredient.soldOut->setVisible(false);
        ingredient.button->loadTextureNormal(buttonPicture(m_view.sim.recipes().ingredient(i), 1));
        ingredient.button->setTag(i);
        ingredient.button->setVisible(false);
        ingredient.stock->setString(std::to_string(player.stockOf(i)));
        ingredient.stock->setVisible(i > 2);
        // Already equal to the stock, so mirrorStock does nothing for this button until the stock
        // changes.
        m_stock[i] = player.stockOf(i);
        // 0 is none of the pictures 1 to 3, so the next setShiCaiHuiBu loads a texture whatever
        // the stock is.
        m_stockPicture[i] = 0;
    }
    for (int k = 1; k <= 6; ++k) w.boardSlots[k]->setVisible(false);
    m_board.clear();
    m_pot.clear();
    for (int i = 1; i <= 12; ++i) w.stove->removeChildByTag(i);
    w.cookingBar->setVisible(false);
    m_cooking = false;
    // No real percentage is -1, so the first one of a new cooking is drawn.
    m_cookingPercent = -1;
    w.make->setSelected(false);
    w.make->setTouchEnabled(true);
    m_makeTouchable = true;
    m_hintHand->setVisible(false);
    m_hintTarget = -1;
}

// Only reveals buttons; the others are hidden because reset has hidden all twelve before.
void KitchenView::showButtons() {
    for (int i : m_view.sim.recipes().buttons())
        if (i >= 1 && i <= 12) m_view.widgets.ingredients[i].button->setVisible(true);
}

void KitchenView::setShiCaiHuiBu(int i) {
    if (i < 1 || i > 12) return;
    const int n = m_view.sim.setup().player.stockOf(i);
    IngredientWidgets& ingredient = m_view.widgets.ingredients[i];
    ingredient.stock->setString(std::to_string(n));
    const int picture = Kitchen::stockPicture(n);
    // The texture is reloaded only when the stock crosses a threshold: going from 6 to 5 switches
    // picture 1 to 2, while 5 to 4 changes just the label.
    if (picture != m_stockPicture[i]) {
        ingredient.button->loadTextureNormal(buttonPicture(m_view.sim.recipes().ingredient(i), picture));
        m_stockPicture[i] = picture;
    }
    ingredient.soldOut->setVisible(n == 0);
    m_stock[i] = n;
}

// Writes over the stock labels without touching m_stock, so mirrorStock does not bring the stock
// figures back by itself; setShiCaiHuiBu does, for one ingredient at a time. A quality other than
// 100 shows jinjialie, and a missing row shows 0.
void KitchenView::showQualityPrices(int quality) {
    for (int i = 1; i <= 12; ++i) {
        const IngredientRow* row = m_view.sim.recipes().ingredient(i);
        const int price = !row ? 0 : quality == 100 ? row->jinjiayou : row->jinjialie;
        m_view.widgets.ingredients[i].stock->setString(std::to_string(price));
    }
}

void KitchenView::mirror() {
    mirrorStock();
    mirrorBoard();
    mirrorPot();
    mirrorCooking();
    mirrorMakeButton();
    mirrorHint();
}

void KitchenView::mirrorStock() {
    const LevelPlayer& player = m_view.sim.setup().player;
    for (int i = 1; i <= 12; ++i)
        if (player.stockOf(i) != m_stock[i]) setShiCaiHuiBu(i);
}

void KitchenView::mirrorBoard() {
    const std::vector<int>& board = m_view.st().board;
    if (board == m_board) return;
    m_board = board;
    for (int k = 1; k <= 6; ++k) {
        engine::ui::Widget* slot = m_view.widgets.boardSlots[k];
        const bool used = k <= int(board.size());
        slot->setVisible(used);
        // The cast needs the slots to be image views. Code 203 loads "shouji/sj03.png"; the 0 is a
        // fixed prefix, so ingredient 12 loads "shouji/sj012.png".
        if (used)
            static_cast<engine::ui::ImageView*>(slot)->loadTexture(
                "shouji/sj0" + std::to_string(board[k - 1] % 100) + ".png");
    }
}

void KitchenView::mirrorPot() {
    const std::vector<int>& pot = m_view.st().pot;
    if (pot == m_pot) return;
    m_pot = pot;
    engine::ui::ImageView* stove = m_view.widgets.stove;
    // The pot is rebuilt whole on a change. Each figure's tag is its ingredient number, which lets
    // this loop find the old figures without keeping pointers to them.
    for (int i = 1; i <= 12; ++i) stove->removeChildByTag(i);
    for (const int code : pot) {
        const int i = code % 100;
        if (i < 1 || i > 12) continue;
        engine::Armature* figure = engine::Armature::create("dhuoguo_02");
        figure->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The figures share one position, so only their z-order decides which covers which.
        figure->setPosition(m_view.widgets.potBase->getPosition());
        stove->addChild(figure, kPotFigures[i].z, i);
        figure->getAnimation()->play(kPotFigures[i].movement);
    }
}

void KitchenView::mirrorCooking() {
    const LevelState& st = m_view.st();
    engine::ui::LoadingBar* bar = m_view.widgets.cookingBar;
    if (st.cooking != m_cooking) {
        m_cooking = st.cooking;
        bar->setVisible(st.cooking);
        // Parks the flame at the offset it has when nothing is done yet, ready for the next pot.
        if (!st.cooking) m_flame->setPosition(bar->getPositionX() + kFlameDone, bar->getPositionY());
        m_cookingPercent = -1;
    }
    if (!st.cooking || st.cookingPercent == m_cookingPercent) return;
    m_cookingPercent = st.cookingPercent;
    bar->setPercent(float(st.cookingPercent));
    const int done = 100 - st.cookingPercent;
    // The flame moves across the bar as cooking goes on. Integer division gives an offset of 68 at
    // 0 done, 27 at 30 done and -68 at 100 done.
    m_flame->setPosition(bar->getPositionX() + float((50 - done) * kFlameSpan / 100),
                         bar->getPositionY());
}

void KitchenView::mirrorMakeButton() {
    const bool touchable = m_view.st().makeTouchable;
    if (touchable == m_makeTouchable) return;
    m_makeTouchable = touchable;
    engine::ui::CheckBox* make = m_view.widgets.make;
    make->setSelected(!touchable);
    make->setTouchEnabled(touchable);
}

void KitchenView::mirrorHint() {
    const LevelState& st = m_view.st();
    // hintStep counts from 1. With hintSteps {1, 5}, steps 1 and 2 point at ingredients 1 and 5,
    // step 3 at the make button, and step 0 hides the hand.
    const int step = st.hintStep - 1;
    const int target = !st.hintShown || step < 0 ? -1
                       : step < int(st.hintSteps.size()) ? st.hintSteps[step]
                                                         : 0;  // 0: the make button
    if (target == m_hintTarget) return;
    m_hintTarget = target;
    // The upper bound also keeps the index below within the twelve ingredient buttons.
    if (target < 0 || target > 12) {
        m_hintHand->setVisible(false);
        return;
    }
    engine::ui::Widget* at = target == 0 ? static_cast<engine::ui::Widget*>(m_view.widgets.make)
                                         : m_view.widgets.ingredients[target].button;
    m_hintHand->setAnchorPoint(target == 0 ? kHintOnMake : kHintOnIngredient);
    // The hand is a child of the screen, so the button's origin goes through world space into the
    // screen's space. This happens only when the target changes.
    m_hintHand->setPosition(m_view.screen.convertToNodeSpace(at->convertToWorldSpace(engine::Vec2(0, 0))));
    m_hintHand->setVisible(true);
}

}  // namespace level
