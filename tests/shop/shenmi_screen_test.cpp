// The mystery market as a player uses it: the timed refresh of a new period (sent once, never
// charged, its pending mark cleared on any outcome), the cells of the model's slots, the paid
// refresh and its counter, the VIP gates, and purchases charged only when the server accepts them.
#include <rapidjson/document.h>

#include "engine/base/RefPtr.h"
#include "game/shop/ShenmiLayer.h"
#include "tests/shop/shop_fixture.h"

namespace {

// Drives the mystery market through taps, frames and hand-written server answers, then checks the
// player model, the requests held back and the calls recorded by the hub. SetUp pins the clock
// inside period 92 and loads an offer of that same period, so a test that wants the timed refresh
// must first put an older offer in place. Requests wait in a list until a test answers or fails
// them by index, which lets it look at the state between sending and answer. Answered requests
// stay in that list, so indexes keep counting up and one request can be answered again.
constexpr int kInterval = 10800;
// The period is the clock divided by the interval: 1000000 / 10800 gives 92, and period 93 starts
// at 93 * 10800 = 1004400.
constexpr int kNow = 1000000;  // period 92, 4400 s before the next

class ShenmiScreen : public ShopFixture {
protected:
    // The order matters: the clock and the offer must agree before a screen is created, or its
    // first tick sends a refresh. Slot 0 is bought and slot 1 has id 0, which gives the tests one
    // sold and one empty cell. Clearing the held requests last makes index 0 the first request the
    // screen itself sends.
    void SetUp() override {
        ShopFixture::SetUp();
        user().setNow(kNow);
        offer(92, {3, 0, 5, 7, 1, 2, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}, {0});
        user().setJinBi(5000);
        user().setZuanShi(100);
        held.clear();  // the model's time request
    }
    // The "shenmi" member of an answer: the period, the interval and the 18 slots' ids, with
    // the listed slots (0 to 17) bought.
    static std::string shenmi(int period, const std::vector<int>& ids, const std::vector<int>& bought, int interval = kInterval) {
        std::string text = R"({"shenmiid":)" + std::to_string(period) + R"(,"shenmijiange":)" + std::to_string(interval);
        const char* prefixes[] = {"", "s", "ss"};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const bool isBought = std::find(bought.begin(), bought.end(), static_cast<int>(i)) != bought.end();
            text += std::string(R"(,")") + prefixes[i / 6] + std::to_string(i % 6 + 1) + R"(":{"id":)" + std::to_string(ids[i]) +
                    R"(,"isbuy":)" + (isBought ? "1" : "0") + "}";
        }
        return text + "}";
    }
    // Feeds the model directly, without a request, so a test can set the offer before the screen
    // exists.
    static void offer(int period, const std::vector<int>& ids, const std::vector<int>& bought, int interval = kInterval) {
        rapidjson::Document doc;
        doc.Parse(shenmi(period, ids, bought, interval).c_str());
        user().readjsonShenmi(doc);
    }
    // The paths of the requests sent so far.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        // The 9 is the length of "zrelease/", so what is left is the script's path below that
        // folder.
        for (const auto& h : held) out.push_back(h.request.url.substr(h.request.url.find("zrelease/") + 9));
        return out;
    }
    // Answers request i with body, or with a failed transfer; the answer is handled next frame.
    void reply(std::size_t i, const std::string& body) {
        GameFixture::answer(i, body);
        stepFrames(1);
    }
    // A default-constructed response stands for a transfer that brought no answer. The index is
    // asserted first because the callback is taken straight from the list.
    void fail(std::size_t i) {
        ASSERT_LT(i, held.size());
        held[i].callback(engine::HttpResponse{});
        stepFrames(1);
    }
    // Extra members go inside "result" right after the message, so the text passed in must begin
    // with its own comma.
    static std::string said(int status, const std::string& members = "") {
        return R"({"result":{"status":)" + std::to_string(status) + R"(,"message":"服务器说")" + members + "}}";
    }
    // Page and slot both count from 1 here. The page's panel is looked up first because the slot
    // names repeat on each page.
    static engine::ui::Widget* cellOf(engine::Node* market, int page, int slot) {
        return find(find(market, "Panel_js0" + std::to_string(page)), "Image_jsg0" + std::to_string(slot));
    }
    static void tapBuy(engine::Node* market, int page, int slot) { tap(find(cellOf(market, page, slot), "Button_jsgm01")); }
    // Counts the hub calls that start with "qiPao", whatever their text, so a test can show that a
    // step added no bubble.
    int bubbles() const {
        return static_cast<int>(std::count_if(hub.calls.begin(), hub.calls.end(), [](const std::string& c) { return c.rfind("qiPao", 0) == 0; }));
    }
};

TEST_F(ShenmiScreen, ANewPeriodIsAskedForOnceAndNeverCharged) {
    // The clock stays in period 92 while the offer is of 91, which is what makes the screen ask
    // for a new one.
    offer(91, {3, 0, 5, 7, 1, 2}, {});
    ShenmiLayer* market = show(ShenmiLayer::create());
    EXPECT_EQ(market->getSecondsLeft(), 4400);
    // The first two characters of the text give way to the time: 4400 s is 1 h, 13 min and 20 s.
    EXPECT_EQ(textOf(market, "Label_jsjs01"), word("shuaxin").replace(0, 2, "1:13:20"));
    ASSERT_EQ(paths(), std::vector<std::string>{"caipu/shenmi.lua"});
    EXPECT_TRUE(market->isRefreshPending());
    stepFrames(200);
    EXPECT_EQ(held.size(), 1u) << "no second request while one is under way";

    // A failed request clears the mark; the next tick asks again.
    fail(0);
    EXPECT_FALSE(market->isRefreshPending());
    // Sixty-one frames are enough to reach the next tick, which finds the mark cleared and the
    // offer still old.
    stepFrames(61);
    ASSERT_EQ(held.size(), 2u);
    // Any status clears it; the timed refresh takes no diamonds whatever the status.
    reply(1, said(1, R"(,"time":1000005)"));
    EXPECT_FALSE(market->isRefreshPending());
    EXPECT_EQ(user().getZuanShi(), 100) << "a timed refresh is free";
    EXPECT_TRUE(called("qiPao 服务器说")) << "a status other than 2 shows its message";
    EXPECT_EQ(user().getNow(), 1000005) << "the answer's time is the clock";
    stepFrames(61);
    ASSERT_EQ(held.size(), 3u) << "still of period 91";
    // Counted before the answer, because the earlier status 1 has already left a bubble in the
    // record.
    const int shown = bubbles();
    reply(2, said(2, R"(,"time":1000010.7,"shenmi":)" + shenmi(92, {4, 4, 4, 4, 4, 4}, {}) + ""));
    EXPECT_EQ(user().getShenmiID(), 92);
    EXPECT_EQ(user().getNow(), 1000010) << "a fractional time is truncated";
    // This slot had id 0 in the old offer, so a name here shows that the cells were filled again
    // from the answer.
    EXPECT_EQ(textOf(cellOf(market, 1, 2), "Label_jsmz01"), "鱼豆腐") << "the new pages are shown";
    EXPECT_EQ(user().getZuanShi(), 100);
    EXPECT_EQ(bubbles(), shown) << "status 2 shows nothing";
    // The clock now reads 1000010, still in period 92, and the offer is of 92 as well, so several
    // ticks pass without a request.
    stepFrames(300);
    EXPECT_EQ(held.size(), 3u) << "the offer is of the clock's period";
}

// No period can be worked out from an interval of zero, so the screen must neither count down nor
// treat the offer as old, while its goods stay on show.
TEST_F(ShenmiScreen, AnIntervalOfZeroAsksForNothing) {
    offer(0, {1, 1, 1, 1, 1, 1}, {}, 0);
    ShenmiLayer* market = show(ShenmiLayer::create());
    stepFrames(200);
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(market->getSecondsLeft(), 0);
    EXPECT_TRUE(find(cellOf(market, 1, 1), "Button_jsgm01")->isVisible());
}

// Uses the offer of SetUp: slot 1 of page 1 is bought, slot 2 is empty and slot 3 is on sale.
TEST_F(ShenmiScreen, CellsShowTheSlots) {
    ShenmiLayer* market = show(ShenmiLayer::create());
    EXPECT_TRUE(held.empty()) << "the offer is of the clock's period";
    EXPECT_FALSE(cellOf(market, 1, 2)->isVisible()) << "an empty slot hides its cell";
    engine::ui::Widget* bought = cellOf(market, 1, 1);
    EXPECT_TRUE(bought->isVisible());
    EXPECT_FALSE(bought->isEnabled());
    // A sold cell stays visible but is greyed and disabled; only an empty slot hides its cell.
    EXPECT_EQ(bought->getColor(), (engine::Color3B{100, 100, 100}));
    EXPECT_EQ(textOf(bought, "Label_jsmz01"), "鱼片");
    engine::ui::Widget* crab = cellOf(market, 1, 3);
    EXPECT_TRUE(crab->isEnabled());
    EXPECT_EQ(crab->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(textOf(crab, "Label_jsmz01"), "蟹棒");
    EXPECT_EQ(textOf(crab, "Label_jssx01"), "x100");
    EXPECT_EQ(textOf(crab, "AtlasLabel_jsjg01"), "600");
    EXPECT_TRUE(find(crab, "Image_jsjglx02")->isVisible()) << "sold for coins";
    EXPECT_FALSE(find(crab, "Image_jsjglx01")->isVisible());
    engine::ui::Widget* item = cellOf(market, 2, 1);
    EXPECT_FALSE(find(item, "Image_zstu01")->isVisible());
    EXPECT_TRUE(find(item, "Image_zstu02")->isVisible());
    // Page 2, slot 5 is index 10 of the offer, which holds id 5. Its price is in diamonds, so the
    // two currency icons swap compared with the crab cell.
    engine::ui::Widget* stamina = cellOf(market, 2, 5);
    EXPECT_TRUE(find(stamina, "Image_jsjglx01")->isVisible()) << "sold for diamonds";
    EXPECT_EQ(textOf(stamina, "AtlasLabel_jsjg01"), "20");
    // The price of a paid refresh, the same 5 diamonds that the refresh test sees taken.
    EXPECT_EQ(textOf(market, "AtlasLabel_152"), "5");
    EXPECT_EQ(textOf(market, "Label_cishu"), "50次");
    EXPECT_EQ(textOf(market, "AtlasLabel_jinbi"), "5000");

    tap(find(market, "Button_jsdj01"));
    // getPage counts from 0, so the second tab is page 1. Both tab buttons have a child called
    // Image_126, which is why each is searched within its own button.
    EXPECT_EQ(market->getPage(), 1);
    EXPECT_TRUE(find(find(market, "Button_jsdj01"), "Image_126")->isVisible());
    EXPECT_FALSE(find(find(market, "Button_jssc01"), "Image_126")->isVisible());
}

// The counter and the diamonds move at different moments: the counter drops when the request is
// sent, the diamonds only when an answer accepts it.
TEST_F(ShenmiScreen, PaidRefreshCounterAndCharge) {
    ShenmiLayer* market = show(ShenmiLayer::create());
    user().setZuanShi(4);
    tap(find(market, "Button_jssx01"));
    EXPECT_TRUE(called("createLiBao 2 1 0")) << "4 diamonds are too few";
    EXPECT_TRUE(held.empty());
    // The diamond check comes before the counter, so a refresh the player can't pay for doesn't
    // use one up.
    EXPECT_EQ(user().getMarket().shuaxinCiShu, 50);

    user().setZuanShi(100);
    tap(find(market, "Button_jssx01"));
    ASSERT_EQ(paths(), std::vector<std::string>{"caipu/shenmishuaxin.lua"});
    EXPECT_EQ(user().getMarket().shuaxinCiShu, 49);
    // The lowered count is written to the store at once, before any answer arrives.
    EXPECT_EQ(store().getInt("shuaxincishuxianzhi", 0), 49);
    EXPECT_EQ(textOf(market, "Label_cishu"), "49次");
    tap(find(market, "Button_jssx01"));
    EXPECT_EQ(held.size(), 1u) << "one paid refresh at a time";
    EXPECT_EQ(user().getZuanShi(), 100) << "nothing is taken before the answer";
    // Status 1 accepts: 100 - 5 leaves 95 diamonds. The answer marks no slot as bought, so cell 1,
    // sold until now, can be bought again.
    reply(0, said(1, R"(,"shenmi":)" + shenmi(92, {10, 10, 10, 10, 10, 10}, {})));
    EXPECT_EQ(user().getZuanShi(), 95);
    EXPECT_TRUE(called("qiPao 服务器说"));
    EXPECT_EQ(textOf(cellOf(market, 1, 1), "Label_jsmz01"), "香肠");
    EXPECT_TRUE(cellOf(market, 1, 1)->isEnabled()) << "the new pages are unsold";

    // A failed or refused one keeps the counter lowered and takes nothing.
    tap(find(market, "Button_jssx01"));
    ASSERT_EQ(held.size(), 2u);
    fail(1);
    tap(find(market, "Button_jssx01"));
    ASSERT_EQ(held.size(), 3u);
    reply(2, R"({"result":{"status":0,"message":"今日刷新次数已用完"}})");
    // Two more requests went out, one failed and one refused, so the counter goes 49, 48, 47 while
    // the diamonds stay at 95.
    EXPECT_EQ(user().getMarket().shuaxinCiShu, 47);
    EXPECT_EQ(user().getZuanShi(), 95);
    EXPECT_TRUE(called("qiPao 今日刷新次数已用完"));

    // With the counter at 0 the tap ends in a bubble, although 95 diamonds would pay for a
    // refresh.
    user().setShuaXinCiShu(0);
    tap(find(market, "Button_jssx01"));
    EXPECT_TRUE(called("qiPao " + word("shuaxinxianzhi")));
    EXPECT_EQ(held.size(), 3u);
}

// Checks made before sending (sold slot, too few coins) leave no request behind. After that, the
// answer alone decides whether coins, stock and the slot change.
TEST_F(ShenmiScreen, PurchasesAreChargedWhenTheServerAccepts) {
    ShenmiLayer* market = show(ShenmiLayer::create());
    tapBuy(market, 1, 1);
    EXPECT_TRUE(held.empty()) << "a bought slot is not sent";

    user().setJinBi(100);
    tapBuy(market, 1, 3);
    EXPECT_TRUE(called("GouMaijinbi 1")) << "220 coins are more than 100";
    EXPECT_TRUE(held.empty());

    user().setJinBi(5000);
    // The offer's id and the stock's index are different numbers: the crab slot has id 5, its
    // stock is entry 7.
    const int crab = user().getKitchen().cailiao[7].num;
    tapBuy(market, 1, 3);
    ASSERT_EQ(held.size(), 1u);
    // Page 1 has no prefix, so the slot is sent as a plain 3.
    EXPECT_NE(held[0].request.body.find("index=3"), std::string::npos) << held[0].request.body;
    EXPECT_EQ(user().getJinBi(), 5000) << "nothing is taken before the answer";
    reply(0, said(0));
    EXPECT_EQ(user().getJinBi(), 5000) << "a refused purchase charges nothing";
    EXPECT_TRUE(called("qiPao 服务器说"));
    EXPECT_TRUE(cellOf(market, 1, 3)->isEnabled());

    // The same held request is answered a second time, now with success. Type is the page and
    // index the slot on it, both from 1, so type 1, index 3 is slots[2]. The price of 600 leaves
    // 4400 coins.
    reply(0, said(1, R"(,"type":1,"index":3)"));
    EXPECT_EQ(user().getJinBi(), 4400);
    EXPECT_EQ(user().getKitchen().cailiao[7].num, crab + 100);
    EXPECT_EQ(user().getMarket().slots[2].isbuy, 1);
    EXPECT_FALSE(cellOf(market, 1, 3)->isEnabled());
    engine::ui::Widget* warehouse = find(market, "Button_ck011");
    EXPECT_TRUE(warehouse->isVisible());
    // The button is visible only while the bought icon is on its way, so the test waits for the
    // flight to end.
    stepFrames(90);
    EXPECT_FALSE(warehouse->isVisible()) << "the icon has flown to the warehouse button";

    // Answers naming no slot credit nothing.
    const int coins = user().getJinBi();
    // Each answer has status 1 but names no slot: a page past the third, a slot past the sixth,
    // page 0, and no page at all. The screen must check the range before it charges or indexes the
    // slots.
    for (const char* members : {R"(,"type":4,"index":1)", R"(,"type":1,"index":7)", R"(,"type":0,"index":1)", R"(,"index":1)"}) {
        reply(0, said(1, members));
        EXPECT_EQ(user().getJinBi(), coins) << members;
    }
    EXPECT_EQ(user().getZuanShi(), 100);
}

// Page 2 needs VIP 3 and page 3 needs VIP 5. The gate is checked before anything is sent.
TEST_F(ShenmiScreen, VipGatesAndDiamondGoods) {
    ShenmiLayer* market = show(ShenmiLayer::create());
    // setPageViewIndex counts from 0 while tapBuy counts pages from 1, so index 1 goes with page
    // 2. The frames let the page finish turning before the tap lands.
    market->setPageViewIndex(1);
    stepFrames(30);
    tapBuy(market, 2, 5);
    EXPECT_TRUE(called("qiPao " + word("xuyaovip3yishang")));
    market->setPageViewIndex(2);
    stepFrames(30);
    tapBuy(market, 3, 1);
    EXPECT_TRUE(called("qiPao " + word("xuyaovip5yishang")));
    EXPECT_TRUE(held.empty());

    user().setVIPLevel(3);
    market->setPageViewIndex(1);
    stepFrames(30);
    user().setZuanShi(10);
    tapBuy(market, 2, 5);
    EXPECT_TRUE(called("createLiBao 2 1 0")) << "20 diamonds are more than 10";
    EXPECT_TRUE(held.empty());
    user().setZuanShi(100);
    const int stamina = user().getGameDaoJuNum(5);
    tapBuy(market, 2, 5);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NE(held[0].request.body.find("index=s5"), std::string::npos) << held[0].request.body;
    // Type 2, index 5 is the slot that was sent as "s5". It costs 20 diamonds, so 100 becomes 80,
    // and one item is added.
    reply(0, said(1, R"(,"type":2,"index":5)"));
    EXPECT_EQ(user().getZuanShi(), 80);
    EXPECT_EQ(user().getGameDaoJuNum(5), stamina + 1);
    // Taken after the purchase, so that only bubbles caused by closing would change the count.
    const int before = bubbles();
    tap(find(market, "Button_guanbi"));
    EXPECT_EQ(market->getParent(), nullptr);
    EXPECT_EQ(bubbles(), before);
}

}  // namespace
