// The chest of a first three-star clear: when it opens, what it draws, and what taking it gives.
#include <string>
#include <vector>

#include "game/shell/GameTools.h"
#include "game/shell/UserKeys.h"
#include "result_fixture.h"

namespace {

// Wins level 7 on the running hub with scripted random draws and checks whether a chest opens,
// which prize rows it holds and what its buttons credit. Draws are consumed in order, so a test
// that cares about the prizes sets its script before openChest, which returns once the take button
// shows. Coins, ingredients and diamonds sit in the shared user data and the first-chest mark in
// the key-value store. The tests therefore read balances just before a tap and compare differences
// afterwards.
class ResultChestTest : public ResultFixture {
protected:
    static int ingredient(int id) { return user()->getCailiaoData()[id].num; }

    // Wins level 7 with three stars for the first time and runs until the chest's buttons show.
    void openChest() {
        user()->setDangQianGuan(7);
        // Going from 2 stars to 3 is what opens the chest; the replay test passes 3 and 3 and gets
        // none.
        hub->toChengGong(2, 3, 300, 1, 0, 7, 0);
        ASSERT_TRUE(runUntil([this] { return widget("Button_lingqu")->isVisibleInTree(); }));
    }
    std::vector<int> rows() const {
        std::vector<int> r;
        for (const GameOverLayerPrize& p : result()->getChest().getPrizes()) r.push_back(p.row);
        return r;
    }
};

TEST_F(ResultChestTest, AReplayedThreeStarLevelDimsTheChestMarkAndOpensNoChest) {
    hub->toChengGong(3, 3, 300, 1, 0, 7, 0);
    auto* mark = engine::ui::seekWidget<engine::ui::CheckBox>(result(), "CheckBox_bxzb");
    EXPECT_FALSE(mark->isBright());
    EXPECT_FALSE(widget("Label_sanxingkq")->isVisible());
    // Waiting for the leave button gives a chest its whole chance to open, so the hidden panel
    // below means there was none.
    ASSERT_TRUE(runToButtons());
    EXPECT_FALSE(widget("Panel_zedang")->isVisible());
    EXPECT_TRUE(result()->getChest().getPrizes().empty());
    EXPECT_FALSE(store()->getBool("guanka_sanxing_7", false));
    EXPECT_EQ(store()->getInt(userkeys::kFirstChestKey, 0), 0);
}

// The player's first chest draws a number for every prize, the first one included, and only
// then puts row 6 in the first place.
TEST_F(ResultChestTest, TheFirstChestDrawsForItsFirstPrizeAndThenHoldsRowSix) {
    scriptRandom({1, 0, 10, 99});  // three prizes; rows 1, 3 and 36 drawn
    openChest();
    EXPECT_EQ(draws(), 4) << "one draw for the count, one per prize";
    // The draws 0, 10 and 99 give rows 1, 3 and 36; row 6 then overwrites row 1, and the other two
    // keep their places.
    EXPECT_EQ(rows(), (std::vector<int>{6, 3, 36}));
    EXPECT_EQ(store()->getInt(userkeys::kFirstChestKey, 0), 0) << "marked with the prizes, when taken";
    EXPECT_TRUE(store()->getBool("guanka_sanxing_7", false));
    EXPECT_TRUE(widget("Image_prizewenli_0")->isVisible()) << "three prizes use the three spots";
    EXPECT_FALSE(widget("Image_erzuobiao0")->isVisible());

    const int coins = user()->getJinBi();
    const int six = ingredient(6), three = ingredient(3);
    tap("Button_lingqu");
    EXPECT_EQ(store()->getInt(userkeys::kFirstChestKey, 0), 1);
    // Row 6 credits 2 of ingredient 6, row 3 credits 2 of ingredient 3 and row 36 credits 10000
    // coins, each once.
    EXPECT_EQ(ingredient(6), six + 2);
    EXPECT_EQ(ingredient(3), three + 2);
    EXPECT_EQ(user()->getJinBi(), coins + 10000);
    ASSERT_TRUE(runToButtons());
    EXPECT_FALSE(widget("Panel_zedang")->isVisible());
    EXPECT_FALSE(widget("Button_ck011")->isVisible());
    EXPECT_TRUE(widget("Button_16_next")->isVisible());
}

TEST_F(ResultChestTest, ALaterChestKeepsItsDrawnPrizesInThePairOfSpots) {
    // With the mark already at 1 row 6 is not forced in, so the drawn row 1 stays first.
    store()->setInt(userkeys::kFirstChestKey, 1);
    // A count draw of 0 means two prizes, where 1 meant three in the test above.
    scriptRandom({0, 0, 99});
    openChest();
    EXPECT_EQ(rows(), (std::vector<int>{1, 36}));
    EXPECT_TRUE(widget("Image_erzuobiao1")->isVisible());
    EXPECT_FALSE(widget("Image_prizewenli_0")->isVisible());
}

// One way of leaving the chest: the player's state before the tap, the button, and the credit,
// diamonds and host call expected after it.
struct TakeCase {
    const char* name;
    const char* channel;
    int vip;
    const char* button;
    int diamonds;
    int video;  // -1 no video, 0 it fails, 1 it is watched
    int factor;  // 0: nothing credited, the chest waits
    int diamondsAfter;
    const char* call;  // the last host call, "" for none
};

// VIP 3 and the double button each multiply by 2, so together they give 4. On "anysdk" doubling
// costs 8 diamonds (20 leaves 12, 8 leaves 0, 7 is refused); on "appstore" it costs a video and
// the 3 diamonds stay.
TEST_F(ResultChestTest, TakingOrDoublingCreditsTheRightMultipleOnce) {
    const TakeCase cases[] = {
        {"take", "anysdk", 0, "Button_lingqu", 20, -1, 1, 20, ""},
        {"take at VIP 3", "anysdk", 3, "Button_lingqu", 20, -1, 2, 20, ""},
        {"double", "anysdk", 0, "Button_fanbei", 20, -1, 2, 12, "zuanshiuse gameover_fanbei"},
        {"double at VIP 3", "anysdk", 3, "Button_fanbei", 8, -1, 4, 0, "zuanshiuse gameover_fanbei"},
        {"double short of diamonds", "anysdk", 0, "Button_fanbei", 7, -1, 0, 7, "diamond offer"},
        {"video watched", "appstore", 0, "Button_fanbei", 3, 1, 2, 3, "video"},
        {"video failed", "appstore", 0, "Button_fanbei", 3, 0, 0, 3, "video"},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        VersionManager::ChannelName = c.channel;
        store()->setInt(userkeys::kFirstChestKey, 1);
        setVip(c.vip);
        user()->setZuanShi(c.diamonds);
        scriptRandom({0, 99, 0});  // coins (row 36: 10000) and ingredient 1 (row 1: 2)
        openChest();
        // Drops what the win itself recorded, so that the last call can only come from the tap.
        calls.clear();
        m_host->bubbles.clear();
        const int coins = user()->getJinBi();
        const int first = ingredient(1);
        tap(c.button);
        // The tap leaves the callback waiting in the host, so the video can only be ended after
        // it.
        if (c.video >= 0) m_host->endVideo(c.video == 1);
        // Double at VIP 3, for example, must add 40000 coins and 8 of ingredient 1.
        EXPECT_EQ(user()->getJinBi(), coins + 10000 * c.factor);
        EXPECT_EQ(ingredient(1), first + 2 * c.factor);
        EXPECT_EQ(user()->getZuanShi(), c.diamondsAfter);
        EXPECT_EQ(calls.empty() ? "" : calls.back(), std::string(c.call));
        EXPECT_EQ(m_host->bubbles.size(), c.video == 0 ? 1u : 0u) << "the failed video's bubble";
        if (c.video == 0 && !m_host->bubbles.empty()) {
            EXPECT_EQ(m_host->bubbles.front(),
                      Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", "shipinshibai", "name"));
        }
        EXPECT_EQ(widget("Button_lingqu")->isVisible(), c.factor == 0) << "the chest waits only when unpaid";
        if (c.factor > 0) {
            tap("Button_lingqu");  // a second take finds nothing left
            EXPECT_EQ(user()->getJinBi(), coins + 10000 * c.factor);
            ASSERT_TRUE(runToButtons());
        }
        // Unpaid cases still have their chest open, so the screen is taken off the hub before the
        // next case.
        result()->removeFromParent();
    }
}

TEST_F(ResultChestTest, TheVideoMarkReplacesThePriceOnAppStore) {
    VersionManager::ChannelName = "appstore";
    // No script is set here: the prizes come from the fixture's seeded source and do not matter to
    // the check.
    openChest();
    EXPECT_TRUE(widget("Image_bofang")->isVisible());
    EXPECT_FALSE(widget("Label_xiaofei8")->isVisible());
}

}  // namespace
