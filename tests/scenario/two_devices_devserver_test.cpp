// One account on two devices against the real local server: what the player takes on the first
// device (the day's sign-in, the first seven-day pack, the free ingredient chest, a VIP gift) is
// shown taken on the second and is not credited there again.
#include <filesystem>

#include "engine/services/SqliteStore.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/PageView.h"
#include "game/events/MeiRiDengLu.h"
#include "game/events/QianDaoLayer.h"
#include "game/offers/PaySide.h"
#include "game/offers/ShopScene.h"
#include "game/storage/BaoXiang.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

// Plays one account through two launches in a single test and compares what the second shows with
// what the first left behind. The first launch claims each reward, waits for the uploads and
// records coins, diamonds and stock; the second starts on a separate local store, so the claims it
// shows must come from the server. The helpers look screens up in the current hub on each call and
// hold no pointers between launches. Traffic has to be settled before balances are recorded or
// compared, or an answer still on its way could change them.
class TwoDevicesDevServer : public DevServerRoad {
protected:
    static engine::ui::Widget* named(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
    // Accepts a null root and answers false, so it can be polled while a screen is still opening
    // or already gone.
    static bool shown(engine::Node* root, const std::string& name) {
        engine::ui::Widget* w = root ? named(root, name) : nullptr;
        return w && w->isVisible();
    }
    template <class T>
    static T* screen(const char* name) {
        return dynamic_cast<T*>(hub()->getChildByName(name));
    }
    static QianDaoLayer* signIn() { return screen<QianDaoLayer>(QianDaoLayer::kName); }
    static MeiRiDengLu* sevenDays() { return screen<MeiRiDengLu>(MeiRiDengLu::kName); }
    static BaoXiang* chests() { return screen<BaoXiang>(BaoXiang::kName); }
    // Searches the hub's children by type instead of by name; null means the shop is not open.
    static ShopScene* shop() {
        for (engine::Node* child : hub()->getChildren())
            if (auto* s = dynamic_cast<ShopScene*>(child)) return s;
        return nullptr;
    }
    static engine::ui::Widget* mark(const std::string& button) { return named(named(map(), button), "Image_th01"); }
    // Follows the found widget to its parent without a null check, so the seven-day screen must be
    // open before this is called.
    static engine::Node* day(int d) { return named(sevenDays(), "Image_flg01")->getParent()->getChildByTag(d); }
    // Waits until the network stays idle, not merely until one request ends, because an answer may
    // set off another request. Five idle rounds in a row are needed, each two frames long; a
    // request pending at the end of the fourth round puts the count back to 0.
    void settle() {
        for (int quiet = 0; quiet < 5;) {
            ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance()->getPendingCount() == 0; }));
            stepFrames(2);
            quiet = engine::HttpClient::getInstance()->getPendingCount() == 0 ? quiet + 1 : 0;
        }
    }
    // The second device: a store of its own that holds only the first device's install number,
    // so that its guest login is the same account.
    void launchSecondDevice() {
        // Taken while the first device's user is still loaded, because the launch below starts
        // over from the new store.
        const int uuid = user().getuuid();
        std::filesystem::create_directories(m_dir / "second");
        engine::KeyValueStore::setInstance(engine::SqliteStore::open((m_dir / "second").string()));
        // Has to be written before the launch, since the guest login takes the install number from
        // the store.
        engine::KeyValueStore::getInstance()->setInt("uuid", uuid);
        launch("second");
    }
    // Closes the seven-day packs and opens the map's chests.
    void closeSevenDaysAndOpenTheChests() {
        ASSERT_TRUE(stepUntil([] { return shown(sevenDays(), "Button_guanbi"); }));
        tap(named(sevenDays(), "Button_guanbi"));
        stepFrames(30);
        ASSERT_EQ(sevenDays(), nullptr);
        tap(named(map(), "Button_cdbx01"));
        stepFrames(2);
        ASSERT_NE(chests(), nullptr);
    }
    // The VIP page of the shop, at its first page.
    void openVipPage() {
        tap(named(map(), "Button_menu_8"));
        stepFrames(20);
        ASSERT_NE(shop(), nullptr);
        stepFrames(2 * 60);
        tap(named(shop(), "Button_tequan"));
        stepFrames(30);
        tap(named(shop(), "Button_fyy01"));
        tap(named(shop(), "Button_fyy01"));
        stepFrames(30);
    }
    // Leaves the VIP page through Button_chongzhi first, then closes the shop itself.
    void closeShop() {
        tap(named(shop(), "Button_chongzhi"));
        stepFrames(30);
        tap(named(shop(), "Button_guanbi"));
        stepFrames(20);
        ASSERT_EQ(shop(), nullptr);
    }
    // Pages count from 0, and the button is sought inside the given page because its name alone
    // does not tell one page's gift from another's. The shop must be open, as the page view is
    // used unchecked.
    static engine::ui::Widget* vipClaim(int page) {
        auto* pages = static_cast<engine::ui::PageView*>(named(shop(), "PageView_vipxx01"));
        return named(pages->getPage(page), "Button_lingqu");
    }
};

TEST_F(TwoDevicesDevServer, WhatOneDeviceTookIsTakenOnTheOther) {
    launch();
    logInToTheMap();
    const int account = user().getuserID();
    user().setGuanKaTh(10);  // the chests are open

    // The day's sign-in.
    ASSERT_TRUE(stepUntil([] { return mark("Button_hd06")->isVisible(); }));
    tap(named(map(), "Button_hd06"));
    ASSERT_TRUE(stepUntil([] { return shown(signIn(), "Button_qiandao"); }));
    tap(named(signIn(), "Button_qiandao"));
    ASSERT_TRUE(stepUntil([] { return shown(signIn(), "Button_qiandao_0"); }));
    stepFrames(10);
    tap(named(signIn(), "Button_qiandao_0"));
    stepFrames(2);
    ASSERT_EQ(signIn(), nullptr);

    // The first seven-day pack.
    tap(named(map(), "Button_hd04"));
    // The null test comes first because day() needs the open screen. The button must also be
    // bright, since a visible one may still be dimmed.
    ASSERT_TRUE(stepUntil([] { return sevenDays() && shown(day(1), "Button_lingqu") && named(day(1), "Button_lingqu")->isBright(); }));
    tap(named(day(1), "Button_lingqu"));
    ASSERT_TRUE(stepUntil([] { return sevenDays()->getClaimed() == 1; }));
    stepFrames(10);
    // The free ingredient chest.
    ASSERT_NO_FATAL_FAILURE(closeSevenDaysAndOpenTheChests());
    ASSERT_TRUE(chests()->isFreeShiCai()) << "a new player's first draw is free";
    tap(named(chests(), "Button_bxc01"));
    ASSERT_TRUE(stepUntil([] { return named(chests(), "Panel_zedang0")->isVisible(); }));
    ASSERT_TRUE(stepUntil([] { return named(chests(), "Button_sclingqu")->isVisible(); }));
    tap(named(chests(), "Button_sclingqu"));
    ASSERT_TRUE(stepUntil([] { return !named(chests(), "Panel_zedang0")->isVisible(); }));
    EXPECT_FALSE(chests()->isFreeShiCai());
    tap(named(chests(), "Button_guanbi"));
    stepFrames(2);

    // A paid pack brings VIP 2; its first gift is claimed.
    ASSERT_TRUE(payside::reportPaidPack(2, "two-devices-1", support::RunningDevServer::kPaySecret));
    settle();
    ASSERT_EQ(user().getVIP(), 2);
    ASSERT_NO_FATAL_FAILURE(openVipPage());
    // Read just before the claim, so that the 2000 coins checked below are the gift's alone.
    const int coinsBeforeGift = user().getJinBi();
    ASSERT_TRUE(shown(vipClaim(0)->getParent(), "Button_lingqu"));
    tap(vipClaim(0));
    settle();
    ASSERT_EQ(user().getJinBi(), coinsBeforeGift + 2000);
    ASSERT_NO_FATAL_FAILURE(closeShop());
    // At 60 frames a second this is 31 seconds, one more than the upload interval, so the server
    // holds the final balances before the second device asks for them.
    stepFrames(31 * 60);  // the 30-second upload
    settle();
    const int coins = user().getJinBi();
    const int diamonds = user().getZuanShi();
    // Plain copies of the counts, because user() will describe the second device by the time they
    // are compared.
    std::vector<int> stock;
    for (const cailiaoData& c : user().getCailiaoData()) stock.push_back(c.num);

    // The same account on the second device.
    ASSERT_NO_FATAL_FAILURE(launchSecondDevice());
    logInToTheMap();
    // Without the same account the later checks would prove nothing: a new guest would have
    // rewards of its own to claim.
    ASSERT_EQ(user().getuserID(), account);
    settle();
    EXPECT_EQ(user().getJinBi(), coins);
    EXPECT_EQ(user().getZuanShi(), diamonds);

    EXPECT_FALSE(mark("Button_hd06")->isVisible()) << "today is signed";
    tap(named(map(), "Button_hd06"));
    ASSERT_TRUE(stepUntil([] { return shown(signIn(), "Button_qiandao_0"); })) << "the server says today is signed";
    EXPECT_FALSE(shown(signIn(), "Button_qiandao"));
    EXPECT_EQ(signIn()->getQianDaoCiShu(), 1);
    ASSERT_TRUE(stepUntil([] { return shown(signIn(), "Button_guanbi"); }));
    tap(named(signIn(), "Button_guanbi"));
    stepFrames(2);

    EXPECT_FALSE(mark("Button_hd04")->isVisible()) << "today's seven-day pack is taken";
    tap(named(map(), "Button_hd04"));
    ASSERT_TRUE(stepUntil([] { return sevenDays() != nullptr && sevenDays()->getClaimed() == 1; }));
    stepFrames(10);
    // Accepts either outcome for a claimed pack, a hidden button or a visible but dimmed one.
    EXPECT_FALSE(shown(day(1), "Button_lingqu") && named(day(1), "Button_lingqu")->isBright());
    ASSERT_NO_FATAL_FAILURE(closeSevenDaysAndOpenTheChests());
    EXPECT_FALSE(chests()->isFreeShiCai()) << "the free draw was used on the first device";
    tap(named(chests(), "Button_guanbi"));
    stepFrames(2);

    // This store began with nothing but the install number, so a value here other than the default
    // 0 was written after the second launch.
    EXPECT_EQ(store().getInt("lingquVIP_1", 0), 2);
    ASSERT_NO_FATAL_FAILURE(openVipPage());
    EXPECT_FALSE(vipClaim(0)->isVisible()) << "the gift claimed on the first device";
    ASSERT_NO_FATAL_FAILURE(closeShop());

    // Lets any late answer arrive first, so that a second credit would show up in the totals
    // compared below.
    settle();
    EXPECT_EQ(user().getJinBi(), coins) << "nothing credited twice";
    EXPECT_EQ(user().getZuanShi(), diamonds);
    for (std::size_t i = 0; i < stock.size(); ++i) EXPECT_EQ(user().getCailiaoData()[i].num, stock[i]) << i;
}

}  // namespace
