/*
 * Leads from a picture to a web page, and from the page's download report to a reward and the
 * opening of the address on the phone. openPage creates the view, onPageReport closes it and
 * schedules updateJangli, and that step pays, removes the popup and opens the stored address. The
 * popup and web view pointers are static and would outlive the objects they name, so onExit and
 * the destructor clear those that belong to this popup.
 */
#include "game/promo/TuiJianXiaZaiLayer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/Settings.h"
#include "engine/services/WebView.h"
#include "engine/ui/layout/LayoutReader.h"
#include "game/platform/SPlatformMethod.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/OfferHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::Widget;

namespace {

constexpr const char* kLayout = "VesmoUI_guangaoxiazai.json";
constexpr const char* kRewardJob = "updateJangli";
constexpr const char* kVideoPage = "video.html";
constexpr int kPictures = 3;
// The first download's reward: 10 diamonds and 100 of ingredient 5.
constexpr int kDiamondReward = 10;
constexpr int kDiamondCount = 10;
constexpr int kIngredientReward = 1005;
constexpr int kIngredientCount = 100;

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

}  // namespace

TuiJianXiaZaiLayer* TuiJianXiaZaiLayer::self = nullptr;
engine::WebView* TuiJianXiaZaiLayer::_webView = nullptr;
std::string TuiJianXiaZaiLayer::url;

TuiJianXiaZaiLayer* TuiJianXiaZaiLayer::create() { return screenkit::make<TuiJianXiaZaiLayer>(); }

bool TuiJianXiaZaiLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    setName(kName);
    self = this;
    // Held, not switched off: the player's sound setting stays as it is.
    engine::Audio::getInstance()->pauseBackgroundMusic();
    Widget* download = screenkit::find(m_root, "Button_xiazai");
    screenkit::onTap(download, [this](Widget*) { openPage(); });
    screenkit::setShown(download, false);
    screenkit::onTap(screenkit::find(m_root, "Image_tu"), [this](Widget*) { openPage(); });
    screenkit::onTap(screenkit::find(m_root, "Button_guanbi"), [this](Widget*) {
        MusicManage::playAnJianEffect();
        removeFromParent();
    });
    return true;
}

TuiJianXiaZaiLayer::~TuiJianXiaZaiLayer() {
    // A newer popup may have taken the pointer by now, and its entry must stay.
    if (self == this) self = nullptr;
    engine::Audio::getInstance()->resumeBackgroundMusic();
}

void TuiJianXiaZaiLayer::onExit() {
    // A popup that goes takes its web view and its pending reward step with it.
    unschedule(kRewardJob);
    // The view is a child and goes with the popup, so the static pointer would dangle. The parent
    // check leaves another popup's view alone.
    if (_webView && _webView->getParent() == this) _webView = nullptr;
    MenuLayer::onExit();
}

void TuiJianXiaZaiLayer::initLayer(int n, bool byPlayer) {
    // For example, 3 stays 3, while 0 and 4 become 1. Both fields must be set before count, which
    // builds the event text from them.
    m_picture = n >= 1 && n <= kPictures ? n : 1;
    m_byPlayer = byPlayer;
    screenkit::setPicture(screenkit::find(m_root, "Image_tu"), GameTools::numberText("fenxiang/guanggao", m_picture, ".jpg"));
    count("dakaicishu");
}

void TuiJianXiaZaiLayer::count(const std::string& what) const {
    // Picture 2 opened by the player gives "dakaicishu-zhudong-2".
    UMClickAgent::onEvent("guanggao", GameTools::numberText(what + (m_byPlayer ? "-zhudong-" : "-beidong-"), m_picture));
}

void TuiJianXiaZaiLayer::openPage() {
    MusicManage::playAnJianEffect();
    // One page at a time: a second tap while it loads opens no second view.
    if (_webView) return;
    engine::WebView* view = engine::WebView::create();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    view->setContentSize(size);
    view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    view->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    view->loadURL(engine::Settings::get().downloadAddress);
    view->setScalesPageToFit(true);
    view->setJavascriptInterfaceScheme("http");
    view->setOnJSCallback([this](engine::WebView*, const std::string& address) { onPageReport(address); });
    addChild(view);
    _webView = view;
    count("dianjicishu");
}

bool TuiJianXiaZaiLayer::isWebAddress(const std::string& address) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (startsWithNoCase(address, scheme)) {
            const std::size_t host = scheme.size();
            return host < address.size() && address[host] != '/' && address[host] != '?' && address[host] != '#';
        }
    }
    return false;
}

void TuiJianXiaZaiLayer::onPageReport(const std::string& address) {
    // Once a download report has dropped the view, further reports end here, so the reward step
    // isn't scheduled again.
    if (!_webView || !isWebAddress(address)) return;
    if (address.find(kVideoPage) != std::string::npos) {
        _webView->loadURL(address);
        return;
    }
    _webView->removeFromParent();
    _webView = nullptr;
    // Kept for updateJangli, which runs after the delay.
    url = address;
    count("xiazai");
    scheduleOnce([this](float) { updateJangli(); }, kRewardDelay, kRewardJob);
}

Purchase TuiJianXiaZaiLayer::downloadReward() {
    Purchase reward;
    reward.downloadReward = true;
    reward.grants = {{Goods::Reward, kDiamondReward, kDiamondCount}, {Goods::Reward, kIngredientReward, kIngredientCount}};
    return reward;
}

void TuiJianXiaZaiLayer::updateJangli() {
    NoticeHub* notices = NoticeHub::current();
    OfferHub* offers = OfferHub::current();
    // Another result just skips the message; the steps below still run, so the address opens
    // without a reward as well.
    if (Singleton<UserData>::getInstance()->purchase(downloadReward()) == PurchaseResult::Bought && notices) {
        notices->qiPao(words::text("lingquchenggong"));
    }
    // May free this popup, so the lines after it use locals and the static url, and no instance
    // fields.
    removeFromParent();
    if (offers) offers->hideDownloadButton();
    SPlatformMethod::contenturl(url);
}

bool TuiJianXiaZaiLayer::closeWebView() {
    if (!_webView) return false;
    _webView->removeFromParent();
    _webView = nullptr;
    return true;
}
