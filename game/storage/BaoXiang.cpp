/*
 * Runs the chest screen: drawing ingredients or decorations, opening the chest, claiming or
 * doubling the result, and a carousel of high-quality decorations. Taps reach menuCallBack, which
 * picks a handler by widget name; draw checks the gate and sends the request, and
 * HttpResponseBaoXiang books price and prizes before openShiCai or openZhuangShi animates
 * anything. The animations therefore show a result that is already booked: m_prizeIds holds it,
 * and m_prizes holds its widgets in the same order. m_settled lets a result be put away only once,
 * and m_cardTag decides what continues when the lucky card closes.
 */
#include "game/storage/BaoXiang.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "engine/ui/layout/LayoutReader.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"
#include "game/storage/BaoXiangRules.h"
#include "game/storage/StorageGuide.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;
using screenkit::setText;

namespace {

// The chest guide, its step that lets touches through to this screen until the single draw's
// claim buttons show, and its step that waits for the claim to be put away.
constexpr int kChestGuide = 10010;
constexpr int kChestGuideDrawStep = 4;
constexpr int kChestGuideClaimStep = 6;
constexpr const char* kLayout = "VesmoUI_baoxiang.json";
constexpr const char* kChestArmature = "dbaoxiang";
constexpr const char* kPrizeTable = "xml/prize.xml";
constexpr const char* kDecorationPrizeTable = "xml/prize_zs.xml";
// Seconds between two carousel steps. It has to stay above the one second a step takes to move, or
// a new step would start before the last one has rotated m_carousel.
constexpr float kCarouselStep = 3.0f;
// Six widgets move over seven positions, 0 to 6: position 0 is where the leaving one fades out,
// and position 6 is where it waits, transparent, to come back.
constexpr int kCarouselItems = 6;
constexpr int kCarouselCentre = 3;
constexpr int kLucky = 3;  // qualities above this are lucky
constexpr int kStars = 5;
constexpr int kZCard = 20;
// Diamonds of doubling the ingredient prizes, the single decoration and the ten-draw.
constexpr int kDoubleShiCai = 8;
constexpr int kDoubleZhuangShi = 50;
constexpr int kDoubleTen = 500;
// Spots of the ingredient prizes ("Image_shicaizb1" to 5); the decoration spots run from 0 (where
// chests and prizes appear) to one per prize of the ten-draw.
constexpr int kShiCaiSpots = 5;
// Indices into m_chests, one armature for each result panel.
constexpr int kShiCaiChest = 0;
constexpr int kTenChest = 1;
constexpr int kSingleChest = 2;

UserData* user() { return Singleton<UserData>::getInstance(); }
const SXml& table(const char* path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }

// Shows the first stars of a row and hides the rest: a value of 4 leaves 1 to 4 visible and hides
// 5. The hiding matters because carousel items are reused for entries of other qualities.
void showStars(Widget* root, const char* pattern, int stars) {
    for (int i = 1; i <= kStars; ++i) setShown(find(root, userkeys::key(pattern, i)), i <= stars);
}

// The single draw's claim buttons shown, whether after its lucky card or at once.
void showClaim(Widget* panel) {
    setShown(find(panel, "Button_dclingqu"), true);
    setShown(find(panel, "Button_dcfanbei"), true);
    storageguide::advanceAt(kChestGuide, kChestGuideDrawStep);
}

// Waits, swells the widget to 1.5 and back within 0.4 seconds, then calls done. A null widget
// returns before anything is scheduled, so done is not called for it.
void pulse(Widget* w, float delay, std::function<void()> done) {
    if (!w) return;
    w->setVisible(true);
    w->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.2f, 1.5f),
                                          engine::ScaleTo::create(0.2f, 1.0f), engine::CallFunc::create(std::move(done))));
}

// The claim and double buttons of a result panel.
std::vector<std::string> resultButtons(const Widget* panel) {
    // The panel must not be null. Names other than the first two fall to the ten-draw's stem;
    // "Panel_zedang1", for example, gives "Button_dclingqu" and "Button_dcfanbei".
    const std::string& name = panel->getName();
    const char* stem = name == "Panel_zedang0" ? "sc" : name == "Panel_zedang1" ? "dc" : "sl";
    return {std::string("Button_") + stem + "lingqu", std::string("Button_") + stem + "fanbei"};
}

}  // namespace

BaoXiang* BaoXiang::create() { return screenkit::make<BaoXiang>(); }

// Hides what belongs to later stages, binds the buttons, collects the lucky decorations and starts
// the two timers. Without a layout it still succeeds, but as an empty screen with no timers.
bool BaoXiang::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return true;
    addChild(m_root);
    for (const char* name : {"Image_cangku", "Panel_zedang0", "Panel_bxc02", "Panel_zedang1", "Image_zszb",
                             "Panel_zedang2", "Button_ck011"}) {
        setShown(find(m_root, name), false);
    }
    if (Widget* card = find(m_root, "Panel_xyprize")) {
        card->setVisible(false);
        card->setTouchEnabled(false);
        card->setLocalZOrder(kZCard);
        bind(card);
    }
    for (const char* name : {"Button_guanbi", "Button_bxc01", "Button_bxc02", "Button_kaiyici", "Button_kaishici",
                             "Button_sclingqu", "Button_scfanbei", "Button_dclingqu", "Button_dcfanbei",
                             "Button_sllingqu", "Button_slfanbei"}) {
        bind(find(m_root, name));
    }
    // Keeps only decorations above kLucky, so quality 4 enters the list and quality 3 does not.
    // The carousel refers to entries by their index here, so the list must not change once the
    // carousel is built.
    for (const SXml::Row& row : table("xml/zhuangshi.xml").getDict()) {
        const int id = SXml::toInt(row.find("id").value_or(""));
        const SXml& z = table("xml/zhuangshi.xml");
        if (z.getIntFoyID(id, "pinzhi", 0) <= kLucky) continue;
        m_luckyList.push_back({id, z.getIntFoyID(id, "type", 0), z.getIntFoyID(id, "pinzhi", 0),
                               z.getStringFoyID(id, "mingcheng", ""), z.getStringFoyID(id, "tubiao", ""),
                               z.getStringFoyID(id, "shuoming", "")});
    }
    // The prize spots only mark where prizes go.
    for (int i = 1; i <= kShiCaiSpots; ++i) setShown(find(m_root, userkeys::key("Image_shicaizb", i)), false);
    // Hiding a spot does not affect its position, which spot() goes on reading as the target of
    // the flights.
    for (int i = 0; i <= baoxiang::kMaxPrizes; ++i) setShown(find(m_root, userkeys::key("Image_sljp_", i)), false);
    buildCarousel();
    // Run once by hand so that the texts and the two free flags, which draw relies on, are set
    // before the timer first fires.
    updata(0);
    schedule([this](float dt) { updata(dt); }, 0, "updata");
    schedule([this](float dt) { updataPrize(dt); }, kCarouselStep, "updataPrize");
    return true;
}

// The decoration won by the latest accepted draw, or 0 when there is no result or it was an
// ingredient draw (operations 1 and 3). Of a ten-draw it reports the first prize only.
int BaoXiang::drawnZhuangShi() const {
    if (m_prizeIds.empty() || m_caozuo == 1 || m_caozuo == 3) return 0;
    return baoxiang::zhuangShiPrize(table(kDecorationPrizeTable), m_prizeIds.front(), 1).zsid;
}

void BaoXiang::bind(Widget* w) {
    if (!w) return;
    w->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
}

// Reads the positions from the layout's placeholders, then fills positions 1 to 6 with clones of
// the centre or side template. At rest the widget at index i of m_carousel stands at position i +
// 1; updataPrize depends on that offset.
void BaoXiang::buildCarousel() {
    Widget* panel = find(m_root, "Panel_bxzs");
    Widget* side = find(panel, "Image_bxzsxh1");
    Widget* centre = find(panel, "Image_bxzsxh2");
    if (!panel || !side || !centre) return;
    for (int i = 0; i <= kCarouselItems; ++i) {
        Widget* slot = find(panel, "Image_bxzs" + std::to_string(i));
        // A missing placeholder still adds an entry, so that the vector index stays equal to the
        // position number.
        m_carouselSlots.push_back(slot ? slot->getPosition() : engine::Vec2());
        setShown(slot, false);
    }
    side->setVisible(false);
    centre->setVisible(false);
    // With no lucky decoration m_carousel stays empty, which makes updataPrize return at its size
    // check and keeps the modulo by the list's size from dividing by zero.
    if (m_luckyList.empty()) return;
    for (int slot = 1; slot <= kCarouselItems; ++slot) {
        Widget* item = (slot == kCarouselCentre ? centre : side)->clone();
        item->setVisible(true);
        item->setName("zhuangshi");
        item->setPosition(m_carouselSlots[slot]);
        item->setTouchEnabled(slot == kCarouselCentre);
        item->setScale(slot == kCarouselCentre ? 1.2f : 1.0f);
        if (slot == kCarouselItems) item->setOpacity(0);
        // The drawing order rises towards the centre: positions 1 to 6 get 2, 3, 4, 3, 2, 1, so
        // the enlarged centre item covers its neighbours.
        panel->addChild(item, std::min(slot, kCarouselItems - slot) + 1);
        bind(item);
        showEntry(item, m_carouselIndex);
        // Wraps round, so a list shorter than the carousel repeats: counting from index 0, four
        // entries fill the six widgets as 0, 1, 2, 3, 0, 1, and entry 2 comes next.
        m_carouselIndex = (m_carouselIndex + 1) % static_cast<int>(m_luckyList.size());
        m_carousel.emplace_back(item);
    }
}

// The tag carries the entry's index to menuCallBack, which looks up the tapped decoration with it.
// It has to be renewed whenever a widget takes over another entry.
void BaoXiang::showEntry(Widget* item, int index) {
    const xyzhuangshiData& entry = m_luckyList[index];
    item->setTag(index);
    screenkit::setPicture(item, "Image_bxzst", entry.tubiao);
    if (Widget* icon = find(item, "Image_bxzst")) icon->setTag(index);
    showStars(item, "Image_xing", entry.pinzhi);
}

// Moves the whole row one position down in a second: the widget at index i goes from position i +
// 1 to position i, the first fading out and the last fading in. Nothing moves while a carousel
// card is open, since m_carouselPaused is set then.
void BaoXiang::updataPrize(float) {
    if (m_carouselPaused || m_carousel.size() != kCarouselItems) return;
    for (int i = 0; i < kCarouselItems; ++i) {
        Widget* item = m_carousel[i].get();
        // Touch stays off for the length of the move; only the new centre item gets it back at the
        // end.
        item->setTouchEnabled(false);
        item->setTag(item->getTag());
        item->runAction(engine::MoveTo::create(1.0f, m_carouselSlots[i]));
        item->setLocalZOrder(std::min(i, kCarouselItems - i) + (i == 0 ? 1 : 0));
        if (i == 0) item->runAction(engine::FadeTo::create(1.0f, 0));
        if (i == kCarouselItems - 1) item->runAction(engine::FadeTo::create(1.0f, 255));
        item->runAction(engine::ScaleTo::create(1.0f, i == kCarouselCentre ? 1.2f : 1.0f));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
        // The copied reference keeps the widget alive while it is erased from the front and
        // appended at the back. It jumps to the last position while still transparent, so neither
        // the jump nor the change of picture is seen.
        engine::RefPtr<Widget> first = m_carousel.front();
        first->setPosition(m_carouselSlots[kCarouselItems]);
        showEntry(first.get(), m_carouselIndex);
        m_carouselIndex = (m_carouselIndex + 1) % static_cast<int>(m_luckyList.size());
        m_carousel.erase(m_carousel.begin());
        m_carousel.push_back(first);
        // After the rotation, index 2 is the widget that has just arrived at position 3, the
        // centre.
        m_carousel[kCarouselCentre - 1]->setTouchEnabled(true);
    })));
}

// Recomputes the diamonds, countdowns, free badges and counters from UserData on each call. It
// also refreshes m_freeShiCai and m_freeZhuangShi, so a draw is judged free by the same state the
// badges show.
void BaoXiang::updata(float) {
    const UserData* u = user();
    const Market& m = u->getMarket();
    const int now = u->getNow();
    setText(m_root, "AtlasLabel_wjzssz01", std::to_string(u->getZuanShi()));
    std::string shiCai;
    // Three cases in order: no free openings left, openings left but still waiting, or free now.
    // With sccjtime at 1300 and now at 1000, the second case shows a countdown of 300. The count
    // is tested first, so a used-up day shows no countdown.
    if (m.sccjcs < 1) {
        shiCai = words::word("jinrimianfeicishuyongwan");
    } else if (now < m.sccjtime) {
        shiCai = UserData::getTime(m.sccjtime - now) + words::word("houmianfei");
    } else {
        shiCai = words::word("jinrikemianfeikaiqicishu", {std::to_string(m.sccjcs)});
    }
    m_freeShiCai = baoxiang::freeShiCai(m.sccjcs, m.sccjtime, now);
    setText(m_root, "Label_bxcw01", shiCai);
    Widget* shiCaiButton = find(m_root, "Button_bxc01");
    setShown(find(shiCaiButton, "AtlasLabel_bxcs01"), !m_freeShiCai);
    setShown(find(shiCaiButton, "Image_bxmf01"), m_freeShiCai);

    m_freeZhuangShi = baoxiang::freeZhuangShi(m.zscjtime, now);
    setText(m_root, "Label_bxcw02",
             m_freeZhuangShi ? words::word("jinrikemianfeikaiqicishu", {"1"})
                             : UserData::getTime(m.zscjtime - now) + words::word("houmianfei"));
    setShown(find(find(m_root, "Button_bxc02"), "Image_bxmf01"), m_freeZhuangShi);
    Widget* once = find(m_root, "Button_kaiyici");
    setShown(find(once, "Image_bxmf01"), m_freeZhuangShi);
    setShown(find(once, "AtlasLabel_bxcs01"), !m_freeZhuangShi);

    Widget* panel = find(m_root, "Panel_bxc02");
    const baoxiang::Marker marker = baoxiang::marker(m.zscjcs);
    setShown(find(panel, "Image_zsw01_0"), marker.special);
    setShown(find(panel, "Image_zsw01"), !marker.special);
    setText(panel, "AtlasLabel_zkcs01", std::to_string(marker.left));
    setText(panel, "Label_cishu", words::word("kaibaoxiangcishu", {std::to_string(m.choujiangCiShu)}));
}

// Dispatches by widget name, which is why clones must be named before they can be tapped.
// placePrizes and flyPrize also call it directly with a finished touch to open the lucky card as
// if the prize had been tapped.
void BaoXiang::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* w = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !w) return;
    MusicManage::playAnJianEffect();
    const std::string name = w->getName();
    Widget* decorations = find(m_root, "Panel_bxc02");
    if (name == "Button_guanbi") {
        // The first press closes the decoration panel if it is open; only a press without that
        // panel leaves the screen.
        if (decorations && decorations->isVisible()) {
            decorations->setVisible(false);
        } else {
            // Closed while the chest guide lets touches through to it: that guide cannot go on.
            storageguide::abandon({kChestGuide}, kChestGuideDrawStep);
            removeFromParent();
        }
    } else if (name == "Button_bxc01") {
        draw(static_cast<int>(baoxiang::Chest::ShiCai));
    } else if (name == "Button_bxc02") {
        setShown(decorations, true);
    } else if (name == "Button_kaiyici") {
        draw(static_cast<int>(baoxiang::Chest::ZhuangShi));
    } else if (name == "Button_kaishici") {
        draw(static_cast<int>(baoxiang::Chest::ZhuangShiTen));
    } else if (name == "Button_sclingqu") {
        claim(find(m_root, "Panel_zedang0"), find(m_root, "Image_cangku"));
    } else if (name == "Button_scfanbei") {
        // Doubling uses operation numbers 3 to 5 whether the draw was free or paid: a free
        // ingredient draw (1) is also doubled as 3.
        doubleUp(3);
    } else if (name == "Button_dclingqu") {
        claim(find(m_root, "Panel_zedang1"), find(m_root, "Image_cangku"));
    } else if (name == "Button_dcfanbei") {
        doubleUp(4);
    } else if (name == "Button_sllingqu") {
        claim(find(m_root, "Panel_zedang2"), find(m_root, "Button_ck011"));
    } else if (name == "Button_slfanbei") {
        doubleUp(5);
    } else if (name == "Panel_xyprize") {
        closeLuckyCard();
    } else if (name == "zhuangshi" && !m_luckyList.empty()) {
        // Holds the carousel until closeLuckyCard, so the shown entry remains the one in the
        // centre.
        m_carouselPaused = true;
        const xyzhuangshiData& entry = m_luckyList[std::clamp(w->getTag(), 0, static_cast<int>(m_luckyList.size()) - 1)];
        showLuckyCard(2, entry.tubiao, entry.mingcheng, entry.shuoming, entry.pinzhi);
    } else if (name == "jiangpingdc" || name == "jiangpinshi") {
        // Prize tags count from 1, so tag 3 reads m_prizeIds[2].
        const int slot = std::clamp(w->getTag(), 1, static_cast<int>(m_prizeIds.size()));
        const baoxiang::ZhuangShiPrize prize = baoxiang::zhuangShiPrize(table(kDecorationPrizeTable), m_prizeIds[slot - 1], 1);
        const int id = m_prizeIds[slot - 1];
        showLuckyCard(0, table("xml/zhuangshi.xml").getStringFoyID(prize.zsid, "tubiao", ""),
                      table(kDecorationPrizeTable).getStringFoyID(id, "name", ""),
                      table("xml/zhuangshi.xml").getStringFoyID(prize.zsid, "shuoming", ""), prize.quality);
    }
}

// Asks planDraw whether the draw may go ahead and under which operation number, then sends it.
// Both refusals happen before the request and give up the chest guide, which would otherwise wait
// for a chest that does not open.
void BaoXiang::draw(int chest) {
    const auto kind = static_cast<baoxiang::Chest>(chest);
    // The free flag counts only for the ingredient chest and the single decoration; for the
    // ten-draw it is false.
    const bool free = kind == baoxiang::Chest::ShiCai ? m_freeShiCai : kind == baoxiang::Chest::ZhuangShi && m_freeZhuangShi;
    const baoxiang::DrawPlan plan = baoxiang::planDraw(kind, free, user()->getZuanShi(), user()->getChouJiangCiShu());
    if (plan.gate == baoxiang::Gate::NeedDiamonds) {
        // Over the chest guide's own step the hub shows the shortage's bubble, not its offer.
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
        storageguide::abandon({kChestGuide});
        return;
    }
    if (plan.gate == baoxiang::Gate::Exhausted) {
        storageguide::abandon({kChestGuide});
        screenkit::say("choujianxianzhi");
        return;
    }
    // The day's count goes down as the request leaves and is not given back on a failure.
    if (plan.counterAfter != user()->getChouJiangCiShu()) user()->setChouJiangCiShu(plan.counterAfter);
    // The captured reference keeps this object alive until the answer arrives, even if the screen
    // was closed meanwhile, so the prizes are still booked.
    const engine::RefPtr<BaoXiang> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "caipu/mianfeichoujiang.lua", {{"caozuo", std::to_string(plan.caozuo)}},
        [self](NetState state, const std::string& body) { self->HttpResponseBaoXiang(state, body); });
}

// Takes over the server's state, books the draw and starts the matching animation. Times and
// counters are stored for a refused draw too, so the countdowns follow the server's answer. Each
// path on which no chest opens because of a failure or refusal abandons the chest guide.
void BaoXiang::HttpResponseBaoXiang(NetState state, const std::string& body) {
    if (state != NetState::Success) {
        screenkit::say("huoqushujushibai");
        storageguide::abandon({kChestGuide});
        return;
    }
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result || !json::member(*result, "status")) {
        storageguide::abandon({kChestGuide});
        return;
    }
    const bool accepted = json::getInt(*result, "status") == 1;
    // A refused draw opens no chest: the chest guide cannot go on.
    if (!accepted) storageguide::abandon({kChestGuide});
    const std::string message = json::getString(*result, "message").value_or("");
    UserData* u = user();
    if (const std::optional<int> time = json::getInt(*result, "time")) u->setNow(*time);
    const Market& m = u->getMarket();
    // A field the answer leaves out falls back to the value already held, so a partial answer does
    // not reset a counter.
    u->setChouJiangState(json::getInt(*result, "sccjcs").value_or(m.sccjcs),
                         json::getInt(*result, "sccjtime").value_or(m.sccjtime),
                         json::getInt(*result, "zscjtime").value_or(m.zscjtime),
                         json::getInt(*result, "zscjcs").value_or(m.zscjcs));
    const int caozuo = json::getInt(*result, "caozuo").value_or(0);
    // A refusal empties the list, so drawnZhuangShi then returns 0 whatever m_caozuo still holds
    // from the draw before.
    m_prizeIds = accepted ? baoxiang::prizeIds(*result, caozuo) : std::vector<int>();
    // The operation is read from the answer, not remembered from the request. The range check also
    // protects the label lookup below, which is indexed by it.
    if (caozuo < 1 || caozuo > 5) return;
    if (!accepted) {
        // Only these expected refusals of free draws are shown to the player; the second message
        // counts for the free ingredient draw alone.
        const bool known = message == words::word("mianfeishijianweidao") ||
                           (caozuo == 1 && message == words::word("mianfeicishuyongjing"));
        if (caozuo <= 2 && known) screenkit::bubble(message);
        return;
    }
    // The server booked the draw: its price is taken as far as held, with the prizes.
    Purchase drawn = drawnPrizes(caozuo, baoxiang::drawPrice(caozuo));
    drawn.settled = true;
    u->purchase(drawn);
    if (caozuo >= 3) {
        // Operations 3, 4 and 5 map to entries 0, 1 and 2; the free draws 1 and 2 report no
        // diamond use.
        const char* labels[] = {"baoxiang_shicai", "baoxiang_zhuangshi", "baoxiang_zhuangshi10"};
        UMClickAgent::onEvent("zuanshiuse", labels[caozuo - 3]);
    }
    m_caozuo = caozuo;
    if (caozuo == 1 || caozuo == 3) {
        openShiCai();
    } else {
        openZhuangShi(caozuo == 5);
    }
}

// Creates the three armatures together on first use and reuses them. m_chests keeps them, which
// lets the open methods take a chest off its old parent and add it again.
engine::Armature* BaoXiang::chestArmature(int which) {
    if (m_chests.empty()) {
        for (int i = 0; i < 3; ++i) m_chests.emplace_back(engine::Armature::create(kChestArmature));
    }
    return m_chests[which].get();
}

engine::Vec2 BaoXiang::spot(const std::string& name) const {
    const Widget* w = find(m_root, name);
    return w ? w->getPosition() : engine::Vec2();
}

// Builds the card of one decoration prize from the template for its quality and records it in
// m_prizes. The caller still has to name it, tag it and add it to the panel. Cards must be made in
// the order of m_prizeIds, because doubleUp pairs the two by index.
Widget* BaoXiang::prizeCard(int prizeId, Widget* panel) {
    const baoxiang::ZhuangShiPrize prize = baoxiang::zhuangShiPrize(table(kDecorationPrizeTable), prizeId, 1);
    Widget* tpl = find(m_root, prize.quality > kLucky ? "Image_gjg02" : "Image_ptg01");
    if (!tpl || !panel) return nullptr;
    Widget* card = tpl->clone();
    card->setVisible(true);
    card->setPosition(spot("Image_sljp_0"));
    screenkit::setPicture(card, "Image_ptgc01", table("xml/zhuangshi.xml").getStringFoyID(prize.zsid, "tubiao", ""));
    setText(card, "AtlasLabel_scts01", std::to_string(table(kDecorationPrizeTable).getIntFoyID(prizeId, "maxtime", 0)));
    showStars(card, "Image_xing", prize.quality);
    bind(card);
    m_prizes.emplace_back(card);
    return card;
}

// Plays the chest and lets the ingredient prizes fly out of it to their spots. The claim buttons
// wait for the end of "bx02", while the prizes run on their own timing: hidden for 0.5 seconds,
// then 0.3 seconds of flight.
void BaoXiang::openShiCai() {
    m_prizes.clear();
    m_settled = false;
    Widget* panel = find(m_root, "Panel_zedang0");
    if (!panel) return;
    panel->setVisible(true);
    setShown(find(panel, "Button_sclingqu"), false);
    setShown(find(panel, "Button_scfanbei"), false);
    engine::Armature* chest = chestArmature(kShiCaiChest);
    chest->removeFromParent();
    chest->setPosition(spot("Image_sljp_0"));
    panel->addChild(chest);
    chest->getAnimation()->setMovementEventCallFunc(
        [panel](engine::Armature* a, engine::MovementEventType t, const std::string& movement) {
            // Testing the movement's name keeps the end of "bx03", started just below, from
            // running this branch again.
            if (t != engine::MovementEventType::Complete || movement != "bx02") return;
            a->getAnimation()->play("bx03");
            setShown(find(panel, "Button_sclingqu"), true);
            setShown(find(panel, "Button_scfanbei"), true);
        });
    chest->getAnimation()->play("bx02");
    Widget* tpl = find(m_root, "Image_shicai");
    const int count = static_cast<int>(m_prizeIds.size());
    for (int i = 0; tpl && i < count; ++i) {
        Widget* prize = tpl->clone();
        const int type = table(kPrizeTable).getIntFoyID(m_prizeIds[i], "type", 0);
        screenkit::setPicture(prize, "Image_shicai", userkeys::key("jishi/js0", type, ".png"));
        setText(prize, "AtlasLabel_237", GameTools::numberText(":", table(kPrizeTable).getIntFoyID(m_prizeIds[i], "amount", 0)));
        prize->setVisible(false);
        prize->setPosition(spot("Image_sljp_0"));
        panel->addChild(prize, 1);
        prize->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::Show::create(),
            engine::MoveTo::create(0.3f, spot("Image_shicaizb" + std::to_string(baoxiang::shiCaiSpot(i, count))))));
        m_prizes.emplace_back(prize);
    }
    MusicManage::playEffect("baoxiang");
}

// Opens the chest of a single decoration or a ten-draw. When "bx02" ends, the single draw goes on
// in placePrizes and the ten-draw in flyPrize, starting with prize 1.
void BaoXiang::openZhuangShi(bool ten) {
    m_prizes.clear();
    m_settled = false;
    m_flownTo = 0;
    Widget* panel = find(m_root, ten ? "Panel_zedang2" : "Panel_zedang1");
    if (!panel) return;
    for (const std::string& name : resultButtons(panel)) setShown(find(panel, name), false);
    if (!ten) setShown(find(panel, "Image_93"), false);
    panel->setVisible(true);
    engine::Armature* chest = chestArmature(ten ? kTenChest : kSingleChest);
    chest->removeFromParent();
    chest->setPosition(spot("Image_sljp_0"));
    panel->addChild(chest);
    chest->getAnimation()->setMovementEventCallFunc(
        [this, ten, panel](engine::Armature* a, engine::MovementEventType t, const std::string& movement) {
            if (t != engine::MovementEventType::Complete || movement != "bx02") return;
            a->getAnimation()->play("bx03");
            if (ten) {
                flyPrize(1);
                return;
            }
            setShown(find(panel, "Image_93"), true);
            placePrizes();
        });
    chest->getAnimation()->play("bx02");
    MusicManage::playEffect("dianpushengji");
}

// Moves the single decoration to its spot. A lucky one opens its card first and closeLuckyCard
// then shows the claim buttons; for an ordinary one they appear at once. If no card can be made
// they also appear at once, so the player can still leave the panel.
void BaoXiang::placePrizes() {
    Widget* panel = find(m_root, "Panel_zedang1");
    Widget* card = m_prizeIds.empty() ? nullptr : prizeCard(m_prizeIds[0], panel);
    if (!card) {
        showClaim(panel);
        return;
    }
    card->setName("jiangpingdc");
    card->setTag(1);
    card->setTouchEnabled(true);
    panel->addChild(card, 1);
    const int quality = baoxiang::zhuangShiPrize(table(kDecorationPrizeTable), m_prizeIds[0], 1).quality;
    card->runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(0.3f, spot("Image_zszb"))),
        engine::CallFunc::create([this, card, quality, panel] {
            if (quality > kLucky) {
                menuCallBack(card, engine::ui::TouchEventType::Ended);
            } else {
                showClaim(panel);
            }
        })));
}

// Flies prize k to its spot and then calls itself for the next, so prizes arrive one by one, about
// 0.6 seconds each. A lucky prize breaks the chain until its card is closed. After the last, for
// example k = 11 with ten prizes, the claim buttons appear and the cards become tappable.
void BaoXiang::flyPrize(int k) {
    Widget* panel = find(m_root, "Panel_zedang2");
    if (k > static_cast<int>(m_prizeIds.size())) {
        setShown(find(panel, "Button_sllingqu"), true);
        setShown(find(panel, "Button_slfanbei"), true);
        for (const auto& prize : m_prizes) prize->setTouchEnabled(true);
        return;
    }
    // Remembered so that closeLuckyCard can resume: if prize 4 is lucky, closing its card calls
    // flyPrize(5).
    m_flownTo = k;
    Widget* card = prizeCard(m_prizeIds[k - 1], panel);
    if (!card) return;
    card->setName("jiangpinshi");
    card->setTag(k);
    // A tap during the flights would open the card with tag 0, and closing that card does not
    // continue the chain.
    card->setTouchEnabled(false);
    panel->addChild(card, k);
    MusicManage::playEffect("feixing");
    const int quality = baoxiang::zhuangShiPrize(table(kDecorationPrizeTable), m_prizeIds[k - 1], 1).quality;
    card->runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveTo::create(0.3f, spot("Image_sljp_" + std::to_string(k)))),
        engine::ScaleTo::create(0.15f, 1.2f), engine::ScaleTo::create(0.15f, 1.0f),
        engine::CallFunc::create([this, k, quality, card] {
            if (quality <= kLucky) {
                flyPrize(k + 1);
                return;
            }
            menuCallBack(card, engine::ui::TouchEventType::Ended);
            // Must follow the call above, which sets the tag to 0 through showLuckyCard; 1 makes
            // closing the card resume the flights.
            m_cardTag = 1;
        })));
}

// Puts a result away: the prizes fly to the target, the target pulses, then the panel closes. It
// credits nothing, since that happened when the draw was answered or doubled.
void BaoXiang::claim(Widget* panel, Widget* target) {
    if (!panel || !panel->isVisible() || m_settled) return;
    // Set before the animation starts, because the panel stays visible for about 0.9 seconds more
    // and a second tap must not claim or double again.
    m_settled = true;
    for (const std::string& name : resultButtons(panel)) setShown(find(panel, name), false);
    const engine::Vec2 to = target ? target->getPosition() : engine::Vec2();
    for (const auto& prize : m_prizes) {
        prize->setTouchEnabled(false);
        prize->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, to), engine::RemoveSelf::create()));
    }
    // The panel still holds the widgets as children, so they finish their flight and remove
    // themselves.
    m_prizes.clear();
    const bool decoration = panel->getName() == "Panel_zedang1";
    // The delay equals the flight time, so the target swells just as the prizes arrive.
    pulse(target, 0.5f, [panel, target, decoration] {
        setShown(target, false);
        panel->setVisible(false);
        if (decoration) storageguide::advanceAt(kChestGuide, kChestGuideClaimStep);
    });
}

// Turns the current m_prizeIds and a price into one purchase. The draw and its doubling share it,
// so both credit the same prizes and differ only in the diamonds.
Purchase BaoXiang::drawnPrizes(int caozuo, int diamonds) const {
    return baoxiang::prizesPurchase(table(kPrizeTable), table(kDecorationPrizeTable), caozuo, m_prizeIds, diamonds);
}

// Buys the shown prizes a second time, then claims at once. Takes operation 3, 4 or 5, which picks
// the panel, price and label at index 0, 1 or 2. Unless the purchase goes through, the panel and
// its buttons stay as they were.
void BaoXiang::doubleUp(int caozuo) {
    const char* panels[] = {"Panel_zedang0", "Panel_zedang1", "Panel_zedang2"};
    Widget* panel = find(m_root, panels[caozuo - 3]);
    if (!panel || !panel->isVisible() || m_settled) return;
    const int prices[] = {kDoubleShiCai, kDoubleZhuangShi, kDoubleTen};
    const char* labels[] = {"baoxiang_shicaifanbei", "baoxiang_zhuangshifanbei", "baoxiang_zhuangshi10fanbei"};
    // The draw's prizes were credited with the answer: doubling buys one more copy.
    if (user()->purchase(drawnPrizes(caozuo, prices[caozuo - 3])) != PurchaseResult::Bought) {
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
        return;
    }
    UMClickAgent::onEvent("zuanshiuse", labels[caozuo - 3]);
    for (std::size_t i = 0; i < m_prizeIds.size(); ++i) {
        const int id = m_prizeIds[i];
        Widget* widget = i < m_prizes.size() ? m_prizes[i].get() : nullptr;
        if (caozuo == 3) {
            const baoxiang::ShiCaiPrize p = baoxiang::shiCaiPrize(table(kPrizeTable), id, 1);
            // Only the display changes here: an amount of 30 now reads 60, the draw's copy plus
            // the one just bought.
            if (widget) setText(widget, "AtlasLabel_237", GameTools::numberText(":", 2 * std::max(p.coins, p.amount)));
        } else if (widget) {
            setText(widget, "AtlasLabel_scts01",
                    GameTools::numberText(":", 2 * table(kDecorationPrizeTable).getIntFoyID(id, "maxtime", 0)));
        }
    }
    Widget* target = find(m_root, caozuo == 4 ? "Image_cangku" : "Button_ck011");
    m_settled = false;
    claim(panel, target);
}

// Shows one decoration on the overlay and notes in tag what follows when it closes: 0 for a drawn
// prize, 2 for a carousel item. The value 1, a paused ten-draw, is set by flyPrize afterwards.
void BaoXiang::showLuckyCard(int tag, const std::string& icon, const std::string& name, const std::string& text,
                             int quality) {
    Widget* overlay = find(m_root, "Panel_xyprize");
    Widget* card = find(overlay, "Image_xyprize");
    if (!overlay || !card) return;
    MusicManage::playEffect("shijinbi");
    screenkit::setPicture(card, "Image_ptgc01_0", icon);
    setText(card, "Label_name", name);
    setText(card, "Label_jieshao", text);
    screenkit::setPicture(card, "Image_gjg02_0", quality > kLucky ? "baoxiang/bx017.png" : "baoxiang/bx016.png");
    showStars(card, "Image_xing_", quality);
    overlay->setVisible(true);
    overlay->setTouchEnabled(true);
    m_cardTag = tag;
    m_cardClosable = false;
    // 3600 degrees are ten full turns, so the card ends at the angle it started from. Until then
    // m_cardClosable stays false and taps on the overlay do nothing.
    card->runAction(engine::Sequence::create(engine::EaseExponentialOut::create(engine::RotateBy::create(1.5f, 3600)),
                                             engine::CallFunc::create([this] { m_cardClosable = true; })));
}

// Hides the overlay and continues what the card interrupted, according to m_cardTag.
void BaoXiang::closeLuckyCard() {
    if (!m_cardClosable) return;
    Widget* overlay = find(m_root, "Panel_xyprize");
    overlay->setTouchEnabled(false);
    overlay->setVisible(false);
    m_cardClosable = false;
    if (m_cardTag == 0) {
        Widget* panel = find(m_root, "Panel_zedang1");
        // Tag 0 also covers cards tapped again after a finished ten-draw. The single draw's panel
        // is tested so that its buttons appear only for an open, unclaimed result.
        if (panel && panel->isVisible() && !m_settled) showClaim(panel);
    } else if (m_cardTag == 1) {
        flyPrize(m_flownTo + 1);
    } else {
        m_carouselPaused = false;
    }
}
