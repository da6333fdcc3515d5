// The map's share and download buttons: the download button opens the recommended-download
// popup with the server's flag, the Back key closes its open page before it asks for the exit
// page, the share button exists only in the edition with a share service, and the download
// button hides once the reward is given.
#include "engine/services/JavaBridge.h"
#include "engine/services/WebView.h"
#include "game/promo/TuiJianXiaZaiLayer.h"
#include "tests/map/MapFixture.h"
#include "tests/support/ModelEdit.h"

namespace {

// Taps the map's two promotion buttons in a running hub and looks at what the hub then shows. A
// test starts the hub, sets the two server switches, shows the map and taps, in that order, so the
// switches are in place when the map appears. The popup is looked up by name on the hub, while its
// web page is reached through a static pointer. The share edition is a static flag that outlives a
// test, so the teardown puts it back to false.
class MapPromo : public MapFixture {
protected:
    // Hands the widget straight to the map's own callback instead of touching a screen position,
    // so a tap by itself proves nothing about visibility.
    void tap(const std::string& name) {
        touchEnded([this](engine::Ref* s, auto t) { map()->buttonCallBack(s, t); }, widget(name));
        stepFrames(1);
    }
    static TuiJianXiaZaiLayer* popup() {
        return dynamic_cast<TuiJianXiaZaiLayer*>(hub()->getChildByName(TuiJianXiaZaiLayer::kName));
    }
    void setSwitches(int download, int share) {
        testsupport::editSwitches(user(), [=](ServerSwitches& s) {
            s.xiaZaiState = download;
            s.weixinState = share;
        });
    }
    void TearDown() override {
        VersionManager::isweixin = false;
        MapFixture::TearDown();
    }
};

TEST_F(MapPromo, TheDownloadButtonOpensThePopupAndTheBackKeyClosesItsPageFirst) {
    int exits = 0;
    engine::JavaBridge::getInstance()->registerStaticMethod("org/pay/SDKPay", "sdkExit", "()V", [&exits](const auto&) {
        ++exits;
        return engine::JavaValue{};
    });
    runHub();
    setSwitches(2, 0);
    showMap();
    ASSERT_TRUE(widget("Button_hd99")->isVisible());
    tap("Button_hd99");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), GameScene::kZXiaZai);
    EXPECT_EQ(popup()->getPicture(), 2);
    popup()->openPage();
    ASSERT_NE(TuiJianXiaZaiLayer::_webView, nullptr);
    director()->key(engine::KeyCode::Back);
    EXPECT_EQ(TuiJianXiaZaiLayer::_webView, nullptr);
    EXPECT_EQ(exits, 0) << "the Back key only closed the page";
    director()->key(engine::KeyCode::Back);
    EXPECT_EQ(exits, 1);
    // The registered lambda refers to the local exits, so it has to go before the test body
    // returns.
    engine::JavaBridge::getInstance()->clear();
}

TEST_F(MapPromo, TheDownloadButtonHidesOnceTheRewardIsGiven) {
    runHub();
    setSwitches(1, 0);
    showMap();
    tap("Button_hd99");
    popup()->openPage();
    // Plays the part of the page reporting the download link; the frames after it give the popup
    // time to leave.
    TuiJianXiaZaiLayer::_webView->fireScriptCallback("http://dl.example.com/game.apk");
    stepFrames(40);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(widget("Button_hd99")->isVisible());
    EXPECT_TRUE(store().getBool("guanggaoxiazai", false));
    showMapAgain();
    EXPECT_FALSE(widget("Button_hd99")->isVisible()) << "nor shown again";
}

TEST_F(MapPromo, TheShareButtonNeedsTheShareEditionAndTheServersSwitch) {
    const struct {
        bool weixin;
        int share;
        bool shown;
    } cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}};
    for (const auto& c : cases) {
        VersionManager::isweixin = c.weixin;
        // Every case starts from a reset director and a new hub, so no map of the previous case is
        // left to be examined.
        director()->reset();
        runHub();
        setSwitches(0, c.share);
        showMap();
        EXPECT_EQ(widget("Button_hd88")->isVisible(), c.shown) << c.weixin << c.share;
        EXPECT_FALSE(widget("Button_hd99")->isVisible());
    }
    // Relies on the last case, {true, 1, true}, still being on screen: with the cases in another
    // order the share button could be hidden here.
    tap("Button_hd88");
    EXPECT_NE(hub()->getChildByName("FenxiangLayer"), nullptr);
}

}  // namespace
