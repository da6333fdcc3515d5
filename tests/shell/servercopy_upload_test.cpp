// The 30-second upload: only changed values, sent again until the server accepts them, a
// refusal returns to the title, the return to the title sends what is pending; and the daily
// recharge report.
#include <rapidjson/document.h>

#include <algorithm>

#include "game/hub/GameScene.h"
#include "game/shell/MenuLayer.h"
#include "tests/shell/userdata_fixture.h"

namespace {

using support::ScriptedReply;

constexpr const char* kUpload = "/zrelease/user/updatedata.lua";

class ServerCopyUpload : public UserDataFixture {
protected:
    // The base comes first because it provides the server that the scripts go to. The data answer
    // has status 1 but no values, so a login succeeds without changing what the device holds.
    void SetUp() override {
        UserDataFixture::SetUp();
        server.script("/zrelease/time_60.lua", ScriptedReply::json(R"({"result":[1741608000,0,1,0]})"));
        server.script("/zrelease/user/data.lua", ScriptedReply::json(R"({"result":{"status":1}})"));
        server.script("/zrelease/user/gengxinjiangli.lua", ScriptedReply::json(R"({"result":{"status":1}})"));
        acceptUploads();
    }
    // The title maker is static and would otherwise reach the next test, so it is cleared here
    // even when a test ends early.
    void TearDown() override {
        GameScene::setTitleScreenMaker({});
        UserDataFixture::TearDown();
    }

    // Also called in the middle of a test to end a scripted failure, since a newly scripted reply
    // takes the place of the earlier one.
    void acceptUploads() { server.script(kUpload, ScriptedReply::json(R"({"result":{"status":1,"isemail":true}})")); }

    // Loads the model and its server copy; the upload timer runs afterwards.
    void login() {
        // The order matters: the stored values first, then the account, then the server's copy for
        // that account. A fatal failure here leaves only this helper, so the calling test goes on.
        loadAndSettle();
        user().setUserID(42);
        user().loadNetData(false);
        ASSERT_TRUE(stepUntil([] { return user().getIsLoaded(); }));
    }
    // Runs one upload and waits for its answer; returns the uploads received so far.
    std::vector<support::RecordedRequest> tick() {
        // Earlier uploads stay in the list, so a new one is recognised by the growing count. The
        // wait is limited and its result ignored, because some tests expect that nothing is sent.
        const std::size_t before = requestsTo(kUpload).size();
        user().updateData();
        stepUntil([&] { return requestsTo(kUpload).size() > before; }, 2);
        settle();
        return requestsTo(kUpload);
    }
    // Parse copies the text, so the document stays valid after the field's string is gone. Text
    // that is no JSON leaves a document that is not an object, which callers must check before
    // they index it.
    static rapidjson::Document data(const support::RecordedRequest& r) {
        rapidjson::Document doc;
        doc.Parse(r.field("data").c_str());
        return doc;
    }
};

TEST_F(ServerCopyUpload, NothingChangedSendsNothing) {
    login();
    EXPECT_TRUE(tick().empty());
    // At sixty frames a second this is 31 seconds, just past one period of the timer.
    stepFrames(31 * 60);  // the 30-second timer runs too
    settle();
    EXPECT_TRUE(requestsTo(kUpload).empty());
}

TEST_F(ServerCopyUpload, ChangedValuesOnlyInTheirGroups) {
    login();
    user().setJiaJinBi(250);
    user().setGameDaoJuNum(4, 2);
    user().setGuanKaTh(3);
    user().setGuanKa(1, 2);
    user().setZhuangShi(4, 2015);  // slot 4 is never uploaded
    user().setTiLi(-5);            // nor is stamina
    const auto uploads = tick();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].field("userID"), "42");
    EXPECT_EQ(uploads[0].field("uuid"), std::to_string(user().getuuid()));
    const rapidjson::Document d = data(uploads[0]);
    ASSERT_TRUE(d.IsObject());
    // Three groups: daoju, guanka_xing and gamedata. Decoration slot 4 and the stamina add neither
    // a group nor a key.
    EXPECT_EQ(d.MemberCount(), 3u);
    EXPECT_EQ(d["daoju"].MemberCount(), 1u);
    // The upload carries the resulting count and not the difference: one item was there and two
    // were added, so 3 is sent.
    EXPECT_EQ(d["daoju"]["4"].GetInt(), 3);
    EXPECT_EQ(d["guanka_xing"]["1"].GetInt(), 2);
    EXPECT_FALSE(d["guanka_xing"].HasMember("2"));  // unchanged
    EXPECT_EQ(d["gamedata"]["jinbi"].GetInt(), 250);
    EXPECT_EQ(d["gamedata"]["level"].GetInt(), 3);
    EXPECT_EQ(d["gamedata"]["allstars"].GetInt(), 2);
    EXPECT_FALSE(d["gamedata"].HasMember("zhuangbei_zhuangshi_4"));
    EXPECT_TRUE(user().getIsEmail());
    EXPECT_EQ(tick().size(), 1u);  // accepted: nothing left to send
}

TEST_F(ServerCopyUpload, AFailedUploadIsSentAgainUntilAccepted) {
    login();
    // Four ways to fail: a server error, a dropped connection, a body that is no JSON, and a
    // status given as text. None of them may count as accepted.
    for (const ScriptedReply& failure : {ScriptedReply::error(500), ScriptedReply::closeConnection(),
                                         ScriptedReply::json("<html>proxy</html>"),
                                         ScriptedReply::json(R"({"result":{"status":"1"}})")}) {
        server.script(kUpload, failure);
        // One more diamond per round, so the fourth upload must say 4. As totals are sent, it
        // covers the three that were lost.
        user().setJiaZuanShi(1);
        tick();
    }
    std::vector<support::RecordedRequest> uploads = requestsTo(kUpload);
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_EQ(data(uploads[3])["gamedata"]["zuanshi"].GetInt(), 4);
    acceptUploads();
    uploads = tick();
    ASSERT_EQ(uploads.size(), 5u);
    // Nothing changed since the last failure, yet the same 4 goes out again because no answer has
    // accepted it.
    EXPECT_EQ(data(uploads[4])["gamedata"]["zuanshi"].GetInt(), 4);
    EXPECT_EQ(tick().size(), 5u);
}

TEST_F(ServerCopyUpload, ValuesChangedWhileAnUploadRunsAreSentNextTime) {
    login();
    // The delay leaves time to change a value between the sending of the upload and its answer.
    server.script(kUpload, ScriptedReply::json(R"({"result":{"status":1}})").after(0.3));
    user().setJiaJinBi(10);
    const std::size_t before = server.requestCount();
    user().updateData();
    // Once the server has the request, its 10 coins are fixed and the next change can't slip into
    // it.
    ASSERT_TRUE(server.waitForRequests(before + 1, 2));
    user().setJiaJinBi(5);  // after the first upload was sent
    ASSERT_TRUE(stepUntil([this] { return requestsTo(kUpload).size() == 1; }));
    // Outlasts the delay of 0.3, so the first answer has been taken before the next upload starts.
    // Accepting must acknowledge only the 10 that were sent; if it acknowledged the current 15,
    // the later 5 coins would never go up.
    settle(0.5);
    acceptUploads();
    const auto uploads = tick();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(data(uploads[1])["gamedata"]["jinbi"].GetInt(), 15);
}

TEST_F(ServerCopyUpload, ARefusedUploadReturnsToTheTitleWithoutAnotherSend) {
    GameScene::setTitleScreenMaker([] {
        MenuLayer* title = MenuLayer::create();
        // The name is how the test finds the title among the hub's children.
        title->setName("title");
        return title;
    });
    director()->runWithScene(GameScene::createScene());
    GameScene* hub = GameScene::getGameScene();
    login();
    // The player has left the first title screen (shown after the splash).
    stepFrames(4 * 60);
    ASSERT_NE(hub->getChildByName("title"), nullptr);
    // The first title is removed, so one found later can only come from the refusal.
    hub->getChildByName("title")->removeFromParent();

    // A numeric status of 0 is a refusal, unlike the failures above, after which the upload is
    // tried again.
    server.script(kUpload, ScriptedReply::json(R"({"result":{"status":0,"message":"账号在别处登录"}})"));
    user().setJiaJinBi(10);
    EXPECT_EQ(tick().size(), 1u);
    EXPECT_FALSE(user().isUpdateRunning());
    ASSERT_TRUE(stepUntil([hub] { return hub->getChildByName("title") != nullptr; }));
    EXPECT_EQ(hub->getChildByName("title")->getLocalZOrder(), GameScene::kZTitleAgain);
    // Stopping normally sends what is pending, and the 10 coins still are. After a refusal it must
    // not, so the count stays at 1.
    user().stopUpdateData();
    settle();
    EXPECT_EQ(requestsTo(kUpload).size(), 1u);
}

TEST_F(ServerCopyUpload, StoppingForTheTitleSendsThePendingChangesOnce) {
    login();
    user().setJiaJinBi(10);
    user().stopUpdateData();
    // The timer is off at once, before the last upload has reached the server.
    EXPECT_FALSE(user().isUpdateRunning());
    ASSERT_TRUE(stepUntil([this] { return requestsTo(kUpload).size() == 1; }));
    // A second stop must not send the same change again.
    user().stopUpdateData();
    settle();
    EXPECT_EQ(requestsTo(kUpload).size(), 1u);
}

TEST_F(ServerCopyUpload, ChangesTheServerNeverAcknowledgedSurviveARestart) {
    login();
    const int coins = user().getJinBi();
    server.script(kUpload, ScriptedReply::error(500));
    user().setJiaJinBi(813);
    user().setGuanKaTh(2);
    user().setGuanKa(1, 2);
    tick();
    user().stopUpdateData();
    settle();

    // The game is killed; at the next start the server answers with its copy, whose coins moved
    // meanwhile (another device, or a change of the server).
    Singleton<UserData>::destroyInstance();
    // The new copy is scripted before login() asks for it. Its coins and frontier differ from the
    // device's pending values, and its diamonds were not touched on the device.
    server.script("/zrelease/user/data.lua",
                  ScriptedReply::json(R"({"result":{"status":1,"gamedata":{"jinbi":5,"level":1,"zuanshi":7}}})"));
    acceptUploads();
    // Marks where the second run begins, so the uploads of the first run stay out of the check of
    // the order below.
    const std::size_t before = server.requests().size();
    login();
    EXPECT_EQ(user().getJinBi(), 5 + 813) << "the device's change merges into the server's coins";
    // Guards the check above: if the first run had also begun with 5 coins, a device value simply
    // kept would look like a merged one.
    EXPECT_NE(coins, 5);
    EXPECT_EQ(user().getGuanKaTh(), 2) << "the greater frontier";
    EXPECT_EQ(user().getGuanKa(1), 2);
    EXPECT_EQ(user().getZuanShi(), 7);  // not pending: the server's value
    EXPECT_EQ(store().getInt("mapGuide_2", 0), 0) << "the merge runs no load side effect";
    ASSERT_TRUE(stepUntil([this] { return !requestsTo(kUpload).empty() && !user().isUploadPending(); }));
    settle();

    // Nothing went out before the data answer: the merge is reported after it.
    std::vector<std::string> paths;
    for (std::size_t i = before; i < server.requests().size(); ++i) paths.push_back(server.requests()[i].path);
    // Gives the position of the first request to a path, or paths.size() if there is none. A data
    // request that never came therefore makes the comparison below fail.
    const auto first = [&](const std::string& p) { return std::find(paths.begin(), paths.end(), p) - paths.begin(); };
    EXPECT_GT(first(kUpload), first("/zrelease/user/data.lua"));
    const auto uploads = requestsTo(kUpload);
    ASSERT_GE(uploads.size(), 2u);
    // The merged total of 818 is reported, not the device's difference of 813, so the server ends
    // with the same number as the device.
    EXPECT_EQ(data(uploads.back())["gamedata"]["jinbi"].GetInt(), 5 + 813);
    EXPECT_EQ(data(uploads.back())["gamedata"]["level"].GetInt(), 2);
    EXPECT_EQ(data(uploads.back())["guanka_xing"]["1"].GetInt(), 2);
    EXPECT_EQ(tick().size(), uploads.size());  // accepted: nothing left
}

TEST_F(ServerCopyUpload, AnotherAccountsUnacknowledgedChangesAreNotCarriedOver) {
    login();
    server.script(kUpload, ScriptedReply::error(500));
    user().setJiaJinBi(813);
    tick();
    Singleton<UserData>::destroyInstance();
    server.script("/zrelease/user/data.lua", ScriptedReply::json(R"({"result":{"status":1,"gamedata":{"jinbi":5}}})"));
    // login() can't be used here because it sets account 42 again. The 813 coins were pending for
    // 42, so account 43 must get the server's 5 and not 818.
    loadAndSettle();
    user().setUserID(43);
    user().loadNetData(false);
    ASSERT_TRUE(stepUntil([] { return user().getIsLoaded(); }));
    EXPECT_EQ(user().getJinBi(), 5);
}

TEST_F(ServerCopyUpload, TheServersChangesMoveValueAndSnapshotOnce) {
    login();
    // setCailiaoNum adds to the stock, so passing 20 minus the current number makes it exactly 20
    // whatever it was before.
    user().setCailiaoNum(5, 20 - user().getCailiaoData()[5].num);
    user().setJiaJinBi(100);
    ASSERT_EQ(tick().size(), 1u);
    // rev is the number up to which all server changes are held, and taken lists those held beyond
    // it. At the start there are none of either.
    EXPECT_EQ(requestsTo(kUpload)[0].field("rev"), "0");
    EXPECT_EQ(requestsTo(kUpload)[0].field("taken"), "");

    // A theft (-4 of ingredient 5) the device did not know of, and a claim of 30 coins it took
    // from the claim's own answer (change 8): the upload answer hands over the theft only.
    rapidjson::Document claim;
    claim.Parse(R"({"changes":[{"id":8,"group":"gamedata","key":"jinbi","delta":30}]})");
    // The result tells that the answer had a list of changes, not that one was applied: the
    // repeated call returns true as well, while change 8 is recognised by its id and the coins
    // stay at 130.
    EXPECT_TRUE(user().takeServerChanges(claim));
    EXPECT_EQ(user().getJinBi(), 130);
    EXPECT_TRUE(user().takeServerChanges(claim)) << "listed again";
    EXPECT_EQ(user().getJinBi(), 130) << "a change is taken once";
    user().setCailiaoNum(5, -2);  // cooked after the theft
    server.script(kUpload, ScriptedReply::json(R"({"result":{"status":1,"rev":9,"changes":[)"
                                               R"({"id":7,"group":"cailiao","key":"5","delta":-4},)"
                                               R"({"id":8,"group":"gamedata","key":"jinbi","delta":30}]}})"));
    auto uploads = tick();
    ASSERT_EQ(uploads.size(), 2u);
    // Change 8 is taken but rev is still behind it, so it has to be named; the server could not
    // know otherwise.
    EXPECT_EQ(uploads[1].field("taken"), "8");
    // The device sends 20 - 2 = 18, not yet knowing of the theft. The answer then takes 4 from
    // value and snapshot alike, which leaves 14.
    EXPECT_EQ(data(uploads[1])["cailiao"]["5"].GetInt(), 18);
    EXPECT_FALSE(data(uploads[1]).HasMember("gamedata")) << "the claim moved the snapshot too";
    EXPECT_EQ(user().getCailiaoData()[5].num, 14);
    EXPECT_EQ(user().getJinBi(), 130);

    // Taken into the snapshot: the next upload says nothing of them, and holds every change to 9.
    acceptUploads();
    user().setCailiaoNum(5, -1);
    uploads = tick();
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(data(uploads[2])["cailiao"]["5"].GetInt(), 13);
    EXPECT_EQ(uploads[2].field("rev"), "9");
    EXPECT_EQ(uploads[2].field("taken"), "");

    // Malformed or unknown changes are skipped; an answer without the list says so.
    rapidjson::Document odd;
    // Each entry breaks one rule: a group that takes no server changes, an id given as text, an
    // ingredient past the last one, 12, and a key that is no number.
    odd.Parse(R"({"changes":[{"id":10,"group":"chuju","key":"1","delta":5},{"id":"11","group":"cailiao","key":"5","delta":1},)"
              R"({"id":12,"group":"cailiao","key":"13","delta":1},{"id":13,"group":"daoju","key":"x","delta":1}]})");
    const int stove = user().getChuJuLevel(1);
    EXPECT_TRUE(user().takeServerChanges(odd));
    EXPECT_EQ(user().getChuJuLevel(1), stove);
    EXPECT_EQ(user().getCailiaoData()[5].num, 13);
    rapidjson::Document none;
    none.Parse(R"({"status":1})");
    EXPECT_FALSE(user().takeServerChanges(none));
}

TEST_F(ServerCopyUpload, ADecorationTheServerBookedIsObtainedAndOnlyItsStateGoesUp) {
    login();
    ASSERT_EQ(user().getZhuangshiHuoDeTime(2013), 0);
    // Kept as the base of the later checks, so the test doesn't depend on what the decoration
    // starts with.
    const int seconds = user().getZhuangshiTime(2013);
    // Seven days of decoration 2013 (table position 12); positions past the table are skipped.
    rapidjson::Document claim;
    // 7 * 86400 = 604800 seconds. Positions count from decoration 2001, so key 12 is 2013.
    claim.Parse(R"({"changes":[{"id":5,"group":"zhuangshi","key":"12","delta":604800},)"
                R"({"id":6,"group":"zhuangshi","key":"16","delta":86400},{"id":7,"group":"zhuangshi","key":"sj1","delta":1}]})");
    EXPECT_TRUE(user().takeServerChanges(claim));
    EXPECT_EQ(user().getZhuangshiHuoDeTime(2013), 1) << "obtained, not started";
    EXPECT_EQ(user().getZhuangshiTime(2013), seconds + 604800);
    EXPECT_TRUE(user().takeServerChanges(claim));
    EXPECT_EQ(user().getZhuangshiTime(2013), seconds + 604800) << "a change is taken once";
    // Decoration 2002 is position 1; it would be obtained if the key sj1 were read as a change of
    // a state.
    EXPECT_EQ(user().getZhuangshiHuoDeTime(2002), 0);

    // The server holds the seconds already; the state the device gave it goes up as a change.
    const auto uploads = tick();
    ASSERT_EQ(uploads.size(), 1u);
    const rapidjson::Document sent = data(uploads[0]);
    ASSERT_TRUE(sent.HasMember("zhuangshi")) << uploads[0].field("data");
    EXPECT_EQ(sent["zhuangshi"]["sj12"].GetInt(), 1);
    // The seconds moved value and snapshot together, so they are no difference to send. Only the
    // state, which the device set by itself, differs from the snapshot.
    EXPECT_FALSE(sent["zhuangshi"].HasMember("12")) << uploads[0].field("data");
    // The skipped changes 6 and 7 are not reported as taken.
    EXPECT_EQ(uploads[0].field("taken"), "5");
}

TEST_F(ServerCopyUpload, ARequestAfterTheUploadGoesOnceItsAnswerIsIn) {
    login();
    int ran = 0;
    user().uploadThen([&ran] { ++ran; });
    // With no upload to wait for, the function runs inside the call, so no frame has to pass
    // before this check.
    EXPECT_EQ(ran, 1) << "nothing to send: at once";
    EXPECT_TRUE(requestsTo(kUpload).empty());

    for (const ScriptedReply& answer : {ScriptedReply::json(R"({"result":{"status":1}})"), ScriptedReply::error(500)}) {
        server.script(kUpload, answer);
        // Gives each round something to send, without which the function would run at once again.
        user().setGameDaoJuNum(7, 1);
        const int before = ran;
        const std::size_t sent = requestsTo(kUpload).size();
        user().uploadThen([&ran] { ++ran; });
        EXPECT_EQ(ran, before) << "waits for the upload";
        // A failed upload must release the waiting function too, or the request behind it would
        // never go out.
        ASSERT_TRUE(stepUntil([&] { return ran == before + 1; }, 2)) << "also after a failed upload";
        settle();
        EXPECT_EQ(ran, before + 1) << "once";
        EXPECT_EQ(requestsTo(kUpload).size(), sent + 1);
    }
}

TEST_F(ServerCopyUpload, DailyRechargeReportAndItsAnswer) {
    login();
    std::vector<everydaypayData> tiers = user().getEverydayPayData();
    // The answer names three tiers and only two exist. The third has no place to go and reads as 0
    // afterwards.
    tiers.resize(2);  // fewer tiers than the answer names
    user().setEverydayPayData(tiers);
    server.script("/zrelease/caipu/meiripay2.lua",
                  ScriptedReply::json(R"({"result":{"status":1,"paystate_1":1,"paystate_2":1,"paystate_3":1,"everydayPay":36}})"));
    user().jinrichongzhi(30);
    // The day's total is taken from the answer: 30 is reported, but 36 is what the server counts.
    ASSERT_TRUE(stepUntil([] { return user().getEverydayPay() == 36; }));
    EXPECT_EQ(requestsTo("/zrelease/caipu/meiripay2.lua")[0].body, "userID=42&rmb=30");
    EXPECT_EQ(user().getmrczzt(0), 1);
    EXPECT_EQ(user().getmrczzt(1), 1);
    EXPECT_EQ(user().getmrczzt(2), 0);
}

}  // namespace
