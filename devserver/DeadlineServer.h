// The HTTP server with a deadline for each whole request: its headers and its body must arrive
// within a few seconds of its first byte, or the connection is dropped. A client that sends a
// byte now and then can otherwise hold a worker for ever, and a few dozen of them stop the
// server (each read only waits for the next byte).
#pragma once

#include <httplib.h>

#include <chrono>

namespace devserver {

class DeadlineServer : public httplib::Server {
public:
    // Serves with a deadline of this long for reading each request.
    explicit DeadlineServer(std::chrono::milliseconds requestDeadline);

    // Lets many connections wait to be accepted (call after binding): the library listens with a
    // queue of five, and connections made at once beyond it fail under load.
    void widenBacklog();

private:
    // Serves the kept-alive requests of one connection, each read under the deadline.
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds m_requestDeadline;
};

}  // namespace devserver
