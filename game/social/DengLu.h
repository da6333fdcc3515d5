// The account panel that the title screen opens when no account is stored (or to switch
// account): a login page (account, password, log in, guest entry) and a registration page
// (account, password twice, mail address). A login stores the account, starts the data load and
// hands over to the title screen's loading; the panel then removes itself.
#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"

namespace engine {
struct HttpResponse;
namespace ui {
class TextField;
}
}  // namespace engine

class DengLu : public MenuLayer {
public:
    // Tag of the panel's layout root.
    static constexpr int kTagRoot = 123;

    // What a registration's input is refused for: the key of its text in "xml/words.xml", or ""
    // when it may be sent. The checks run in order: the account's characters, the repeated
    // password, the account's length, the password's length (6 to 12 bytes each).
    static std::string registrationFault(const std::string& account, const std::string& password,
                                         const std::string& repeated);
    // Whether every byte of account is a letter or a digit of ASCII.
    static bool isLettersAndDigits(const std::string& account);

    static DengLu* create();
    bool init() override;

    // The panel's touch handler, by widget name (acts on the end of a touch).
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The answers of the login and guest requests / of the registration.
    void onHttpRequestCompletedLogin(const engine::HttpResponse& response, const std::string& path);
    void onHttpRequestCompletedRegister(const engine::HttpResponse& response, const std::string& path);
    // Closes the keyboard on all six text fields.
    void init_text_input();

private:
    // The registration fields: account, password, password again, mail address.
    enum ZhuCe { kZhangHao, kMiMa, kMiMa2, kMail, kZhuCeFields };

    void showLoginPage(bool login);
    void registerAccount();
    void logIn();
    void guestLogin();
    // A handler that keeps the panel alive until the answer has been read.
    template <class Member>
    auto answerTo(Member member);

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_panelLogin = nullptr;
    engine::ui::Widget* m_panelRegister = nullptr;
    engine::ui::TextField* m_account = nullptr;
    engine::ui::TextField* m_password = nullptr;
    std::array<engine::ui::TextField*, kZhuCeFields> m_zhuCe{};
};
