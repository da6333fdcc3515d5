#include "devserver/DevServer.h"

#include <httplib.h>

#include "devserver/AccountStore.h"
#include "devserver/Database.h"
#include "devserver/DeadlineServer.h"
#include "devserver/Endpoints.h"
#include "devserver/Random.h"
#include "devserver/PlayerStore.h"
#include "devserver/RechargeStore.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"
#include "devserver/SessionStore.h"
#include "devserver/SevenDayStore.h"

namespace devserver {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
// The game's bodies are a few kilobytes over the loopback: one that stalls this long is short of
// its length and is answered 400.
constexpr time_t kReadTimeoutSeconds = 2;
// The whole of a request, headers and body, must arrive within this long of its first byte.
constexpr std::chrono::seconds kRequestDeadline{5};
// Worker threads: a kept-alive connection holds its worker between requests, and a login holds
// one while it hashes, so there are many more workers than cores.
constexpr std::size_t kWorkers = 64;

}  // namespace

struct DevServer::State {
    explicit State(const DevServerOptions& options)
        : random(options.seed),
          db(options.databasePath),
          accounts(db, options.passwordIterations),
          players(db),
          recharges(db),
          sevenDays(db),
          friends(db),
          mail(db),
          sessions(db),
          manors(db),
          chests(db, random),
          slots(db, random),
          steals(db),
          signIns(db),
          market(db, random),
          festivals(db, random),
          context{options.clock, db, accounts, players, recharges, sevenDays, friends, mail, sessions, manors, chests, slots, steals,
                  signIns, market, festivals, options.festival, options.paySecret, random},
          router([this](std::string_view token) { return sessions.account(token); }) {}

    Random random;
    Database db;
    AccountStore accounts;
    PlayerStore players;
    RechargeStore recharges;
    SevenDayStore sevenDays;
    FriendStore friends;
    MailStore mail;
    SessionStore sessions;
    ManorStore manors;
    ChestStore chests;
    SlotStore slots;
    StealStore steals;
    SignInStore signIns;
    MarketStore market;
    FestivalStore festivals;
    ServerContext context;
    Router router;
    DeadlineServer http{kRequestDeadline};
};

DevServer::DevServer(DevServerOptions options) : m_state(std::make_unique<State>(options)) {
    Router& router = m_state->router;
    const ServerContext& context = m_state->context;
    addTimeEndpoints(router, context);
    addAccountEndpoints(router, context);
    addChannelEndpoints(router, context);
    addPlayerEndpoints(router, context);
    addRechargeEndpoints(router, context);
    addSevenDayEndpoints(router, context);
    addFriendEndpoints(router, context);
    addFriendListEndpoints(router, context);
    addMailEndpoints(router, context);
    addZhanqianEndpoints(router, context);
    addRedeemEndpoints(router, context);
    addManorEndpoints(router, context);
    addSignInEndpoints(router, context);
    addFestivalEndpoints(router, context);
    addChestEndpoints(router, context);
    addSlotEndpoints(router, context);
    addVisitEndpoints(router, context);
    addMarketEndpoints(router, context);
    addAnnouncementEndpoints(router);
    m_state->http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    m_state->http.set_payload_max_length(kMaxRequestBytes);
    m_state->http.set_read_timeout(kReadTimeoutSeconds, 0);
    // Headers and body leave in separate writes; without this a kept-alive connection waits for
    // the client's delayed acknowledgement (about 40 ms) on every answer.
    m_state->http.set_tcp_nodelay(true);
    // Address reuse lets a restarted server take its port again at once; port sharing, which the
    // HTTP library turns on by default, is left off so that a second server cannot take a port in use.
    m_state->http.set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    router.mount(m_state->http);
}

DevServer::~DevServer() { stop(); }

int DevServer::bind(int port) {
    const int bound = port == 0 ? m_state->http.bind_to_any_port(kLoopback)
                                : (m_state->http.bind_to_port(kLoopback, port) ? port : -1);
    if (bound > 0) m_state->http.widenBacklog();
    return bound;
}

void DevServer::serve() { m_state->http.listen_after_bind(); }

void DevServer::stop() { m_state->http.stop(); }

bool DevServer::isRunning() const { return m_state->http.is_running(); }

std::vector<std::string> DevServer::paths() const { return m_state->router.paths(); }

}  // namespace devserver
