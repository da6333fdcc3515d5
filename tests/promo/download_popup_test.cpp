// The recommended-download popup: its picture and the openings counted, the download page in a
// web view, the page's reports (a "video.html" page reloads, an address that is not http or
// https is ignored, a download closes the page), the one-time reward half a second later, and
// the music held while it is open.
#include "engine/base/RefPtr.h"
#include "engine/services/Audio.h"
#include "engine/services/Settings.h"
#include "engine/services/WebView.h"
#include "engine/ui/widgets/ImageView.h"
#include "game/level/GameOverLayerHost.h"
#include "game/promo/TuiJianXiaZaiLayer.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "tests/promo/PromoFixture.h"

namespace {

constexpr const char* kPage = "http://127.0.0.1:9/download/index.html";
// Used as a prefix by javaTo(), which matches the start of a recorded line. Appending an event
// such as "dakaicishu-zhudong-2" gives the full line, because the recorder joins arguments with a
// comma.
constexpr const char* kEvent = "org/tools/UMengTools.clickAgentOnEvent guanggao,";
constexpr const char* kOpenUrl = "org/huoguo/engine/EngineHelper.contenturl";

class DownloadPopup : public PromoFixture {
protected:
    // The page address is put in the settings before any popup opens, since the web view's address
    // is expected to come from there.
    void SetUp() override {
        PromoFixture::SetUp();
        engine::Settings settings;
        settings.downloadAddress = kPage;
        engine::Settings::set(settings);
    }
    TuiJianXiaZaiLayer* open(int n, bool byPlayer) {
        m_popup = show(TuiJianXiaZaiLayer::create());
        m_popup->initLayer(n, byPlayer);
        return m_popup.get();
    }
    // The view is a static of the popup class, not a member of one popup, so a null here means
    // that no page is open at all.
    engine::WebView* page() const { return TuiJianXiaZaiLayer::_webView; }
    void openPage() { tap(w(m_popup.get(), "Image_tu")); }
    // A report of the page's script, arriving at the next frame.
    void report(const std::string& address) {
        // A report needs an open page, so tests call open(), then openPage(), then this.
        ASSERT_NE(page(), nullptr);
        page()->fireScriptCallback(address);
        stepFrames(1);
    }
    int ingredient5() { return user().getCailiaoData()[5].num; }

    engine::RefPtr<TuiJianXiaZaiLayer> m_popup;
};

TEST_F(DownloadPopup, ShowsTheFlagsPictureAndCountsWhoOpenedIt) {
    const struct {
        int flag;
        bool byPlayer;
        int picture;
        std::string event;
    } cases[] = {
        {2, true, 2, "dakaicishu-zhudong-2"},
        {3, false, 3, "dakaicishu-beidong-3"},
        {4, true, 1, "dakaicishu-zhudong-1"},
        {0, false, 1, "dakaicishu-beidong-1"},
    };
    for (const auto& c : cases) {
        open(c.flag, c.byPlayer);
        EXPECT_EQ(m_popup->getPicture(), c.picture) << c.flag;
        auto* image = dynamic_cast<engine::ui::ImageView*>(w(m_popup.get(), "Image_tu"));
        EXPECT_EQ(image->getTexture().getName(), GameTools::numberText("fenxiang/guanggao", c.picture, ".jpg"));
        EXPECT_EQ(javaTo(kEvent), std::vector<std::string>{kEvent + c.event}) << c.flag;
        EXPECT_FALSE(w(m_popup.get(), "Button_xiazai")->isVisible());
        m_popup->removeFromParent();
        // Without this the next row would find the earlier openings too, and its comparison with a
        // single event would fail.
        java.clear();
    }
}

TEST_F(DownloadPopup, ThePictureOpensOneWindowSizedPageThatReloadsItsVideoPage) {
    open(1, true);
    openPage();
    engine::WebView* view = page();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), m_popup.get());
    EXPECT_EQ(view->getURL(), kPage);
    EXPECT_TRUE(view->getScalesPageToFit());
    EXPECT_EQ(view->getJavascriptInterfaceScheme(), "http");
    EXPECT_FLOAT_EQ(view->getContentSize().width, 850);
    EXPECT_EQ(javaTo(kEvent).back(), std::string(kEvent) + "dianjicishu-zhudong-1");
    openPage();
    EXPECT_EQ(page(), view) << "a second tap opens no second page";

    report("http://127.0.0.1:9/download/video.html?v=2");
    EXPECT_EQ(view->getURL(), "http://127.0.0.1:9/download/video.html?v=2");
    EXPECT_EQ(page(), view) << "the page stays";
    // Long enough for a reward to have come if one had been started: a real download pays out
    // within 36 frames of its report.
    stepFrames(40);
    EXPECT_EQ(user().getZuanShi(), 0) << "no reward for a video page";
}

TEST_F(DownloadPopup, AddressesThatAreNotHttpOrHttpsAreIgnored) {
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"http://dl.example.com/game.apk", true}, {"HTTPS://dl.example.com/game.apk", true},
        {"javascript:alert(1)", false},           {"file:///data/data/game/shared_prefs.xml", false},
        {"http://", false},                       {"https:///game.apk", false},
        {"ftp://dl.example.com/game.apk", false}, {"", false},
        {"intent://dl.example.com", false},       {" http://dl.example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TuiJianXiaZaiLayer::isWebAddress(c.address), c.web) << c.address;

    open(1, true);
    openPage();
    engine::WebView* view = page();
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "http://"}) {
        // Calls the handler directly instead of through the view's callback, so the refusal is
        // shown to be the popup's own. The page stays open and attached after each address.
        m_popup->onPageReport(address);
        EXPECT_EQ(page(), view) << address;
        EXPECT_EQ(view->getParent(), m_popup.get()) << address;
    }
    stepFrames(40);
    EXPECT_EQ(javaTo(kOpenUrl), std::vector<std::string>{});
    EXPECT_EQ(user().getZuanShi(), 0);
}

TEST_F(DownloadPopup, TheFirstDownloadIsRewardedOnceAndEveryDownloadOpensItsAddress) {
    // Read once before both rounds, because the ingredient may grow by 100 in total and not by 100
    // a round.
    const int ingredientBefore = ingredient5();
    for (int round = 1; round <= 2; ++round) {
        // Goes from 0 in the first round to 10 in the second, while the total expected after each
        // round is 10: the second download adds nothing.
        const int diamondsBefore = user().getZuanShi();
        open(1, round == 1);
        openPage();
        report("http://dl.example.com/game.apk");
        EXPECT_EQ(page(), nullptr) << "the page closes at the report";
        EXPECT_EQ(javaTo(kEvent).back(), std::string(kEvent) + (round == 1 ? "xiazai-zhudong-1" : "xiazai-beidong-1"));
        // With the frame stepped by report() this makes 26 frames, still short of the half second;
        // the 10 after it go past it. The popup has to stay until then, as the reward step is what
        // removes it.
        stepFrames(25);
        EXPECT_EQ(m_popup->getParent(), scene());
        EXPECT_EQ(user().getZuanShi(), diamondsBefore) << "the reward waits half a second";
        stepFrames(10);
        EXPECT_EQ(m_popup->getParent(), nullptr) << round;
        EXPECT_EQ(user().getZuanShi(), 10) << round;
        EXPECT_EQ(ingredient5(), ingredientBefore + 100) << round;
        EXPECT_TRUE(store().getBool("guanggaoxiazai", false));
        // Only the first round shows the reward bubble. The call that hides the download button
        // and the opening of the address follow every download.
        const std::vector<std::string> bubble = round == 1 ? std::vector<std::string>{bubbleOf("lingquchenggong")}
                                                           : std::vector<std::string>{};
        std::vector<std::string> expected = bubble;
        expected.push_back("hideDownloadButton");
        EXPECT_EQ(takeCalls(), expected) << round;
        EXPECT_EQ(javaTo(kOpenUrl), std::vector<std::string>{std::string(kOpenUrl) + " http://dl.example.com/game.apk"});
        java.clear();
    }
}

TEST_F(DownloadPopup, ClosingThePopupBeforeTheRewardStepCancelsIt) {
    open(1, true);
    openPage();
    report("http://dl.example.com/game.apk");
    tap(w(m_popup.get(), "Button_guanbi"));
    EXPECT_EQ(m_popup->getParent(), nullptr);
    // Far beyond the half second, so a step that was only delayed would show up. Closing cancels
    // the whole step: no diamonds, no stored flag and no address opened.
    stepFrames(60);
    EXPECT_EQ(user().getZuanShi(), 0);
    EXPECT_FALSE(store().getBool("guanggaoxiazai", false));
    EXPECT_EQ(javaTo(kOpenUrl), std::vector<std::string>{});
}

TEST_F(DownloadPopup, TheBackKeyPathClosesAnOpenPageAndTheMusicWaitsWhileThePopupIsOpen) {
    // Music has to be playing first, or there would be nothing for the popup to pause.
    MusicManage::playMusic("beijing2.mp3", true);
    open(1, true);
    EXPECT_TRUE(engine::Audio::getInstance()->isBackgroundMusicPaused());
    openPage();
    // The result says whether a page was closed, which lets the Back key tell the first press,
    // which closes the page, from a later one that finds none.
    EXPECT_TRUE(TuiJianXiaZaiLayer::closeWebView());
    EXPECT_EQ(page(), nullptr);
    EXPECT_FALSE(TuiJianXiaZaiLayer::closeWebView()) << "nothing left to close";
    EXPECT_EQ(m_popup->getParent(), scene()) << "the popup stays";
    tap(w(m_popup.get(), "Button_guanbi"));
    // The test's own reference would keep the popup alive after its removal. It is let go so that
    // the popup can be destroyed before the checks that self is null and the music plays again.
    m_popup = nullptr;
    stepFrames(1);
    EXPECT_EQ(TuiJianXiaZaiLayer::self, nullptr);
    EXPECT_FALSE(engine::Audio::getInstance()->isBackgroundMusicPaused());
    EXPECT_TRUE(MusicManage::s_isMusic) << "the player's sound setting is untouched";
}

TEST_F(DownloadPopup, TheResultScreenOpensItByItselfWithTheServersFlag) {
    GameOverLayerHost::get()->openDownloadPopup(3);
    // The recording hub only notes the request, with the flag 3 passed on unchanged, and no popup
    // is built here.
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"toTuiJianXiaZai 3 0"});
}

}  // namespace
