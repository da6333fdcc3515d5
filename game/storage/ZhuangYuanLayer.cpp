/*
 * Runs the manor screen: onEnter works out which fields are shown, then draws the rows, the
 * upgrade panel and the money counters from the player model. A collection goes from shouji to the
 * server; its answer credits the yields, flies icons from the rows to the chest and redraws.
 * effectEnd counts one end per shown field and gives touches back at the last, so m_effectCount
 * and m_shownIds have to agree. An upgrade passes upgradeGate, then a request, then an answer that
 * charges the held prices before the new state is read. Tutorial guides waiting on these events
 * are advanced or ended along the way.
 */
#include "game/storage/ZhuangYuanLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/nodes/ParticleSystem.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/NetManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"
#include "game/storage/StorageGuide.h"
#include "game/storage/ZhuangYuanRules.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr const char* kLayout = "VesmoUI_shouji.json";
constexpr const char* kChestArmature = "dbaoxiang";
constexpr const char* kKaiQiTable = "xml/shoucaikaiqi.xml";
// One row for each growable field, ids 3 to 12; the layout's rows are looked up by the numbers 1
// to 10.
constexpr int kRows = 10;
// The upgrades button shows from level 6 on.
constexpr int kUpgradesFromLevel = 6;
// Puts the flying icons above m_root, which is added at the default order; the upgrade effect uses
// the same order inside its panel.
constexpr int kZFlying = 10;
// The speed panel shows this minus the sum of the periods.
constexpr int kSpeedBase = 2600;

// The row of the k-th shown field ("Panel_sjsc0%d").
std::string rowName(int k) { return userkeys::key("Panel_sjsc0", k); }

UserData* user() { return Singleton<UserData>::getInstance(); }
const SXml& table(const char* path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }

// The listener holds self as a plain pointer, which suits widgets living under this layer; a
// counted reference would tie layer and widget into a cycle that keeps both alive.
void listen(Widget* w, void (ZhuangYuanLayer::*handler)(engine::Ref*, engine::ui::TouchEventType),
             ZhuangYuanLayer* self) {
    if (!w) return;
    w->setTouchEnabled(true);
    w->addTouchEventListener([self, handler](engine::Ref* s, engine::ui::TouchEventType t) { (self->*handler)(s, t); });
}

}  // namespace

ZhuangYuanLayer* ZhuangYuanLayer::create() { return screenkit::make<ZhuangYuanLayer>(); }

bool ZhuangYuanLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    // A missing layout still counts as success: the layer exists with m_root null, and onEnter
    // tests for that before it draws.
    if (!m_root) return true;
    addChild(m_root);
    m_frame = find(m_root, "Image_shjouji01");
    m_upgrades = find(m_root, "Panel_86");
    m_money = find(m_root, "Panel_cailiao");
    for (const char* name : {"Button_sjsj01", "Button_sjsj02", "Button_guanbi"}) {
        listen(find(m_frame, name), &ZhuangYuanLayer::menuCallBack, this);
    }
    setShown(find(m_frame, "Button_sjsj01"), user()->getGuanKaTh() >= kUpgradesFromLevel);

    if (Widget* spot = find(m_frame, "Image_125")) {
        spot->setVisible(false);
        m_chest = engine::Armature::create(kChestArmature);
        m_chest->getAnimation()->play("ck02");
        // Image_125 only marks the place. Its anchor point goes through world space into m_root's
        // space, because the chest becomes a child of m_root and not of the spot's own parent.
        m_chest->setPosition(m_root->convertToNodeSpace(spot->convertToWorldSpace(spot->getAnchorPointInPoints())));
        m_root->addChild(m_chest);
    }
    setShown(m_upgrades, false);
    // Both panels have a Button_guanbi, so each is searched under its own panel and gets its own
    // handler: menuCallBack closes the screen, menuCallBack2 only hides the upgrade panel.
    for (const char* name : {"Button_guanbi", "Button_scshengji", "Button_sdshengji"}) {
        listen(find(m_upgrades, name), &ZhuangYuanLayer::menuCallBack2, this);
    }
    return true;
}

void ZhuangYuanLayer::onEnter() {
    MenuLayer::onEnter();
    if (!m_root) {
        // Without its layout the manor never finishes opening.
        storageguide::abandon({10002, 10006});
        return;
    }
    if (m_frame) {
        // The callback passes false, so the guides move on here without the tutorial flag, while
        // the later advances on this screen require it.
        GameTools::box_scale(engine::CallFunc::create([] {
                                 storageguide::advance({10002, 10006}, false);
                             }),
                             m_frame, true);
    }
    // Worked out at each showing, as the unlocked level may have risen since the last one, and
    // before initLayer, which reads the list to fill its rows.
    m_shownIds = zhuangyuan::shownIds(user()->getGuanKaTh(), table(kKaiQiTable));
    initLayer();
    initShengji();
    refreshMoney();
    // An interval of 0 means every frame, so the counters follow money changed anywhere without
    // being told.
    schedule([this](float) { refreshMoney(); }, 0, "money");
}

void ZhuangYuanLayer::refreshMoney() {
    if (!m_money || !m_money->isVisible()) return;
    setText(find(m_money, "Image_wjzs"), "AtlasLabel_wjzssz01", std::to_string(user()->getZuanShi()));
    setText(find(m_money, "Image_main_jinbi"), "AtlasLabel_jinbi", std::to_string(user()->getJinBi()));
}

void ZhuangYuanLayer::initLayer() {
    Widget* list = find(m_root, "ScrollView_sjsj03");
    if (!list) return;
    setShown(find(list, "Panel_sjsc00"), false);
    const std::vector<zhuangyuanData>& fields = user()->getZhuangYuan();
    for (int k = 1; k <= kRows; ++k) {
        Widget* row = find(list, rowName(k));
        if (!row) continue;
        // Row k takes the k-th shown id: with 3, 5 and 6 shown, row 2 draws field 5, and row 4 has
        // no id and is hidden. A shown id without a record in the player model hides its row too.
        const zhuangyuanData* f = k <= static_cast<int>(m_shownIds.size()) ? zhuangyuan::field(fields, m_shownIds[k - 1]) : nullptr;
        row->setVisible(f != nullptr);
        if (!f) continue;
        screenkit::setPicture(row, "Image_sctp01", userkeys::key("shouji/sj0", f->id, ".png"));
        if (auto* bar = find<engine::ui::LoadingBar>(row, "ProgressBar_scjd01")) {
            bar->setPercent(static_cast<float>(zhuangyuan::progressPercent(*f)));
        }
        setText(row, "Label_schf01", UserData::getTime(f->dtime));
        setText(row, "Label_scl01", std::to_string(f->num) + "/" + std::to_string(f->nummax));
    }
}

void ZhuangYuanLayer::initShengji() {
    if (!m_upgrades) return;
    const Manor& manor = user()->getManor();
    int capacity = 0;
    int periods = 0;
    // Every growable field counts here, shown or not. capacityGain and speedGain sum the same
    // range, so the current value and the gain beside it fit together.
    for (const int id : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        if (const zhuangyuanData* f = zhuangyuan::field(manor.fields, id)) {
            capacity += f->nummax;
            periods += f->dtimemax;
        }
    }
    fillPrice(find(m_upgrades, "Panel_scsj01"), manor.numLevel, capacity,
              zhuangyuan::capacityGain(manor.fields, manor.numLevel, table("xml/shoucaishu.xml")), manor.numJinBi,
              manor.numZuanShi);
    // The subtraction turns shorter periods into a higher speed: periods summing to 2400 show 200,
    // and a next level summing to 2300 has a gain of 100, leading to 300.
    fillPrice(find(m_upgrades, "Panel_scsj02"), manor.suDuLevel, kSpeedBase - periods,
              zhuangyuan::speedGain(manor.fields, manor.suDuLevel, table("xml/shoucaisudu.xml")), manor.suduJinBi,
              manor.suDuZuanShi);
}

void ZhuangYuanLayer::fillPrice(Widget* panel, int level, int now, int gain, int coinPrice, int diamondPrice) {
    if (!panel) return;
    setText(panel, "Label_dengji", words::word("dengji", {std::to_string(level)}));
    setText(panel, "AtlasLabel_chuliang", std::to_string(now));
    setText(panel, "AtlasLabel_jia", GameTools::numberText(";", gain));
    // The panel has room for one price: coins when their price is at least 1, otherwise diamonds.
    // upgradeGate still checks both.
    const bool diamonds = coinPrice < 1;
    setShown(find(panel, "Image_jinbi"), !diamonds);
    setShown(find(panel, "Image_zuanshi"), diamonds);
    setText(panel, "AtlasLabel_xiaohao", std::to_string(diamonds ? diamondPrice : coinPrice));
}

void ZhuangYuanLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* w = dynamic_cast<Widget*>(sender);
    // Listeners are called for the other phases of a touch as well; acting on the end alone gives
    // one action per press.
    if (type != engine::ui::TouchEventType::Ended || !w) return;
    MusicManage::playAnJianEffect();
    const std::string& name = w->getName();
    if (name == "Button_guanbi") {
        // Removal from the parent may drop the last reference to this layer; the local one keeps
        // it alive until the handler returns.
        const engine::RefPtr<ZhuangYuanLayer> self(this);
        removeFromParent();
        if (NavigationHub* hub = NavigationHub::current()) hub->forgetZhuangYuan();
    } else if (name == "Button_sjsj02") {
        shouji();
    } else if (name == "Button_sjsj01") {
        setShown(m_upgrades, true);
    }
}

void ZhuangYuanLayer::shouji() {
    const std::vector<zhuangyuanData>& fields = user()->getZhuangYuan();
    bool ready = false;
    for (const int id : m_shownIds) {
        const zhuangyuanData* f = zhuangyuan::field(fields, id);
        ready = ready || (f && f->num > 0);
    }
    // With nothing to collect no request goes out and no effect will end, so the waiting guides
    // are ended here.
    if (!ready) {
        screenkit::say("meiyoukeshouji");
        storageguide::abandon({10002, 10006});
        return;
    }
    // The lambda shares this reference, so an answer that arrives after the screen was closed
    // still finds a living layer.
    const engine::RefPtr<ZhuangYuanLayer> self(this);
    // The frontier goes along: the fields it shows are the ones that yield, and the 30-second
    // upload may not have told the server of a level just won.
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "caipu/cailiaoshouji.lua", {{"level", std::to_string(user()->getGuanKaTh())}},
        [self](NetState state, const std::string& body) { self->HttpResponseShouji(state, body); });
}

void ZhuangYuanLayer::HttpResponseShouji(NetState state, const std::string& body) {
    if (state != NetState::Success) {
        screenkit::say("lianjiechaoshi");
        // The next effect end completes: touches come back and a waiting guide goes on.
        m_effectCount = static_cast<int>(m_shownIds.size()) - 1;
        // With 4 shown fields the count was just set to 3, so this single call reaches 4 and takes
        // the completion path without any flight.
        effectEnd();
        return;
    }
    // doc owns the parsed tree that result points into, so it has to stay in scope as long as
    // result is read.
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    // A missing status stays empty instead of becoming 0, so an unreadable body shows no bubble. A
    // status of 0 also proves that result is not null, which the message lookup relies on.
    const std::optional<int> status = result ? json::getInt(*result, "status") : std::nullopt;
    if (status != 1) {
        // Refused or unreadable: no effect follows, so a guide waiting for one ends.
        if (status == 0) screenkit::bubble(json::getString(*result, "message").value_or(""));
        storageguide::abandon({10002, 10006});
        return;
    }
    // Indexed by ingredient id, so entry 0 stays unused. An amount missing from the answer counts
    // as 0, and its row then ends without a flight.
    std::vector<int> yields(UserData::kCailiaoCount, 0);
    // A server that books the harvest hands it over as its changes, taken once.
    const bool booked = user()->takeServerChanges(*result);
    if (const rapidjson::Value* amounts = json::object(*result, "cailiaonum")) {
        for (int i = 1; i < UserData::kCailiaoCount; ++i) {
            yields[i] = json::getInt(*amounts, std::to_string(i).c_str()).value_or(0);
        }
    }
    // Crediting the yields on top of booked changes would count the harvest twice.
    if (!booked) user()->purchase(zhuangyuan::harvestPurchase(yields));
    // The count and the touch lock come before the loop, because rows without a yield call
    // effectEnd at once. If no icon flies at all, the last of those calls has already given
    // touches back, and locking afterwards would leave them off.
    m_effectCount = 0;
    GameTools::nodeTouchAll(this, false);
    Widget* list = find(m_root, "ScrollView_sjsj03");
    const int rows = std::min<int>(kRows, static_cast<int>(m_shownIds.size()));
    // Each shown id leads to exactly one effect end. With yields of 12, 0 and 4, rows 1 and 3 fly
    // 2 icons and 1 icon, row 2 ends at once, and the third end completes the collection.
    for (int k = 1; k <= rows; ++k) {
        const int y = yields[m_shownIds[k - 1]];
        Widget* row = find(list, rowName(k));
        if (y > 0 && row) {
            flyIcons(find(row, "Image_sctp01"), zhuangyuan::flyCount(y));
        } else {
            effectEnd();
        }
    }
    // Shown fields beyond the rows have no row to fly from.
    for (int k = rows; k < static_cast<int>(m_shownIds.size()); ++k) effectEnd();
    MusicManage::playEffect("shoucai");
    // The fields' new state has to be read before initLayer, or the rows would still show the
    // units just collected.
    if (const rapidjson::Value* manor = json::object(*result, "zhuangyuan")) user()->readjsonZhuangyuan(*manor);
    initLayer();
}

// Sends copies of a row's picture to the chest. Without a picture or a chest the row's end is
// counted right away; otherwise the total would not be reached and touches would stay off.
void ZhuangYuanLayer::flyIcons(Widget* icon, int count) {
    if (!icon || !m_chest) {
        effectEnd();
        return;
    }
    // The copies become children of this layer, not of the row, so both ends of the flight are
    // converted into the layer's space. The target lies half the chest's height above its
    // position.
    const engine::Vec2 from = convertToNodeSpace(icon->convertToWorldSpace(icon->getAnchorPointInPoints()));
    const engine::Vec2 chest = convertToNodeSpace(m_chest->getParent()->convertToWorldSpace(m_chest->getPosition()));
    const engine::Vec2 target = chest + engine::Vec2(0, m_chest->getContentSize().height / 2);
    // Only the last icon of a row counts the row's effect end.
    for (int i = 0; i < count; ++i) {
        Widget* copy = icon->clone();
        // Hidden until the Show action, so the copies don't cover the row's picture while they
        // wait out their random delays.
        copy->setVisible(false);
        copy->setPosition(from);
        if (auto* sparks = engine::ParticleSystem::create("animation/effect/jinbifei_1.plist")) {
            sparks->setPosition(copy->getAnchorPointInPoints());
            copy->addChild(sparks);
        }
        addChild(copy, kZFlying);
        ++m_flying;
        const engine::Vec2 hop = from + engine::Vec2(static_cast<float>(GameTools::random(0, 29)),
                                                     static_cast<float>(GameTools::random(30, 59)));
        // Both control points lie 80 units above the ends of the curve, so an icon rises first and
        // then drops into the chest from above.
        const engine::BezierConfig curve{hop + engine::Vec2(0, 80), target + engine::Vec2(0, 80), target};
        const bool last = i == count - 1;
        // Each icon waits 0 to 1 s, hops for 0.3 s while growing to 1.5, then flies for 0.5 s
        // while shrinking to 0.5, so it lands about 1.8 s after the launch at the latest. The
        // callback stands before RemoveSelf and so runs while the copy still exists.
        copy->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(GameTools::random(0, 100)) / 100.0f), engine::Show::create(),
            engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.5f), engine::MoveTo::create(0.3f, hop)),
            engine::Spawn::create(engine::ScaleTo::create(0.5f, 0.5f), engine::BezierTo::create(0.5f, curve)),
            engine::CallFunc::create([this, last] {
                --m_flying;
                if (m_chest) m_chest->getAnimation()->play("ck01");
                if (last) effectEnd();
            }),
            engine::RemoveSelf::create()));
    }
}

void ZhuangYuanLayer::effectEnd() {
    ++m_effectCount;
    // Testing for equality completes a collection once: earlier ends only count, and one past the
    // total does nothing. The total is read from m_shownIds on each call, so the list must keep
    // its length while icons fly.
    if (m_effectCount != static_cast<int>(m_shownIds.size())) return;
    GameTools::nodeTouchAll(this, true);
    storageguide::advance({10002, 10006}, true);
}

void ZhuangYuanLayer::menuCallBack2(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* w = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !w) return;
    MusicManage::playAnJianEffect();
    const std::string& name = w->getName();
    if (name == "Button_guanbi") {
        setShown(m_upgrades, false);
    } else if (name == "Button_scshengji") {
        upgrade(1);
    } else if (name == "Button_sdshengji") {
        upgrade(2);
    }
}

void ZhuangYuanLayer::upgrade(int type) {
    const Manor& manor = user()->getManor();
    // Type 1 is the quantity upgrade, and the other value passed, 2, is speed. The choice picks
    // which level and prices the gate sees, and the server gets the same number as "sjtype".
    const bool quantity = type == 1;
    const zhuangyuan::Upgrade gate = zhuangyuan::upgradeGate(
        quantity ? manor.numLevel : manor.suDuLevel, quantity ? manor.numJinBi : manor.suduJinBi,
        quantity ? manor.numZuanShi : manor.suDuZuanShi, user()->getJinBi(), user()->getZuanShi());
    if (gate != zhuangyuan::Upgrade::Send) {
        OfferHub* hub = OfferHub::current();
        if (gate == zhuangyuan::Upgrade::Full) screenkit::say("dengjiyiman");
        // Over the upgrade guide's own step the hub shows the shortage's bubble, not its offer.
        if (gate == zhuangyuan::Upgrade::NeedCoins && hub) hub->GouMaijinbi(OfferHub::kWithBubble);
        if (gate == zhuangyuan::Upgrade::NeedDiamonds && hub) hub->createLiBao(kDiamondsShortOffer);
        // Only a request sent brings the answer that the upgrade guide waits for.
        storageguide::abandon({10006});
        return;
    }
    const engine::RefPtr<ZhuangYuanLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "caipu/zhuangyuanshengji.lua", {{"sjtype", std::to_string(type)}},
        [self](NetState state, const std::string& body) { self->HttpResponseShengji(state, body); });
}

void ZhuangYuanLayer::HttpResponseShengji(NetState state, const std::string& body) {
    if (state != NetState::Success) {
        screenkit::say("lianjiechaoshi");
    } else {
        rapidjson::Document doc;
        const rapidjson::Value* result = json::resultObject(doc, body);
        const int status = result ? json::getInt(*result, "status").value_or(0) : 0;
        // The answer's status names the upgraded kind, 1 for quantity and 2 for speed; it, and not
        // the button pressed, picks the prices, the event and the panel. A missing result or
        // status became 0, so nothing is charged or redrawn.
        if (status == 1 || status == 2) {
            UserData* u = user();
            const bool quantity = status == 1;
            // The prices held before the answer's state replaces them.
            u->purchase(zhuangyuan::upgradePurchase(u->getManor(), quantity));
            UMClickAgent::onEvent("zuanshiuse", quantity ? "zhuangyuan_shengji_1" : "zhuangyuan_shengji_2");
            playUpgradeEffect(find(m_upgrades, quantity ? "Panel_scsj01" : "Panel_scsj02"));
            if (const rapidjson::Value* fields = json::object(*result, "zhuangyuan")) u->readjsonZhuangyuan(*fields);
            // Both redraws follow the new state: the panel needs the next level's prices and
            // gains, the rows their changed capacities and periods.
            initShengji();
            initLayer();
            MusicManage::playEffect("jinjie");
        }
    }
    // Reached after a failed request or a refusal as well, so guide 10006 doesn't stay stuck on an
    // upgrade that brought no change.
    storageguide::advance({10006}, true);
}

void ZhuangYuanLayer::playUpgradeEffect(Widget* panel) {
    Widget* spot = find(panel, "Image_308");
    if (!spot) return;
    engine::Armature* effect = engine::Armature::create("dqita");
    effect->setPosition(spot->getPosition());
    panel->addChild(effect, kZFlying);
    // The effect takes itself off when its movement completes; otherwise each upgrade would leave
    // one more armature on the panel.
    effect->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* a, engine::MovementEventType t, const std::string&) {
            if (t == engine::MovementEventType::Complete) a->removeFromParent();
        });
    effect->getAnimation()->play("shengji01");
}
