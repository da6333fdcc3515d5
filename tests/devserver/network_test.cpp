#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>

#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

class NetworkTest : public ServerFixture {
protected:
    // Sends raw bytes, then (when halfClose) ends the sending side; returns the status line of
    // the answer ("" when none came within five seconds) and how long it took.
    std::pair<std::string, double> rawExchange(const std::string& bytes, bool halfClose) const {
        // A plain socket, because an HTTP client would add a correct length header by itself.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Bounds the wait in recv, so that a server that never answers gives an empty result and
        // does not hang the test.
        const timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        const auto start = std::chrono::steady_clock::now();
        std::string answer;
        // The receive runs only after a complete send; otherwise the answer stays empty.
        // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE
        // would end the test process.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
            // Closes only the sending direction: the server sees the end of the input, and an
            // answer could still be read.
            if (halfClose) ::shutdown(fd, SHUT_WR);
            char buffer[512];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) answer.assign(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Without a line break find returns npos, and substr then keeps the whole text, which also
        // covers the empty answer.
        return {answer.substr(0, answer.find("\r\n")), seconds};
    }
};

TEST_F(NetworkTest, ListensOnTheLoopbackAddressOnly) {
    // The client's result is true when any answer arrived, whatever its HTTP status, so this tests
    // reachability alone.
    httplib::Client loopback("127.0.0.1", port());
    EXPECT_TRUE(loopback.Post("/zrelease/time_60.lua", "", "application/x-www-form-urlencoded"));
    // Another address of the loopback range reaches every socket bound to all addresses, but not
    // one bound to 127.0.0.1 alone.
    httplib::Client other("127.0.0.2", port());
    other.set_connection_timeout(2, 0);
    EXPECT_FALSE(other.Post("/zrelease/time_60.lua", "", "application/x-www-form-urlencoded"));
}

TEST_F(NetworkTest, APortInUseIsNotShared) {
    DevServerOptions options;
    // A database of its own leaves the port as the only thing the two servers compete for.
    options.databasePath = databasePath() + ".second";
    DevServer second(options);
    EXPECT_EQ(second.bind(port()), -1);
}

TEST_F(NetworkTest, UnknownPathsAndMethodsAreNotServed) {
    // An unknown path below the prefix gets 404 together with a body in the game's format, so
    // status() can still be read.
    const Reply unknown = post("user/nothing.lua", "userID=1");
    EXPECT_EQ(unknown.httpStatus, 404);
    EXPECT_EQ(unknown.status(), 0);
    httplib::Client client("127.0.0.1", port());
    // The client is used directly here, because this path lacks the /zrelease prefix.
    const auto outside = client.Post("/time_60.lua", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->status, 404);
    const auto get = client.Get("/zrelease/time_60.lua");
    ASSERT_TRUE(get);
    EXPECT_NE(get->status, 200);
}

TEST_F(NetworkTest, MalformedAndOversizedBodiesAreRefused) {
    // "%ZZ" is no valid percent escape. The refusal comes in the body with status 0, while the
    // HTTP status stays 200.
    const Reply malformed = post("user/youkedenglu.lua", "uuid=%ZZ");
    EXPECT_EQ(malformed.httpStatus, 200);
    EXPECT_EQ(malformed.status(), 0);
    const Reply repeated = post("user/youkedenglu.lua", "uuid=1&uuid=2");
    EXPECT_EQ(repeated.status(), 0);

    httplib::Client client("127.0.0.1", port());
    // The padding alone is 1 << 20 = 1048576 bytes. Only a status other than 200 is required, not
    // a particular code.
    const auto huge = client.Post("/zrelease/user/youkedenglu.lua", "uuid=1&pad=" + std::string(1 << 20, 'a'),
                                  "application/x-www-form-urlencoded");
    ASSERT_TRUE(huge);
    EXPECT_NE(huge->status, 200);
    EXPECT_EQ(post("user/youkedenglu.lua", "uuid=1").status(), 1) << "the server goes on serving";
}

TEST_F(NetworkTest, ABodyWithoutOrShorterThanItsLengthIsAnsweredAtOnceWithTheReason) {
    // Ends after a header line, without the blank line, so that each case can add its own length
    // header before the body.
    const std::string head = "POST /zrelease/user/youkedenglu.lua HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    // "uuid=5" has 6 bytes, so a length of 40 leaves the server waiting for 34 more. The time
    // limits stay below the five seconds of the receive timeout, so an answer that never comes
    // fails its case.
    const struct {
        const char* what;
        std::string bytes;
        bool halfClose;
        const char* status;  // "" when the connection closes without an answer
        double seconds;      // at most this long
    } cases[] = {
        {"no Content-Length", head + "\r\nuuid=5", false, "HTTP/1.1 411", 1},
        {"a length over the limit", head + "Content-Length: 999999999\r\n\r\nuuid=5", false, "HTTP/1.1 413", 3},
        {"a short body, then the client waits", head + "Content-Length: 40\r\n\r\nuuid=5", false, "HTTP/1.1 400", 3},
        {"a short body, then the client stops sending", head + "Content-Length: 40\r\n\r\nuuid=5", true, "", 1},
        {"a whole body", head + "Content-Length: 6\r\n\r\nuuid=5", false, "HTTP/1.1 200", 1},
    };
    for (const auto& c : cases) {
        const auto [status, seconds] = rawExchange(c.bytes, c.halfClose);
        // An empty expected status demands an empty answer; a prefix test would accept anything
        // there.
        EXPECT_TRUE(*c.status ? status.starts_with(c.status) : status.empty()) << c.what << ": " << status;
        EXPECT_LT(seconds, c.seconds) << c.what;
    }
    EXPECT_EQ(post("user/youkedenglu.lua", "uuid=1").status(), 1) << "the server goes on serving";
}

TEST_F(NetworkTest, TheDatabaseFileIsTheOwnersAlone) {
    const auto expectPrivate = [this](const char* when) {
        struct stat info {};
        ASSERT_EQ(::stat(databasePath().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << when;
        for (const char* suffix : {"-wal", "-shm"}) {
            if (::stat((databasePath() + suffix).c_str(), &info) == 0) {
                EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix << ", " << when;
            }
        }
    };
    post("user/youkedenglu.lua", "uuid=1");
    expectPrivate("a new file");
    // A file that others could read (made by hand, or before the server made it private), with
    // its log files, is made private when the server opens it.
    shutdown();
    for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((databasePath() + suffix).c_str(), 0644);
    start();
    post("user/youkedenglu.lua", "uuid=1");
    expectPrivate("an existing file");
}

}  // namespace
}  // namespace devserver::test
