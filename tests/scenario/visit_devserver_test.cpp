// Two accounts on the real local server: another player uploads a restaurant and asks the game's
// guest for friendship; the guest accepts in the mail, taps the friend on the friends screen,
// visits the friend's restaurant and steals there. What leaves the friend's stock on the server
// is what reaches the guest's stock, and the friend finds a theft notice naming the guest. A
// friend's result on a level's description opens the same restaurant.
#include <map>

#include "game/level/PauseLayer.h"
#include "game/restaurant/ShengJi.h"
#include "game/restaurant/TouCaiJieSuan.h"
#include "game/social/EmailLayer.h"
#include "game/social/HaoYouLayer.h"
#include "engine/services/Random.h"
#include "engine/ui/widgets/ScrollView.h"
#include "tests/scenario/DevServerRoad.h"
#include "tests/scenario/OtherPlayer.h"

namespace {

// Plays the guest through the real screens while a second account acts on the same server through
// plain requests, so each result can be checked from both sides. A test launches, logs both
// accounts in, uploads what the other account owns and only then calls befriendInTheMail, because
// the visits and the theft that follow are between friends. Taps start requests, and answered()
// has to follow each such tap before the new screen is looked up. Stocks are compared as maps from
// ingredient id to amount, for ids 3 to 12.
class VisitDevServer : public DevServerRoad {
protected:
    template <class T>
    static T* child() {
        // Looks at the hub's direct children only, so a panel nested in another screen is not
        // found. The first match in child order wins, and the pointer still belongs to the hub.
        for (engine::Node* c : hub()->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    static void tapNamed(engine::Node* root, const std::string& name) { tap(engine::ui::seekWidgetByName(root, name)); }
    // Lets the requests in flight come back.
    static bool answered() {
        // The wait ends when no waiting overlay is left. If it times out, the && stops there and
        // false is returned; otherwise 30 more frames run and the comma operator makes the result
        // true, whatever stepFrames does.
        return stepUntil([] { return child<DengDaiLayer>() == nullptr; }) && (stepFrames(30), true);
    }
    // Alice (logged in) asks the guest for friendship; the guest accepts in the mail.
    void befriendInTheMail(OtherPlayer& alice) {
        // Sent before the mail is opened, so the request is already on the server when the screen
        // asks for its rows.
        ASSERT_EQ(alice.ask("user/contact_new.lua", "new_contact_userID=" + std::to_string(user().getuserID())), 1);
        tapNamed(map(), "Button_menu_6");
        ASSERT_TRUE(answered());
        EmailLayer* mail = child<EmailLayer>();
        ASSERT_NE(mail, nullptr);
        // Exactly one row is required because the button is then looked up in the row with tag 0;
        // an older request in the list would make that choice ambiguous.
        ASSERT_EQ(mail->rowsOf(0).size(), 1u);
        auto* requests = engine::ui::seekWidget<engine::ui::ScrollView>(mail, "ScrollView_yjjhy02");
        tapNamed(requests->getInnerContainer()->getChildByTag(0), "Button_ty");
        ASSERT_TRUE(answered());
        tapNamed(mail, "Button_guanbi");
        stepFrames(30);
    }
    // The side ingredients of a data answer.
    static std::map<int, int> stockOf(const rapidjson::Document& data) {
        std::map<int, int> stock;
        // An id the answer lacks gets no entry rather than a zero. Readers of the map must
        // therefore use count() first, or at() where a missing id should fail the test.
        for (int id = 3; id <= 12; ++id) {
            const auto& c = data["result"]["cailiao"];
            const std::string key = std::to_string(id);
            if (c.HasMember(key.c_str())) stock[id] = c[key.c_str()].GetInt();
        }
        return stock;
    }
    // The friend's side ingredients as the server holds them.
    static std::map<int, int> serverStock(OtherPlayer& other) { return stockOf(other.request("user/data.lua", "uuid=99")); }
    // The guest's, asked with the guest's own token.
    std::map<int, int> guestServerStock() const {
        // Uses a client of its own instead of the game's request layer, so the answer does not
        // reach the guest's model. Device and server can then be compared as two independent
        // values.
        httplib::Client client("127.0.0.1", m_server->port());
        const std::string body = "userID=" + std::to_string(user().getuserID()) + "&token=" + user().getToken();
        const auto r = client.Post("/zrelease/user/data.lua", body, "application/x-www-form-urlencoded");
        rapidjson::Document d;
        d.Parse(r ? r->body.c_str() : "{}");
        return stockOf(d);
    }
};

TEST_F(VisitDevServer, TheGuestBefriendsAnotherPlayerVisitsAndStealsAndTheStocksMoveAlike) {
    launch();
    logInToTheMap();
    const int guest = user().getuserID();
    OtherPlayer alice(m_server->port());
    ASSERT_TRUE(alice.logIn());
    // The facility levels 4 and 2 are read back on the visit screen below. The stocks give the
    // theft something to take, with ingredient 8 at zero as the empty case.
    ASSERT_EQ(alice.upload(R"({"gamedata":{"name":"阿丽","level":9,"touxiang":6},"chuju":{"3":4,"6":2},)"
                           R"("cailiao":{"3":20,"4":35,"5":10,"8":0}})"),
              1);
    befriendInTheMail(alice);

    tapNamed(map(), "Button_menu_3");
    ASSERT_TRUE(answered());
    HaoYouLayer* friends = child<HaoYouLayer>();
    ASSERT_NE(friends, nullptr);
    // The position in the list is searched by account id, as the list's order is not assumed; -1
    // means she is not in it. The same position then selects the cell by tag, counted from
    // kFirstCell.
    int cell = -1;
    for (std::size_t i = 0; i < friends->friends().size(); ++i)
        if (friends->friends()[i].userID == alice.id()) cell = static_cast<int>(i);
    ASSERT_GE(cell, 0) << "alice is a friend now";
    // The named check box serves only to reach the container that it shares with the tagged cells.
    engine::Node* cells = engine::ui::seekWidgetByName(friends, "CheckBox_hymc_01")->getParent();
    tap(cells->getChildByTag(HaoYouLayer::kFirstCell + cell));
    ASSERT_TRUE(answered());

    ShengJi* visit = hub()->getShengJi();
    ASSERT_NE(visit, nullptr);
    ASSERT_FALSE(visit->isOwn());
    EXPECT_EQ(visit->getLocalZOrder(), GameScene::kZShengJiFriend);
    EXPECT_TRUE(visit->isVisible());
    EXPECT_EQ(visit->data(3).level, 4) << "alice's stove";
    EXPECT_EQ(visit->data(6).level, 2);
    EXPECT_EQ(visit->getStealsLeft(), 5);
    ASSERT_TRUE(visit->isStealReady());

    // Both snapshots are taken with the visit already open and just before the tap, so the
    // differences computed later come from the theft alone.
    const std::map<int, int> before = serverStock(alice);
    std::map<int, int> mine;
    for (int id = 3; id <= 12; ++id) mine[id] = user().getCailiaoData()[static_cast<std::size_t>(id)].num;
    // While this source is set, every draw gives 57, which fixes the outcome of the attempt. It
    // has to stay until the answer is in, and the empty source then brings back the normal one.
    engine::Random::setSource([] { return 57L; });  // 57 mod 100 is above 19: a success
    tapNamed(visit, "Button_qd");
    ASSERT_TRUE(answered());
    engine::Random::setSource({});
    TouCaiJieSuan* result = nullptr;
    // The result panel is a child of the visit screen, not of the hub, so child<T>() would not
    // find it.
    for (engine::Node* c : visit->getChildren())
        if (auto* p = dynamic_cast<TouCaiJieSuan*>(c)) result = p;
    ASSERT_NE(result, nullptr) << "the steal result";
    ASSERT_FALSE(result->shown().stolen.empty());
    EXPECT_EQ(result->shown().usersname, "阿丽");

    const std::map<int, int> after = serverStock(alice);
    int moved = 0;
    for (int id = 3; id <= 12; ++id) {
        // An id missing from a snapshot counts as 0. If ingredient 3 went from 20 to 18, lost is 2
        // and the guest's amount must have risen by 2; for an untouched kind both sides are 0.
        const int lost = (before.count(id) ? before.at(id) : 0) - (after.count(id) ? after.at(id) : 0);
        const int gained = user().getCailiaoData()[static_cast<std::size_t>(id)].num - mine[id];
        EXPECT_EQ(lost, gained) << "ingredient " << id;
        moved += gained;
    }
    // Needed beside the loop, which would also pass if nothing had moved at all.
    EXPECT_GT(moved, 0);
    const rapidjson::Document notices = alice.request("user/email_xin.lua", "shuju_type=xitongyoujian");
    ASSERT_EQ(notices["result"]["email_jiangli_count"].GetInt(), 1);
    EXPECT_EQ(notices["result"]["email_jiangli"][0]["userID"].GetInt64(), guest);
    // The notice carries one total over all kinds: 2 of one and 3 of another would give 5.
    EXPECT_EQ(notices["result"]["email_jiangli"][0]["num"].GetInt(), moved);

    tapNamed(result, "Button_crbb");
    stepFrames(30);
    // The same button again, within the cooldown. The count stays at 4, one below the 5 seen on
    // arrival, so the second tap used up no attempt.
    tapNamed(visit, "Button_qd");
    EXPECT_FALSE(visit->isStealReady()) << "the cooldown runs";
    EXPECT_EQ(visit->getStealsLeft(), 4);
    // The search starts at this panel because the same screen class also has a Button_fanhui under
    // Panel_djsj.
    tapNamed(engine::ui::seekWidgetByName(visit, "Panel_wjxx"), "Button_fanhui");
    stepFrames(2);
    EXPECT_EQ(hub()->getShengJi(), nullptr);
}

TEST_F(VisitDevServer, AFriendsResultOnALevelsDescriptionOpensTheFriendsRestaurant) {
    launch();
    logInToTheMap();
    OtherPlayer alice(m_server->port());
    ASSERT_TRUE(alice.logIn());
    // The entry for level 16 matches the level whose description is opened below; the facility
    // level 4 identifies her restaurant after the tap.
    ASSERT_EQ(alice.upload(R"({"gamedata":{"name":"阿丽","level":20,"touxiang":6},"guanka_xing":{"16":2},"chuju":{"3":4}})"), 1);
    befriendInTheMail(alice);
    // A player past level 15 is told who reached a level.
    user().setGuanKaTh(20);
    user().setDangQianGuan(16);
    hub()->toGameShuoMing(16);
    PauseLayer* page = hub()->getPauseLayer();
    // Page 14 has two variants and only the visible one counts. The lookup is a function because
    // the row appears some time after the page opens: it gives null until then, and is run afresh
    // for the tap.
    const auto cell = [page]() -> engine::Node* {
        for (const char* variant : {"Panel_kstj01", "Panel_kstj02"}) {
            engine::ui::Widget* v = engine::ui::seekWidgetByName(page->page(14), variant);
            if (v->isVisible()) return engine::ui::seekWidgetByName(v, "ScrollView_14_touxiang")->getChildByTag(1000);
        }
        return nullptr;
    };
    ASSERT_TRUE(stepUntil([&cell] { return cell() != nullptr; })) << "the friend's result";
    stepFrames(30);
    tap(cell());
    ASSERT_TRUE(answered());
    ShengJi* visit = hub()->getShengJi();
    ASSERT_NE(visit, nullptr);
    EXPECT_FALSE(visit->isOwn());
    EXPECT_EQ(visit->getFriendId(), alice.id());
    EXPECT_EQ(visit->data(3).level, 4) << "alice's stove, from the server's visit answer";
}

TEST_F(VisitDevServer, AThiefAndItsVictimBothPlayingKeepEveryUnitOfEachIngredient) {
    launch();
    logInToTheMap();
    const int guest = user().getuserID();
    OtherPlayer alice(m_server->port());
    ASSERT_TRUE(alice.logIn());
    std::map<int, int> aliceDevice;  // alice's game: what its device holds
    std::string stock = "{";
    // Builds {"3":5,"4":5 and so on up to "12":5, with the comma left out before the first key.
    // The two closing braces are added in the upload call.
    for (int id = 3; id <= 12; ++id) {
        aliceDevice[id] = 5;
        stock += (id == 3 ? "\"" : ",\"") + std::to_string(id) + "\":5";
    }
    ASSERT_EQ(alice.upload(R"({"cailiao":)" + stock + "}}"), 1);
    befriendInTheMail(alice);
    // An upload of the guest's still under way would blur the starting point, so the totals are
    // taken once it is done.
    ASSERT_TRUE(stepUntil([] { return !user().isUploadPending(); }));
    std::map<int, int> start;
    for (int id = 3; id <= 12; ++id) start[id] = user().getCailiaoData()[id].num + aliceDevice[id];

    // Alice's game knows the changes up to its last data answer, steals, takes the haul from the
    // answer, cooks one of ingredient 3 and uploads, saying which changes its values hold.
    const rapidjson::Document aliceData = alice.request("user/data.lua", "uuid=99");
    // Read before the theft, so this revision does not cover the haul. That is why the upload
    // below has to list the haul's changes by id.
    const int aliceRev = aliceData["result"]["rev"].GetInt();
    const rapidjson::Document stolen = alice.request("user/toucai.lua", "mubiaoID=" + std::to_string(guest) + "&toucaijieguo=2");
    ASSERT_EQ(stolen["result"]["status"].GetInt(), 1);
    const auto& haul = stolen["result"]["changes"];
    ASSERT_GT(haul.Size(), 0u);
    std::string taken;
    // Each change adds its delta to the simulated device and its id to a comma-separated list: ids
    // 7 and 8 become 7,8.
    for (const auto& c : haul.GetArray()) {
        aliceDevice[std::stoi(c["key"].GetString())] += c["delta"].GetInt();
        taken += (taken.empty() ? "" : ",") + std::to_string(c["id"].GetInt());
    }
    const int stolenKind = std::stoi(haul[0]["key"].GetString());
    aliceDevice[3] -= 1;
    // The upload sends the resulting amount, not a difference. With 5 held, 2 stolen and 1 cooked,
    // it says 6, and the taken list tells the server that the 2 are already in it.
    ASSERT_EQ(alice.ask("user/updatedata.lua", "uuid=99&rev=" + std::to_string(aliceRev) + "&taken=" + taken +
                                                   "&data=%7B%22cailiao%22%3A%7B%223%22%3A" + std::to_string(aliceDevice[3]) + "%7D%7D"),
              1);

    // The guest's game, not knowing, cooks two of a stolen kind and its 30-second upload runs.
    const int before = user().getCailiaoData()[stolenKind].num;
    // The second argument is a change, not a new amount. The upload is then started directly
    // instead of waiting for its timer.
    user().setCailiaoNum(stolenKind, -2);
    user().updateData();
    ASSERT_TRUE(stepUntil([] { return !user().isUploadPending(); }));
    // Strictly below before - 2, since the guest's own cooking explains only those two.
    EXPECT_LT(user().getCailiaoData()[stolenKind].num, before - 2) << "the theft reached the victim's device";

    const std::map<int, int> guestServer = guestServerStock();
    const std::map<int, int> aliceServer = serverStock(alice);
    for (int id = 3; id <= 12; ++id) {
        // Theft only moves units, so cooking alone lowers the sum. If the guest had 10 of kind 4
        // and lost 2 to alice, they end with 6 and 7: 13, which is 10 + 5 - 2. Should the stolen
        // kind be 3, both uses add up to 3.
        const int used = (id == 3 ? 1 : 0) + (id == stolenKind ? 2 : 0);
        EXPECT_EQ(user().getCailiaoData()[id].num, guestServer.at(id)) << "the guest's device and server agree on " << id;
        EXPECT_EQ(aliceDevice[id], aliceServer.at(id)) << "alice's device and server agree on " << id;
        EXPECT_EQ(guestServer.at(id) + aliceServer.at(id), start[id] - used) << "nothing created of " << id;
    }
}

}  // namespace
