/*
 * Runs the account panel as two pages of one layout, of which showLoginPage shows one at a time.
 * init routes the named touch widgets to menuCallBack, which closes the keyboard and then opens a
 * field, switches the page or starts a request. DengLuNet carries the requests, and answerTo wraps
 * the method that reads the answer. A finished registration fills the login page and leaves the
 * player to log in, while a finished login removes the panel and starts the title screen's
 * loading.
 */
#include "game/social/DengLu.h"

#include "engine/base/RefPtr.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/TextField.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/social/BeginLayer.h"
#include "game/social/DengLuNet.h"
#include "game/social/StoredPassword.h"

using engine::ui::TextField;
using engine::ui::seekWidget;
using engine::ui::seekWidgetByName;

namespace {

// Both limits are inclusive and count bytes, not characters: "abcde" (5) is refused, 12 letters
// pass, and a character stored in three bytes counts as three.
constexpr std::size_t kMinBytes = 6;
constexpr std::size_t kMaxBytes = 12;
// The touch areas over the text fields, in the order of the fields they open.
constexpr const char* kLoginAreas[] = {"Image_dl_zhanghao", "Image_dl_mima"};
constexpr const char* kZhuCeAreas[] = {"Image_zc_1", "Image_zc_2", "Image_zc_3", "Image_zc_4"};
constexpr const char* kButtons[] = {"Button_dl_dl", "Button_ykjl", "Button_dl_zc", "Button_zc_zc", "Button_guanbi"};

UserData& user() { return *Singleton<UserData>::getInstance(); }

bool lengthFits(const std::string& text) { return text.size() >= kMinBytes && text.size() <= kMaxBytes; }

}  // namespace

// The ranges are compared directly, so the result does not depend on the locale, and the bytes of
// a multi-byte UTF-8 character are refused. An empty account passes here; registrationFault
// catches it by its length.
bool DengLu::isLettersAndDigits(const std::string& account) {
    for (const char c : account) {
        const bool fits = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!fits) return false;
    }
    return true;
}

// The first failing check decides the key. Account "ab" with passwords "x" and "y" gives
// "mimabuxiangdeng"; only when the passwords agree does the two-byte account give
// "zhanghaochangdu". The repeated password needs no length check, as it equals the first by then.
std::string DengLu::registrationFault(const std::string& account, const std::string& password,
                                      const std::string& repeated) {
    if (!isLettersAndDigits(account)) return "yinwenhuoshuzi";
    if (password != repeated) return "mimabuxiangdeng";
    if (!lengthFits(account)) return "zhanghaochangdu";
    if (!lengthFits(password)) return "mimachangdu";
    return "";
}

DengLu* DengLu::create() { return screenkit::make<DengLu>(); }

bool DengLu::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile("VesmoUI_zhuce.json");
    if (!m_root) return false;
    m_root->setTag(kTagRoot);
    addChild(m_root);

    const auto route = [this](const char* name) {
        if (engine::ui::Widget* w = seekWidgetByName(m_root, name)) {
            w->setTouchEnabled(true);
            w->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { menuCallBack(sender, type); });
        }
    };
    for (const char* name : kLoginAreas) route(name);
    for (const char* name : kZhuCeAreas) route(name);
    for (const char* name : kButtons) route(name);

    m_panelLogin = seekWidgetByName(m_root, "Panel_dl");
    m_panelRegister = seekWidgetByName(m_root, "Panel_yhzc");
    m_account = seekWidget<TextField>(m_root, "TextField_dl_zhanghao");
    m_password = seekWidget<TextField>(m_root, "TextField_dl_mima");
    for (int i = 0; i < kZhuCeFields; ++i) {
        m_zhuCe[i] = seekWidget<TextField>(m_root, "TextField_zc_" + std::to_string(i + 1));
        // Touches go to the area images instead, so that a field is opened through menuCallBack,
        // after the others have let go of the keyboard.
        if (m_zhuCe[i]) m_zhuCe[i]->setTouchEnabled(false);
    }
    // The password is never shown in clear, whatever the layout says.
    if (m_password) m_password->setPasswordEnabled(true);
    showLoginPage(true);

    if (user().getRegistered()) {
        if (m_account) m_account->setString(user().getLoginName());
        if (m_password) m_password->setString(StoredPassword::load());
    }
    return true;
}

void DengLu::showLoginPage(bool login) {
    if (m_panelLogin) m_panelLogin->setVisible(login);
    if (m_panelRegister) m_panelRegister->setVisible(!login);
}

void DengLu::init_text_input() {
    for (TextField* field : {m_account, m_password}) {
        if (field) field->detachWithIME();
    }
    for (TextField* field : m_zhuCe) {
        if (field) field->detachWithIME();
    }
}

void DengLu::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    const auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (!widget) return;
    // Runs before the name is looked at, so a field opened below is the one left attached to the
    // keyboard, and pressing a button closes it.
    init_text_input();
    MusicManage::playAnJianEffect();
    const std::string& name = widget->getName();
    if (name == kLoginAreas[0]) {
        if (m_account) m_account->attachWithIME();
    } else if (name == kLoginAreas[1]) {
        if (m_password) m_password->attachWithIME();
    } else if (name == "Button_dl_zc") {
        showLoginPage(false);
    } else if (name == "Button_guanbi") {
        showLoginPage(true);
    } else if (name == "Button_zc_zc") {
        registerAccount();
    } else if (name == "Button_dl_dl") {
        logIn();
    } else if (name == "Button_ykjl") {
        guestLogin();
    } else {
        // Area i opens field i, so kZhuCeAreas and the ZhuCe enum must keep the same order. A name
        // that matches nothing is ignored.
        for (int i = 0; i < kZhuCeFields; ++i) {
            if (name == kZhuCeAreas[i] && m_zhuCe[i]) m_zhuCe[i]->attachWithIME();
        }
    }
}

// The return type is deduced, so this definition has to stand above the methods that call it.
template <class Member>
auto DengLu::answerTo(Member member) {
    // The RefPtr inside the lambda counts as an owner; with a bare this, an answer arriving after
    // the panel was removed could call into a destroyed object.
    return [self = engine::RefPtr<DengLu>(this), member](const engine::HttpResponse& r, const std::string& path) {
        (self.get()->*member)(r, path);
    };
}

void DengLu::registerAccount() {
    std::array<std::string, kZhuCeFields> input;
    // A missing field reads as an empty string, which the checks below refuse for the account and
    // the password.
    for (int i = 0; i < kZhuCeFields; ++i) input[i] = m_zhuCe[i] ? m_zhuCe[i]->getString() : "";
    if (const std::string fault = registrationFault(input[kZhangHao], input[kMiMa], input[kMiMa2]); !fault.empty()) {
        screenkit::say(fault);
        return;
    }
    DengLuNet::sendRegister(input[kZhangHao], input[kMiMa], input[kMail], answerTo(&DengLu::onHttpRequestCompletedRegister));
}

void DengLu::logIn() {
    const std::string account = m_account ? m_account->getString() : "";
    if (!isLettersAndDigits(account)) {
        screenkit::say("yinwenhuoshuzi");
        return;
    }
    DengLuNet::sendLogin(account, m_password ? m_password->getString() : "", answerTo(&DengLu::onHttpRequestCompletedLogin));
}

// With a registered account the guest button logs in to that account; the request without an
// account is sent only when none is registered.
void DengLu::guestLogin() {
    if (user().getRegistered()) {
        DengLuNet::sendLogin(user().getLoginName(), StoredPassword::load(),
                             answerTo(&DengLu::onHttpRequestCompletedLogin));
    } else {
        DengLuNet::sendGuestLogin(answerTo(&DengLu::onHttpRequestCompletedLogin));
    }
}

void DengLu::onHttpRequestCompletedLogin(const engine::HttpResponse& response, const std::string& path) {
    if (DengLuNet::readLogin(response, path, nullptr) != DengLuNet::Outcome::LoggedIn) return;
    // removeFromParent drops the parent's reference; this one keeps the panel in existence until
    // the method returns.
    const engine::RefPtr<DengLu> keep(this);
    removeFromParent();
    if (BeginLayer* title = BeginLayer::current()) title->beginload();
}

void DengLu::onHttpRequestCompletedRegister(const engine::HttpResponse& response, const std::string& path) {
    rapidjson::Document doc;
    bool failed = false;
    const rapidjson::Value* result = DengLuNet::open(doc, response, path, failed);
    if (!result) return;
    // An absent status is an empty optional, which equals neither 0 nor 1, so such an answer ends
    // at the check for username and password with nothing stored.
    const std::optional<int> status = json::getInt(*result, "status");
    if (status == 0) {
        screenkit::say("yonghumingyijingcunzai");
        return;
    }
    // A success without the new account is not stored.
    const rapidjson::Value* userData = status == 1 ? json::object(*result, "userData") : nullptr;
    const auto username = userData ? json::getString(*userData, "username") : std::nullopt;
    const auto password = userData ? json::getString(*userData, "password") : std::nullopt;
    if (!username || !password) return;
    // The pair from the answer is stored, not the typed text, and the login page gets the same
    // pair, so the next login sends what was saved.
    user().setLoginName(*username);
    StoredPassword::save(*password);
    user().setRegistered();
    screenkit::say("zhucechenggong");
    if (m_account) m_account->setString(*username);
    if (m_password) m_password->setString(*password);
    showLoginPage(true);
    for (TextField* field : m_zhuCe) {
        if (field) field->setString("");
    }
}
