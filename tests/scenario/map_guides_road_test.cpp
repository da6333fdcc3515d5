// A new player's first map guides against the real local server: the map's guide walks the
// fresh install into level 1, whose own guide teaches the first pot; back on the map the manor
// guide opens the manor, harvests the first crop a new manor holds ready, closes it and walks into
// level 2, whose guide is followed to the win.
#include <chrono>
#include <thread>

#include "engine/services/HttpClient.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

class MapGuidesRoad : public DevServerRoad {
protected:
    static GuideManage& guide() { return *Singleton<GuideManage>::getInstance(); }
    // Does what the running guide asks (taps its targets) until pred holds or seconds pass.
    static bool followUntil(const std::function<bool()>& pred, float seconds = 20) {
        support::LevelPlayer player(*hub()->getGameLayer());
        for (int i = int(seconds * 4); i > 0; --i) {
            if (pred()) return true;
            player.followGuide();
            stepFrames(15);
            awaitAnswers();
        }
        return pred();
    }
    // The server answers in real time however fast the frames run: waits (up to 5 s) until the
    // requests in flight are answered, as the runner's fast mode does.
    static void awaitAnswers() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine::HttpClient::getInstance()->getInFlightCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static bool inLevel(int n) {
        return hub()->getGameLayer()->isVisible() && user().getDangQianGuan() == n && map()->getParent() == nullptr;
    }
};

TEST_F(MapGuidesRoad, ANewPlayerIsGuidedIntoLevelOneThenThroughTheManorIntoLevelTwo) {
    launch();
    logInToTheMap(true);
    ASSERT_EQ(guide().getGuidelevel(), 10001) << "a fresh install's map shows its guide";
    ASSERT_TRUE(followUntil([] { return inLevel(1); })) << "the map's guide walks into level 1";
    EXPECT_EQ(store().getInt("YinDaoNum", 0), 1);
    winTheRunningLevel(user().getJinBi());
    EXPECT_EQ(user().getGuanKaTh(), 2);
    EXPECT_EQ(store().getInt("normalGuide_1", 0), 1) << "the level guide ran and the win marked it";

    ASSERT_EQ(guide().getGuidelevel(), 10002) << "the manor guide on the map of frontier 2";
    ASSERT_TRUE(followUntil([] { return guide().getStep() == 3; })) << "the manor opened from the server's answer";
    ASSERT_NE(hub()->getZhuangYuanLayer(), nullptr);
    // A new manor holds its first crop ready: the harvest the guide points at needs no wait.
    ASSERT_GT(user().getZhuangYuan()[3].num, 0);
    const int stock = user().getCailiaoData()[3].num;
    ASSERT_TRUE(followUntil([] { return guide().getStep() == 4; }));
    ASSERT_TRUE(followUntil([] { return guide().getStep() == 5; })) << "the harvest's effects ended";
    EXPECT_GT(user().getCailiaoData()[3].num, stock) << "the server's harvest credited";
    ASSERT_TRUE(followUntil([] { return guide().getGuidelevel() != 10002; })) << "the manor closed, level 2 started";
    // Level 2 brings its new item's page before play begins.
    PauseLayer* pages = hub()->getPauseLayer();
    if (pages->isVisible() && pages->getIndex() == 4) {
        stepFrames(30);
        tap(engine::ui::seekWidgetByName(pages->page(4), "Button_4_kaishi"));
    }
    ASSERT_TRUE(inLevel(2));
    EXPECT_EQ(hub()->getZhuangYuanLayer(), nullptr);
    EXPECT_EQ(store().getInt("YinDaoNum", 0), 4);
    winTheRunningLevel(user().getJinBi());
    EXPECT_EQ(user().getGuanKaTh(), 3);
    EXPECT_EQ(store().getInt("normalGuide_2", 0), 1);
}

}  // namespace
