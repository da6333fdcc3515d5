// Clients that send a request one byte at a time cannot hold the server: each whole request
// (headers and body) has a deadline, after which its connection is dropped, so that more slow
// clients than the server has workers still leave it answering everyone else.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

using namespace std::chrono_literals;

class SlowClients : public ServerFixture {
protected:
    int connect() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return fd;
    }
};

TEST_F(SlowClients, ADripFedRequestIsDroppedAndOthersAreServed) {
    constexpr int kSlow = 70;
    const std::string request = "POST /zrelease/time_60.lua HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n";
    std::vector<int> sockets;
    for (int i = 0; i < kSlow; ++i) sockets.push_back(connect());
    std::atomic<bool> dripping{true};
    std::vector<bool> dropped(kSlow, false);
    // Every slow client sends the next byte of its headers every 400 ms, under any read time-out.
    std::thread drip([&] {
        for (std::size_t at = 0; dripping && at + 1 < request.size(); ++at) {
            for (int i = 0; i < kSlow; ++i) {
                if (!dropped[i] && ::send(sockets[i], &request[at], 1, MSG_NOSIGNAL) != 1) dropped[i] = true;
            }
            std::this_thread::sleep_for(400ms);
        }
    });
    std::this_thread::sleep_for(1s);
    const auto start = std::chrono::steady_clock::now();
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(30, 0);
    client.set_read_timeout(30, 0);
    const auto answer = client.Post("/zrelease/time_60.lua", "", "application/x-www-form-urlencoded");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(answer) << "no answer while slow clients hold the workers";
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(seconds, 12.0) << "answered only after the slow clients";
    // The server closes every slow client's connection (after a refusal or none), each within
    // its deadline of the moment a worker took it up.
    int closed = 0;
    for (const int fd : sockets) {
        char buffer[512];
        ssize_t n = 1;
        pollfd p{fd, POLLIN, 0};
        while (n > 0 && ::poll(&p, 1, 10000) > 0) n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        closed += n <= 0 ? 1 : 0;
    }
    dripping = false;
    drip.join();
    for (const int fd : sockets) ::close(fd);
    EXPECT_EQ(closed, kSlow);
}

}  // namespace
}  // namespace devserver::test
