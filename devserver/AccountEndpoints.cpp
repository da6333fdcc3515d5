/*
 * Answers the game's account requests: registering, logging in by password and logging in as a
 * guest. A handler reads its fields from the form with a limit on each, leaves the work to the
 * account store and turns the outcome into JSON. Failures are thrown as Refusal, except an unknown
 * account at login, which gets an answer with a status of its own. Both kinds of login end in
 * loginAnswer, which opens the session.
 */
#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Password.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

constexpr std::size_t kMinNameBytes = 6;
constexpr std::size_t kMaxNameBytes = 12;
constexpr std::size_t kMinPasswordBytes = 6;
constexpr std::size_t kMaxPasswordBytes = 12;
// Wider than the registration limits, so a login name that breaks those rules is still looked up
// and answered as unknown.
constexpr std::size_t kMaxLoginBytes = 64;
constexpr std::size_t kMaxMailBytes = 64;

// An empty text passes, so the caller has to check the length itself.
bool isLettersAndDigits(std::string_view text) {
    for (const char c : text) {
        if (kLettersAndDigits.find(c) == std::string_view::npos) return false;
    }
    return true;
}

std::string registerAccount(const ServerContext& context, const Form& form) {
    const std::string username = form.text("username", kMaxNameBytes);
    const std::string password = form.text("password", kMaxPasswordBytes);
    const std::string mail = form.text("mail", kMaxMailBytes);
    // Only the lower bound is tested here; the upper one went to form.text above.
    if (username.size() < kMinNameBytes || !isLettersAndDigits(username)) {
        throw Refusal("账号须为6到12位字母或数字");
    }
    if (password.size() < kMinPasswordBytes) throw Refusal("密码须为6到12位");
    const auto account = context.accounts.create(username, password, mail, context.now());
    // The store returns nothing when the insert hits an existing name, so no separate lookup is
    // needed beforehand.
    if (!account) throw Refusal("这个账号已经被注册了");
    Answer answer = Answer::success();
    // No session is opened here: the answer carries no token, and the game has to log in to get
    // one.
    answer.result().object("userData").setText("username", account->username).setText("password", password);
    return answer.toJson();
}

std::string login(const ServerContext& context, const Form& form) {
    const std::string username = form.text("username", kMaxLoginBytes);
    const std::string password = form.text("password", kMaxLoginBytes);
    const std::int64_t uuid = form.integer("uuid", 0, kMaxId);
    const LoginResult result = context.accounts.login(username, password, uuid, context.now());
    switch (result.outcome) {
        case LoginOutcome::success:
            return loginAnswer(context, result.account, password);
        case LoginOutcome::unknownAccount: {
            // Status 2: the server does not know the account; the game then logs in as a guest.
            Answer answer(2);
            answer.result().setText("message", "账号不存在");
            return answer.toJson();
        }
        // Leaves the switch for the throw below it, the only way to get there.
        case LoginOutcome::wrongPassword:
            break;
    }
    throw Refusal("密码错误");
}

std::string guestLogin(const ServerContext& context, const Form& form) {
    const GuestLogin guest = context.accounts.guestLogin(form.integer("uuid", 0, kMaxId), context.now());
    return loginAnswer(context, guest.account, guest.password);
}

}  // namespace

// The password is the one the game sent or, for a guest, the new one: the game keeps it to log
// in again, and the server keeps only its hash. The token, which every later request of the
// game carries, replaces the account's earlier one.
std::string loginAnswer(const ServerContext& context, const Account& account, std::string_view password) {
    Answer answer = Answer::success();
    JsonObject result = answer.result();
    result.object("userData")
        .setInt("userID", account.id)
        .setText("username", account.username)
        .setText("password", password)
        .setInt("time", context.now());
    // True as long as the player store holds nothing for this account, which can last over several
    // logins.
    result.setBool("newdata", context.players.isEmpty(account.id));
    result.setText("token", context.sessions.open(account.id, context.now()));
    return answer.toJson();
}

void addAccountEndpoints(Router& router, const ServerContext& context) {
    // The handlers hold the context by reference, so it must outlive the router.
    router.add("user/register.lua", [&context](const Form& form) { return registerAccount(context, form); });
    router.add("user/user_login.lua", [&context](const Form& form) { return login(context, form); });
    router.add("user/youkedenglu.lua", [&context](const Form& form) { return guestLogin(context, form); });
}

}  // namespace devserver
