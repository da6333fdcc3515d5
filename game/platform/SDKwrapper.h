// The hand-over of a channel SDK's login result from the Java side to the game: the result is
// queued on the game thread and acted on 0.1 s later (at once on "xianzai"), in the order the
// results came; a success becomes the channel's account login on the game server, answered by
// the title screen. It also publishes, for the Java side's threads, a copy of the account name
// and the login token.
#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "game/shell/NetManage.h"

namespace engine {
struct HttpResponse;
}

class SDKwrapper {
public:
    // Delay between a result's arrival and its dispatch, in seconds.
    static constexpr float kDelay = 0.1f;

    // The process-wide instance (a Singleton).
    static SDKwrapper* getInstance();
    SDKwrapper() = default;
    ~SDKwrapper();
    SDKwrapper(const SDKwrapper&) = delete;
    SDKwrapper& operator=(const SDKwrapper&) = delete;

    // Starts publishing the account name and token on every frame (game thread, at launch).
    void init();
    // A login result from the SDK (any thread): code 0 is a success; a and b by channel.
    void wrapperlogin(int code, const std::string& a, const std::string& b);
    // Acts on one login result (game thread).
    void dispatch(int code, const std::string& a, const std::string& b);
    // The published account name ("username") and login token (any thread).
    std::string publishedUserId() const;
    std::string publishedToken() const;
    // Copies the account name and token for the Java side's threads (game thread).
    void publish();

    // The channel logins: each posts its channel's request.
    void uc_login(const std::string& ticket, const std::string& checkUrl);
    void kupai_login(const std::string& ticket);
    void huawei_login(const std::string& name, const std::string& time);
    void oppo_login(const std::string& ticket, const std::string& token);
    void wifi_login(const std::string& ticket);
    void yijie_login(const std::string& parameters);
    void xianzai_login(const std::string& code, const std::string& token);
    void vivo_login(const std::string& ticket, const std::string& token);

    // The body of the UC ticket check for ticket at the device time now.
    static std::string ucTicketBody(const std::string& ticket, int now);
    // Reads the UC ticket check's answer; the account id when its state code is 1.
    static std::string ucAccountId(const std::string& body);

private:
    struct Result {
        int code;
        std::string a;
        std::string b;
    };
    // Queues a result for dispatch (game thread); "xianzai" logs in at once.
    void queue(int code, const std::string& a, const std::string& b);
    // Runs the oldest queued result.
    void runNext();
    // Posts a channel login to path, answered by the title screen.
    static void postLogin(const std::string& path, const FormFields& fields);
    // The answer of the UC ticket check.
    void onUcTicket(const engine::HttpResponse& response);

    std::deque<Result> m_pending;
    unsigned m_sequence = 0;
    // The token of the last publication (game thread only).
    bool m_published = false;
    std::string m_publishedFor;
    // The published copy, read from any thread.
    mutable std::mutex m_publishMutex;
    std::string m_userId;
    std::string m_token;
};
