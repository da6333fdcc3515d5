#include "devserver/DeadlineServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadBuffer = 4096;

// Waits until the socket is ready for events or the time has passed; true when ready.
bool waitFor(socket_t sock, short events, std::chrono::milliseconds wait) {
    pollfd fd{sock, events, 0};
    const int ms = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
    int ready = 0;
    do {
        ready = ::poll(&fd, 1, ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void addressOf(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int got = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                         : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    if (got != 0 || address.ss_family != AF_INET) return;
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    std::array<char, INET_ADDRSTRLEN> text{};
    if (::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size())) ip = text.data();
    port = ntohs(v4.sin_port);
}

// A connection's stream whose reads fail once the current request's deadline has passed. Reads
// are buffered: the header reader asks for one byte at a time.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, std::chrono::milliseconds readWait, std::chrono::milliseconds writeWait)
        : m_sock(sock), m_readWait(readWait), m_writeWait(writeWait) {}

    // Starts the deadline of the next request.
    void startRequest(std::chrono::milliseconds deadline) { m_deadline = Clock::now() + deadline; }
    // True when a request's first byte is there (buffered or on the socket) within wait.
    bool waitForRequest(std::chrono::milliseconds wait) const {
        return m_offset < m_size || waitFor(m_sock, POLLIN, wait);
    }

    bool is_readable() const override { return m_offset < m_size || waitFor(m_sock, POLLIN, readWait()); }
    // Writable, and not closed by the client: a client that has stopped sending (half-closed
    // before its body was whole) gets no answer.
    bool is_writable() const override { return waitFor(m_sock, POLLOUT, m_writeWait) && !peerClosed(); }

    ssize_t read(char* ptr, size_t size) override {
        if (m_offset == m_size) {
            if (!is_readable()) return -1;
            ssize_t n = 0;
            do {
                n = ::recv(m_sock, m_buffer.data(), m_buffer.size(), 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            m_offset = 0;
            m_size = static_cast<std::size_t>(n);
        }
        const std::size_t count = std::min(size, m_size - m_offset);
        std::copy_n(m_buffer.data() + m_offset, count, ptr);
        m_offset += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n = 0;
        do {
            n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(m_sock, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(m_sock, false, ip, port); }
    socket_t socket() const override { return m_sock; }

private:
    bool peerClosed() const {
        char byte = 0;
        return waitFor(m_sock, POLLIN, std::chrono::milliseconds(0)) && ::recv(m_sock, &byte, 1, MSG_PEEK) == 0;
    }
    // How long the next read may wait: the read time-out, cut short by the request's deadline.
    std::chrono::milliseconds readWait() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
        return std::min(m_readWait, left);
    }

    socket_t m_sock;
    std::chrono::milliseconds m_readWait;
    std::chrono::milliseconds m_writeWait;
    Clock::time_point m_deadline = Clock::now();
    std::array<char, kReadBuffer> m_buffer{};
    std::size_t m_offset = 0;
    std::size_t m_size = 0;
};

std::chrono::milliseconds millis(time_t sec, time_t usec) {
    return std::chrono::seconds(sec) + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(usec));
}

}  // namespace

DeadlineServer::DeadlineServer(std::chrono::milliseconds requestDeadline) : m_requestDeadline(requestDeadline) {}

void DeadlineServer::widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

bool DeadlineServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, millis(read_timeout_sec_, read_timeout_usec_), millis(write_timeout_sec_, write_timeout_usec_));
    bool served = false;
    for (std::size_t left = keep_alive_max_count_; left > 0 && is_running(); --left) {
        if (!stream.waitForRequest(std::chrono::seconds(keep_alive_timeout_sec_))) break;
        stream.startRequest(m_requestDeadline);
        bool closed = false;
        served = process_request(stream, left == 1, closed, nullptr);
        if (!served || closed) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}  // namespace devserver
