/*
 * Shows the market slots held in the user data, joined by id with the goods tables read at init,
 * and lets the server decide on refreshes and purchases. Once a second update recomputes the
 * countdown, redraws the counters and asks for the timed refresh when it is due; taps send the
 * paid refresh and the purchases. Both refresh answers pass through applyRefresh, which stores the
 * new slots and redraws every page. Balances are checked before a request is sent, but a paid
 * refresh is charged, and a bought good applied, when an answer reports status 1. The request
 * callbacks hold a reference to the layer, so an answer can arrive after it was closed.
 */
#include "game/shop/ShenmiLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setPicture;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr const char* kLayout = "VesmoUI_jishi.json";
constexpr const char* kTimedPath = "caipu/shenmi.lua";
constexpr const char* kPaidPath = "caipu/shenmishuaxin.lua";
constexpr const char* kBuyPath = "caipu/shenmigoumai.lua";
// The position is the page number, counted from 0. init also stores it as the tab's tag, which
// titleCallBack reads back.
constexpr const char* kTabs[] = {"Button_jssc01", "Button_jsdj01", "Button_jszs01"};
// The answer status of a refresh that shows nothing.
constexpr int kQuiet = 2;
constexpr float kTick = 1.0f;
// Puts the flying icon above the layout, which is added to the same layer without a z-order of its
// own.
constexpr int kFlyZOrder = 10;

UserData* user() { return Singleton<UserData>::getInstance(); }

bool ended(engine::ui::TouchEventType type) { return type == engine::ui::TouchEventType::Ended; }

// The icon of a good in its cell: the item frame's picture for an item, else the plain icon.
Widget* iconOf(Widget* cell, const jishiData& good) {
    // initLayer shows one of these two pictures and hides the other by the same test on the type,
    // so both places must change together.
    return good.type == 2 ? find(find(cell, "Image_zstu02"), "Image_79") : find(cell, "Image_zstu01");
}

}  // namespace

ShenmiLayer* ShenmiLayer::create() { return screenkit::make<ShenmiLayer>(); }

Widget* ShenmiLayer::widget(const char* name) const { return find(m_root, name); }

// Pages count from 0 and slots from 1, while the widget names count both from 1: cell(0, 1) is
// Image_jsg01 inside Panel_js01. The slot is searched within its panel because the pages use the
// same slot names.
Widget* ShenmiLayer::cell(int page, int slot) const {
    Widget* panel = widget(GameTools::numberText("Panel_js0", page + 1).c_str());
    return find(panel, GameTools::numberText("Image_jsg0", slot).c_str());
}

bool ShenmiLayer::init() {
    if (!MenuLayer::init()) return false;
    setName(kName);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    // The goods of a page are looked up by slot id later, so the tables must be in place before
    // initLayer runs.
    for (int k = 0; k < shenmirules::kPages; ++k)
        m_goods[static_cast<std::size_t>(k)] =
            shenmirules::readPage(Singleton<SXmlManage>::getInstance()->createXml(shenmirules::tableName(k)));
    Widget* panel = widget("Panel_ck03");
    for (const char* name : {"Button_jssx01", "Button_guanbi"}) {
        if (Widget* button = find(panel, name)) {
            button->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
        }
    }
    Widget* refresh = find(panel, "Button_jssx01");
    setText(find(refresh, "AtlasLabel_152"), std::to_string(shenmirules::kRefreshPrice));
    for (int i = 0; i < shenmirules::kPages; ++i) {
        Widget* tab = widget(kTabs[i]);
        tab->setTag(i);
        tab->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { titleCallBack(s, t); });
    }
    if (auto* w = engine::ui::seekWidget<engine::ui::PageView>(m_root, "PageView_list")) {
        w->addPageEventListener([this](engine::Ref* s, engine::ui::PageViewEventType t) { pageViewEvent(s, t); });
    }
    showRefreshesLeft();
    // In this case the countdown label is hidden and the paid refresh button takes no touch; the
    // goods are still drawn.
    if (!user()->getIsDengLu()) {
        setShown(find(widget("Panel_201"), "Label_jsjs01"), false);
        refresh->setTouchEnabled(false);
    }
    // Must come before initLayer, which ends in updateUI and writes m_secondsLeft into the
    // countdown.
    computeSecondsLeft();
    for (int k = 0; k < shenmirules::kPages; ++k) initLayer(k);
    return true;
}

void ShenmiLayer::onEnter() {
    MenuLayer::onEnter();
    // Time may have passed between init and the entry, so the countdown is worked out again.
    computeSecondsLeft();
    // Asked at once, since the first scheduled update comes a full tick later.
    requestTimedRefresh();
    setPageViewIndex(0);
    schedule([this](float dt) { update(dt); }, kTick, "update");
    GameTools::box_scale(nullptr, widget("Image_js2"), true);
}

// Derived from the user data's clock each time instead of being counted down, so a late tick
// causes no drift and a time set by an answer takes effect at once.
void ShenmiLayer::computeSecondsLeft() {
    m_secondsLeft = shenmirules::secondsLeft(user()->getNow(), user()->getShenmiJiange());
}

void ShenmiLayer::requestTimedRefresh() {
    const UserData* u = user();
    // While the refresh is due this is reached on every tick; the flag keeps it to one request
    // under way.
    if (m_refreshPending || !shenmirules::refreshDue(u->getNow(), u->getShenmiJiange(), u->getShenmiID())) return;
    // Set before sending, because HttpResponseShuaxin clears it: set afterwards, it would stay on
    // if the answer came during the call.
    m_refreshPending = true;
    // The reference keeps the layer alive until the answer is handled, even if the player closes
    // it meanwhile.
    const engine::RefPtr<ShenmiLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        kTimedPath, [self](NetState state, const std::string& body) { self->HttpResponseShuaxin(state, body); });
}

// Redraws one page from the current slots. It runs again on the same cells after refreshes,
// purchases and page changes, so each state it sets for a shown cell is set in both directions.
void ShenmiLayer::initLayer(int k) {
    if (k < 0 || k >= shenmirules::kPages) return;
    const Market& market = user()->getMarket();
    const auto& goods = m_goods[static_cast<std::size_t>(k)];
    for (int j = 1; j <= shenmirules::kSlotsPerPage; ++j) {
        Widget* c = cell(k, j);
        // k was checked above and j stays within 1 to kSlotsPerPage, which is why the result of
        // slotOf is used without a test.
        const shenmiData& slot = market.slots[static_cast<std::size_t>(*shenmirules::slotOf(k, j))];
        const auto good = goods.find(slot.id);
        // An empty slot, or one whose row the table lacks, shows no cell.
        c->setVisible(slot.id != 0 && good != goods.end());
        // The widgets inside a hidden cell keep their old content until a good is shown there
        // again.
        if (!c->isVisible()) continue;
        const jishiData& g = good->second;
        const bool bought = slot.isbuy != 0;
        // A bought good is dimmed to 100 of 255 and disabled. The other branch restores the cell
        // when a refresh puts a new good in it.
        c->setColor(bought ? engine::Color3B{100, 100, 100} : engine::Color3B{255, 255, 255});
        c->setEnabled(!bought);
        setShown(find(c, "Image_127"), false);
        Widget* icon = find(c, "Image_zstu01");
        Widget* itemFrame = find(c, "Image_zstu02");
        setShown(icon, g.type != 2);
        setShown(itemFrame, g.type == 2);
        // Type 1 builds its file name from propid, so 3 gives jishi/js03.png. Type 2 takes its
        // icon from the item table, and any other type from the decoration table.
        if (g.type == 1) {
            setPicture(icon, GameTools::numberText("jishi/js0", g.propid, ".png"));
        } else if (g.type == 2) {
            setPicture(find(itemFrame, "Image_79"),
                     Singleton<SXmlManage>::getInstance()->createXml("xml/daojubiao.xml").getStringFoyID(g.propid, "tubiao", ""));
        } else {
            setPicture(icon, Singleton<SXmlManage>::getInstance()->createXml("xml/zhuangshi.xml").getStringFoyID(g.propid, "tubiao", ""));
        }
        setText(find(c, "Label_jsmz01"), g.name);
        setText(find(c, "Label_jssx01"), GameTools::numberText("x", g.num));
        Widget* buy = find(c, "Button_jsgm01");
        // The tag is the slot counted from 0, so slot 1 carries 0; propCallBack adds the 1 again.
        buy->setTag(j - 1);
        buy->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { propCallBack(s, t); });
        // Only the currency the good is sold for shows.
        const shenmirules::Price price = shenmirules::priceOf(g);
        // A price of 0 that is not in coins shows neither currency picture, and propCallBack does
        // not send a good without a positive price.
        setShown(find(buy, "Image_jsjglx01"), !price.coins && price.amount > 0);
        setShown(find(buy, "Image_jsjglx02"), price.coins);
        setText(find(buy, "AtlasLabel_jsjg01"), std::to_string(price.amount));
    }
    updateUI();
}

void ShenmiLayer::updateUI() {
    setText(find(widget("Panel_201"), "Label_jsjs01"), words::word("shuaxin", {UserData::getTime(m_secondsLeft)}));
    setText(widget("AtlasLabel_wjzssz01"), std::to_string(user()->getZuanShi()));
    setText(widget("AtlasLabel_jinbi"), std::to_string(user()->getJinBi()));
}

void ShenmiLayer::showRefreshesLeft() {
    setText(find(widget("Panel_201"), "Label_cishu"), words::word("ci", {std::to_string(user()->getMarket().shuaxinCiShu)}));
}

void ShenmiLayer::setPageViewIndex(int page) {
    if (page < 0 || page >= shenmirules::kPages) return;
    // Set before the view scrolls, so that pageViewEvent finds the page unchanged and does not
    // call back into this function. propCallBack also reads it to know which page a slot number
    // belongs to.
    m_page = page;
    for (int i = 0; i < shenmirules::kPages; ++i) {
        Widget* tab = widget(kTabs[i]);
        tab->setHighlighted(i == page);
        setShown(find(tab, "Image_126"), i == page);
    }
    if (auto* w = engine::ui::seekWidget<engine::ui::PageView>(m_root, "PageView_list")) w->scrollToPage(page);
    initLayer(page);
}

void ShenmiLayer::update(float) {
    // The countdown is worked out first because updateUI shows the stored value and does not
    // compute it.
    computeSecondsLeft();
    updateUI();
    requestTimedRefresh();
}

void ShenmiLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!ended(type) || !button) return;
    MusicManage::playAnJianEffect();
    if (button->getName() == "Button_guanbi") removeFromParent();
    else if (button->getName() == "Button_jssx01") paidRefresh();
}

// Checks the balance and the refreshes left, then sends the request. No diamonds are taken here;
// that waits for the answer in HttpResponseShuaxinFufei.
void ShenmiLayer::paidRefresh() {
    // One paid refresh at a time, so that two quick taps are not two refreshes for one charge.
    if (m_paidPending) return;
    // The balance has to be checked before sending, since the answer's handler takes the price
    // without looking at it again.
    if (user()->getZuanShi() < shenmirules::kRefreshPrice) {
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
        return;
    }
    const int left = user()->getMarket().shuaxinCiShu;
    if (left <= 0) {
        screenkit::say("shuaxinxianzhi");
        return;
    }
    user()->setShuaXinCiShu(left - 1);
    showRefreshesLeft();
    m_paidPending = true;
    const engine::RefPtr<ShenmiLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        kPaidPath, [self](NetState state, const std::string& body) { self->HttpResponseShuaxinFufei(state, body); });
}

void ShenmiLayer::titleCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* tab = dynamic_cast<Widget*>(sender);
    if (!ended(type) || !tab) return;
    MusicManage::playAnJianEffect();
    setPageViewIndex(tab->getTag());
}

void ShenmiLayer::pageViewEvent(engine::Ref* sender, engine::ui::PageViewEventType) {
    auto* pages = dynamic_cast<engine::ui::PageView*>(sender);
    if (!pages) return;
    const int page = static_cast<int>(pages->getCurrentPageIndex());
    // setPageViewIndex scrolls the view and so can raise page events itself; the comparison ends
    // that circle.
    if (page != m_page) setPageViewIndex(page);
}

// Shared by both refresh answers. Returns nothing for a failed request, an unreadable body or a
// missing status, and leaves message untouched then. The slots are taken whenever the answer
// carries them, whatever the status says.
std::optional<int> ShenmiLayer::applyRefresh(NetState state, const std::string& body, std::string& message) {
    if (state != NetState::Success) return std::nullopt;
    // result points into doc, so doc must live as long as result is read.
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    const std::optional<int> status = result ? json::getInt(*result, "status") : std::nullopt;
    if (!status) return std::nullopt;
    if (const rapidjson::Value* shenmi = json::object(*result, "shenmi")) {
        user()->readjsonShenmi(*shenmi);
        // The answer may replace slots of any page, so hidden pages are redrawn as well.
        for (int k = 0; k < shenmirules::kPages; ++k) initLayer(k);
    }
    message = json::getString(*result, "message").value_or("");
    // The server's time is stored before the countdown is worked out, which reads that clock.
    if (const auto time = json::getTruncatedInt(*result, "time")) user()->setNow(*time);
    computeSecondsLeft();
    updateUI();
    return status;
}

void ShenmiLayer::HttpResponseShuaxin(NetState state, const std::string& body) {
    // Cleared on every outcome: a failed or refused refresh is tried again on the next tick.
    m_refreshPending = false;
    std::string message;
    const std::optional<int> status = applyRefresh(state, body, message);
    // An answer without a status stays silent. As a due refresh is tried again each second, a
    // bubble here would otherwise repeat at that pace.
    if (status && *status != kQuiet) screenkit::bubble(message);
}

void ShenmiLayer::HttpResponseShuaxinFufei(NetState state, const std::string& body) {
    // Cleared before the early return, so a failed request does not block the button for good.
    m_paidPending = false;
    std::string message;
    const std::optional<int> status = applyRefresh(state, body, message);
    if (!status || *status == kQuiet) return;
    // Status 1 alone costs diamonds; another status just shows its message. applyRefresh has
    // already drawn the old balance, hence the second updateUI.
    if (*status == 1) {
        user()->setJiaZuanShi(-shenmirules::kRefreshPrice);
        UMClickAgent::onEvent("zuanshiuse", "shenmi_shuaxin");
        updateUI();
    }
    screenkit::bubble(message);
}

// Runs the checks that need no server in turn: slot, VIP level, price and balance. The first that
// fails ends the tap, and nothing is sent.
void ShenmiLayer::propCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!ended(type) || !button) return;
    MusicManage::playAnJianEffect();
    const int slot = button->getTag() + 1;
    // Tags repeat from page to page, so the slot is identified together with m_page.
    const std::optional<int> at = shenmirules::slotOf(m_page, slot);
    if (!at) return;
    const shenmiData& s = user()->getMarket().slots[static_cast<std::size_t>(*at)];
    const auto& goods = m_goods[static_cast<std::size_t>(m_page)];
    const auto good = goods.find(s.id);
    // An empty or bought slot is not sent: the server sells a slot once.
    if (s.id == 0 || s.isbuy != 0 || good == goods.end()) return;
    if (!shenmirules::vipAllows(m_page, user()->getVIP(), user()->getVipData())) {
        screenkit::say(shenmirules::vipBubble(m_page));
        return;
    }
    const shenmirules::Price price = shenmirules::priceOf(good->second);
    if (price.amount <= 0) return;
    // This compares the balance without taking anything; the sale is applied in HttpResponseGoumai
    // once the server agrees.
    if (price.coins && user()->getJinBi() < price.amount) {
        if (OfferHub* hub = OfferHub::current()) hub->GouMaijinbi(OfferHub::kWithBubble);
        return;
    }
    if (!price.coins && user()->getZuanShi() < price.amount) {
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
        return;
    }
    const engine::RefPtr<ShenmiLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        kBuyPath, {{"index", shenmirules::indexParam(m_page, slot)}},
        [self](NetState state, const std::string& body) { self->HttpResponseGoumai(state, body); });
}

void ShenmiLayer::HttpResponseGoumai(NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    const std::optional<int> status = result ? json::getInt(*result, "status") : std::nullopt;
    if (!status) return;
    std::string message = json::getString(*result, "message").value_or("");
    if (*status == 1) {
        // The answer names the slot itself, as the player may have changed pages meanwhile. Its
        // type counts pages from 1: type 2 with index 3 means page 1, slot 3. A missing type gives
        // page -1 and a missing index slot 0.
        const int page = json::getInt(*result, "type").value_or(0) - 1;
        const int slot = json::getInt(*result, "index").value_or(0);
        const std::optional<int> at = shenmirules::slotOf(page, slot);
        if (!at) {
            // An answer that names no slot credits nothing.
            screenkit::say("huoqushujushibai");
            return;
        }
        const int id = user()->getMarket().slots[static_cast<std::size_t>(*at)].id;
        user()->setShenmiBought(*at);
        const auto& goods = m_goods[static_cast<std::size_t>(page)];
        if (const auto good = goods.find(id); good != goods.end()) {
            shenmirules::sell(*user(), good->second);
            // The warehouse button is the target of the flight, so it is shown first; the
            // animation hides it again at its end.
            setShown(widget("Button_ck011"), true);
            flyToWarehouse(iconOf(cell(page, slot), good->second));
        }
        // Redraws the page on view, which may not be the one bought from, and brings the counters
        // up to date through updateUI.
        initLayer(m_page);
    }
    screenkit::bubble(message);
}

void ShenmiLayer::flyToWarehouse(Widget* icon) {
    Widget* warehouse = widget("Button_ck011");
    if (!icon || !icon->getParent() || !warehouse->getParent()) return;
    // A copy flies, so the cell keeps its own icon.
    Widget* copy = icon->clone();
    copy->setVisible(true);
    // The icon and the button have different parents, so both positions go through world space
    // into this layer's space, where the copy is added.
    const engine::Vec2 start = convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));
    const engine::Vec2 end = convertToNodeSpace(warehouse->getParent()->convertToWorldSpace(warehouse->getPosition()));
    copy->setPosition(start);
    addChild(copy, kFlyZOrder);
    float r[4];
    for (float& v : r) v = static_cast<float>(GameTools::random(0, 30));
    // Random offsets vary the path. With start (100, 100) and r of 10, 20, 5 and 0, c1 is (110,
    // 150) and c2 is (100, 200).
    const engine::Vec2 c1 = start + engine::Vec2(r[0], r[1] + 30);
    const engine::Vec2 c2 = c1 + engine::Vec2(r[2] - 15, r[3] + 50);
    // The callback runs 0.8 seconds later, so it holds a reference to the button.
    const engine::RefPtr<Widget> button(warehouse);
    // The copy grows while rising to c1 in 0.3 seconds, then shrinks along the curve to the button
    // in 0.5. RemoveSelf must stay last, since it takes the copy away.
    copy->runAction(engine::Sequence::create(
        engine::Spawn::create({engine::ScaleTo::create(0.3f, 1.5f), engine::MoveTo::create(0.3f, c1)}),
        engine::Spawn::create({engine::ScaleTo::create(0.5f, 0.5f), engine::BezierTo::create(0.5f, {c1, c2, end})}),
        engine::CallFunc::create([button] {
            // The pulse runs on the button and not on the copy, so it goes on after the copy is
            // removed, and then hides the button.
            button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1.0f),
                                                       engine::Hide::create()));
        }),
        engine::RemoveSelf::create()));
}
