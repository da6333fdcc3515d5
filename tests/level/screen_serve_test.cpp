// Serving the first customer of level 1 through the level screen: the figure walks in and
// orders, the pot cooks with its ingredients in the pot, travels the belt and is delivered in
// front of the seat, the customer eats and leaves a coin that flies to the counter when tapped.
#include "tests/level/screen_fixture.h"

namespace level::testing {
namespace {

// Plays one serving from the player's side and checks it through the widgets and the level state.
// Each test begins with level 1 running and a customer on the way to seat 0, so nothing has been
// cooked yet. The cooking tests put recipe 101 on the stove and then step the game until a widget
// changes, following the dish from stove to belt to seat. The coin appears only after delivery and
// eating, so its tests cook and wait for it before they can look at it or tap it.
class ServeTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        startLevel(1);
        stepFrames(1);  // the first customer arrives on the first running frame
    }
    // Takes the first child of the belt panel, which is the right pot as long as a test cooks a
    // single one. Null means that no pot is there, and the delivery test uses this as its end
    // signal.
    const engine::Node* potPicture() const {
        const auto& pots = widget("Panel_huoguo")->getChildren();
        return pots.empty() ? nullptr : pots.front();
    }
};

TEST_F(ServeTest, TheCustomerWalksInAndOrders) {
    engine::Armature* figure = figureAt(0);
    ASSERT_NE(figure, nullptr);
    const engine::Vec2 anchor = widget("Image_23_0_1")->getPosition();
    // The walk covers 160 units in 0.5 seconds, which is 320 a second or about 5.33 a frame at 60
    // frames. The tolerance is that one frame's step plus 0.01, since the figure may already have
    // moved once.
    EXPECT_NEAR(figure->getPositionY(), anchor.y - 60 - 160, 160 / 0.5f / 60 + 0.01f) << "walking up from below";
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(widget("ProgressBar_0_5"))->getPercent(), 100.0f);
    const std::string& movement = figure->getAnimation()->getCurrentMovementID();
    EXPECT_TRUE(movement == "xiaoxuesheng01" || movement == "shangbanzu01") << movement;
    run(0.5f);
    // After the half second the walk is over, so the position is compared exactly.
    EXPECT_EQ(figure->getPosition(), engine::Vec2(anchor.x, anchor.y - 60));
    EXPECT_TRUE(widget("Image_23_0_2")->isVisible());
    const auto* dish = dynamic_cast<engine::ui::ImageView*>(widget("Image_23_0_3"));
    // The order picture carries the recipe id as its tag, and the same id is part of the picture's
    // name.
    EXPECT_EQ(dish->getTag(), 101);
    EXPECT_EQ(dish->getTexture().getName(), "dhuoguo/huoguo101.png");
    EXPECT_NE(dish->getTexture().getSpriteFrame(), nullptr) << "from the dishes' picture atlas";
    EXPECT_LT(dynamic_cast<engine::ui::LoadingBar*>(widget("ProgressBar_0_5"))->getPercent(), 100.0f);
}

TEST_F(ServeTest, APotCooksWithItsIngredientsAndIsDeliveredInFrontOfTheSeat) {
    cook(101);
    stepFrames(1);
    const engine::Node* stove = widget("Image_dcl");
    const struct {
        int ingredient, z;
        const char* movement;
    } figures[] = {{2, 0, "diliaoqt"}, {8, 9, "clxianggu"}};
    // The ingredient number is the figure's tag on the stove. The base, 2, lies at the bottom with
    // order 0 and the side ingredient, 8, is drawn above it with order 9.
    for (const auto& f : figures) {
        const auto* figure = dynamic_cast<const engine::Armature*>(stove->getChildByTag(f.ingredient));
        ASSERT_NE(figure, nullptr) << f.ingredient;
        EXPECT_EQ(figure->getLocalZOrder(), f.z);
        EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), f.movement);
    }
    const auto* make = dynamic_cast<engine::ui::CheckBox*>(widget("CheckBox_anniu_1"));
    EXPECT_FALSE(make->isTouchEnabled());
    EXPECT_TRUE(make->isSelected());
    EXPECT_TRUE(widget("ProgressBar_zhizuo")->isVisible());
    const engine::Node* pot = potPicture();
    ASSERT_NE(pot, nullptr);
    // The recipe id sits above the lower six digits of the tag, and the integer division drops
    // those digits: 101000000 and 101000007 both give 101.
    EXPECT_EQ(pot->getTag() / 1000000, 101);
    EXPECT_FLOAT_EQ(pot->getScale(), 0.85f);

    ASSERT_TRUE(runUntil([&] { return !widget("ProgressBar_zhizuo")->isVisible(); }, 8.0f));
    EXPECT_EQ(stove->getChildByTag(8), nullptr) << "the pot is emptied when it is cooked";
    run(0.2f);
    EXPECT_TRUE(make->isTouchEnabled());
    EXPECT_FALSE(make->isSelected());

    // The pot travels right to left and is taken in front of the seat's order.
    float lastX = 1e9f;
    bool moved = true;
    // The pot is sampled until it disappears, so lastX ends as the last place where it was seen.
    // The huge starting value lets the first comparison pass, and one step to the right would
    // leave moved false for good.
    ASSERT_TRUE(runUntil([&] {
        const engine::Node* p = potPicture();
        if (!p) return true;
        moved = moved && p->getPositionX() <= lastX;
        lastX = p->getPositionX();
        return false;
    }, 20.0f));
    EXPECT_TRUE(moved);
    const float seatX = widget("Image_23_0")->getPositionX();
    EXPECT_NEAR(lastX, seatX, 40.0f) << "delivered in front of seat 0";
    run(0.1f);
    // The customer may be either of two figures, so only the ending of the movement's name is
    // compared.
    EXPECT_TRUE(figureAt(0)->getAnimation()->getCurrentMovementID().ends_with("03")) << "eating";
}

TEST_F(ServeTest, TheCoinLeftOnTheTableFliesToTheCounterWhenTapped) {
    cook(101);
    ASSERT_TRUE(runUntil([&] { return widget("Panel_9")->getChildByName("FeiDaJinBi_0") != nullptr; }, 30.0f));
    engine::Node* coin = widget("Panel_9")->getChildByName("FeiDaJinBi_0");
    // The tag holds seat and amount together. For seat 0 the seat part is zero, so the tag can be
    // used below as the amount itself; for another seat the millions would have to be taken off
    // first.
    const int amount = coin->getTag();
    EXPECT_GT(amount, 26) << "seat 0 × 1,000,000 + the retail sum and half the patience left";
    EXPECT_FALSE(widget("Image_23_0_2")->isVisible()) << "the order goes with the paying customer";
    const auto* armature = dynamic_cast<engine::Armature*>(coin->getChildByName("armature_jinbi"));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getTag(), 123);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "djinbi");
    auto* touch = dynamic_cast<engine::ui::Widget*>(coin->getChildByName("touch_image"));
    ASSERT_NE(touch, nullptr);
    // The touch area is fully transparent but still takes the tap; the visible coin is the
    // armature beside it.
    EXPECT_EQ(touch->getOpacity(), 0);

    tap(touch);
    run(0.3f);
    EXPECT_FALSE(touch->isTouchEnabled()) << "on its way";
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "djinbi_fei");
    ASSERT_TRUE(runUntil([&] { return widget("Panel_9")->getChildByName("FeiDaJinBi_0") == nullptr; }, 3.0f));
    const auto* counter = dynamic_cast<engine::ui::TextAtlas*>(widget("AtlasLabel_jinbi_"));
    EXPECT_EQ(counter->getString(), std::to_string(st().coins));
    EXPECT_GE(st().coins, amount);
    EXPECT_FALSE(st().seats[0].taken) << "the seat is free once the coin has landed";
}

TEST_F(ServeTest, AnUntappedCoinFliesBySelfAfterSixSeconds) {
    cook(101);
    ASSERT_TRUE(runUntil([&] { return widget("Panel_9")->getChildByName("FeiDaJinBi_0") != nullptr; }, 30.0f));
    // The coin is still there after 5.9 seconds and has to be gone within the next 2, which leaves
    // room for the flight. It is looked up by name each time because the node goes away on
    // landing.
    run(5.9f);
    EXPECT_NE(widget("Panel_9")->getChildByName("FeiDaJinBi_0"), nullptr);
    EXPECT_TRUE(runUntil([&] { return widget("Panel_9")->getChildByName("FeiDaJinBi_0") == nullptr; }, 2.0f));
}

}  // namespace
}  // namespace level::testing
