// A guide never leaves the player without a way on. Each map guide, and the entry-page popups of
// levels 15 and 22, is followed as a player would (its targets tapped, the player's own taps
// where the overlay lets them through) while the server gives one of the answers it may give at
// the guide's steps: an ordinary or a lucky prize, a refusal, a lost answer, or the player short
// of coins or diamonds. Whatever it gets, the guide runs to its end or ends early, and then no
// overlay, dialog or tutorial flag is left; a guide that ends in a level has the level running,
// and one that ends on the map leaves the map's buttons answering the player's taps once the
// screens it opened are closed by their own buttons.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/NodeFinder.h"
#include "game/level/PauseLayer.h"
#include "game/restaurant/ShengJi.h"
#include "game/shop/ShangDian.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "tests/tutorial/guide_answers.h"
#include "tests/tutorial/map_guide_fixture.h"

namespace tutorial::testing {
namespace {

constexpr const char* kLost = "";  // the answer never arrives: the connection fails
constexpr const char* kRefused = R"({"result":{"status":0,"message":"拒绝"}})";
constexpr const char* kManorData = "user/shoucaiData.lua";
constexpr const char* kHarvest = "caipu/cailiaoshouji.lua";
constexpr const char* kManorUpgrade = "caipu/zhuangyuanshengji.lua";
constexpr const char* kDraw = "caipu/mianfeichoujiang.lua";
constexpr const char* kFriends = "user/haoyou_list.lua";
constexpr const char* kVisit = "user/wanjiaData.lua";
constexpr const char* kSteal = "user/toucai.lua";

constexpr const char* kReadyManor = R"({"result":{"status":1,"zhuangyuan":{"zhuanyuan_num_level":1,
    "zhuanyuan_sudu_level":1,"3":{"num":4,"nummax":10,"dtime":2,"dtimemax":300}}}})";
constexpr const char* kEmptyManor = R"({"result":{"status":1,"zhuangyuan":{"3":{"num":0,"nummax":10}}}})";
constexpr const char* kHarvested = R"({"result":{"status":1,"cailiaonum":{"3":4},"zhuangyuan":{"3":{"num":0}}}})";
constexpr const char* kUpgraded =
    R"({"result":{"status":1,"zhuangyuan":{"zhuanyuan_num_level":2,"zhuanyuan_sudu_level":1}}})";
constexpr const char* kVisited = R"({"result":{"status":1,"gamedata":{"name":"p","level":3},)"
                                 R"("users":{"userID":100},"toucaicishu":0,"toucaimiao":0,"nowtime":1000000}})";
constexpr const char* kStolen = R"({"result":{"status":1,"cailiaonum":{"3":1}}})";

class GuidesWayOn;

// One road: the guide met at a frontier, the server's answer per path, what the player lacks and
// does on the screens themselves, and where the guide's end leaves the player.
struct Road {
    std::string name;
    int guide;
    int frontier;                                   // the map's frontier when it shows
    std::map<std::string, std::string> answers{};   // path → body (kLost: the connection fails)
    std::function<void(GuidesWayOn&)> short_of{};   // run once the guide has started (may be empty)
    std::function<void(GuidesWayOn&)> own_taps{};   // the player's taps where the overlay lets them through
    bool entersLevel = false;                       // the guide's way on is a level
};

class GuidesWayOn : public MapGuideFixture, public ::testing::WithParamInterface<Road> {
public:
    // A player's tap on the shown widget called name of the node (nothing when none shows).
    void tapShown(engine::Node* root, const std::string& name) {
        if (engine::ui::Widget* w = shownNamed(root, name)) tap(w);
    }
    // The widget called name below root that shows on screen (null when none).
    static engine::ui::Widget* shownNamed(engine::Node* root, const std::string& name) {
        if (!shownOnScreen(root)) return nullptr;
        return dynamic_cast<engine::ui::Widget*>(engine::findShownNode(root, name));
    }
    engine::Node* chests() const { return hub->getChildByName("baoxiang_layer"); }

protected:
    void SetUp() override {
        MapGuideFixture::SetUp();
        setChestsBeforeTheGuidedDraw();
    }
    static bool shownOnScreen(const engine::Node* n) {
        for (; n; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        return true;
    }
    // Answers each request of the road's paths once, as the road says.
    void answerRequests(const Road& road) {
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (m_answered.count(i)) continue;
            for (const auto& [path, body] : road.answers) {
                if (!held[i].request.url.ends_with("/" + path)) continue;
                m_answered.insert(i);
                if (body.empty()) {
                    engine::HttpResponse lost;
                    lost.errorBuffer = "connection refused";
                    held[i].callback(lost);
                } else {
                    answer(i, body);
                }
                break;
            }
        }
    }
    // Follows the running guide until it is no longer the road's: taps its targets, lets the
    // player tap where the overlay lets touches through, and lets the server answer.
    void followToItsEnd(const Road& road) {
        for (int i = 0; i < 240 && guide().getGuidelevel() == road.guide; ++i) {
            answerRequests(road);
            GuideLayer* shade = overlay();
            if (shade && shade->isTouchNext() && shade->isTouchEnabled()) {
                run(0.6f);
                if (guide().getGuidelevel() != road.guide || overlay() != shade || !shade->isTouchNext()) continue;
                const engine::Rect& r = shade->getTouchRect();
                touchAt(engine::Vec2(r.getMidX(), r.getMidY()));
            } else if (road.own_taps) {
                road.own_taps(*this);
            }
            run(0.25f);
        }
    }
    // The close button a player taps next to leave what the guide opened (null when none).
    engine::ui::Widget* nextClose() const {
        const auto shown = [](engine::Node* root, const char* name) { return shownNamed(root, name); };
        if (engine::Node* n = hub->getChildByName("jinbiLayer")) return shown(n, "Button_guanbi01");
        if (engine::Node* n = hub->getChildByName("libaoLayer")) return shown(n, "Button_guanbi");
        if (engine::Node* n = hub->getChildByName("touCaiJieSuan")) return shown(n, "Button_crbb");
        if (engine::Node* n = chests()) return shown(n, "Button_guanbi");
        // A visit stands over the friends screen it came from.
        if (ShengJi* panel = hub->getShengJi(); panel && panel->getParent()) {
            if (engine::Node* list = panel->getChildByName("zhuangshilayer")) return shown(list, "Button_guanbi");
            if (engine::ui::Widget* result = shown(panel, "Button_xzwc01")) return result;
            return shown(panel, "Button_fanhui");
        }
        if (engine::Node* n = hub->getChildByName("haoYouLayer")) return shown(n, "Button_guanbi");
        if (ZhuangYuanLayer* manor = hub->getZhuangYuanLayer(); manor && manor->getParent()) {
            return shown(manor, "Button_guanbi");
        }
        PauseLayer* host = hub->getPauseLayer();
        if (host->getParent() && host->isVisible()) {
            return shown(host->page(host->getIndex()), host->getIndex() == 4 ? "Button_4_guanbi" : "Button_14_guanbi");
        }
        return nullptr;
    }
    // Closes what the guide left open, each screen by its own close button.
    void closeWhatIsOpen() {
        for (int i = 0; i < 12; ++i) {
            run(0.6f);
            engine::ui::Widget* close = nextClose();
            if (!close) return;
            tap(close);
        }
    }

    std::set<std::size_t> m_answered;
};

TEST_P(GuidesWayOn, TheGuideAdvancesOrEndsAndLeavesAWayOn) {
    const Road& road = GetParam();
    showMap(road.frontier);
    if (road.guide == 1015 || road.guide == 1022) {
        // The popups start on the entry page of their level, opened from the map's frontier.
        ASSERT_FALSE(guide().isActive());
        tap(engine::findNodeByName(hub->getGameMenu(), "frontier"));
    }
    ASSERT_EQ(guide().getGuidelevel(), road.guide) << "the guide started";
    if (road.short_of) road.short_of(*this);
    followToItsEnd(road);

    EXPECT_NE(guide().getGuidelevel(), road.guide) << "the guide waits at step " << guide().getStep();
    if (road.entersLevel && screen->isVisible()) {
        EXPECT_EQ(hub->getGameMenu()->getParent(), nullptr) << "the map left for the level";
        EXPECT_FALSE(overlay() && overlay()->getParent() && guide().getGuidelevel() >= 10000) << "no map guide's shade";
        return;
    }
    EXPECT_TRUE(playerIsFree()) << "guide " << guide().getGuidelevel() << " at step " << guide().getStep();

    closeWhatIsOpen();
    if (engine::ui::Widget* left = nextClose()) {
        ADD_FAILURE() << "a screen stays open: " << left->getName() << " of " << left->getParent()->getName() << " / "
                      << (left->getParent()->getParent() ? left->getParent()->getParent()->getName() : "");
    }
    GameMenu* map = hub->getGameMenu();
    ASSERT_EQ(map->getParent(), hub);
    ASSERT_TRUE(map->isVisible());
    // The frontier opens its level's page, and the page's close button brings the map back.
    engine::Node* frontier = engine::findNodeByName(map, "frontier");
    ASSERT_NE(frontier, nullptr);
    ASSERT_TRUE(shownOnScreen(frontier)) << "the frontier can be tapped";
    tap(frontier);
    PauseLayer* host = hub->getPauseLayer();
    ASSERT_TRUE(host->isVisible() && host->getIndex() == 14) << "the frontier answers";
    guide().clear();  // the popup guide of level 15 or 22 would start here
    run(0.6f);
    tap(engine::ui::seekWidgetByName(host->page(14), "Button_14_guanbi"));
    EXPECT_FALSE(host->isVisible());
    // A heads-up button answers too.
    tap(engine::ui::seekWidgetByName(map, "Button_menu_11"));
    EXPECT_NE(hub->getChildByName(ShangDian::kName), nullptr) << "the shop button answers";
}

void noCoins(GuidesWayOn&) { Singleton<UserData>::getInstance()->setJinBi(0); }
void noDiamonds(GuidesWayOn&) { Singleton<UserData>::getInstance()->setZuanShi(0); }

// At step 4 of the chest guide the player opens the drawn prize: the lucky card, or the prize
// itself and then its card, as the chest screen shows them.
void tapThePrize(GuidesWayOn& t) {
    t.tapShown(t.chests(), "Panel_xyprize");
    t.tapShown(t.chests(), "jiangpingdc");
}
// The player claims the prize with the claim button when it shows.
void claimThePrize(GuidesWayOn& t) {
    t.tapShown(t.chests(), "Panel_xyprize");
    t.tapShown(t.chests(), "Button_dclingqu");
}

std::vector<Road> roads() {
    std::vector<Road> r;
    r.push_back({"Entry1", 10001, 1, {}, {}, {}, true});
    r.push_back({"Manor2Ordinary", 10002, 2, {{kManorData, kReadyManor}, {kHarvest, kHarvested}}, {}, {}, true});
    r.push_back({"Manor2DataLost", 10002, 2, {{kManorData, kLost}}});
    r.push_back({"Manor2DataRefused", 10002, 2, {{kManorData, kRefused}}});
    r.push_back({"Manor2NothingRipe", 10002, 2, {{kManorData, kEmptyManor}, {kHarvest, kHarvested}}, {}, {}, true});
    r.push_back({"Manor2HarvestRefused", 10002, 2, {{kManorData, kReadyManor}, {kHarvest, kRefused}}, {}, {}, true});
    r.push_back({"Manor2HarvestLost", 10002, 2, {{kManorData, kReadyManor}, {kHarvest, kLost}}, {}, {}, true});
    for (const int level : {3, 4, 5, 7}) {
        const bool entry = level == 3;
        const std::string n = "Upgrade" + std::to_string(level);
        r.push_back({n + "Ordinary", 10000 + level, level, {}, {}, {}, entry});
        // A free first step needs neither; level 3's guide then walks on into its level.
        r.push_back({n + "ShortOfCoins", 10000 + level, level, {}, noCoins, {}, entry});
        r.push_back({n + "ShortOfDiamonds", 10000 + level, level, {}, noDiamonds, {}, entry});
    }
    r.push_back({"Upgrade3FewIngredients", 10003, 3, {}, [](GuidesWayOn&) {
                     UserData* u = Singleton<UserData>::getInstance();
                     for (int id = 3; id < UserData::kCailiaoCount; ++id) u->setCailiaoNum(id, 1 - u->getCailiaoData()[id].num);
                 }, {}, true});
    r.push_back({"ManorUpgrades6Ordinary", 10006, 6, {{kManorData, kReadyManor}, {kManorUpgrade, kUpgraded}}});
    r.push_back({"ManorUpgrades6Refused", 10006, 6, {{kManorData, kReadyManor}, {kManorUpgrade, kRefused}}});
    r.push_back({"ManorUpgrades6Lost", 10006, 6, {{kManorData, kReadyManor}, {kManorUpgrade, kLost}}});
    r.push_back({"ManorUpgrades6ShortOfCoinsAndDiamonds", 10006, 6, {{kManorData, kReadyManor}, {kManorUpgrade, kUpgraded}},
                 [](GuidesWayOn& t) {
                     noCoins(t);
                     noDiamonds(t);
                 }});
    // Prize row 13 of the decoration chest is an ordinary wall decoration, row 30 a lucky one.
    r.push_back({"Chests10OrdinaryPrizeTapped", 10010, 10, {{kDraw, drawAnswer(1, 13)}}, {}, tapThePrize});
    r.push_back({"Chests10OrdinaryPrizeClaimed", 10010, 10, {{kDraw, drawAnswer(1, 13)}}, {}, claimThePrize});
    r.push_back({"Chests10LuckyPrizeTapped", 10010, 10, {{kDraw, drawAnswer(1, 30)}}, {}, tapThePrize});
    r.push_back({"Chests10LuckyPrizeClaimed", 10010, 10, {{kDraw, drawAnswer(1, 30)}}, {}, claimThePrize});
    r.push_back({"Chests10DrawRefused", 10010, 10, {{kDraw, kRefused}}});
    r.push_back({"Chests10DrawLost", 10010, 10, {{kDraw, kLost}}});
    r.push_back({"Friends20Visit", 10020, 20, {{kFriends, friendsAnswer(2)}, {kVisit, kVisited}, {kSteal, kStolen}}});
    r.push_back({"Friends20NoFriend", 10020, 20, {{kFriends, friendsAnswer(0)}}});
    r.push_back({"Friends20ListLost", 10020, 20, {{kFriends, kLost}}});
    r.push_back({"Friends20ListRefused", 10020, 20, {{kFriends, kRefused}}});
    r.push_back({"Friends20VisitLost", 10020, 20, {{kFriends, friendsAnswer(1)}, {kVisit, kLost}}});
    r.push_back({"Friends20StealRefused", 10020, 20, {{kFriends, friendsAnswer(1)}, {kVisit, kVisited}, {kSteal, kRefused}}});
    r.push_back({"Popup15", 1015, 15, {}});
    r.push_back({"Popup22OthersResultsLost", 1022, 22, {{"user/zhanqian.lua", kLost}}});
    return r;
}

void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

INSTANTIATE_TEST_SUITE_P(Roads, GuidesWayOn, ::testing::ValuesIn(roads()),
                         [](const ::testing::TestParamInfo<Road>& p) { return p.param.name; });

}  // namespace
}  // namespace tutorial::testing
