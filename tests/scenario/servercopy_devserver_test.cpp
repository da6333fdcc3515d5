// The player's server copy against the real local server: a guest logs in, plays, the upload
// reports the changes, and a fresh install of the same player gets them back from the server.
#include <unistd.h>

#include <filesystem>

#include <httplib.h>

#include "engine/services/CurlHttpClient.h"
#include "engine/services/HttpClient.h"
#include "engine/services/SqliteStore.h"
#include "game/shell/JsonReader.h"
#include "tests/shell/userdata_fixture.h"
#include "tests/support/RunningDevServer.h"
#include "tests/support/TempDir.h"

namespace {

// The real client, except that while losing, the answers of uploads never reach the game: the
// server has stored the upload, the game sees a failed request.
class AnswerLosingClient final : public engine::HttpClient {
public:
    explicit AnswerLosingClient(const bool& losing) : m_losing(losing) {}
    void post(engine::HttpRequest request, engine::HttpCallback callback, engine::Ref* owner) override {
        if (!m_losing || request.url.find("user/updatedata.lua") == std::string::npos) {
            m_real.post(std::move(request), std::move(callback), owner);
            return;
        }
        m_real.post(std::move(request), [callback = std::move(callback)](const engine::HttpResponse& stored) {
            engine::HttpResponse lost;
            lost.tag = stored.tag;
            lost.errorBuffer = "the connection was reset";
            callback(lost);
        }, owner);
    }
    void setConnectTimeout(double seconds) override { m_real.setConnectTimeout(seconds); }
    double getConnectTimeout() const override { return m_real.getConnectTimeout(); }
    void setTotalTimeout(double seconds) override { m_real.setTotalTimeout(seconds); }
    double getTotalTimeout() const override { return m_real.getTotalTimeout(); }
    std::size_t getPendingCount() const override { return m_real.getPendingCount(); }
    std::size_t getInFlightCount() const override { return m_real.getInFlightCount(); }

private:
    const bool& m_losing;
    engine::CurlHttpClient m_real;
};

class ServerCopyDevServer : public UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        m_dir = support::freshTempDir("servercopy");
        m_devserver = std::make_unique<support::RunningDevServer>((m_dir / "devserver.db").string(),
                                                                  static_cast<std::int64_t>(kStart));
    }
    void TearDown() override {
        UserDataFixture::TearDown();
        m_devserver.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Starts the game on the current store and logs in as the install's guest.
    void startAndLogIn() {
        Singleton<UserData>::destroyInstance();
        user().loadData();
        ASSERT_TRUE(stepUntil([] { return user().getServerState() == 2; }));
        bool answered = false;
        Singleton<NetManage>::getInstance()->sendMessage(
            "user/youkedenglu.lua", {{"uuid", std::to_string(user().getuuid())}},
            [&answered](const engine::HttpResponse& r) {
                answered = true;
                rapidjson::Document doc;
                const rapidjson::Value* result = r.succeeded ? json::resultObject(doc, r.body) : nullptr;
                const rapidjson::Value* account = result ? json::object(*result, "userData") : nullptr;
                ASSERT_NE(account, nullptr) << r.body;
                user().setUserID(json::getInt(*account, "userID").value_or(0));
                user().setToken(json::getString(*result, "token").value_or(""));
                user().loadNetData(json::getBool(*result, "newdata").value_or(false));
            });
        ASSERT_TRUE(stepUntil([&answered] { return answered; }));
        ASSERT_TRUE(stepUntil([] { return user().getIsLoaded(); }));
    }

    // Runs frames until every request sent has been answered (a fixed wait is too short on a
    // loaded machine).
    void settleRequests() {
        ASSERT_TRUE(stepUntil([] {
            return engine::HttpClient::getInstance()->getPendingCount() == 0 && !user().isUploadPending();
        }));
        settle(0.1);
    }

    // From now on the answers of uploads are lost (or arrive again).
    void loseUploadAnswers(bool lose) {
        if (!m_losingInstalled) engine::HttpClient::setInstance(std::make_unique<AnswerLosingClient>(m_losing));
        m_losingInstalled = true;
        m_losing = lose;
    }

    // Stops / starts the server on the same database.
    void serverDown() { m_devserver.reset(); }
    void serverUp() {
        m_devserver = std::make_unique<support::RunningDevServer>((m_dir / "devserver.db").string(),
                                                                  static_cast<std::int64_t>(kStart));
    }
    // Another device of the same install: an empty store that only keeps the install number.
    void freshInstall() {
        const int uuid = user().getuuid();
        engine::KeyValueStore::setInstance(engine::SqliteStore::openInMemory());
        store().setInt("uuid", uuid);
    }

    // Makes the store of device name (a directory of its own, kept across switches) the game's;
    // a new device keeps the install number, so its guest login is the same account.
    void useDevice(const std::string& name) {
        const int uuid = user().getuuid();
        const std::filesystem::path dir = m_dir / name;
        const bool fresh = std::filesystem::create_directories(dir);
        engine::KeyValueStore::setInstance(engine::SqliteStore::open(dir.string()));
        if (fresh) store().setInt("uuid", uuid);
    }
    // Posts a body to path; the answer ("" when none came).
    std::string postTo(const std::string& path, const std::string& body) const {
        httplib::Client client("127.0.0.1", m_devserver->port());
        const auto r = client.Post(("/zrelease/" + path).c_str(), body, "application/x-www-form-urlencoded");
        return r ? r->body : std::string();
    }
    // Posts fields to path as the game's account would (its id and token first); the answer.
    std::string ask(const std::string& path, const std::string& fields) const {
        return postTo(path, "userID=" + std::to_string(user().getuserID()) + "&token=" + user().getToken() + "&" + fields);
    }
    // The payment side reports order as paid and the first-recharge gift is mailed; mailId is
    // that mail's id.
    void mailFirstRechargeGift(const std::string& order, int& mailId) const {
        const std::string paid = "userID=" + std::to_string(user().getuserID()) + "&order=" + order +
                                 "&pack=huoguo.zuanshi.1&secret=" + support::RunningDevServer::kPaySecret;
        ASSERT_NE(postTo("pay/dingdan.lua", paid).find("\"status\":1"), std::string::npos);
        ASSERT_NE(ask("user/email_jiangli.lua", "pid=5014").find("\"status\":1"), std::string::npos);
        rapidjson::Document list;
        list.Parse(ask("user/email_xin.lua", "shuju_type=xitongyoujian").c_str());
        ASSERT_TRUE(list.IsObject() && list.HasMember("result"));
        mailId = list["result"]["email_jiangli"][0]["mailid"].GetInt();
    }
    // The value group.key of the server's copy of the account.
    int serverValue(const char* group, const char* key) const {
        httplib::Client client("127.0.0.1", m_devserver->port());
        const std::string body = "userID=" + std::to_string(user().getuserID()) + "&token=" + user().getToken();
        const auto r = client.Post("/zrelease/user/data.lua", body, "application/x-www-form-urlencoded");
        rapidjson::Document d;
        if (r) d.Parse(r->body.c_str());
        const rapidjson::Value* result = d.IsObject() ? json::object(d, "result") : nullptr;
        const rapidjson::Value* g = result ? json::object(*result, group) : nullptr;
        return g ? json::getInt(*g, key).value_or(-1) : -1;
    }

private:
    bool m_losing = false;
    bool m_losingInstalled = false;
    std::filesystem::path m_dir;
    std::unique_ptr<support::RunningDevServer> m_devserver;
};

TEST_F(ServerCopyDevServer, ProgressUploadedComesBackOnAFreshInstall) {
    startAndLogIn();
    const int account = user().getuserID();
    ASSERT_GT(account, 0);
    EXPECT_EQ(user().getZuanShi(), 10);  // a new account starts afresh
    EXPECT_EQ(user().getNow(), static_cast<int>(kStart));

    user().setJiaJinBi(420);
    user().setGameDaoJuNum(2, 3);
    user().setGuanKaTh(4);
    user().setGuanKa(1, 3);
    user().setGuanKa(2, 1);
    user().setGuanKa(3, 2);
    user().addProp(2006, 2);
    user().setUserName("小李飞刀&Co");
    stepFrames(31 * 60);  // the 30-second upload
    settleRequests();

    freshInstall();
    startAndLogIn();
    const UserData& u = user();
    EXPECT_EQ(u.getuserID(), account);
    EXPECT_EQ(u.getJinBi(), 420);
    EXPECT_EQ(u.getGameDaoJuNum(2), 4);
    EXPECT_EQ(u.getGuanKaTh(), 4);
    EXPECT_EQ(u.getGuanKa(2), 1);
    EXPECT_EQ(u.getGuanKa(3), 2);
    EXPECT_EQ(u.getZhuangshiTime(2006), 2 * 86400);
    EXPECT_EQ(u.getUserName(), "小李飞刀&Co");
    EXPECT_EQ(u.getZuanShi(), 10);
}

TEST_F(ServerCopyDevServer, ALevelWonWhileTheServerIsDownIsKeptAfterTheGameIsKilled) {
    startAndLogIn();
    const int coins = user().getJinBi();
    serverDown();
    // Level 1 won: the next level opens, its stars and the coins are credited.
    user().setGuanKa(1, 3);
    user().setGuanKaTh(2);
    user().setJiaJinBi(813);
    stepFrames(31 * 60);  // the 30-second upload fails
    settleRequests();

    // Killed: no clean end. The server comes back and the game starts again on the same store;
    // then another device of the install shows what the server holds.
    serverUp();
    for (const char* start : {"restart", "fresh install"}) {
        SCOPED_TRACE(start);
        if (std::string(start) == "fresh install") freshInstall();
        startAndLogIn();
        EXPECT_EQ(user().getGuanKaTh(), 2);
        EXPECT_EQ(user().getGuanKa(1), 3);
        EXPECT_EQ(user().getJinBi(), coins + 813);
        settleRequests();
    }
}

TEST_F(ServerCopyDevServer, OneAccountOnTwoDevicesPlayedOfflineEndsWithTheGreaterFrontierAndBothDevicesCoins) {
    useDevice("a");
    startAndLogIn();
    user().setJiaJinBi(1000);
    user().setGuanKaTh(2);
    stepFrames(31 * 60);
    settleRequests();
    const int coins = user().getJinBi();

    // Device b logs in on the same account, then both play while the server is out of reach.
    useDevice("b");
    startAndLogIn();
    ASSERT_EQ(user().getJinBi(), coins);
    serverDown();
    user().setGuanKaTh(3);
    user().setJiaJinBi(120);  // earned on b
    user().setJiaJinBi(-20);  // spent on b
    stepFrames(31 * 60);
    settleRequests();

    useDevice("a");
    Singleton<UserData>::destroyInstance();
    user().loadData();
    stepFrames(10);
    ASSERT_EQ(user().getJinBi(), coins);
    user().setGuanKaTh(5);
    user().setJiaJinBi(300);   // earned on a
    user().setJiaJinBi(-50);   // spent on a
    stepFrames(31 * 60);
    settleRequests();

    // Both come back, one after the other, each with its own pending changes.
    serverUp();
    startAndLogIn();
    settleRequests();
    EXPECT_EQ(user().getGuanKaTh(), 5);
    EXPECT_EQ(user().getJinBi(), coins + 250);
    useDevice("b");
    startAndLogIn();
    settleRequests();
    EXPECT_EQ(user().getGuanKaTh(), 5) << "the server's greater frontier";
    EXPECT_EQ(user().getJinBi(), coins + 250 + 100);
    EXPECT_EQ(store().getInt("mapGuide_3", 0), 0) << "b's own frontier marks no guide done";
    EXPECT_EQ(serverValue("gamedata", "level"), 5);
    EXPECT_EQ(serverValue("gamedata", "jinbi"), coins + 350);

    // Device a, back again, takes what b added.
    useDevice("a");
    startAndLogIn();
    EXPECT_EQ(user().getJinBi(), coins + 350);
    EXPECT_EQ(user().getGuanKaTh(), 5);
}

// A gift pack's claim was taken by the server but its answer never reached the game: what the
// pack holds (diamonds, coins and three days of a decoration) arrives with the next upload's
// answer, once, and stays once through a restart.
TEST_F(ServerCopyDevServer, AGiftPackWhoseClaimAnswerWasLostArrivesOnceWithTheNextUpload) {
    startAndLogIn();
    settleRequests();
    int mailId = 0;
    ASSERT_NO_FATAL_FAILURE(mailFirstRechargeGift("gift-1", mailId));
    const int coins = user().getJinBi();
    const int diamonds = user().getZuanShi();
    const int seconds = user().getZhuangshiTime(2001);
    const std::string claim = ask("user/email_lingqu.lua", "caozuo=lingqu&index=0&mailid=" + std::to_string(mailId));
    ASSERT_NE(claim.find("10,60;2001,3;9,10000"), std::string::npos) << claim;
    EXPECT_EQ(user().getJinBi(), coins) << "the answer went nowhere";

    // Played meanwhile, so that each upload has something to send.
    for (const int played : {5, 7}) {
        SCOPED_TRACE(played);
        user().setJiaJinBi(played == 5 ? 5 : 2);
        user().updateData();
        settleRequests();
        EXPECT_EQ(user().getJinBi(), coins + played + 10000);
        EXPECT_EQ(user().getZuanShi(), diamonds + 60);
        EXPECT_EQ(user().getZhuangshiHuoDeTime(2001), 1);
        EXPECT_EQ(user().getZhuangshiTime(2001), seconds + 3 * 86400);
    }
    EXPECT_EQ(serverValue("gamedata", "jinbi"), coins + 7 + 10000);
    EXPECT_EQ(serverValue("zhuangshi", "0"), seconds + 3 * 86400);
    EXPECT_EQ(serverValue("zhuangshi", "sj0"), 1);

    startAndLogIn();
    settleRequests();
    EXPECT_EQ(user().getJinBi(), coins + 7 + 10000);
    EXPECT_EQ(user().getZuanShi(), diamonds + 60);
    EXPECT_EQ(user().getZhuangshiTime(2001), seconds + 3 * 86400);
}

// The server stored an upload whose answer never came; the player went on changing the same
// values, and the game was killed before the next upload. The next login counts each change
// once, on the device and on the server, and so does the login after it.
TEST_F(ServerCopyDevServer, AnUploadStoredWhoseAnswerWasLostIsCountedOnceAfterMoreChangesAndARestart) {
    useDevice("a");
    startAndLogIn();
    settleRequests();
    const int coins = user().getJinBi();
    const int items = user().getGameDaoJuNum(2);
    const int stock = user().getCailiaoData()[5].num;

    loseUploadAnswers(true);
    user().setJiaJinBi(100);
    user().setGameDaoJuNum(2, 2);
    user().setCailiaoNum(5, -1);
    stepFrames(31 * 60);
    settleRequests();
    ASSERT_EQ(serverValue("gamedata", "jinbi"), coins + 100) << "the upload was stored";
    loseUploadAnswers(false);
    user().setJiaJinBi(50);
    user().setGameDaoJuNum(2, 1);
    user().setCailiaoNum(5, -1);

    for (const char* start : {"restart", "the next restart"}) {
        SCOPED_TRACE(start);
        startAndLogIn();
        settleRequests();
        EXPECT_EQ(user().getJinBi(), coins + 150);
        EXPECT_EQ(user().getGameDaoJuNum(2), items + 3);
        EXPECT_EQ(user().getCailiaoData()[5].num, stock - 2);
        EXPECT_EQ(serverValue("gamedata", "jinbi"), coins + 150);
        EXPECT_EQ(serverValue("daoju", "2"), items + 3);
        EXPECT_EQ(serverValue("cailiao", "5"), stock - 2);
    }
}

// Two lost answers in a row, the second upload never stored (the server was down): the login
// counts from the one the server holds.
TEST_F(ServerCopyDevServer, OfTwoUploadsWithLostAnswersTheOneTheServerHoldsIsTheBasis) {
    useDevice("a");
    startAndLogIn();
    settleRequests();
    const int coins = user().getJinBi();
    loseUploadAnswers(true);
    user().setJiaJinBi(100);
    stepFrames(31 * 60);
    settleRequests();
    serverDown();
    user().setJiaJinBi(40);
    stepFrames(31 * 60);
    settleRequests();
    serverUp();
    loseUploadAnswers(false);
    user().setJiaJinBi(7);
    startAndLogIn();
    settleRequests();
    EXPECT_EQ(user().getJinBi(), coins + 147);
    EXPECT_EQ(serverValue("gamedata", "jinbi"), coins + 147);
}

// A lost upload answer, then a mail claim whose changes the game took (its answer did arrive),
// then a restart: the claim is counted once beside the upload, on the device and the server.
TEST_F(ServerCopyDevServer, AChangeTakenWhileAnUploadAnswerIsLostIsCountedOnceAfterARestart) {
    useDevice("a");
    startAndLogIn();
    settleRequests();
    const int coins = user().getJinBi();
    const int diamonds = user().getZuanShi();
    loseUploadAnswers(true);
    user().setJiaJinBi(100);
    stepFrames(31 * 60);
    settleRequests();
    ASSERT_EQ(serverValue("gamedata", "jinbi"), coins + 100);

    int mailId = 0;
    ASSERT_NO_FATAL_FAILURE(mailFirstRechargeGift("gift-2", mailId));
    // The claim's answer reaches the game, which takes the changes it lists (as the mail does).
    rapidjson::Document claim;
    const rapidjson::Value* result =
        json::resultObject(claim, ask("user/email_lingqu.lua", "caozuo=lingqu&index=0&mailid=" + std::to_string(mailId)));
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(user().takeServerChanges(*result));
    ASSERT_EQ(user().getJinBi(), coins + 100 + 10000);
    loseUploadAnswers(false);
    user().setJiaJinBi(3);

    startAndLogIn();
    settleRequests();
    EXPECT_EQ(user().getJinBi(), coins + 100 + 10000 + 3);
    EXPECT_EQ(user().getZuanShi(), diamonds + 60);
    EXPECT_EQ(serverValue("gamedata", "jinbi"), coins + 100 + 10000 + 3);
    EXPECT_EQ(serverValue("gamedata", "zuanshi"), diamonds + 60);
}

// A VIP gift claimed on one device shows claimed on the other at its next data load.
TEST_F(ServerCopyDevServer, AVipGiftClaimedOnOneDeviceShowsClaimedOnTheOther) {
    useDevice("a");
    startAndLogIn();
    settleRequests();
    useDevice("b");
    startAndLogIn();
    settleRequests();
    user().setVIP(2);
    ASSERT_EQ(store().getInt("lingquVIP_2", 0), 1) << "claimable here";

    useDevice("a");
    startAndLogIn();
    user().setVIP(2);
    // The claim the VIP page sends.
    std::string answer;
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/tongbunetdata.lua", {{"key", "lingquVIP_2"}, {"value", "2"}},
        [&answer](NetState, const std::string& body) { answer = body.empty() ? "none" : body; });
    ASSERT_TRUE(stepUntil([&answer] { return !answer.empty(); }));
    ASSERT_NE(answer.find("\"status\":1"), std::string::npos) << answer;

    useDevice("b");
    startAndLogIn();
    settleRequests();
    EXPECT_EQ(store().getInt("lingquVIP_2", 0), 2) << "claimed on a";
    EXPECT_EQ(store().getInt("lingquVIP_1", 0), 1) << "the one not claimed stays claimable";
}

}  // namespace
