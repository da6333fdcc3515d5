// The recommended-download popup: a picture of a promoted game that opens its download page in
// a web view. When the page reports a download address, the web view goes, the first download
// ever rewards the player (10 diamonds and 100 of ingredient 5, paid once with
// its flag), and the address opens on the phone. The map's download button and every
// third lost level open it; background music pauses while it is open.
#pragma once

#include <string>

#include "game/shell/MenuLayer.h"
#include "game/shell/Purchase.h"

namespace engine {
class WebView;
}
namespace engine::ui {
class Widget;
}

class TuiJianXiaZaiLayer : public MenuLayer {
public:
    static constexpr const char* kName = "TuiJianXiaZaiLayer";
    // Seconds between the page's download report and the reward.
    static constexpr float kRewardDelay = 0.5f;

    // The reward of the first download ever, paid once with its flag.
    static Purchase downloadReward();

    // The open popup, or null.
    static TuiJianXiaZaiLayer* self;
    // The popup's web view while one is open, or null.
    static engine::WebView* _webView;
    // The last download address the page reported.
    static std::string url;

    static TuiJianXiaZaiLayer* create();
    bool init() override;
    ~TuiJianXiaZaiLayer() override;
    std::string getDescription() const override { return "TuiJianXiaZaiLayer"; }
    void onExit() override;

    // Shows picture n (1 to 3; others show 1) and counts the opening, by the player or not.
    void initLayer(int n, bool byPlayer);
    // The picture or the download button: opens the download page in a web view.
    void openPage();
    // The page's script reports address: a "video.html" page loads in the view; another http
    // or https address is a download (the view goes, the reward follows 0.5 s later); anything
    // else is ignored.
    void onPageReport(const std::string& address);
    // The reward step: the first download's reward, then the popup goes, the map's download
    // button hides and the address opens on the phone.
    void updateJangli();
    // Removes the open web view, if any; whether one was open.
    static bool closeWebView();
    // Whether address is an http or https address with a host.
    static bool isWebAddress(const std::string& address);

    int getPicture() const { return m_picture; }

private:
    // The analytics event "guanggao" with what, then "-zhudong-" or "-beidong-" and the picture.
    void count(const std::string& what) const;

    engine::ui::Widget* m_root = nullptr;
    int m_picture = 1;
    bool m_byPlayer = false;
};
