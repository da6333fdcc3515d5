// The events against the real local server running a festival, as a player goes them: after
// a login (not the fresh install's first, whose map shows its guide) the festival packs open
// over the map; a recharge unlocks tier 1, which the map's festival button reopens and claims
// into the mail; the map's events button opens the events hub, whose blessing-tree button opens
// the tree; ten seeds are planted, and once the tree is ready the harvest credits the server's
// reward.
#include "engine/ui/widgets/CheckBox.h"
#include "game/festival/HuodongLayer.h"
#include "game/festival/LiBaoLayer.h"
#include "game/festival/ZhuFuShu.h"
#include "game/offers/PaySide.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

class FestivalDevServer : public DevServerRoad {
protected:
    void SetUp() override {
        DevServerRoad::SetUp();
        m_server.reset();
        m_server = std::make_unique<support::RunningDevServer>((m_dir / "devserver.db").string(),
                                                               static_cast<std::int64_t>(kStart), true);
    }
    template <class T>
    static T* screen(const char* name) { return dynamic_cast<T*>(hub()->getChildByName(name)); }
    static LiBaoLayer* packs() { return screen<LiBaoLayer>(LiBaoLayer::kName); }
    static ZhuFuShu* tree() { return screen<ZhuFuShu>(ZhuFuShu::kName); }
    static engine::ui::Widget* named(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    // No request waits behind the waiting overlay.
    static bool answered() { return !hub()->isDengDaiShown(); }
    static bool claimReady() {
        const engine::ui::Widget* button = named(packs()->getPanel(), "Button_53");
        return button->isTouchEnabled() && named(packs()->getPanel(), "Image_lingqu")->isVisible();
    }
};

TEST_F(FestivalDevServer, APlayerClaimsAFestivalPackAndHarvestsTheBlessingTree) {
    launch();
    logInToTheMap(true);
    ASSERT_TRUE(user().getSwitches().isJieRi) << "the server runs a festival";
    EXPECT_EQ(packs(), nullptr) << "a fresh install's first map shows its guide, not the packs";
    EXPECT_EQ(Singleton<GuideManage>::getInstance()->getGuidelevel(), 10001);
    // The game started again: the guest's next login, with no guide on the map.
    launch();
    logInToTheMap();
    ASSERT_NE(packs(), nullptr) << "the festival packs open after the login";
    ASSERT_TRUE(stepUntil([] { return named(packs()->getPanel(), "Button_53")->isTouchEnabled() && answered(); }));
    EXPECT_TRUE(named(packs()->getPanel(), "Image_chongzhi")->isVisible()) << "nothing recharged yet";
    tap(named(packs()->getPanel(), "Button_guanbi"));
    stepFrames(2);
    ASSERT_EQ(packs(), nullptr);

    ASSERT_TRUE(payside::reportPaidPack(1, "festival-1", support::RunningDevServer::kPaySecret));  // a pack of 6 yuan paid
    ASSERT_TRUE(stepUntil([] { return user().getEverydayPay() == 6; })) << "the recharge is reported";
    ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance()->getPendingCount() == 0 && answered(); }));
    ASSERT_TRUE(named(map(), "Button_hd02")->isVisible());
    tap(named(map(), "Button_hd02"));
    stepFrames(2);
    ASSERT_NE(packs(), nullptr) << "the map's festival button";
    ASSERT_TRUE(stepUntil([] { return claimReady() && answered(); })) << "6 yuan unlock tier 1";
    user().setIsEmail(false);
    tap(named(packs()->getPanel(), "Button_53"));
    ASSERT_TRUE(stepUntil([] { return user().getSwitches().isEmail; })) << "the pack is mailed";
    ASSERT_TRUE(stepUntil(&FestivalDevServer::answered));
    EXPECT_EQ(named(packs()->getPanel(), "Button_53")->getTag(), 2) << "tier 2 shows next";
    tap(named(packs()->getPanel(), "Button_guanbi"));
    stepFrames(2);

    tap(named(map(), "Button_hd01"));
    stepFrames(2);
    auto* events = screen<HuodongLayer>(HuodongLayer::kName);
    ASSERT_NE(events, nullptr) << "the map's events button";
    tap(named(events, "Button_hd05"));
    stepFrames(2);
    ASSERT_EQ(screen<HuodongLayer>(HuodongLayer::kName), nullptr);
    ASSERT_NE(tree(), nullptr) << "the events hub's blessing-tree button";

    // Seeds just got on the device (not uploaded yet) are planted at once: the plant sends them
    // up first, and the server takes them from its copy.
    user().setGameDaoJuNum(7, 10 - user().getGameDaoJuNum(7));
    tap(named(tree(), "CheckBox_zzan01"));
    ASSERT_TRUE(stepUntil([] { return user().getGameDaoJuNum(7) == 0; })) << "planted";
    ASSERT_TRUE(stepUntil(&FestivalDevServer::answered));
    const int readyAt = user().getZhuFuTime();
    EXPECT_GT(readyAt, user().getNow());
    stepFrames(2);
    EXPECT_EQ(named(tree(), "CheckBox_zzan01")->getTag(), 0) << "growing";

    // Four hours pass on both clocks.
    m_server->advance(4 * 3600);
    user().setNow(readyAt);
    stepFrames(2);
    ASSERT_EQ(named(tree(), "CheckBox_zzan01")->getTag(), 2) << "ready";
    tap(named(tree(), "CheckBox_zzan01"));
    ASSERT_TRUE(stepUntil([] { return tree()->getRewardPopup() != nullptr; })) << "harvested";
    ASSERT_TRUE(stepUntil(&FestivalDevServer::answered));
    EXPECT_EQ(user().getZhuFuTime(), -1);
    EXPECT_GE(tree()->getLastReward().id, 1) << "the server's row";
    stepFrames(30);
    tap(named(tree()->getRewardPopup(), "Button_crbb"));
    stepFrames(30);
    EXPECT_EQ(tree()->getRewardPopup(), nullptr);
    tap(named(tree(), "Button_guanbi"));
    stepFrames(2);
    EXPECT_EQ(tree(), nullptr);
}

}  // namespace
