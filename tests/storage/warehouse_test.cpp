// The warehouse: the stepper's taps and holds, the pages built from the player model, sales
// that take what is owned and credit its price, and decorations equipped, unequipped and sold.
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/UserData.h"
#include "game/storage/CangKuLayer.h"
#include "game/storage/CangKuRules.h"
#include "tests/storage/StorageFixture.h"
#include "tests/support/ModelEdit.h"

namespace {

using cangku::Kind;

// Covers the warehouse on two levels: plain rules for ids, sale counts and the stepper, then the
// real screen on the hub with stock, decorations and coins in the player model. The screen cases
// give the player something to own, open the warehouse, and tap a cell or call initChushou to
// reach the sale panel. There the stepper sets a count and the sale changes stock, slot and coins
// together. List cells are tagged with the item's id, which is how a case finds the one it wants.
TEST(WarehouseRules, IdsAndSaleCounts) {
    EXPECT_EQ(cangku::kindOf(0), Kind::None);
    EXPECT_EQ(cangku::kindOf(3), Kind::ShiCai);
    EXPECT_EQ(cangku::kindOf(99), Kind::ShiCai);
    EXPECT_EQ(cangku::kindOf(101), Kind::DaoJu);
    EXPECT_EQ(cangku::kindOf(2001), Kind::ZhuangShi);
    EXPECT_EQ(cangku::saleCount(5, 40), 5);
    EXPECT_EQ(cangku::saleCount(40, 3), 3) << "no more than is owned";
    EXPECT_EQ(cangku::saleCount(1, 0), 0) << "nothing owned: no sale";
    // Sales stay between 0 and what is owned, so a negative count cannot add stock or take coins.
    EXPECT_EQ(cangku::saleCount(-2, 5), 0);
}

// The count starts at 1 and never goes lower, even with nothing owned. The sale itself is then
// stopped by saleCount(1, 0) = 0, not by the stepper.
TEST(WarehouseRules, TheStepper) {
    const struct {
        int max;
        bool plus;
        float held;  // seconds the button is held before it comes up
        int count;
        const char* why;
    } cases[] = {
        {40, true, 0.1f, 2, "a tap adds one"},
        {40, true, 3.0f, 40, "a 3 s hold reaches the owned 40 and stops"},
        {1, true, 3.0f, 1, "a decoration stays at 1"},
        {40, false, 0.1f, 1, "minus stops at 1"},
        {0, true, 0.1f, 1, "nothing owned still shows 1"},
    };
    for (const auto& c : cases) {
        cangku::Stepper s;
        s.reset(c.max);
        s.press(c.plus);
        // Feeds time in frames of 1/60 s: a 0.1 s press is about 6 frames, too short for the
        // repeat to begin.
        for (float t = 0; t < c.held; t += 1.0f / 60) s.frame(1.0f / 60);
        s.release();
        EXPECT_EQ(s.count(), c.count) << c.why;
        EXPECT_EQ(s.holdState(), 0) << c.why;
    }
    cangku::Stepper held;
    held.reset(40);
    held.press(true);
    // 90 frames are 1.5 s, long enough for the repeat to be running. The count is noted before the
    // release, because a release adds a step only when the hold has not repeated.
    for (int frame = 0; frame < 90; ++frame) held.frame(1.0f / 60);
    const int reached = held.count();
    EXPECT_GT(reached, 1);
    held.release();
    EXPECT_EQ(held.count(), reached) << "after a 1.5 s hold the release makes no extra step";

    cangku::Stepper s;
    s.reset(40);
    s.press(true);
    // The release after the cancel must find nothing pending.
    s.cancel();
    s.release();
    EXPECT_EQ(s.count(), 1) << "a cancelled touch makes no step";
}

class Warehouse : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // The coin flights of the shared pools come with a later preload step.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/rwdongzuo.json");
    }
    // Finds the screen by its type among the hub's children and returns null when there is none.
    CangKuLayer* open() {
        NavigationHub::current()->toCangKu();
        stepFrames(30);
        for (engine::Node* child : hub->getChildren()) {
            if (auto* w = dynamic_cast<CangKuLayer*>(child)) return w;
        }
        return nullptr;
    }
    static engine::Node* named(engine::Node* root, const std::string& name) { return engine::ui::seekWidgetByName(root, name); }
    // The name must belong to a TextAtlas under root; the cast is used unchecked.
    static std::string atlas(engine::Node* root, const std::string& name) {
        return dynamic_cast<engine::ui::TextAtlas*>(named(root, name))->getString();
    }
    // Takes the price from the game's table, so the expected coins follow it.
    static int price(const char* table, int id, const char* column) {
        return Singleton<SXmlManage>::getInstance()->createXml(table).getIntFoyID(id, column, 0);
    }
};

TEST_F(Warehouse, SellingFiveIngredientsCreditsTheirPrice) {
    testsupport::setIngredient(user(), 4, 12);
    const int coins = user().getJinBi();
    CangKuLayer* warehouse = open();
    ASSERT_NE(warehouse, nullptr);
    EXPECT_EQ(warehouse->getLocalZOrder(), 10);
    engine::Node* list = named(warehouse, "ScrollView_ckscg01");
    // The tag is the ingredient's id, not its position in the list.
    auto* cell = dynamic_cast<engine::ui::Widget*>(static_cast<engine::ui::Widget*>(list)->getChildByTag(4));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isVisible());
    // The way a player takes: the cell opens the detail panel, and its button opens the sale panel
    // for the same id.
    support::LevelPlayer::tap(cell);
    EXPECT_TRUE(named(warehouse, "Panel_cktik01")->isVisible());
    tapNamed(named(warehouse, "Panel_cktik01"), "Button_tscs01");
    ASSERT_TRUE(named(warehouse, "Panel_chushou")->isVisible());
    EXPECT_EQ(warehouse->getSellId(), 4);
    // The count starts at 1, so four taps make 5.
    for (int i = 0; i < 4; ++i) tapNamed(named(warehouse, "Panel_chushou"), "Button_csja01");
    EXPECT_EQ(warehouse->getSellCount(), 5);
    const int each = price("xml/cailiao.xml", 4, "lingshoujia");
    EXPECT_EQ(atlas(warehouse, "AtlasLabel_cshd01"), std::to_string(5 * each));
    tapNamed(named(warehouse, "Panel_chushou"), "Button_shcs03");
    // 12 owned less 5 sold.
    EXPECT_EQ(user().getCailiaoData()[4].num, 7);
    EXPECT_EQ(user().getJinBi(), coins + 5 * each);
    EXPECT_FALSE(named(warehouse, "Panel_chushou")->isVisible());
    EXPECT_EQ(bubbles().back(), Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", "chushoucg", "name"));
}

TEST_F(Warehouse, HoldingPlusRepeatsUpToWhatIsOwned) {
    testsupport::setIngredient(user(), 4, 40);
    CangKuLayer* warehouse = open();
    // Opens the sale panel straight away for ingredient 4, without the cell and the detail panel.
    warehouse->initChushou(4);
    engine::Node* plus = named(named(warehouse, "Panel_chushou"), "Button_csja01");
    const engine::Size size = plus->getContentSize();
    // The middle of the button in world coordinates, as touches are given to the director in
    // those.
    const engine::Vec2 at = plus->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // The touch is sent by hand in two parts, since the button has to stay down across the 3 s of
    // frames between them.
    director()->touch(engine::TouchPhase::Began, at);
    stepFrames(3 * 60);
    director()->touch(engine::TouchPhase::Ended, at);
    EXPECT_EQ(warehouse->getSellCount(), 40);
    EXPECT_EQ(atlas(warehouse, "AtlasLabel_cssm01"), "40");
}

TEST_F(Warehouse, SellingTheEquippedDecorationEmptiesItsSlotAndLeavesNoTime) {
    // 3 days for the one that is sold; the second decoration must neither be touched nor move into
    // the freed slot.
    user().HuoDeZhuangShi(2001, 3 * 86400);
    user().HuoDeZhuangShi(2005, 86400);  // the same slot
    user().setNow(1000000);
    CangKuLayer* warehouse = open();
    // Turns to the decoration page. The frames after it let the page settle before its cells are
    // tapped.
    warehouse->toMenu(2);
    stepFrames(60);
    auto* first = dynamic_cast<engine::ui::Widget*>(static_cast<engine::ui::Widget*>(named(warehouse, "ScrollView_ckzsg01"))->getChildByTag(2001));
    ASSERT_NE(first, nullptr);
    auto* box = engine::ui::seekWidget<engine::ui::CheckBox>(first, "CheckBox_zszb01");
    support::LevelPlayer::tap(box);
    EXPECT_EQ(user().getZhuangShi(1), 2001) << "equipped";
    // 1 is the value held until a decoration is first equipped; equipping replaces it.
    EXPECT_NE(user().getZhuangshiHuoDeTime(2001), 1) << "its time started";
    // One hour of use, leaving 259200 - 3600 = 255600 seconds that the sale must wipe out.
    user().setNow(1000000 + 3600);
    const int coins = user().getJinBi();
    warehouse->initChushou(2001);
    EXPECT_EQ(warehouse->getSellCount(), 1);
    tapNamed(named(warehouse, "Panel_chushou"), "Button_csja01");
    EXPECT_EQ(warehouse->getSellCount(), 1) << "a decoration sells whole";
    tapNamed(named(warehouse, "Panel_chushou"), "Button_shcs03");
    EXPECT_EQ(user().getZhuangShi(1), 0) << "the slot is empty";
    EXPECT_EQ(user().getZhuangshiHuoDeTime(2001), 0);
    EXPECT_EQ(user().getZhuangShiData(2001)->shengyuTime, 0) << "no residue for a decoration won again";
    EXPECT_EQ(user().getJinBi(), coins + price("xml/zhuangshi.xml", 2001, "shoujia"));
    // If the old 255600 seconds had stayed, the new day would come on top as 342000.
    user().HuoDeZhuangShi(2001, 86400);
    EXPECT_EQ(user().getZhuangshiTime(2001), 86400) << "won again: exactly its new time";
    auto* other = dynamic_cast<engine::ui::Widget*>(static_cast<engine::ui::Widget*>(named(warehouse, "ScrollView_ckzsg01"))->getChildByTag(2005));
    EXPECT_FALSE(engine::ui::seekWidget<engine::ui::CheckBox>(other, "CheckBox_zszb01")->isSelected());
}

TEST_F(Warehouse, EquippingOneDecorationUnselectsTheOthersOfItsSlot) {
    user().HuoDeZhuangShi(2001, 86400);
    user().HuoDeZhuangShi(2005, 86400);
    CangKuLayer* warehouse = open();
    auto* list = static_cast<engine::ui::Widget*>(named(warehouse, "ScrollView_ckzsg01"));
    // Looks the box up by id at each use, so taps and checks go to the cell in its present state.
    auto box = [&](int id) {
        return engine::ui::seekWidget<engine::ui::CheckBox>(dynamic_cast<engine::ui::Widget*>(list->getChildByTag(id)), "CheckBox_zszb01");
    };
    warehouse->toMenu(2);
    stepFrames(60);
    support::LevelPlayer::tap(box(2001));
    // The slot passes straight from 2001 to 2005 with no unequip between, so the screen has to
    // clear the first box itself.
    support::LevelPlayer::tap(box(2005));
    EXPECT_EQ(user().getZhuangShi(1), 2005);
    EXPECT_TRUE(box(2005)->isSelected());
    EXPECT_FALSE(box(2001)->isSelected());
    support::LevelPlayer::tap(box(2005));
    EXPECT_EQ(user().getZhuangShi(1), 0) << "a second tap unequips";
}

}  // namespace
