// The recharge screens against the real local server, as a player goes them: the map's recharge
// button opens the recharge screen; a pack is paid on the payment side (its report arriving
// twice, credited once) and credits its diamonds, the first-purchase double and the VIP level;
// the VIP gift is claimed; the daily tiers claim the tier the recharge reached and lead to the
// recharge screen for one not reached; a bundle is bought; the packs arrive as mail.
#include <httplib.h>
#include <rapidjson/document.h>

#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/PageView.h"
#include "game/offers/ChaoZhiTaoCan.h"
#include "game/offers/EverydayPay.h"
#include "game/offers/PaySide.h"
#include "game/offers/ShopScene.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

class RechargeDevServer : public DevServerRoad {
protected:
    static engine::ui::Widget* named(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    template <class T>
    static T* shown() {
        for (engine::Node* child : hub()->getChildren())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }
    static ShopScene* shop() { return shown<ShopScene>(); }
    // The gift packs waiting in the guest's system mail, asked of the server directly.
    std::vector<int> mailedPacks() const {
        httplib::Client client("127.0.0.1", m_server->port());
        const std::string body = "userID=" + std::to_string(user().getuserID()) + "&shuju_type=xitongyoujian&token=" +
                                 user().getToken();
        const auto reply = client.Post("/zrelease/user/email_xin.lua", body, "application/x-www-form-urlencoded");
        std::vector<int> packs;
        if (!reply) return packs;
        rapidjson::Document doc;
        doc.Parse(reply->body.c_str());
        for (const auto& mail : doc["result"]["email_jiangli"].GetArray()) packs.push_back(mail["id"].GetInt());
        return packs;
    }
    // Waits for the requests in flight to be answered and applied.
    void settle() {
        // An answer applied may send further requests (a paid pack's), so the wait goes on
        // until a few frames pass with nothing pending.
        const auto idle = [] { return engine::HttpClient::getInstance()->getPendingCount() == 0; };
        for (int quiet = 0; quiet < 5;) {
            ASSERT_TRUE(stepUntil(idle)) << "the answers";
            stepFrames(1);
            quiet = idle() ? quiet + 1 : 0;
        }
    }
};

TEST_F(RechargeDevServer, APlayerPaysForAPackClaimsItsRewardsAndBuysABundle) {
    launch();
    logInToTheMap();
    user().setZuanShi(10);
    tap(named(map(), "Button_menu_8"));
    stepFrames(20);
    ASSERT_NE(shop(), nullptr) << "the map's recharge button opens the recharge screen";
    engine::ui::Widget* pack = named(shop(), "Image_list_2");  // 30 yuan: 300 diamonds, 30 bonus
    EXPECT_TRUE(named(pack, "Image_35")->isVisible()) << "a first purchase is doubled";

    ASSERT_TRUE(payside::reportPaidPack(2, "scenario-1", support::RunningDevServer::kPaySecret));
    settle();
    EXPECT_EQ(user().getZuanShi(), 10 + 300 + 300) << "the pack and its double";
    EXPECT_EQ(user().getVIP(), 2);
    EXPECT_EQ(user().getEverydayPay(), 30);
    EXPECT_EQ(user().getmrczzt(0), 1);
    EXPECT_EQ(user().getmrczzt(1), 1);
    EXPECT_TRUE(user().getIsEmail()) << "the first-recharge gift is mailed";
    EXPECT_FALSE(named(pack, "Image_35")->isVisible()) << "the screen shows the server's new value";
    ASSERT_TRUE(payside::reportPaidPack(2, "scenario-1", support::RunningDevServer::kPaySecret));
    settle();
    EXPECT_EQ(user().getZuanShi(), 610) << "a report that arrives again credits nothing";
    EXPECT_FALSE(payside::reportPaidPack(7, "scenario-2", support::RunningDevServer::kPaySecret)) << "the list has six packs";

    stepFrames(2 * 60);  // the new VIP level's animation, then its gifts' buttons
    tap(named(shop(), "Button_tequan"));
    stepFrames(30);
    tap(named(shop(), "Button_fyy01"));
    tap(named(shop(), "Button_fyy01"));
    stepFrames(30);
    const int coins = user().getJinBi();
    auto* pages = static_cast<engine::ui::PageView*>(named(shop(), "PageView_vipxx01"));
    tap(named(pages->getPage(0), "Button_lingqu"));
    settle();
    EXPECT_EQ(user().getJinBi(), coins + 2000) << "the VIP 1 gift, claimed on the server";
    tap(named(shop(), "Button_chongzhi"));
    stepFrames(30);
    tap(named(shop(), "Button_guanbi"));
    stepFrames(20);
    ASSERT_EQ(shop(), nullptr);

    tap(named(map(), "Button_hd07"));
    stepFrames(2);
    ASSERT_NE(shown<EverydayPay>(), nullptr);
    tap(named(shown<EverydayPay>(), "Button_lingqu"));
    settle();
    EXPECT_EQ(user().getmrczzt(0), 2) << "tier 1 claimed";
    EXPECT_FALSE(named(shown<EverydayPay>(), "Button_lingqu")->isBright());
    tap(named(shown<EverydayPay>(), "Button_lingqu"));
    settle();
    EXPECT_EQ(user().getmrczzt(0), 2) << "a claimed tier asks nothing";
    tap(named(shown<EverydayPay>(), "Button_guanbi"));
    stepFrames(2);

    tap(named(map(), "Button_hd05"));
    stepFrames(2);
    ASSERT_NE(shown<ChaoZhiTaoCan>(), nullptr);
    tap(named(named(shown<ChaoZhiTaoCan>(), "Image_mrc01"), "Button_tcgm01"));
    settle();
    EXPECT_EQ(user().getZuanShi(), 510) << "the bundle's price, once mailed";
    tap(named(named(shown<ChaoZhiTaoCan>(), "Image_mrc01"), "Button_tcgm01"));
    settle();
    EXPECT_EQ(user().getZuanShi(), 410) << "bought again";
    tap(named(shown<ChaoZhiTaoCan>(), "Button_guanbi"));
    stepFrames(2);

    std::vector<int> packs = mailedPacks();
    std::sort(packs.begin(), packs.end());
    EXPECT_EQ(packs, (std::vector<int>{5001, 5010, 5010, 5014}));
}

// The payment side's first report was taken by the server but its answer never reached the game:
// asked again, the order is credited once, and the device remembers it through a restart.
TEST_F(RechargeDevServer, AnOrderWhoseAnswerWasLostIsCreditedOnceWhenReportedAgain) {
    launch();
    logInToTheMap();
    user().setZuanShi(10);
    httplib::Client client("127.0.0.1", m_server->port());
    const std::string body = "userID=" + std::to_string(user().getuserID()) + "&order=lost-1&pack=huoguo.zuanshi.1&secret=" +
                             support::RunningDevServer::kPaySecret;
    const auto first = client.Post("/zrelease/pay/dingdan.lua", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(first);
    ASSERT_NE(first->body.find("\"status\":1"), std::string::npos) << first->body;
    EXPECT_EQ(user().getZuanShi(), 10) << "the answer went nowhere";

    ASSERT_TRUE(payside::reportPaidPack(1, "lost-1", support::RunningDevServer::kPaySecret));
    settle();
    EXPECT_EQ(user().getZuanShi(), 10 + 60 + 60) << "the pack and its double";
    ASSERT_TRUE(payside::reportPaidPack(1, "lost-1", support::RunningDevServer::kPaySecret));
    settle();
    EXPECT_EQ(user().getZuanShi(), 130) << "credited once";
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBool("dingdan_lost-1", false)) << "kept in the store";
}

}  // namespace
