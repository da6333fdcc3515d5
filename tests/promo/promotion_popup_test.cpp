// The promotion popup after a login, over the game's own table: the panels of this opening's
// batch one after the other, the batches of openings close together, and a popup with nothing
// to show going by itself.
#include "engine/base/RefPtr.h"
#include "engine/ui/widgets/ImageView.h"
#include "game/promo/GuangGaoLayer.h"
#include "game/shell/GameTools.h"
#include "tests/promo/PromoFixture.h"

namespace {

// 14 February 2025, 12:00 UTC: the table's holiday greeting (id 4) is a candidate.
constexpr int kValentine = 1739534400;

class PromotionPopup : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        user().setNow(kValentine);
        user().setDengLuTime(kValentine);
    }
    // One opening: the ids of the panels shown, one per tap on the shown panel's button, until
    // the popup goes (a popup with nothing to show goes after 0.1 s).
    std::vector<int> open() {
        engine::RefPtr<GuangGaoLayer> popup(GuangGaoLayer::create());
        EXPECT_NE(popup.get(), nullptr);
        if (!popup) return {};
        scene()->addChild(popup.get());
        popup->initLayer(true);
        stepFrames(1);
        std::vector<int> shown;
        for (int taps = 0; popup->getParent() && taps < 5; ++taps) {
            const int id = shownPanel(popup.get());
            if (id == 0) break;
            shown.push_back(id);
            tap(w(w(popup.get(), GameTools::numberText("Panel_ggy_", id)), "Button_qixi_zhidaole"));
        }
        stepFrames(7);
        EXPECT_EQ(popup->getParent(), nullptr) << "the popup goes after its batch";
        return shown;
    }
    // The one promotion panel shown (0: none).
    static int shownPanel(GuangGaoLayer* popup) {
        int shown = 0;
        for (int i = 0; i <= guanggao::kPanels; ++i) {
            if (w(popup, GameTools::numberText("Panel_ggy_", i))->isVisible()) {
                EXPECT_EQ(shown, 0) << "two panels at once";
                shown = i;
            }
        }
        return shown;
    }
    void later(int seconds) { user().setNow(user().getNow() + seconds); }
};

TEST_F(PromotionPopup, OpeningsCloseTogetherShowTheBatchesInTurnAndSixHoursLaterTheFirstAgain) {
    // Eight candidates: 1 (no VIP diamonds), 2 (new player) and 4 (the date) before the five
    // always shown; 3 is never shown.
    EXPECT_EQ(open(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(store().getInt("xsggdjb", 0), 1);
    EXPECT_EQ(store().getInt("guanggaotime", 0), kValentine);
    later(3600);
    EXPECT_EQ(open(), (std::vector<int>{5, 6, 7}));
    later(3600);
    EXPECT_EQ(open(), (std::vector<int>{8, 9}));
    later(3600);
    EXPECT_EQ(open(), std::vector<int>{}) << "after the third batch nothing";
    EXPECT_EQ(store().getInt("guanggaotime", 0), user().getNow()) << "an empty opening still counts";
    later(21601);
    EXPECT_EQ(open(), (std::vector<int>{1, 2, 4}));
}

TEST_F(PromotionPopup, FewerCandidatesMakeShorterBatches) {
    // Five candidates on an ordinary day for a player with VIP diamonds, long after the login.
    user().setNow(kValentine + 86400);
    user().setDengLuTime(kValentine - 30 * 86400);
    store().setInt("jileivipzuanshi", 60);
    EXPECT_EQ(open(), (std::vector<int>{5, 6, 7}));
    later(60);
    EXPECT_EQ(open(), (std::vector<int>{8, 9}));
    later(60);
    EXPECT_EQ(open(), std::vector<int>{});
}

TEST_F(PromotionPopup, PanelsGetTheirButtonsAndTheDaysPicture) {
    engine::RefPtr<GuangGaoLayer> popup(show(GuangGaoLayer::create()));
    popup->initLayer(true);
    for (int id = 1; id <= guanggao::kPanels; ++id) {
        engine::ui::Widget* button = w(w(popup.get(), GameTools::numberText("Panel_ggy_", id)), "Button_qixi_zhidaole");
        EXPECT_TRUE(button->isVisible()) << id;
        EXPECT_EQ(button->getTag(), id);
    }
    auto* picture = dynamic_cast<engine::ui::ImageView*>(w(w(popup.get(), "Panel_ggy_5"), "Image_231"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture().getName(), GameTools::numberText("guanggao/cuxiao_", user().getDayIndex(), ".png"));
    EXPECT_FALSE(w(w(popup.get(), "Panel_ggy_3"), "Panel_jbbz")->isVisible()) << "the VIP promotion hides its badge";
    EXPECT_FALSE(w(popup.get(), "Panel_ggy_0")->isVisible()) << "no chest offer";
}

}  // namespace
