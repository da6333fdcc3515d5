/*
 * Posts requests through the curl client to a scripted local server and checks the answers,
 * failures, time-outs, size cap and the lifetime of request owners. The network work goes on in
 * the background, but callbacks run only while the test steps frames, so a test posts, steps until
 * the answers are in and then reads them. Because callbacks and test body share one thread, the
 * list of responses needs no lock. Replies are scripted before the request that uses them is
 * posted. Time limits in the tests are chosen to tell one cause from another, so changing one can
 * empty a test of its meaning.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/HttpClient.h"
#include "engine/services/PercentEncoding.h"
#include "engine/services/Settings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestHttpServer.h"

namespace {

using engine::HttpResponse;
using support::ScriptedReply;

// An object whose end the tests can see.
class Probe : public engine::Ref {
public:
    // The flag belongs to the test and must outlive the probe. It lets a test see that the object
    // is gone without touching freed memory.
    explicit Probe(bool* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

// A port on loopback that nothing listens on.
int closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at zero, which asks the system for a free one, and getsockname then tells
    // which it chose.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // The socket was bound but never listened, and closing it gives the port up, so a connection
    // to it is refused at once instead of timing out.
    close(fd);
    return ntohs(addr.sin_port);
}

// A loopback socket whose accept queue is full, so that new connections are never accepted.
class FullListener {
public:
    FullListener() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // The smallest backlog is asked for and nothing ever calls accept, so the few connections
        // below are enough to fill the queue.
        listen(m_fd, 0);
        socklen_t len = sizeof addr;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        for (int& c : m_fillers) {
            // The fillers do not block: a connect that finds the queue full would otherwise hang
            // the constructor.
            c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        }
        // Gives the fillers time to take their places before a test connects. Without it the
        // tested connection might get in first.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~FullListener() {
        // The fillers must stay open as long as the listener, since they are what occupies the
        // queue.
        for (const int c : m_fillers) close(c);
        close(m_fd);
    }
    int port = 0;

private:
    int m_fd = -1;
    int m_fillers[3] = {};
};

class HttpTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        client = std::make_unique<engine::CurlHttpClient>();
    }
    void TearDown() override {
        // The client goes first and abandons whatever is still in flight, then the server it was
        // talking to stops, and the base fixture is taken down last.
        client.reset();
        server.stop();
        EngineFixture::TearDown();
    }

    // Posts body to path and records the answer in responses.
    void post(const std::string& path, const std::string& body = "", const std::string& tag = "") {
        // The response is copied into the list because the callback gets only a reference. The
        // callback also holds this, so the fixture must still be there when it runs.
        client->post({server.url(path), body, tag}, [this](const HttpResponse& r) { responses.push_back(r); });
    }

    support::TestHttpServer server;
    std::unique_ptr<engine::CurlHttpClient> client;
    // Filled in the order the callbacks ran, which need not be the order of posting.
    std::vector<HttpResponse> responses;
};

TEST_F(HttpTest, AFormPostIsAnsweredOnTheGameThread) {
    server.script("/user/data.lua", ScriptedReply::json(R"({"result":{"status":1}})"));
    const auto gameThread = std::this_thread::get_id();
    std::thread::id calledOn;
    // The encoded name contains & and =, which would split the form into extra fields if sent as
    // they are. The count of two fields on the server side checks this.
    client->post({server.url("user/data.lua"), "userID=5&name=" + engine::percentEncode("a&b=c 火"), "load"},
                 [&](const HttpResponse& r) {
                     calledOn = std::this_thread::get_id();
                     responses.push_back(r);
                 });
    // Once the server has the request, the pause leaves time for the answer to travel back. The
    // list must still be empty, which shows that the answer is held until a frame is stepped.
    ASSERT_TRUE(server.waitForRequests(1, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(responses.empty());  // nothing arrives between frames
    ASSERT_TRUE(stepUntil([&] { return !responses.empty(); }));

    EXPECT_EQ(calledOn, gameThread);
    const HttpResponse& r = responses[0];
    EXPECT_EQ(r.responseCode, 200);
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.body, R"({"result":{"status":1}})");
    EXPECT_EQ(r.errorBuffer, "");
    EXPECT_EQ(r.tag, "load");

    const auto req = server.requests().at(0);
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/user/data.lua");
    EXPECT_EQ(req.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(req.field("userID"), "5");
    EXPECT_EQ(req.field("name"), "a&b=c 火");  // one value, not split at & or =
    EXPECT_EQ(req.fields.size(), 2u);
}

TEST_F(HttpTest, ARequestIsPendingUntilItsCallbackHasRun) {
    server.script("/a", ScriptedReply::json("{}"));
    // The delay keeps the second answer behind the first, so the count can be seen going from 2 to
    // 1 to 0.
    server.script("/b", ScriptedReply::json("{}").after(0.2));
    EXPECT_EQ(client->getPendingCount(), 0u);
    post("a");
    post("b");
    EXPECT_EQ(client->getPendingCount(), 2u);
    ASSERT_TRUE(stepUntil([&] { return responses.size() == 1; }));
    EXPECT_EQ(client->getPendingCount(), 1u);
    ASSERT_TRUE(stepUntil([&] { return responses.size() == 2; }));
    EXPECT_EQ(client->getPendingCount(), 0u);
}

TEST_F(HttpTest, ARequestWithoutBodyAndALongBodyBothArrive) {
    server.script("/time_60.lua", ScriptedReply::json(R"({"result":[1]})"));
    // Each brace becomes three characters when encoded, so the body is a little over 600,000
    // bytes, too much to pass in one small write.
    const std::string upload = "userID=1&data=" + engine::percentEncode(std::string(200000, '{'));
    post("time_60.lua");
    post("time_60.lua", upload);
    ASSERT_TRUE(stepUntil([&] { return responses.size() == 2; }));
    for (const auto& r : responses) EXPECT_TRUE(r.succeeded) << r.responseCode << " " << r.errorBuffer << " " << r.body.substr(0, 100);
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 2u);
    // A request without a body must still be a POST and not turn into a GET.
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].body, "");
    EXPECT_EQ(reqs[1].body, upload);
}

TEST_F(HttpTest, ParallelRequestsCompleteInTheOrderTheyAreAnswered) {
    // The delays run against the order of posting, so the finishing order tells parallel work from
    // a queue.
    server.script("/slow", ScriptedReply::json("slow").after(1.0));
    server.script("/mid", ScriptedReply::json("mid").after(0.4));
    server.script("/fast", ScriptedReply::json("fast"));
    post("slow", "", "slow");
    post("mid", "", "mid");
    post("fast", "", "fast");
    ASSERT_TRUE(stepUntil([&] { return responses.size() == 3; }));
    // Run one after another, the slow one would have come back first.
    EXPECT_EQ(responses[0].tag, "fast");
    EXPECT_EQ(responses[1].tag, "mid");
    EXPECT_EQ(responses[2].tag, "slow");
    // Each reply's text equals its request's tag, so a mix-up of answers between requests would
    // show here.
    for (const auto& r : responses) EXPECT_EQ(r.body, r.tag);
}

TEST_F(HttpTest, FailuresReachTheCallerAsFailures) {
    server.script("/error", ScriptedReply::error(500, "server broke"));
    server.script("/missing", ScriptedReply::error(404, ""));
    server.script("/dropped", ScriptedReply::closeConnection());
    // The expected code is the HTTP status if one arrived and 0 if none did. A dropped connection
    // therefore reports 200 and still counts as failed, so callers must look at succeeded and not
    // at the code alone. An error text is required in every row.
    const struct {
        std::string url;
        long code;
        std::string body;
    } cases[] = {
        {server.url("error"), 500, "server broke"},  // the body still reaches the caller
        {server.url("missing"), 404, ""},
        {server.url("dropped"), 200, ""},  // headers came, the body never did
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/user/data.lua", 0, ""},
        {"file:///etc/passwd", 0, ""},  // only http and https are spoken
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that the first response is the one for this url.
        responses.clear();
        client->post({c.url, "a=1", "t"}, [this](const HttpResponse& r) { responses.push_back(r); });
        ASSERT_TRUE(stepUntil([&] { return !responses.empty(); })) << c.url;
        const HttpResponse& r = responses[0];
        EXPECT_FALSE(r.succeeded) << c.url;
        EXPECT_EQ(r.responseCode, c.code) << c.url;
        EXPECT_EQ(r.body, c.body) << c.url;
        EXPECT_FALSE(r.errorBuffer.empty()) << c.url;
        EXPECT_EQ(r.tag, "t");
    }
}

TEST_F(HttpTest, GarbageArrivesByteForByte) {
    const ScriptedReply garbage = ScriptedReply::garbage();
    server.script("/garbage", garbage);
    post("garbage");
    ASSERT_TRUE(stepUntil([&] { return !responses.empty(); }));
    EXPECT_TRUE(responses[0].succeeded);
    // Compared inside EXPECT_TRUE, so a mismatch does not print the raw bytes.
    EXPECT_TRUE(responses[0].body == garbage.body);
}

TEST_F(HttpTest, AStalledServerIsCutOffByTheTotalTimeOut) {
    server.script("/stall", ScriptedReply::json("too late").after(30));
    // The server holds its answer for 30 s and the wait below gives up after 10, so only the
    // client's own limit can end this request in time.
    client->setTotalTimeout(0.3);
    post("stall");
    ASSERT_TRUE(stepUntil([&] { return !responses.empty(); }, 10));
    EXPECT_FALSE(responses[0].succeeded);
    EXPECT_EQ(responses[0].responseCode, 0);
    EXPECT_NE(responses[0].errorBuffer.find("timed out"), std::string::npos) << responses[0].errorBuffer;
}

TEST_F(HttpTest, AServerThatNeverAcceptsIsCutOffByTheConnectTimeOut) {
    const FullListener listener;
    // Only the connect limit is shortened. The total limit stays at its default, so an end within
    // 10 s must come from this one.
    client->setConnectTimeout(0.3);
    client->post({"http://127.0.0.1:" + std::to_string(listener.port) + "/", "", ""},
                 [this](const HttpResponse& r) { responses.push_back(r); });
    ASSERT_TRUE(stepUntil([&] { return !responses.empty(); }, 10));  // well before the 30 s total
    EXPECT_FALSE(responses[0].succeeded);
    EXPECT_EQ(responses[0].responseCode, 0);
    // The first letter is left out so that the message matches with either a capital or a small c.
    EXPECT_NE(responses[0].errorBuffer.find("onnect"), std::string::npos) << responses[0].errorBuffer;
}

// The worker has just gone back to waiting with nothing to do when the request is posted:
// the request's own deadline, far sooner than that wait, still cuts it off in time.
TEST_F(HttpTest, ATimeOutPostedToAnIdleClientIsKept) {
    server.script("/quick", ScriptedReply::json("{}"));
    server.script("/stall", ScriptedReply::json("too late").after(30));
    const FullListener listener;
    const struct {
        const char* what;
        std::string url;
        bool connectOnly;
    } cases[] = {
        {"total", server.url("stall"), false},
        {"connect", "http://127.0.0.1:" + std::to_string(listener.port) + "/", true},
    };
    for (const auto& c : cases) {
        // A new client for each row starts with the default limits, so the quick request is not
        // caught by the short limit of the row before. The limit is shortened only after that
        // request has been answered.
        client = std::make_unique<engine::CurlHttpClient>();
        post("quick");
        ASSERT_TRUE(stepUntil([&] { return responses.size() == 1; })) << c.what;
        if (c.connectOnly) client->setConnectTimeout(0.1);
        else client->setTotalTimeout(0.1);
        client->post({c.url, "", c.what}, [this](const HttpResponse& r) { responses.push_back(r); });
        // The bound of 0.7 s is what gives the test its force: a deadline of 0.1 s that was
        // noticed only when the idle wait ran out would come too late.
        ASSERT_TRUE(stepUntil([&] { return responses.size() == 2; }, 0.7)) << c.what;
        EXPECT_FALSE(responses[1].succeeded) << c.what;
        responses.clear();
    }
}

// Requests posted a few a frame while earlier ones are being answered and handed over: each
// is answered once, with its own answer.
TEST_F(HttpTest, RequestsPostedWhileOthersCompleteAreEachAnsweredOnce) {
    constexpr int kRequests = 30;  // within the test server's 32 handler threads
    for (int i = 0; i < kRequests; ++i) {
        // The delays go 0, 10 and 20 ms in turn, so later requests overtake earlier ones.
        server.script("/n" + std::to_string(i), ScriptedReply::json("n" + std::to_string(i)).after(i % 3 * 0.01));
    }
    for (int i = 0; i < kRequests; ++i) {
        post("n" + std::to_string(i), "i=" + std::to_string(i), "n" + std::to_string(i));
        // One frame follows every fourth post, so answers are handed over between posts and not
        // all at the end.
        if (i % 4 == 3) stepFrames(1);
    }
    ASSERT_TRUE(stepUntil([&] { return responses.size() == kRequests; }, 10)) << responses.size();
    std::vector<std::string> tags;
    for (const auto& r : responses) {
        EXPECT_TRUE(r.succeeded) << r.tag << ": " << r.errorBuffer;
        EXPECT_EQ(r.body, r.tag);
        tags.push_back(r.tag);
    }
    // Sorting brings equal tags side by side. With 30 responses and no equal neighbours, no
    // request was answered twice or left out.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(std::adjacent_find(tags.begin(), tags.end()), tags.end());
    // A few more frames would bring out a late second delivery.
    stepFrames(5);
    EXPECT_EQ(responses.size(), std::size_t{kRequests});
    EXPECT_EQ(client->getPendingCount(), 0u);
}

TEST_F(HttpTest, AnAnswerOverTheSizeCapFailsItsRequest) {
    engine::Settings settings;
    settings.httpMaxAnswerBytes = 1000;
    engine::Settings::set(settings);
    // The client takes the cap when it is made, so the defaults can be put back right away and the
    // new client still keeps 1000. Making it before the settings change would test the default
    // cap.
    client = std::make_unique<engine::CurlHttpClient>();
    engine::Settings::set({});
    const struct {
        const char* path;
        std::size_t size;
        bool succeeds;
    } cases[] = {
        {"/at", 1000, true},
        {"/over", 1001, false},
        {"/huge", 16u << 20, false},  // many writes: reading stops at the first one over the cap
    };
    for (const auto& c : cases) server.script(c.path, ScriptedReply::json(std::string(c.size, 'x')));
    // The leading slash is skipped for the url, which adds its own, but kept in the tag, which is
    // matched with the whole path below.
    for (const auto& c : cases) post(c.path + 1, "", c.path);
    ASSERT_TRUE(stepUntil([&] { return responses.size() == std::size(cases); }));
    for (const auto& c : cases) {
        // The three answers may come back in any order, so each is looked up by its tag.
        const auto r = std::find_if(responses.begin(), responses.end(), [&](const HttpResponse& h) { return h.tag == c.path; });
        ASSERT_NE(r, responses.end()) << c.path;
        EXPECT_EQ(r->succeeded, c.succeeds) << c.path;
        if (c.succeeds) {
            EXPECT_EQ(r->body.size(), c.size);
            EXPECT_EQ(r->errorBuffer, "");
        } else {
            // An answer over the cap is not handed over in part: the body is empty, and the error
            // text names the limit.
            EXPECT_EQ(r->body, "") << c.path;
            EXPECT_EQ(r->errorBuffer, "the answer is larger than 1000 bytes") << c.path;
        }
    }
}

TEST_F(HttpTest, TheDefaultCapAdmitsFourMebibytes) {
    // The cap is inclusive: exactly 4 << 20 = 4194304 bytes pass, and one byte more fails.
    server.script("/four", ScriptedReply::json(std::string(4u << 20, 'x')));
    server.script("/more", ScriptedReply::json(std::string((4u << 20) + 1, 'x')));
    post("four", "", "four");
    post("more", "", "more");
    ASSERT_TRUE(stepUntil([&] { return responses.size() == 2; }));
    for (const auto& r : responses) EXPECT_EQ(r.succeeded, r.tag == "four") << r.tag << ": " << r.errorBuffer;
}

TEST_F(HttpTest, TimeOutsDefaultToFiveSecondsAndTheSetting) {
    engine::Settings settings;
    settings.httpTimeout = 12;
    engine::Settings::set(settings);
    // Made while the setting is 12, this client keeps it after the defaults return. The fixture's
    // client was made earlier and shows the default of 30. The connect limit does not follow the
    // setting.
    const engine::CurlHttpClient configured;
    engine::Settings::set({});
    EXPECT_EQ(configured.getConnectTimeout(), 5.0);
    EXPECT_EQ(configured.getTotalTimeout(), 12.0);
    EXPECT_EQ(client->getTotalTimeout(), 30.0);
}

TEST_F(HttpTest, TheOwnerLivesUntilItsCallbackHasRun) {
    server.script("/buy", ScriptedReply::json("ok").after(0.2));
    bool destroyed = false;
    bool ranWhileAlive = false;
    auto* screen = new Probe(&destroyed);
    screen->autorelease();
    // The last argument makes the request hold a count on the screen. The answer's delay of 0.2 s
    // lets the first frame end while the request is still open.
    client->post({server.url("buy"), "", ""}, [&](const HttpResponse&) { ranWhileAlive = !destroyed; }, screen);
    stepFrames(1);  // the frame ends: the screen's own count is gone, the request's remains
    EXPECT_FALSE(destroyed);
    // The count is given back only after the callback has returned, which the flag set inside the
    // callback confirms.
    ASSERT_TRUE(stepUntil([&] { return destroyed; }));
    EXPECT_TRUE(ranWhileAlive);
}

TEST_F(HttpTest, ShuttingDownWithRequestsInFlightReleasesTheirOwners) {
    server.script("/slow", ScriptedReply::json("never").after(30));
    server.script("/done", ScriptedReply::json("done"));
    bool slowGone = false;
    bool doneGone = false;
    auto* slowOwner = new Probe(&slowGone);
    auto* doneOwner = new Probe(&doneGone);
    int calls = 0;
    // Two owners separate the two cases at shutdown: one request already answered but not yet
    // handed over, and others still waiting on the server.
    client->post({server.url("done"), "", ""}, [&](const HttpResponse&) { ++calls; }, doneOwner);
    for (int i = 0; i < 5; ++i) {
        client->post({server.url("slow"), "", ""}, [&](const HttpResponse&) { ++calls; }, slowOwner);
    }
    // An empty callback is allowed, and such a request holds its owner like the others.
    client->post({server.url("slow"), "", ""}, {}, slowOwner);  // queued just before the end
    // The test gives up its own counts, so from here the requests alone keep both probes alive.
    slowOwner->release();
    doneOwner->release();
    // Seven requests were posted, but the wait is for six, so the last one may or may not have
    // reached the server when the client goes.
    ASSERT_TRUE(server.waitForRequests(6, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the quick answer is posted

    // Destroying the client drops the unanswered requests without running their callbacks. An
    // answer already passed to the game thread does not depend on the client any more.
    client.reset();
    EXPECT_TRUE(slowGone);    // abandoned requests let go of their owner
    EXPECT_FALSE(doneGone);   // the posted answer still holds its owner
    EXPECT_EQ(calls, 0);
    stepFrames(1);
    EXPECT_EQ(calls, 1);      // and is still applied
    EXPECT_TRUE(doneGone);
}

TEST_F(HttpTest, TheSharedClientCanBeShutDownAndMadeAgain) {
    server.script("/ping", ScriptedReply::json("pong").after(30));
    // The reply is 30 s away, so the shared client is certain to be shut down with this request
    // open.
    engine::HttpClient::getInstance()->post({server.url("ping"), "", ""}, [](const HttpResponse&) {});
    ASSERT_TRUE(server.waitForRequests(1, 5));
    engine::HttpClient::setInstance(nullptr);
    // The path is scripted again without a delay, so the client made by the next getInstance call
    // is answered at once.
    server.script("/ping", ScriptedReply::json("pong"));
    engine::HttpClient::getInstance()->post({server.url("ping"), "", ""},
                                            [this](const HttpResponse& r) { responses.push_back(r); });
    ASSERT_TRUE(stepUntil([&] { return !responses.empty(); }));
    EXPECT_EQ(responses[0].body, "pong");
    // The shared client is not the fixture's own, so TearDown does not reset it. It is shut down
    // here so that it does not carry over into later tests.
    engine::HttpClient::setInstance(nullptr);
}

}  // namespace
