#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/services/WebView.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::WebView;

class WebViewTest : public engine::testing::EngineFixture {
protected:
    // A web view in the running scene whose script reports land in reports.
    WebView* shownView() {
        WebView* view = WebView::create();
        view->setJavascriptInterfaceScheme("http");
        view->setOnJSCallback([this](WebView* sender, const std::string& url) {
            EXPECT_NE(sender, nullptr);
            reports.push_back(url);
        });
        runScene()->addChild(view);
        return view;
    }

    std::vector<std::string> reports;
};

TEST_F(WebViewTest, RecordsWhatItLoadsAndHowItIsSetUp) {
    WebView* view = shownView();
    view->setContentSize({850, 510});
    view->setPosition(425, 255);
    view->setScalesPageToFit(true);
    view->loadURL("http://127.0.0.1/download/index.html");
    view->loadURL("http://127.0.0.1/download/video.html");
    EXPECT_EQ(view->getURL(), "http://127.0.0.1/download/video.html");
    EXPECT_EQ(view->getLoadedURLs().size(), 2u);
    EXPECT_TRUE(view->getScalesPageToFit());
    EXPECT_EQ(view->getJavascriptInterfaceScheme(), "http");
    EXPECT_EQ(view->getContentSize(), engine::Size(850, 510));
}

TEST_F(WebViewTest, ScriptReportsArriveAtTheNextFrameForTheInterfaceScheme) {
    WebView* view = shownView();
    view->fireScriptCallback("http://game.test/apk");
    view->fireScriptCallback("https://game.test/apk");  // another scheme: the page loads it itself
    view->fireScriptCallback("httpfoo");
    EXPECT_TRUE(reports.empty());
    stepFrames(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "http://game.test/apk");
}

TEST_F(WebViewTest, AViewRemovedBeforeTheReportArrivesHearsNothing) {
    WebView* view = shownView();
    view->setOnJSCallback([this](WebView* sender, const std::string& url) {
        reports.push_back(url);
        sender->removeFromParent();  // the popup closes its page from the callback
    });
    view->fireScriptCallback("http://a");
    view->fireScriptCallback("http://b");  // a second report in the same frame
    stepFrames(2);
    EXPECT_EQ(reports, std::vector<std::string>{"http://a"});

    WebView* other = shownView();
    other->fireScriptCallback("http://c");
    other->removeFromParent();  // released now, yet the queued report still holds it
    stepFrames(1);
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
