/*
 * Builds a three-page shop from tables read once at init, and turns a tap on a row into a purchase
 * panel and then into a purchase. A row's buy button carries the row's position as its tag;
 * buyTouched hands it to buyjimien, which stores the selection in m_buyKind, m_buyRow, m_buyCount,
 * m_buyPrice and m_buyMax, and buy works from that stored selection. updatagold rewrites the
 * counters from the user data each frame, so the purchase code does not refresh them itself.
 * Opened from a level, the layer shows the panel without the shop frame, and closing it goes
 * through resumeLevel.
 */
#include "game/shop/ShangDian.h"

#include "engine/actions/ActionInstant.h"
#include "engine/core/NodeFinder.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/PageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/GameTools.h"
#include "game/shell/LevelHub.h"
#include "game/shell/MusicManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setPicture;
using screenkit::setText;
using shoprules::Kind;
using shoprules::Outcome;

namespace {

constexpr const char* kLayout = "VesmoUI_shangdian.json";
// The position of a name is its page number. selectTab, titleCallBack and the page view share this
// order, so a tab cannot be moved here alone.
constexpr const char* kTabs[] = {"Button_sddj01", "Button_sdsc01", "Button_sdzs01"};
constexpr int kStars = 5;

UserData* user() { return Singleton<UserData>::getInstance(); }

// A shop table of the channel's edition ("_ios" on "appstore"), as the launch picked it.
const SXml& table(const std::string& name) {
    // For example, "sdProp" is read from xml/sdProp_ios.xml on "appstore" and from xml/sdProp.xml
    // on any other channel.
    const bool ios = VersionManager::ChannelName == "appstore";
    return Singleton<SXmlManage>::getInstance()->createXml("xml/" + name + (ios ? "_ios.xml" : ".xml"));
}

// A listener hears the other phases of a touch too; acting on its end alone makes one tap one
// action.
bool ended(engine::ui::TouchEventType type) { return type == engine::ui::TouchEventType::Ended; }

}  // namespace

ShangDian* ShangDian::create() { return screenkit::make<ShangDian>(); }

// Searches the whole layout. Names that repeat in the cloned cells, such as Button_goumai, are
// looked up from their own cell instead.
Widget* ShangDian::widget(const char* name) const { return find(m_root, name); }

bool ShangDian::init() {
    if (!MenuLayer::init()) return false;
    setName(kName);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    // These four buttons share ButtonEvent, which tells them apart by name, so a name changed here
    // must be changed there too.
    for (const char* name : {"Button_guanbi", "Button_goumaiguanbi", "Button_gmja01", "Button_gmj01"}) {
        widget(name)->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { ButtonEvent(s, t); });
    }
    // The rows must be read before the pages are built, since the cells are counted and filled
    // from these vectors. The buy buttons' tags index them afterwards, so their order must not
    // change while the layer lives.
    m_props = shoprules::readProps(table("sdProp"));
    m_foods = shoprules::readFoods(table("sdFoodmaterial"));
    // The day index is taken once, so the decorations stay those of the day the shop was opened,
    // even if the day turns while it is open.
    m_decorations = shoprules::readDecorations(table("sdDecoration"), user()->getDayIndex());
    initProp();
    initFoodmaterial();
    initDecoration();
    for (const char* name : kTabs) {
        widget(name)->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { titleCallBack(s, t); });
    }
    widget(kTabs[0])->setHighlighted(true);
    auto* pages = engine::ui::seekWidget<engine::ui::PageView>(m_root, "PageView_list");
    pages->addPageEventListener([this](engine::Ref* s, engine::ui::PageViewEventType) { pageCallback(s); });
    toMenu(0);
    return true;
}

void ShangDian::onEnter() {
    MenuLayer::onEnter();
    Widget* frame = widget("Panel_sd03");
    m_framePos = frame->getPosition();
    Widget* close = widget("Button_guanbi");
    // The close button is made visible by the callback handed to the animation, not directly on
    // entry.
    GameTools::box_scale(engine::CallFunc::create([close] { close->setVisible(true); }), frame, true);
    // An interval of 0 runs the function every frame, so a change of the balances made anywhere
    // shows without a call from here.
    schedule([this](float dt) { updatagold(dt); }, 0.0f, "updatagold");
}

// The clones come back in row order, so cells[j] belongs to row j; the three init functions rely
// on this when they fill cells and set tags.
std::vector<Widget*> ShangDian::buildCells(const char* scrollName, int count, bool decorations) {
    auto* scroll = engine::ui::seekWidget<engine::ui::ScrollView>(m_root, scrollName);
    Widget* cellTemplate = find(scroll, "Image_list_1");
    // The template serves as the source of copies and is not itself a row. Since it is hidden,
    // each clone is shown explicitly below.
    cellTemplate->setVisible(false);
    const shoprules::PageGrid grid = shoprules::layoutPage(count, scroll->getContentSize().height, decorations);
    // The inner container is never lower than the view: with a view 400 high, content of 250 gives
    // 400 and content of 900 gives 900.
    scroll->setInnerContainerSize(engine::Size(scroll->getContentSize().width,
                                               std::max(grid.contentHeight, scroll->getContentSize().height)));
    std::vector<Widget*> cells;
    for (const engine::Vec2& at : grid.cells) {
        Widget* cell = cellTemplate->clone();
        cell->setVisible(true);
        cell->setPosition(at);
        scroll->addChild(cell);
        cells.push_back(cell);
    }
    return cells;
}

void ShangDian::initProp() {
    const std::vector<Widget*> cells = buildCells("ScrollView_list1", static_cast<int>(m_props.size()), false);
    for (std::size_t j = 0; j < cells.size(); ++j) {
        const propData& row = m_props[j];
        Widget* cell = cells[j];
        setPicture(cell, "Image_wpwenli", row.icon);
        setText(cell, "Label_name", row.name);
        setText(cell, "Label_jieshao", row.note);
        setText(cell, "AtlasLabel_jiage", std::to_string(row.price));
        Widget* buyButton = find(cell, "Button_goumai");
        // The tag is the position in m_props, not the item's id; buyTouched passes it on as the
        // row to open.
        buyButton->setTag(static_cast<int>(j));
        buyButton->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { BuyProp(s, t); });
        auto* count = dynamic_cast<engine::ui::Text*>(find(cell, "Label_goumaishu"));
        if (row.buyrestrictions == 1) {
            count->setString(words::word("jinrigoumaicishu", {std::to_string(shoprules::limitLeft(row.id))}));
            // Here the tag is the item's id, not its row: updatagold has just the label at hand
            // and asks limitLeft with this tag. Labels of unlimited items are hidden and stay out
            // of m_limitLabels.
            count->setTag(row.id);
            m_limitLabels.push_back(count);
        } else {
            count->setVisible(false);
        }
    }
}

void ShangDian::initFoodmaterial() {
    const std::vector<Widget*> cells = buildCells("ScrollView_list2", static_cast<int>(m_foods.size()), false);
    for (std::size_t j = 0; j < cells.size(); ++j) {
        const foodData& row = m_foods[j];
        Widget* cell = cells[j];
        setPicture(cell, "Image_wpwenli", row.icon);
        setText(find(cell, "Image_wpwenli"), "AtlasLabel_num", GameTools::numberText(";", row.amount));
        setText(cell, "Label_name", row.name);
        setText(cell, "Label_jieshao", row.note);
        setText(cell, "AtlasLabel_jiage", std::to_string(row.price));
        Widget* buyButton = find(cell, "Button_goumai");
        buyButton->setTag(static_cast<int>(j));
        buyButton->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { BuyFoodCallBack(s, t); });
    }
}

// Fills the cells from the shop rows, but takes the star rating from the general decoration table.
// The offer title is that of the first row and stands for the whole page.
void ShangDian::initDecoration() {
    const std::vector<Widget*> cells = buildCells("ScrollView_list3", static_cast<int>(m_decorations.size()), true);
    const SXml& looks = Singleton<SXmlManage>::getInstance()->createXml("xml/zhuangshi.xml");
    for (std::size_t j = 0; j < cells.size(); ++j) {
        const decorationData& row = m_decorations[j];
        Widget* cell = cells[j];
        setPicture(cell, "Image_wpwenli", row.icon);
        setText(cell, "Label_yj", words::word("yuanjia", {std::to_string(row.yuanjia)}));
        setText(cell, "Label_name", row.name);
        setText(cell, "AtlasLabel_xianshi", std::to_string(row.time));
        setText(cell, "AtlasLabel_jiage", std::to_string(row.price));
        Widget* buyButton = find(cell, "Button_goumai");
        buyButton->setTag(static_cast<int>(j));
        buyButton->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { BuyDecorationCallBack(s, t); });
        // The rating is looked up by the decoration's id, with 0 as the fallback. A rating of 3
        // shows stars 1 to 3 and hides 4 and 5; 0 hides all five.
        const int stars = looks.getIntFoyID(row.id, "pinzhi", 0);
        for (int k = 1; k <= kStars; ++k) {
            screenkit::setShown(find(cell, "Image_xing" + std::to_string(k)), k <= stars);
        }
    }
    // A day group without rows shows no offer title.
    setText(m_root, "Label_zcm01", m_decorations.empty() ? std::string() : m_decorations.front().zcname);
}

void ShangDian::updatagold(float) {
    setText(m_root, "AtlasLabel_wjzssz01", std::to_string(user()->getZuanShi()));
    setText(m_root, "AtlasLabel_jinbi", std::to_string(user()->getJinBi()));
    for (engine::ui::Text* label : m_limitLabels) {
        // The tag was set to the item's id in initProp. The count is asked for anew each time, so
        // a purchase or a new day shows without rebuilding the page.
        const int left = shoprules::limitLeft(label->getTag());
        label->setString(left < 1 ? words::word("goumaicishudashangxian") : words::word("jinrigoumaicishu", {std::to_string(left)}));
    }
    setText(m_root, "Label_djs02", user()->getNowDayDaoJiShi());
}

// Updates m_page and the look of the tabs without moving the page view. That lets pageCallback use
// it after a swipe, when the view has already moved.
void ShangDian::selectTab(int page) {
    m_page = page;
    for (int i = 0; i < 3; ++i) {
        Widget* tab = widget(kTabs[i]);
        tab->setHighlighted(i == page);
        screenkit::setShown(find(tab, "Image_126"), i == page);
    }
}

void ShangDian::toMenu(int page) {
    if (page < 0 || page > 2) return;
    // m_page is set before the view scrolls, so the page event for the target page finds nothing
    // changed and pageCallback leaves the tabs alone.
    selectTab(page);
    if (auto* w = engine::ui::seekWidget<engine::ui::PageView>(m_root, "PageView_list")) w->scrollToPage(page);
}

void ShangDian::toMenu2(int page) {
    if (page < 0 || page > 2) return;
    selectTab(page);
    if (auto* w = engine::ui::seekWidget<engine::ui::PageView>(m_root, "PageView_list")) w->jumpToPage(page);
}

void ShangDian::titleCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* tab = dynamic_cast<Widget*>(sender);
    if (!ended(type) || !tab) return;
    MusicManage::playAnJianEffect();
    for (int i = 0; i < 3; ++i)
        if (tab->getName() == kTabs[i]) toMenu(i);
}

void ShangDian::pageCallback(engine::Ref* sender) {
    auto* pages = dynamic_cast<engine::ui::PageView*>(sender);
    if (!pages) return;
    const int page = static_cast<int>(pages->getCurrentPageIndex());
    // After a swipe the tabs merely follow. Calling toMenu here would order the view to scroll
    // again.
    if (page != m_page) selectTab(page);
}

void ShangDian::ButtonEvent(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!ended(type) || !button) return;
    MusicManage::playAnJianEffect();
    const std::string& name = button->getName();
    if (name == "Button_guanbi") {
        // The callback runs after this function has returned, so it holds a reference that keeps
        // the layer alive until it removes itself.
        const engine::RefPtr<ShangDian> self(this);
        GameTools::box_scale(engine::CallFunc::create([self] { self->removeFromParent(); }), widget("Panel_sd03"), false);
    } else if (name == "Button_goumaiguanbi") {
        // In a level the shop frame behind the panel is hidden, so closing the panel must close
        // the whole layer and let the level run on. Otherwise the panel hides and the shop page
        // stays.
        if (m_inLevel) resumeLevel();
        else widget("Panel_sdgm")->setVisible(false);
    } else if (name == "Button_gmja01") {
        // The bounds are left to countUp and countDown; m_buyMax was fixed when the panel opened
        // for the current row.
        m_buyCount = shoprules::countUp(m_buyCount, m_buyMax);
        showBuyCount();
    } else if (name == "Button_gmj01") {
        m_buyCount = shoprules::countDown(m_buyCount);
        showBuyCount();
    }
}

// The second number is the total: 3 pieces at 20 show 3 and 60. buyjimien writes these labels
// itself, because a decoration shows its time in place of a count.
void ShangDian::showBuyCount() {
    setText(m_root, "AtlasLabel_gmsm01", std::to_string(m_buyCount));
    setText(m_root, "AtlasLabel_gmhd01", std::to_string(m_buyCount * m_buyPrice));
}

void ShangDian::BuyProp(engine::Ref* sender, engine::ui::TouchEventType type) { buyTouched(sender, type, Kind::Item); }

void ShangDian::BuyFoodCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    buyTouched(sender, type, Kind::Ingredient);
}

void ShangDian::BuyDecorationCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    buyTouched(sender, type, Kind::Decoration);
}

void ShangDian::buyTouched(engine::Ref* sender, engine::ui::TouchEventType type, Kind kind) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!ended(type) || !button) return;
    MusicManage::playAnJianEffect();
    // Two buttons share this handler. Button_goumai in a row opens the panel for its tag; the
    // panel's own button has another name and buys what buyjimien stored, so kind and tag play no
    // part in that case.
    if (button->getName() == "Button_goumai") buyjimien(kind, button->getTag());
    else buy();
}

// Checks the row and the daily limit before it touches any m_buy field, so a refused call leaves
// the earlier selection as it was. After that it resets the quantity to 1 and fills the panel.
void ShangDian::buyjimien(Kind kind, int row) {
    const std::size_t r = static_cast<std::size_t>(row);
    const std::size_t rows = kind == Kind::Item ? m_props.size() : kind == Kind::Ingredient ? m_foods.size() : m_decorations.size();
    if (row < 0 || r >= rows) return;
    // Null for ingredients and decorations, which have no daily limit; the null also goes to
    // buyMax and decides on the limit label below.
    const propData* item = kind == Kind::Item ? &m_props[r] : nullptr;
    if (item && shoprules::limitUsedUp(*item)) {
        say("goumaicishudashangxian");
        return;
    }
    m_buyKind = kind;
    m_buyRow = row;
    m_buyCount = 1;
    m_buyMax = shoprules::buyMax(kind, item);
    Widget* panel = widget("Panel_sdgm");
    panel->setVisible(true);
    std::string icon, name, note;
    // These defaults fit items and ingredients. A decoration is bought singly: its stepper is off,
    // so m_buyCount stays 1, and the quantity label shows the row's time. A row with time 7 shows
    // 7 but is charged its price once.
    bool stepper = true;
    std::string unit = "shangdiandanweige";
    std::string quantity = "1";
    if (kind == Kind::Item) {
        m_buyPrice = item->price;
        icon = item->icon, name = item->name, note = item->note;
    } else if (kind == Kind::Ingredient) {
        const foodData& f = m_foods[r];
        m_buyPrice = f.price;
        icon = f.icon, name = f.name, note = f.note;
    } else {
        const decorationData& d = m_decorations[r];
        m_buyPrice = d.price;
        icon = d.icon, name = d.name, note = d.note;
        stepper = false;
        unit = "shangdiandanweitian";
        quantity = std::to_string(d.time);
    }
    setPicture(panel, "Image_gmdjsc02", icon);
    setText(panel, "Label_gmmz02", name);
    setText(panel, "Label_djxx01", note);
    setText(panel, "AtlasLabel_gmhd01", std::to_string(m_buyPrice));
    setText(panel, "AtlasLabel_gmsm01", quantity);
    setText(panel, "Label_danwei01", words::word(unit));
    // Set on every opening in both directions, because the same panel may have served a decoration
    // before.
    widget("Button_gmja01")->setTouchEnabled(stepper);
    widget("Button_gmj01")->setTouchEnabled(stepper);
    auto* limit = dynamic_cast<engine::ui::Text*>(widget("Label_gmsxcs001"));
    limit->setVisible(item && item->buyrestrictions == 1);
    // The label is visible just when item is not null, which is what allows item->id here.
    if (limit->isVisible()) {
        const int left = shoprules::limitLeft(item->id);
        limit->setString(left < 1 ? words::word("goumaicishudashangxian") : words::word("jinrigoumaicishu", {std::to_string(left)}));
    }
    Widget* buyButton = widget("Button_shgm03");
    buyButton->setTag(row);
    buyButton->addTouchEventListener([this, kind](engine::Ref* s, engine::ui::TouchEventType t) { buyTouched(s, t, kind); });
}

void ShangDian::buy() {
    // The panel can be on screen with no row chosen: zhandougoumai shows it before its checks, and
    // these may return without calling buyjimien.
    if (m_buyRow < 0) return;
    const std::size_t r = static_cast<std::size_t>(m_buyRow);
    Outcome outcome = Outcome::Full;
    if (m_buyKind == Kind::Item) outcome = shoprules::buyProp(*user(), m_props[r], m_buyCount);
    else if (m_buyKind == Kind::Ingredient) outcome = shoprules::buyFood(*user(), m_foods[r], m_buyCount);
    else outcome = shoprules::buyDecoration(*user(), m_decorations[r], m_buyCount);

    // A shortage leaves the panel and its selection in place, and a level stays as it is, so the
    // player can buy after getting diamonds.
    if (outcome == Outcome::NoDiamonds) {
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
        return;
    }
    if (outcome == Outcome::Bought) say("goumaichenggong");
    else if (outcome == Outcome::Full) say("daojuyiman");
    else say("goumaicishudashangxian");
    if (m_buyKind == Kind::Item && m_inLevel) {
        if (LevelHub* hub = LevelHub::current()) {
            hub->usedaoju(1);
            // The level takes the new counts before resumeLevel lets it run on.
            hub->refresh_data();
        }
        resumeLevel();
        // resumeLevel may have released the last reference to this layer, so no member may be used
        // after it.
        return;
    }
    widget("Panel_sdgm")->setVisible(false);
}

void ShangDian::zhandougoumai(int k) {
    // Set before the checks below, so that closing the panel resumes the level even when no row
    // could be opened.
    m_inLevel = true;
    widget("Panel_sdgm")->setVisible(true);
    widget("Panel_sd03")->setVisible(false);
    if (k < 0 || static_cast<std::size_t>(k) >= m_props.size()) return;
    if (shoprules::limitUsedUp(m_props[static_cast<std::size_t>(k)])) {
        say("goumaicishudashangxian");
        return;
    }
    buyjimien(Kind::Item, k);
}

void ShangDian::resumeLevel() {
    // Without a current level the layer still closes. The removal comes last because it may
    // destroy this object.
    if (LevelHub* hub = LevelHub::current()) hub->setGamePause(false);
    removeFromParent();
}

void ShangDian::say(const std::string& wordsKey) { screenkit::say(wordsKey); }
