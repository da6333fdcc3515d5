// Star chests on the map: the state each chest takes when the map is built (locked, claimable,
// claimed) with its picture, the chest panel, the claim of each kind of prize, and the taps that
// change nothing.
#include "engine/ui/armature/Armature.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "tests/map/MapFixture.h"

namespace {

// Four chests, one of each prize kind: an item, an ingredient, a decoration (slot 3 in
// "xml/sdDecoration.xml") and coins (item 9).
constexpr const char* kChests = R"(<?xml version="1.0" encoding="UTF-8"?>
<RECORDS>
  <RECORD id="1" needstars="15" zhuanshi="10" prize="1,2" type="1" name="chest one"/>
  <RECORD id="2" needstars="30" zhuanshi="15" prize="3,10" type="3" name="chest two"/>
  <RECORD id="3" needstars="45" zhuanshi="20" prize="2003,1" type="2" name="chest three"/>
  <RECORD id="4" needstars="60" zhuanshi="5" prize="9,500" type="1" name="chest four"/>
</RECORDS>
)";

class MapChest : public MapFixture {
protected:
    // The hub with the four chests, stars of 3 on every level below the frontier.
    void showWithStars(int frontier) {
        // The table must be in place before the hub runs, and the stars are set after it, because
        // running the hub loads the player model.
        replaceResource("xml/ditubaoxiang.xml", kChests);
        runHub();
        clearLevelsBelow(frontier, 3);
    }
    // Chests count from 1 but their panels from 0, so chest 1 sits in Panel_gklx040.
    engine::ui::Widget* picture(int m) const { return widget("Panel_gklx04" + std::to_string(m - 1)); }
    // Null means that the chest has no moving picture, which the tests expect for locked and
    // claimed chests.
    engine::Armature* armature(int m) const {
        return dynamic_cast<engine::Armature*>(picture(m)->getChildByName("dbaoxiang"));
    }
    std::string atlas(engine::ui::Widget* root, const std::string& name) const {
        return dynamic_cast<engine::ui::TextAtlas*>(engine::findNodeByName(root, name))->getString();
    }
    std::string text(const std::string& name) const {
        return dynamic_cast<engine::ui::Text*>(widget(name))->getString();
    }
    // Counts the panels by name, so that a second one opened on top of the first would show.
    int panels() const {
        int n = 0;
        for (const engine::Node* child : map()->getChildren()) n += child->getName() == "Panel_baoxiang01";
        return n;
    }
    // Chest taps and panel buttons go through the same handler, which gets the touched widget as
    // sender.
    void tapChest(int m) { touchEnded([this](engine::Ref* s, auto t) { map()->dtbxCallBack(s, t); }, widget("bx_" + std::to_string(m))); }
    void tapPanel(const std::string& name) {
        touchEnded([this](engine::Ref* s, auto t) { map()->dtbxCallBack(s, t); }, widget(name));
    }
    // The default of -1 tells a state that was not stored from a stored 0. The stored key counts
    // from 1, while the model's list counts from 0.
    int storedState(int m) { return store().getInt("baoxiang_" + std::to_string(m) + "zt", -1); }
};

// The states are 0 for locked, 1 for claimed and 2 for claimable. The four flags say which picture
// shows (closed, open or moving) and whether the star label is visible.
struct StateCase {
    const char* name;
    int frontier;     // owned stars = 3 × (frontier − 1)
    int modelState;   // chest 1's state before the build
    int builtState;
    int storedAfter;  // -1: not written by the build
    bool closed, open, moving, label;
};

class MapChestStates : public MapChest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(MapChestStates, BuildSetsStateAndPicture) {
    const StateCase& c = GetParam();
    showWithStars(c.frontier);
    // The state goes in after the hub has loaded the model and before the map is shown, since
    // building the map is what may change it.
    user().setDiTuBaoXiangState(0, c.modelState);
    showMap();
    EXPECT_EQ(user().getDiTuBaoXiang()[0].state, c.builtState);
    // The model stores what the set-up gave it; a build that writes nothing leaves that.
    EXPECT_EQ(storedState(1), c.storedAfter == -1 ? c.modelState : c.storedAfter);
    EXPECT_EQ(widgetIn("Panel_gklx040", "Image_boxguan")->isVisible(), c.closed);
    EXPECT_EQ(widgetIn("Panel_gklx040", "Image_boxkai")->isVisible(), c.open);
    EXPECT_EQ(armature(1) != nullptr, c.moving);
    if (c.moving) {
        EXPECT_EQ(armature(1)->getAnimation()->getCurrentMovementID(), "dbx02");
    }
    EXPECT_EQ(widgetIn("Panel_gklx040", "AtlasLabel_bxx01")->isVisible(), c.label);
    // The label reads owned stars, then needed stars: frontier 5 gives "12:15". Its text is set
    // even where the label is hidden.
    EXPECT_EQ(atlas(picture(1), "AtlasLabel_bxx01"), std::to_string(3 * (c.frontier - 1)) + ":15");
    EXPECT_EQ(widget("bx_1")->getTag(), 1);
    // The touch widget is fully transparent, and its tag carries the chest number.
    EXPECT_EQ(widget("bx_1")->getOpacity(), 0);
}

// Chest 1 needs 15 stars. Frontier 5 gives 12 and it stays locked; frontier 6 gives exactly 15 and
// it opens up. A claimed chest is not reopened by 57 stars, nor is a claimable one locked again by
// having only 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapChestStates,
    ::testing::Values(StateCase{"LockedShortOfStars", 5, 0, 0, -1, true, false, false, true},
                      StateCase{"LockedTurnsClaimable", 6, 0, 2, 2, false, false, true, true},
                      StateCase{"ClaimedStaysClaimed", 20, 1, 1, -1, false, true, false, false},
                      StateCase{"ClaimableStaysWithFewStars", 2, 2, 2, -1, false, false, true, true}),
    [](const ::testing::TestParamInfo<StateCase>& tested) { return std::string(tested.param.name); });

// Claims the four chests one after another and compares each balance with its value before the
// first tap. Rebuilding the map at the end shows that the claimed state holds and pays nothing
// more.
TEST_F(MapChest, EachPrizeKindIsCreditedOnceWithTheDiamonds) {
    showWithStars(25);  // 72 stars: all four chests claimable
    showMap();
    const int diamonds = user().getZuanShi();
    const int item = user().getGameDaoJuNum(1);
    const int ingredient = user().getCailiaoData()[3].num;
    const int coins = user().getJinBi();
    const int decorationTime = user().getZhuangShiData(2003)->shengyuTime;

    tapChest(1);
    ASSERT_EQ(panels(), 1);
    EXPECT_EQ(atlas(widget("Panel_baoxiang01"), "AtlasLabel_72"), "72:15");
    // The prize "1,2" means two of item 1, so the panel shows X2 and the claim adds 2.
    EXPECT_EQ(text("Label_bxwp01"), "X2");
    EXPECT_EQ(text("Label_jsmz01"), "chest one");
    EXPECT_EQ(text("Label_bxzs01"), "10");
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(widget("Image_bxdj02"))->getTexture().getName(), "sddaoju/daoju201.png");
    tapPanel("Button_bxlq01");
    EXPECT_EQ(panels(), 0);
    EXPECT_EQ(user().getGameDaoJuNum(1), item + 2);
    EXPECT_EQ(user().getDiTuBaoXiang()[0].state, 1);
    EXPECT_EQ(storedState(1), 1);
    // Claiming changes the chest on the map at once: the moving picture goes, the open one appears
    // and the label is hidden, without a rebuild.
    EXPECT_EQ(armature(1), nullptr);
    EXPECT_TRUE(widgetIn("Panel_gklx040", "Image_boxkai")->isVisible());
    EXPECT_FALSE(widgetIn("Panel_gklx040", "AtlasLabel_bxx01")->isVisible());
    EXPECT_EQ(bubbles().back(), words("lingquchenggong"));

    for (int m = 2; m <= 4; ++m) {
        // Bubbles pass at most once a second. Without the wait, later claims would show none and
        // the count of four below would fail.
        waitForBubbleGate();
        tapChest(m);
        tapPanel("Button_bxlq01");
        EXPECT_EQ(storedState(m), 1) << m;
    }
    EXPECT_EQ(user().getCailiaoData()[3].num, ingredient + 10);
    EXPECT_EQ(user().getZhuangShi(3), 2003) << "equipped in its slot";
    // The prize count of a decoration is in days, and the time left is in seconds: one day adds
    // 86400.
    EXPECT_EQ(user().getZhuangShiData(2003)->shengyuTime, decorationTime + 86400) << "one day";
    // Item 9 is paid out as coins, so "9,500" raises the coin balance by 500.
    EXPECT_EQ(user().getJinBi(), coins + 500);
    // The diamonds come on top of the prize, from each chest's zhuanshi: 50 in total.
    EXPECT_EQ(user().getZuanShi(), diamonds + 10 + 15 + 20 + 5);
    EXPECT_EQ(bubbles().size(), 4u);

    tapChest(1);
    EXPECT_EQ(panels(), 0) << "a claimed chest opens no panel";
    showMapAgain();
    EXPECT_EQ(user().getZuanShi(), diamonds + 50) << "nothing credited twice";
    EXPECT_EQ(armature(2), nullptr);
}

TEST_F(MapChest, LockedClaimSaysSoAndASecondChestTapIsIgnored) {
    showWithStars(5);  // 12 stars
    showMap();
    const int diamonds = user().getZuanShi();
    tapChest(1);
    ASSERT_EQ(panels(), 1);
    // With 12 of 15 stars the panel opens but the claim is refused: a bubble gives the reason, and
    // state, diamonds and panel stay as they were.
    tapPanel("Button_bxlq01");
    EXPECT_EQ(bubbles(), std::vector<std::string>{words("guoguanxingbuzu")});
    EXPECT_EQ(user().getDiTuBaoXiang()[0].state, 0);
    EXPECT_EQ(user().getZuanShi(), diamonds);
    EXPECT_EQ(panels(), 1) << "the panel stays open";

    tapChest(2);
    // Calls the opening method directly as well, so the guard against a second panel must hold for
    // both ways in. The text still naming chest one shows that the first panel was not refilled.
    map()->baoxianglingqu(3);
    EXPECT_EQ(panels(), 1);
    EXPECT_EQ(text("Label_jsmz01"), "chest one");

    tapPanel("Button_guanbi01");
    EXPECT_EQ(panels(), 0);
    // Once the panel is closed another chest can open its own, so the guard lasts only as long as
    // the panel.
    tapChest(2);
    EXPECT_EQ(panels(), 1);
    EXPECT_EQ(text("Label_jsmz01"), "chest two");
}

}  // namespace
