/*
 * Runs form POSTs on one libcurl multi handle that is driven both by the posting thread and by a
 * worker sleeping in epoll. A request becomes a heap-allocated Transfer, is held in m_active while
 * libcurl works on it, and leaves through finish, which turns it into a job for the director. Its
 * easy handle then goes back to m_idle for a later request. The mutex covers all of this except
 * the worker's sleep, and m_waitMillis tells the posting thread whether that sleep has to be cut
 * short.
 */
#include "engine/services/CurlHttpClient.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/services/Settings.h"

namespace engine {
namespace {

// Finished easy handles kept: making a fresh one costs about as much as the rest of a
// request's own work.
constexpr std::size_t kIdleHandles = 8;
// The longest the worker waits: a transfer started while it waits wakes it only when one of
// its deadlines comes sooner.
constexpr long kIdleWaitMillis = 1000;
// More ready sockets than this are not lost: epoll is level-triggered here, so the next wait
// reports the rest.
constexpr std::size_t kMaxEvents = 16;

// Rounds up so that a tiny positive time-out such as 0.0004 s becomes 1 ms rather than 0, which
// libcurl takes as "no limit" for the whole transfer and as its own default for connecting.
long toMillis(double seconds) { return seconds > 0 ? static_cast<long>(std::ceil(seconds * 1000)) : 0; }

// The eventfd counter adds up, so several wakes before the worker reads it collapse into one.
void wakeWorker(int wake) { eventfd_write(wake, 1); }

}  // namespace

// Everything one request needs until its answer is posted. The callback and the owner move
// on into the posted job, so the worker never retains or releases a Ref.
struct CurlHttpClient::Transfer {
    HttpRequest request;
    HttpCallback callback;
    RefPtr<Ref> owner;
    long connectMillis = 0;
    long totalMillis = 0;
    std::size_t maxBody = 0;
    bool tooLarge = false;  // the answer outgrew maxBody and was cut off
    // Owned here from start until finish hands it to m_idle; the destructor frees it only if it is
    // still set.
    CURL* easy = nullptr;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};

    // libcurl's write callback: keeps the answer's bytes; returning short makes libcurl stop
    // reading and fail the transfer once the answer would outgrow its cap.
    static std::size_t append(char* data, std::size_t size, std::size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // body never exceeds maxBody, so the subtraction cannot wrap. With a cap of 100 and 90
        // bytes held, a chunk of 10 is kept and one of 11 ends the transfer.
        if (n > t->maxBody - t->body.size()) {
            t->tooLarge = true;
            return 0;
        }
        t->body.append(data, n);
        return n;
    }

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

CurlHttpClient::CurlHttpClient()
    : m_totalTimeout(Settings::get().httpTimeout),
      m_maxAnswerBytes(static_cast<std::size_t>(Settings::get().httpMaxAnswerBytes)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.fd = m_wake;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &wake);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, watchSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    m_headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    m_headers = curl_slist_append(m_headers, "Expect:");  // no 100-continue round trip for long bodies
    // Started last, because run uses the handles set up above at once.
    m_worker = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, so the worker either sees it before it waits or is woken by the
        // eventfd, which stays readable until read.
        m_stopping = true;
    }
    wakeWorker(m_wake);
    m_worker.join();
    // Easy handles must leave the multi handle before clearing m_active frees them. Removing them
    // can still call watchSocket, so the epoll descriptor is closed last.
    for (auto& [easy, transfer] : m_active) curl_multi_remove_handle(m_multi, easy);
    m_active.clear();  // owners of abandoned requests are released here, on this thread
    for (CURL* easy : m_idle) curl_easy_cleanup(easy);
    curl_multi_cleanup(m_multi);
    curl_slist_free_all(m_headers);
    close(m_wake);
    close(m_epoll);
}

void CurlHttpClient::post(HttpRequest request, HttpCallback callback, Ref* owner) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    transfer->owner = owner;
    transfer->connectMillis = toMillis(m_connectTimeout);
    transfer->totalMillis = toMillis(m_totalTimeout);
    transfer->maxBody = m_maxAnswerBytes;
    // Both counts rise before the transfer starts, since collectFinished below may already finish
    // it and lower m_inFlight, which is unsigned.
    ++*m_pending;
    ++m_inFlight;
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        start(std::move(transfer));
        int running = 0;
        curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);  // connects and sends
        collectFinished();
        // The worker need only hear of the new transfer when its next deadline comes before
        // the worker's wait ends. Its wait began earlier, so a deadline no sooner than the
        // wait's length from now is never missed.
        long next = -1;
        curl_multi_timeout(m_multi, &next);
        // A negative m_waitMillis means the worker is not waiting and will work out the deadline
        // itself. During a 1000 ms wait, a next deadline of 200 ms wakes it and one of 5000 ms
        // does not.
        wake = m_waitMillis >= 0 && next >= 0 && next < m_waitMillis;
    }
    if (wake) wakeWorker(m_wake);
}

void CurlHttpClient::run() {
    std::array<epoll_event, kMaxEvents> events{};
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        long due = -1;
        curl_multi_timeout(m_multi, &due);
        int running = 0;
        // A deadline already due is handled without sleeping or giving up the mutex, then the loop
        // looks again at the stop flag and the next deadline.
        if (due == 0) {
            curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
            collectFinished();
            continue;
        }
        m_waitMillis = due < 0 || due > kIdleWaitMillis ? kIdleWaitMillis : due;
        const int timeout = static_cast<int>(m_waitMillis);
        // The mutex is free only during the wait, which is when post can start transfers and the
        // destructor can set m_stopping.
        lock.unlock();
        const int ready = epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), timeout);
        lock.lock();
        m_waitMillis = -1;
        for (int i = 0; i < ready; ++i) {
            const epoll_event& e = events[static_cast<std::size_t>(i)];
            if (e.data.fd == m_wake) {
                eventfd_t count = 0;
                // Reading resets the counter; otherwise the eventfd would stay readable and every
                // later wait would return at once.
                eventfd_read(m_wake, &count);
                continue;
            }
            const int flags = (e.events & (EPOLLIN | EPOLLHUP) ? CURL_CSELECT_IN : 0) |
                              (e.events & EPOLLOUT ? CURL_CSELECT_OUT : 0) |
                              (e.events & EPOLLERR ? CURL_CSELECT_ERR : 0);
            curl_multi_socket_action(m_multi, e.data.fd, flags, &running);
        }
        // Nothing became ready within the wait, so libcurl is told to check its time-outs. An
        // interrupted wait gives -1, which skips both this and the loop above, and the next round
        // computes a new wait.
        if (ready == 0) curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
        collectFinished();
    }
}

int CurlHttpClient::watchSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    const int epoll = static_cast<CurlHttpClient*>(self)->m_epoll;
    if (what == CURL_POLL_REMOVE) {
        epoll_ctl(epoll, EPOLL_CTL_DEL, socket, nullptr);
        return 0;
    }
    epoll_event e{};
    e.events = (what & CURL_POLL_IN ? EPOLLIN : 0u) | (what & CURL_POLL_OUT ? EPOLLOUT : 0u);
    e.data.fd = socket;
    // libcurl reports new and changed sockets through this same call, so a change is tried first
    // and ENOENT shows that the socket has yet to be added.
    if (epoll_ctl(epoll, EPOLL_CTL_MOD, socket, &e) != 0 && errno == ENOENT) {
        epoll_ctl(epoll, EPOLL_CTL_ADD, socket, &e);
    }
    return 0;
}

void CurlHttpClient::start(std::unique_ptr<Transfer> t) {
    CURL* easy = nullptr;
    if (m_idle.empty()) {
        easy = curl_easy_init();
    } else {
        easy = m_idle.back();
        m_idle.pop_back();
        // Clears the previous request's options, including pointers into a Transfer that is gone,
        // but keeps the handle's live connections and caches.
        curl_easy_reset(easy);
    }
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request.body.size()));
    // libcurl does not copy the body, and it also keeps the pointers to the Transfer and its error
    // buffer. They stay valid because the Transfer lives on the heap: moving the unique_ptr into
    // m_active does not move the object.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->request.body.data());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_headers);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t->connectMillis);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t->totalMillis);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Transfer::append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        std::snprintf(t->error, sizeof t->error, "cannot start the request");
        // finish looks transfers up in m_active, so even one that never started is entered there;
        // its callback then gets the failure like any other answer.
        m_active.emplace(easy, std::move(t));
        finish(easy, CURLE_FAILED_INIT);
        return;
    }
    m_active.emplace(easy, std::move(t));
}

void CurlHttpClient::collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        // The handle and result are passed by value, which matters because finish removes the
        // handle from the multi handle and msg is no longer valid after that.
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
}

void CurlHttpClient::finish(CURL* easy, CURLcode code) {
    const auto it = m_active.find(easy);
    if (it == m_active.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    m_active.erase(it);
    curl_multi_remove_handle(m_multi, easy);

    HttpResponse response;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
    response.succeeded = code == CURLE_OK && response.responseCode >= 200 && response.responseCode < 300;
    // Checked first, because the cut-off also makes libcurl report a write error, whose text would
    // hide the real reason.
    if (t->tooLarge) {
        response.succeeded = false;
        response.errorBuffer = "the answer is larger than " + std::to_string(t->maxBody) + " bytes";
        t->body.clear();
    } else if (code != CURLE_OK) {
        response.errorBuffer = t->error[0] ? t->error : curl_easy_strerror(code);
    } else if (!response.succeeded) {
        // The transfer itself worked here, so a 404 gives "HTTP status 404" and still passes its
        // body on.
        response.errorBuffer = "HTTP status " + std::to_string(response.responseCode);
    }
    response.body = std::move(t->body);
    response.tag = t->request.tag;
    // Taking the handle out of the Transfer keeps its destructor from freeing it; when m_idle is
    // full it stays there and is freed on return.
    if (m_idle.size() < kIdleHandles) m_idle.push_back(std::exchange(t->easy, nullptr));
    Director::getInstance()->post(
        [callback = std::move(t->callback), owner = std::move(t->owner), response = std::move(response),
         pending = m_pending] {
            // Lowered before the callback runs, so a callback that reads the pending count no
            // longer finds its own request in it.
            --*pending;
            if (callback) callback(response);
        });
    // Lowered only after the post, so a count of zero means that every answer is already with the
    // director.
    --m_inFlight;
}

}  // namespace engine
