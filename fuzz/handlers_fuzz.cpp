// Feeds the time answer, a login answer and the data answer, in the order the game gets them, to
// their handlers on a fresh player model, then builds the upload from what they left. An input
// is the three bodies separated by a line "%%".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/HttpClient.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ManualClock.h"
#include "engine/services/Random.h"
#include "engine/services/SqliteStore.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/Seeds.h"
#include "game/shell/NetManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/social/DengLuNet.h"

namespace {

// 2025-03-10 12:00:00 UTC.
constexpr double kStart = 1741608000.0;

// Takes every request and answers none: the fuzzer gives the answers itself.
class DroppingHttpClient final : public engine::HttpClient {
public:
    void post(engine::HttpRequest, engine::HttpCallback, engine::Ref*) override {}
    void setConnectTimeout(double) override {}
    double getConnectTimeout() const override { return kDefaultConnectTimeout; }
    void setTotalTimeout(double) override {}
    double getTotalTimeout() const override { return 0; }
};

void setUpOnce() {
    fuzz::quietLog();
    engine::FileUtils::getInstance()->setResourceRoot(HUOGUO_SOURCE_DIR "/res");
    engine::HttpClient::setInstance(std::make_unique<DroppingHttpClient>());
}

// A fresh device: empty store, the clock at kStart, a new player model and request service. The
// tables stay loaded (they are the game's files, not the player's).
UserData& freshModel() {
    engine::Director::getInstance()->reset();
    Singleton<UserData>::destroyInstance();
    Singleton<NetManage>::destroyInstance();
    engine::KeyValueStore::setInstance(engine::SqliteStore::openInMemory());
    engine::Clock::setInstance(std::make_unique<engine::ManualClock>(kStart));
    engine::Random::seed(7);
    UserData& model = *Singleton<UserData>::getInstance();
    model.loadData();
    return model;
}

// Accepted when the login answer logged the player in or the data answer loaded the model.
bool readAnswers(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (setUpOnce(), true);
    (void)ready;
    const auto [time, login, load] = fuzz::split<3>(data, size);
    UserData& model = freshModel();
    model.HttpResponseTime(NetState::Success, std::string(time));
    engine::HttpResponse response;
    response.responseCode = 200;
    response.succeeded = true;
    response.body = std::string(login);
    const bool loggedIn =
        DengLuNet::readLogin(response, "user/user_login.lua", nullptr) == DengLuNet::Outcome::LoggedIn;
    model.HttpResponseData(NetState::Success, std::string(load));
    const bool loaded = model.getIsLoaded();
    model.updateData();
    engine::Director::getInstance()->step(1.0f / 60);
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::drain();
    return loggedIn || loaded;
}

}  // namespace

HUOGUO_FUZZ_TARGET("handlers", readAnswers)
