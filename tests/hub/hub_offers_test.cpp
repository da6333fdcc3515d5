// The hub's offers and top-ups: each at its z-order under its name, the shortage offer's bubble,
// and the removal of one offer of several.
#include "game/offers/JingBibuzu.h"
#include "game/offers/ShouChongLiBaoLayer.h"
#include "game/offers/TiLiLayer.h"
#include "game/shell/Words.h"
#include "tests/hub/HubFixture.h"

namespace {

class HubOffersTest : public HubFixture {};

// The three are open at the same time, so each lookup by name must find its own screen among its
// siblings.
TEST_F(HubOffersTest, OffersAndTopUpsOpenAtTheirZOrdersUnderTheirNames) {
    GameScene* hub = runHub();
    OfferHub* offers = hub;
    offers->createLiBao({LiBaoOffer::kDiamondsShort, false, false});
    offers->GouMaijinbi(false);
    offers->createTili();
    struct Case {
        const char* name;
        const char* screen;
        int z;
    };
    // The name given to the child and the screen's own description are checked separately, because
    // they differ for two of the three: the child "jinbiLayer" is a JingBibuzu.
    for (const Case& c : {Case{"libaoLayer", "ShouChongLiBaoLayer", 11}, Case{"jinbiLayer", "JingBibuzu", 10},
                          Case{"TiLiLayer", "TiLiLayer", 6}}) {
        const engine::Node* child = hub->getChildByName(c.name);
        ASSERT_NE(child, nullptr) << c.name;
        EXPECT_EQ(child->getDescription(), c.screen);
        EXPECT_EQ(child->getLocalZOrder(), c.z) << c.name;
    }
}

TEST_F(HubOffersTest, TheShortageOfferTakesItsKindAndBubble) {
    GameScene* hub = runHub();
    std::vector<std::string> lines;
    // The bubble is observed through the log: its line is "bubble: " followed by the text stored
    // under the key, so the test doesn't depend on the wording.
    engine::Log::setSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    OfferHub* offers = hub;
    offers->createLiBao(kDiamondsShortOffer);
    auto* offer = dynamic_cast<ShouChongLiBaoLayer*>(hub->getChildByName("libaoLayer"));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getIndex(), 2);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "bubble: " + words::text("zuanshibuzu")), lines.end());
}

TEST_F(HubOffersTest, RemovingTheOfferTakesOneOfSeveral) {
    GameScene* hub = runHub();
    OfferHub* offers = hub;
    offers->createLiBao({LiBaoOffer::kDiamondsShort, false, false});
    offers->createLiBao({LiBaoOffer::kDiamondsShort, false, false});
    offers->removeLiBao();
    EXPECT_EQ(countChildren(hub, "libaoLayer"), 1);
    offers->removeLiBao();
    // Two offers were opened and this is the third removal. With none left the call must do
    // nothing.
    offers->removeLiBao();
    EXPECT_EQ(countChildren(hub, "libaoLayer"), 0);
}

TEST_F(HubOffersTest, TheDialogHostCountsAsShownOnlyOnceItIsUp) {
    GameScene* hub = runHub();
    OfferHub* offers = hub;
    const LevelHub* level = hub;
    // An open stamina top-up must not count as a pause. Only after preload step 3 and the toPause
    // call does the hub report one.
    offers->createTili();
    EXPECT_FALSE(level->isPauseShown());
    hub->init_ziyuan(3);
    hub->toPause(1);
    EXPECT_TRUE(level->isPauseShown());
}

}  // namespace
