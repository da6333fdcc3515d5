// The decorations popup of the upgrade screen: listing a slot's owned, unexpired decorations,
// equipping and unequipping by the check boxes (one per slot), the life text, a decoration that
// expires while the popup is open, and the slot with nothing to list.
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "game/shell/Words.h"
#include "tests/restaurant/restaurant_fixture.h"

namespace {

// Drives the decorations popup by taps on the upgrade screen and checks both the widgets and the
// user data behind them. The tests that use the popup grant decorations first and then open the
// screen, since the popup lists what the user owns for the television's slot. Equipping goes from
// a check box to the slot's id in the user data and back to the boxes, which are read after a
// further frame. Remaining life depends on the clock the tests set by hand.
constexpr int kSlotTv = 2;

class ZhuangShiPopup : public RestaurantFixture {
protected:
    // Opens the decorations of the television (facility 1, slot 2) from its large view.
    ZhuangShiLayer* openTvList() {
        tap(small(shengji::kDianShi, "Image_301"));
        tap(large(shengji::kDianShi, "Button_hz01"));
        stepFrames(20);  // the popup grows into place
        return list();
    }
    // Gives nullptr when no popup is on the screen, which the tests use to check that it never
    // opened or has gone.
    ZhuangShiLayer* list() const { return dynamic_cast<ZhuangShiLayer*>(screen->getChildByName(ZhuangShiLayer::kName)); }
    // Looks the cell up afresh on each call and dereferences list(), so the popup must be open.
    engine::ui::CheckBox* box(int id) const {
        return dynamic_cast<engine::ui::CheckBox*>(in(list()->cellOf(id), "CheckBox_zszb01"));
    }
    static std::vector<int> ids(const ZhuangShiLayer* l) {
        std::vector<int> out;
        for (const zhuangshiData& z : l->getListed()) out.push_back(z.id);
        return out;
    }
};

TEST_F(ZhuangShiPopup, LifeText) {
    struct Case {
        int seconds;
        std::string text;
    };
    // From one full day on, the text drops minutes and seconds: 90000 is 86400 + 3600, so one day
    // and one hour. Below that all three units stay, even a zero hour, as for 61. Zero and
    // negative lives give an empty text.
    const Case cases[] = {
        {86400, "1天0小时"}, {86399, "23小时59分59秒"}, {90000, "1天1小时"}, {61, "0小时1分1秒"}, {0, ""}, {-5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ZhuangShiLayer::lifeText(c.seconds), c.text) << c.seconds;
}

TEST_F(ZhuangShiPopup, NothingOwnedOfTheSlotShowsTheBubbleAndThePromotions) {
    user().HuoDeZhuangShi(2001, 86400);  // a wall decoration: another slot
    open();
    EXPECT_EQ(openTvList(), nullptr);
    EXPECT_TRUE(asked("toGuangGao"));
    EXPECT_TRUE(asked("qiPao " + words::text("meiyouzhuangshi")));
}

TEST_F(ZhuangShiPopup, EquipOneOfTheSlotAtATimeAndUnequip) {
    user().setNow(1000000);
    user().HuoDeZhuangShi(2002, 86400);
    user().HuoDeZhuangShi(2006, 3600);
    user().HuoDeZhuangShi(2001, 86400);
    open();
    ZhuangShiLayer* popup = openTvList();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPage(), ZhuangShiLayer::kPageZhuangShi);
    EXPECT_EQ(ids(popup), (std::vector<int>{2002, 2006}));
    EXPECT_TRUE(in(popup->cellOf(2002), "Image_wsy")->isVisible()) << "never used";
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(in(popup->cellOf(2006), "Label_zssx01"))->getString(), "1小时0分0秒");

    tap(box(2002));
    EXPECT_EQ(user().getZhuangShi(kSlotTv), 2002);
    EXPECT_EQ(user().getZhuangshiHuoDeTime(2002), 1000000) << "its life starts at the first equip";
    EXPECT_TRUE(asked("initShengJiPanel"));
    stepFrames(1);
    EXPECT_TRUE(box(2002)->isSelected());

    // No unequip comes first: the slot holds a single id, so 2006 replaces 2002 and the other box
    // must clear.
    tap(box(2006));
    stepFrames(1);
    EXPECT_EQ(user().getZhuangShi(kSlotTv), 2006);
    EXPECT_FALSE(box(2002)->isSelected());
    EXPECT_TRUE(box(2006)->isSelected());

    // A tap on the box already selected empties the slot, stored as 0.
    tap(box(2006));
    stepFrames(1);
    EXPECT_EQ(user().getZhuangShi(kSlotTv), 0);
    EXPECT_FALSE(box(2006)->isSelected());

    // Closing refreshes the screen and removes the popup.
    tap(in(popup, "Button_guanbi"));
    stepFrames(20);
    EXPECT_EQ(list(), nullptr);
}

TEST_F(ZhuangShiPopup, ADecorationThatExpiredWhileOpenIsNotEquipped) {
    user().setNow(1000000);
    user().HuoDeZhuangShi(2002, 86400);
    user().HuoDeZhuangShi(2006, 100);
    user().initZhuangShiTime(2006);  // used before: its life runs
    open();
    ZhuangShiLayer* popup = openTvList();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(ids(popup), (std::vector<int>{2002, 2006}));
    // The life of 100 seconds began at 1000000, so this is one second past its end, while the
    // popup still lists 2006.
    user().setNow(1000000 + 101);
    tap(box(2006));
    stepFrames(1);
    EXPECT_EQ(user().getZhuangShi(kSlotTv), 0);
    EXPECT_EQ(user().getZhuangshiHuoDeTime(2006), 2);
    EXPECT_EQ(ids(popup), (std::vector<int>{2002}));
    // The cell can still be found by id after its decoration leaves the list; it is only hidden.
    EXPECT_FALSE(popup->cellOf(2006)->isVisible());
}

TEST_F(ZhuangShiPopup, TheEquippedDecorationShowsOnTheScreen) {
    user().HuoDeZhuangShi(2002, 86400);
    user().setZhuangShi(kSlotTv, 2002);
    open();
    auto* tv = dynamic_cast<engine::ui::ImageView*>(
        engine::ui::getChildWidgetByName(screen->facilityPanel(shengji::kDianShi), "Image_tu"));
    ASSERT_NE(tv, nullptr);
    EXPECT_EQ(tv->getTexture().getName(), "zhuangshi/2002.png");
    EXPECT_EQ(tv->getOpacity(), 255);
}

}  // namespace
