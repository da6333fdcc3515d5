// The announcement, the promotions, the chest offer and the recommended download as a player
// meets them, against the real local server: the announcement drops in over the title with the
// server's text, the map's download button leads to the page and its one-time reward, the
// promotion popup after a login shows its batch, and never a festival while the server runs
// none, and a decoration slot with nothing to equip offers the chests.
#include "devserver/Endpoints.h"
#include "engine/base/RefPtr.h"
#include "engine/services/WebView.h"
#include "engine/ui/widgets/Text.h"
#include "game/promo/GongGaoLayer.h"
#include "game/promo/GuangGaoLayer.h"
#include "game/promo/TuiJianXiaZaiLayer.h"
#include "game/restaurant/ShengJi.h"
#include "game/shell/GameTools.h"
#include "tests/scenario/DevServerRoad.h"

namespace {

// Plays the promotion screens through taps and stepped frames against a running local server. Each
// test launches the game, logs in to the map, finds a layer by name on the hub or on the screen
// that owns it, and taps widgets inside it. A tap's effect is checked only after some frames have
// run. Layers are looked up again after a closing tap, so a null result is how a test sees that
// one has gone.
class PromoDevServer : public DevServerRoad {
protected:
    // Null both when the hub has no child of that name and when the child is of another type, so
    // one null check covers both.
    template <class T>
    static T* onHub(const char* name) {
        return dynamic_cast<T*>(hub()->getChildByName(name));
    }
    static engine::ui::Widget* named(engine::Node* root, const std::string& name) {
        return engine::ui::seekWidgetByName(root, name);
    }
};

TEST_F(PromoDevServer, TheAnnouncementComesOverTheTitleAndTheMapsDownloadIsRewardedOnce) {
    launch();
    ASSERT_TRUE(stepUntil([] { return onHub<GongGaoLayer>(GongGaoLayer::kName) != nullptr; }, 5))
        << "the announcement follows the cover's entrance";
    GongGaoLayer* notice = onHub<GongGaoLayer>(GongGaoLayer::kName);
    EXPECT_EQ(notice->getLocalZOrder(), GameScene::kZGongGao);
    // The layer can be up before its text is there, so the comparison below waits for a non-empty
    // text.
    ASSERT_TRUE(stepUntil([notice] { return !notice->getText().empty(); }));
    EXPECT_EQ(notice->getText(), devserver::announcementFor(VersionManager::ChannelName));
    stepFrames(30);
    tap(named(notice, "Button_guanbi"));
    stepFrames(1);
    // Asked by name again, because notice may dangle once the layer has been removed.
    EXPECT_EQ(onHub<GongGaoLayer>(GongGaoLayer::kName), nullptr);

    logInToTheMap();
    engine::ui::Widget* download = named(map(), "Button_hd99");
    ASSERT_TRUE(download->isVisible()) << "the server's download switch";
    tap(download);
    stepFrames(1);
    TuiJianXiaZaiLayer* popup = onHub<TuiJianXiaZaiLayer>(TuiJianXiaZaiLayer::kName);
    ASSERT_NE(popup, nullptr);
    tap(named(popup, "Image_tu"));
    ASSERT_NE(TuiJianXiaZaiLayer::_webView, nullptr);
    EXPECT_EQ(TuiJianXiaZaiLayer::_webView->getURL(), engine::Settings::get().downloadAddress);
    // Read before the callback, so the check below measures the reward alone: a balance of 10 must
    // become 20.
    const int diamonds = user().getZuanShi();
    // Fires the page's script callback by hand, so no page has to be loaded or clicked.
    TuiJianXiaZaiLayer::_webView->fireScriptCallback("http://127.0.0.1/download/huoguo.apk");
    stepFrames(40);
    EXPECT_EQ(onHub<TuiJianXiaZaiLayer>(TuiJianXiaZaiLayer::kName), nullptr);
    EXPECT_EQ(user().getZuanShi(), diamonds + 10);
    // The button belongs to the map and outlives the popup; hidden, it leaves no second way to the
    // reward.
    EXPECT_FALSE(download->isVisible());
}

TEST_F(PromoDevServer, ThePromotionsAfterALoginShowABatchOfThree) {
    launch();
    logInToTheMap(false, false);
    EXPECT_EQ(hub()->getChildByName(GuangGaoLayer::kName), nullptr) << "a fresh install's first map shows its guide";
    // The game started again: the guest's next login, with no guide on the map.
    launch();
    logInToTheMap(false, false);
    GuangGaoLayer* popup = onHub<GuangGaoLayer>(GuangGaoLayer::kName);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), GameScene::kZGuangGao);
    // Also guards the loop, which reads indexes 0 to 2 of the list.
    ASSERT_GE(popup->getCandidates().size(), 3u) << "a new player has promotions enough";
    // Panels come one at a time in candidate order: closing the first brings up the second. The
    // popup must outlast the first two taps, and the third removes it even if candidates are left.
    for (std::size_t i = 0; i < 3; ++i) {
        const int id = popup->getCandidates()[i];
        engine::ui::Widget* panel = named(popup, GameTools::numberText("Panel_ggy_", id));
        ASSERT_TRUE(panel->isVisible()) << id;
        // Searched from the panel, because the panels share this button name.
        tap(named(panel, "Button_qixi_zhidaole"));
        stepFrames(1);
    }
    EXPECT_EQ(onHub<GuangGaoLayer>(GuangGaoLayer::kName), nullptr) << "three panels at most";
    ASSERT_TRUE(map()->isVisible());
}

TEST_F(PromoDevServer, OnAHolidayWithNoFestivalRunningNoLoginPopupShowsAFestival) {
    // 1 October 2025, noon: a holiday, and the server runs no festival.
    m_server->advance(1759320000 - static_cast<std::int64_t>(kStart));
    launch();
    logInToTheMap(false, false);
    launch();
    logInToTheMap(false, false);
    // With a festival running, the checks below would prove nothing.
    ASSERT_FALSE(user().getSwitches().isJieRi);
    EXPECT_EQ(hub()->getChildByName("libaoLayer"), nullptr) << "no festival packs";
    GuangGaoLayer* popup = onHub<GuangGaoLayer>(GuangGaoLayer::kName);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> shown;
    for (int panels = 0; panels < 3 && onHub<GuangGaoLayer>(GuangGaoLayer::kName); ++panels) {
        // Goes through all the panel ids instead of the candidate list, so what is recorded is
        // what is really visible.
        for (int id = 1; id <= guanggao::kPanels; ++id) {
            engine::ui::Widget* panel = named(popup, GameTools::numberText("Panel_ggy_", id));
            if (!panel->isVisible()) continue;
            shown.push_back(static_cast<engine::ui::Text*>(named(panel, "Label_ggbt"))->getString());
            tap(named(panel, "Button_qixi_zhidaole"));
            stepFrames(1);
            // One panel per pass: the tap may have removed the popup, or shown a higher id that
            // this scan would count in the same pass.
            break;
        }
    }
    // Keeps the title check from passing on an empty list.
    ASSERT_EQ(shown.size(), 3u);
    for (const std::string& title : shown) EXPECT_EQ(title.find("节日"), std::string::npos) << title;
}

TEST_F(PromoDevServer, ADecorationSlotWithNothingToEquipOffersTheChests) {
    launch();
    logInToTheMap();
    user().setGuanKaTh(3);
    // The map is taken down and built again so that it starts from the level set above.
    hub()->removeGameMenu();
    hub()->toGameMenu();
    stepFrames(3 * 60);
    // This page may or may not come up, so it is closed only when shown.
    if (hub()->getPauseLayer()->isVisible()) {
        stepFrames(30);
        tap(named(hub()->getPauseLayer()->page(14), "Button_14_guanbi"));
        stepFrames(30);
    }
    tap(named(map(), "Button_menu_1"));
    // Holds a reference, so the screen can still be asked for its parent and children after it
    // leaves the hub.
    const engine::RefPtr<ShengJi> upgrades(hub()->getShengJi());
    ASSERT_NE(upgrades, nullptr);
    engine::Node* tv = upgrades->facilityPanel(shengji::kDianShi);
    tap(engine::findNodeByName(engine::ui::getChildWidgetByName(tv, "Panel_xiaodj"), "Image_301"));
    tap(engine::findNodeByName(engine::ui::getChildWidgetByName(tv, "Panel_dadj"), "Button_hz01"));
    stepFrames(1);
    // The offer is a child of the upgrade screen, so a search of the hub's own children would miss
    // it.
    auto* offer = dynamic_cast<GuangGaoLayer*>(upgrades->getChildByName(GuangGaoLayer::kName));
    ASSERT_NE(offer, nullptr) << "the chest offer opens on the upgrade screen";
    stepFrames(20);
    tap(named(offer, "Button_bxlq01"));
    stepFrames(2);
    EXPECT_EQ(upgrades->getParent(), nullptr) << "the upgrade screen goes";
    EXPECT_EQ(upgrades->getChildByName(GuangGaoLayer::kName), nullptr);
    EXPECT_TRUE(map()->isVisible());
}

}  // namespace
