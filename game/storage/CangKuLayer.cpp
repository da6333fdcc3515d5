/*
 * One integer, the warehouse id, carries an entry through this screen: it is the tag of the
 * entry's cell, is copied to the tip's sell button on a tap, and becomes m_sellId when the sale
 * panel opens. cangku::kindOf tells from it which table and which stock to use. The three page
 * builders read the player's data afresh and reuse cells by tag, so they can run again after each
 * sale. The sale panel, the stepper and the scheduled "updata_num" task share m_stepper and
 * m_sellPrice, and sell() ends the path by making the purchase before it rebuilds the page
 * concerned.
 */
#include "game/storage/CangKuLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/PageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/shell/ActionManage.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr const char* kLayout = "VesmoUI_changku.json";
using cangku::kItemBase;
// Decoration ids are used as tags unchanged; this base serves just to walk the tags 2001, 2002 and
// on when cells are hidden before a rebuild.
constexpr int kDecorationBase = 2000;
constexpr int kPerRow = 6;
constexpr int kDecorationsPerRow = 3;
// The ingredient page covers these ids, both ends included, and uses them directly as cell tags.
// That makes ten cells at most, in two rows of six columns.
constexpr int kFirstIngredient = 3;
constexpr int kLastIngredient = 12;
constexpr int kItems = 7;
constexpr int kDay = 86400;

UserData* user() { return Singleton<UserData>::getInstance(); }
const SXml& table(const char* path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }

// The cell of a page tagged tag: the template so tagged, or a new clone of first.
Widget* cellFor(Widget* list, Widget* first, int tag) {
    // Finding the cell by tag first is what lets a page be rebuilt without piling up clones. A
    // reused cell still has the look of its last use and a clone that of the template, so callers
    // set visibility, position and content themselves.
    if (auto* cell = dynamic_cast<Widget*>(list->getChildByTag(tag))) return cell;
    Widget* cell = first->clone();
    cell->setTag(tag);
    list->addChild(cell);
    return cell;
}

}  // namespace

CangKuLayer* CangKuLayer::create() { return screenkit::make<CangKuLayer>(); }

// A null widget is accepted, so a name absent from the layout costs one button and not the whole
// screen. The listener holds a plain pointer to this layer, which fits widgets that are children
// of it; do not bind a widget that could outlive the layer.
void CangKuLayer::bind(Widget* w, void (CangKuLayer::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
    if (!w) return;
    w->setTouchEnabled(true);
    w->addTouchEventListener([this, handler](engine::Ref* s, engine::ui::TouchEventType t) { (this->*handler)(s, t); });
}

bool CangKuLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    // The layer still counts as created without its layout; onEnter then stops early because
    // m_root is null.
    if (!m_root) return true;
    addChild(m_root);
    // The button is looked up under its frame because the sale panel has a "Button_guanbi" of its
    // own, which is bound to menuCallBack2 further down.
    bind(find(find(m_root, "Image_ck02"), "Button_guanbi"), &CangKuLayer::menuCallBack);
    Widget* tabs = find(m_root, "Panel_121");
    for (const char* name : {"Button_cksc01", "Button_ckdj01", "Button_ckzs01"}) {
        bind(find(tabs, name), &CangKuLayer::titleCallBack);
    }
    if (auto* pages = find<engine::ui::PageView>(m_root, "PageView_list")) {
        pages->addPageEventListener([this, pages](engine::Ref*, engine::ui::PageViewEventType) {
            const int page = static_cast<int>(pages->getCurrentPageIndex());
            // A swipe changes the page without toMenu, so the tabs are brought in line here.
            // Comparing with m_page stops the loop that would arise when toMenu itself scrolls and
            // the page view reports it.
            if (page != m_page) toMenu(page);
        });
    }
    Widget* tip = find(m_root, "Panel_cktik01");
    if (tip) {
        tip->setVisible(false);
        tip->addTouchEventListener([tip](engine::Ref*, engine::ui::TouchEventType t) {
            if (t == engine::ui::TouchEventType::Ended) tip->setVisible(false);
        });
    }
    bind(find(tip, "Button_tscs01"), &CangKuLayer::menuCallBack);
    Widget* sale = find(m_root, "Panel_chushou");
    setShown(sale, false);
    for (const char* name : {"Button_guanbi", "Button_csj01", "Button_csja01", "Button_shcs03"}) {
        bind(find(sale, name), &CangKuLayer::menuCallBack2);
    }
    // Interval 0 runs this each frame. It drives the repeat of a held stepper button, and the
    // figures are rewritten only while a hold is under way.
    schedule([this](float dt) {
        m_stepper.frame(dt);
        if (m_stepper.holdState() != 0) writeSale();
    }, 0, "updata_num");
    return true;
}

// The pages are filled here and not in init, so they show the stock as it is at the moment the
// layer enters.
void CangKuLayer::onEnter() {
    MenuLayer::onEnter();
    if (!m_root) return;
    initLayer();
    initDaoju();
    initzhuangshi();
    toMenu(0);
    if (Widget* frame = find(m_root, "Image_ck02")) GameTools::box_scale(engine::CallFunc::create([] {}), frame, true);
    scheduleUpdate();
}

void CangKuLayer::initLayer() {
    Widget* list = find(m_root, "ScrollView_ckscg01");
    Widget* cells[] = {find(list, "Image_scg01"), find(list, "Image_scg02"), find(list, "Image_scg03")};
    if (!cells[0] || !cells[1] || !cells[2]) return;
    const engine::Vec2 origin = cells[0]->getPosition();
    const float dx = cells[1]->getPositionX() - origin.x;
    const float dy = cells[2]->getPositionY() - origin.y;
    // The tags match the places of the three template cells when nothing is missing: ingredient 3
    // comes first, 4 stands beside it, and 9 = 3 + 6 starts the second row. Giving them these tags
    // makes cellFor reuse them for those ingredients.
    cells[0]->setTag(3);
    cells[1]->setTag(4);
    cells[2]->setTag(9);
    // n counts the ingredients shown, not the ids, so one that has run out leaves no gap. The
    // entry with n = 7 goes to column 7 % 6 = 1 of row 7 / 6 = 1.
    int n = 0;
    for (int id = kFirstIngredient; id <= kLastIngredient; ++id) {
        const int count = user()->getCailiaoData()[id].num;
        if (count <= 0) {
            // An ingredient that has run out may have a cell from an earlier build. It is hidden,
            // not removed, so the tag can be found again when the stock returns.
            if (auto* cell = dynamic_cast<Widget*>(list->getChildByTag(id))) cell->setVisible(false);
            continue;
        }
        Widget* cell = cellFor(list, cells[0], id);
        cell->setVisible(true);
        bind(cell, &CangKuLayer::propCallBack);
        cell->setPosition(origin + engine::Vec2(dx * static_cast<float>(n % kPerRow), dy * static_cast<float>(n / kPerRow)));
        screenkit::setPicture(cell, "Image_sctu01", userkeys::key("shouji/sj0", id, ".png"));
        setText(cell, "Label_scsz01", std::to_string(count));
        ++n;
    }
}

// Works like initLayer, but the tags are kItemBase plus the item's number, which keeps items 1 to
// 7 apart from the ingredient ids 3 to 12.
void CangKuLayer::initDaoju() {
    Widget* list = find(m_root, "ScrollView_ckdjg01");
    Widget* cells[] = {find(list, "Image_djg01"), find(list, "Image_djg02"), find(list, "Image_djg03")};
    if (!cells[0] || !cells[1] || !cells[2]) return;
    const engine::Vec2 origin = cells[0]->getPosition();
    const float dx = cells[1]->getPositionX() - origin.x;
    const float dy = cells[2]->getPositionY() - origin.y;
    cells[2]->setVisible(false);
    cells[0]->setTag(kItemBase + 1);
    cells[1]->setTag(kItemBase + 2);
    // The seventh item opens the second row when all are owned, so the third template takes its
    // tag.
    cells[2]->setTag(kItemBase + kItems);
    int n = 0;
    for (int id = 1; id <= kItems; ++id) {
        const int count = user()->getGameDaoJuNum(id);
        if (count <= 0) {
            if (auto* cell = dynamic_cast<Widget*>(list->getChildByTag(kItemBase + id))) cell->setVisible(false);
            continue;
        }
        Widget* cell = cellFor(list, cells[0], kItemBase + id);
        cell->setVisible(true);
        bind(cell, &CangKuLayer::propCallBack);
        cell->setPosition(origin + engine::Vec2(dx * static_cast<float>(n % kPerRow), dy * static_cast<float>(n / kPerRow)));
        screenkit::setPicture(cell, "Image_djtu01", table("xml/daojubiao.xml").getStringFoyID(id, "tubiao", ""));
        setText(cell, "Label_djsz01", std::to_string(count));
        ++n;
    }
}

// Unlike the other two pages, this one keeps its three template cells hidden and does not retag or
// move them itself; they serve to measure the spacing, and the first is cloned for the entries.
// The player's decoration data is refreshed before the owned list is read from it.
void CangKuLayer::initzhuangshi() {
    user()->init_zhuangshiData();
    auto* list = find<engine::ui::ScrollView>(m_root, "ScrollView_ckzsg01");
    Widget* first = find(list, "Image_zsg01");
    Widget* second = find(list, "Image_zsg02");
    Widget* third = find(list, "Image_zsg03");
    if (!list || !first || !second || !third) return;
    for (Widget* w : {first, second, third}) w->setVisible(false);
    const int rows = static_cast<int>(table("xml/zhuangshi.xml").getDict().size());
    // Cells left from an earlier build are all hidden first, so a decoration that has been sold
    // disappears. The loop relies on decoration ids running from 2001 without gaps up to the
    // number of table rows.
    for (int tag = kDecorationBase + 1; tag <= kDecorationBase + rows; ++tag) {
        if (auto* cell = dynamic_cast<Widget*>(list->getChildByTag(tag))) cell->setVisible(false);
    }
    const std::vector<zhuangshiData>& owned = user()->getYiYouZhuangshiData();
    const int count = static_cast<int>(owned.size());
    // Rounds up to whole lines: 7 decorations give 7 / 3 = 2 and a remainder, so 3 lines.
    const int lines = count / kDecorationsPerRow + (count % kDecorationsPerRow ? 1 : 0);
    const engine::Vec2 origin = first->getPosition();
    const float dx = second->getPositionX() - origin.x;
    const float h = origin.y - third->getPositionY();
    const float height = h * static_cast<float>(lines);
    // The scrolled area is never lower than the visible list, since short content would otherwise
    // leave the container smaller than its window.
    list->setInnerContainerSize(engine::Size(list->getContentSize().width, std::max(height, list->getContentSize().height)));
    // The rows are plain pointers to cells the list owns. They are dropped and collected again on
    // each build so that update() goes over the decorations owned now and not over hidden cells.
    m_rows.clear();
    for (int i = 0; i < count; ++i) {
        const zhuangshiData& z = owned[i];
        Widget* cell = cellFor(list, first, z.id);
        cell->setVisible(true);
        bind(cell, &CangKuLayer::propCallBack);
        const int column = i % kDecorationsPerRow;
        const int line = i / kDecorationsPerRow;
        // Up to two lines keep the template's height as their start; from three on, positions are
        // counted down from the top of the scrolled area, because y grows upwards. With h = 100,
        // four lines and a list 300 high, the area is 400 high and the lines sit at 360, 260, 160
        // and 60.
        const float y = lines < 3 ? origin.y - h * static_cast<float>(line)
                                  : std::max(height, list->getContentSize().height) - static_cast<float>(line) * h - h / 2 + 10;
        cell->setPosition(engine::Vec2(origin.x + dx * static_cast<float>(column), y));
        const SXml& t = table("xml/zhuangshi.xml");
        screenkit::setPicture(cell, "Image_zstu01", t.getStringFoyID(z.id, "tubiao", ""));
        setText(cell, "Label_zsmz01", t.getStringFoyID(z.id, "mingcheng", ""));
        if (auto* box = find<engine::ui::CheckBox>(cell, "CheckBox_zszb01")) {
            // The check box needs the id as its own tag, because its handler receives the box and
            // not the cell around it.
            box->setTag(z.id);
            // One decoration is worn per type, so the box is ticked when the slot of this type
            // holds this id.
            box->setSelected(user()->getZhuangShi(z.type) == z.id);
            bind(box, &CangKuLayer::zhuangbeiCallBack2);
        }
        Widget* stars = find(cell, "Panel_xiaodj");
        // Shows as many stars as the quality says, from the left: quality 3 shows stars 1 to 3 and
        // hides 4 and 5.
        for (int s = 1; s <= 5; ++s) setShown(find(stars, userkeys::key("Image_xiaodj0", s)), s <= t.getIntFoyID(z.id, "pinzhi", 0));
        m_rows.push_back(cell);
    }
}

void CangKuLayer::toMenu(int page) {
    // Stored before scrolling, so that the page listener finds its page already current and does
    // not call back in here.
    m_page = page;
    Widget* tabs = find(m_root, "Panel_121");
    const char* names[] = {"Button_cksc01", "Button_ckdj01", "Button_ckzs01"};
    for (int i = 0; i < 3; ++i) {
        Widget* tab = find(tabs, names[i]);
        if (!tab) continue;
        tab->setHighlighted(i == page);
        setShown(find(tab, "Image_126"), i == page);
    }
    if (auto* pages = find<engine::ui::PageView>(m_root, "PageView_list")) {
        if (static_cast<int>(pages->getCurrentPageIndex()) != page) pages->scrollToPage(page);
    }
}

// The day form gives whole days and the hours beyond them: 100000 s is 1 day and 27 - 24 = 3
// hours. The shorter form gives hours, minutes and seconds: 3725 s becomes 1, 2 and 5.
std::string CangKuLayer::timeText(int t) {
    if (t >= kDay) {
        const int days = t / kDay;
        return words::word("antianshujisuan", {std::to_string(days), std::to_string(t / 3600 - 24 * days)});
    }
    if (t >= 1) return words::word("anxiaoshijisuan", {std::to_string(t / 3600), std::to_string(t % 3600 / 60), std::to_string(t % 60)});
    return "";
}

// Reading the balances each frame means that no sale or other change has to notify this screen.
// Rows are matched to their decoration through the cell's tag.
void CangKuLayer::update(float) {
    Widget* money = find(m_root, "Panel_cailiao");
    setText(money, "AtlasLabel_wjzssz01", std::to_string(user()->getZuanShi()));
    setText(money, "AtlasLabel_jinbi", std::to_string(user()->getJinBi()));
    for (Widget* row : m_rows) {
        const int id = row->getTag();
        const int t = user()->getZhuangshiTime(id);
        const int state = user()->getZhuangshiHuoDeTime(id);
        // State 2 marks an expired decoration and state 1 has its own mark, "Image_wsy"; any other
        // state shows "Image_xianshi". An expired row turns grey and loses its check box, so it
        // cannot be equipped from here.
        const bool expired = state == 2;
        setShown(find(row, "Image_xianshi"), state != 1 && !expired);
        setShown(find(row, "Image_wsy"), state == 1);
        setShown(find(row, "Image_ygq"), expired);
        setShown(find(row, "CheckBox_zszb01"), !expired);
        row->setColor(expired ? engine::Color3B{170, 170, 170} : engine::Color3B{255, 255, 255});
        Widget* label = find(row, "Label_zssx01");
        if (expired) {
            setShown(label, false);
        } else if (t >= 1) {
            setShown(label, true);
            setText(row, "Label_zssx01", timeText(t));
        }
    }
}

// Item ids have kItemBase taken off before the lookup, as the item table counts from 1;
// ingredients and decorations use their id as the row key. The three lookups below follow the same
// rule, and an id of no kind gives an empty text or 0.
std::string CangKuLayer::nameOf(int id) const {
    switch (cangku::kindOf(id)) {
        case cangku::Kind::ShiCai: return table("xml/cailiao.xml").getStringFoyID(id, "name", "");
        case cangku::Kind::DaoJu: return table("xml/daojubiao.xml").getStringFoyID(id - kItemBase, "name", "");
        case cangku::Kind::ZhuangShi: return table("xml/zhuangshi.xml").getStringFoyID(id, "name", "");
        case cangku::Kind::None: break;
    }
    return "";
}

std::string CangKuLayer::descriptionOf(int id) const {
    switch (cangku::kindOf(id)) {
        case cangku::Kind::ShiCai: return table("xml/cailiao.xml").getStringFoyID(id, "shuoming", "");
        case cangku::Kind::DaoJu: return table("xml/daojubiao.xml").getStringFoyID(id - kItemBase, "tishi1", "");
        case cangku::Kind::ZhuangShi: return table("xml/zhuangshi.xml").getStringFoyID(id, "mingcheng", "");
        case cangku::Kind::None: break;
    }
    return "";
}

// Decorations keep their price in a different column, "shoujia", from the other two kinds.
int CangKuLayer::priceOf(int id) const {
    switch (cangku::kindOf(id)) {
        case cangku::Kind::ShiCai: return table("xml/cailiao.xml").getIntFoyID(id, "lingshoujia", 0);
        case cangku::Kind::DaoJu: return table("xml/daojubiao.xml").getIntFoyID(id - kItemBase, "lingshoujia", 0);
        case cangku::Kind::ZhuangShi: return table("xml/zhuangshi.xml").getIntFoyID(id, "shoujia", 0);
        case cangku::Kind::None: break;
    }
    return 0;
}

int CangKuLayer::ownedOf(int id) const {
    switch (cangku::kindOf(id)) {
        case cangku::Kind::ShiCai:
            // The bound is checked before indexing, so an id past the ingredient array counts as
            // not owned.
            return id < UserData::kCailiaoCount ? user()->getCailiaoData()[id].num : 0;
        case cangku::Kind::DaoJu: return user()->getGameDaoJuNum(id - kItemBase);
        // A decoration is owned or not, so its count is 1 or 0 and it is sold as one piece.
        case cangku::Kind::ZhuangShi: return user()->isHuoDeGuoDeZhuangShi(id) ? 1 : 0;
        case cangku::Kind::None: break;
    }
    return 0;
}

void CangKuLayer::propCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* w = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !w) return;
    MusicManage::playAnJianEffect();
    Widget* tip = find(m_root, "Panel_cktik01");
    if (!tip) return;
    tip->setVisible(true);
    if (Widget* box = find(tip, "Image_167")) {
        const engine::Size size = w->getContentSize();
        // The cell sits inside a scrolled list and the tip box under another parent, so the cell's
        // centre goes through world coordinates to place the box over the entry wherever the list
        // is scrolled.
        const engine::Vec2 centre = w->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        box->setPosition(box->getParent()->convertToNodeSpace(centre));
    }
    const int id = w->getTag();
    setText(tip, "Label_tsxx01", descriptionOf(id));
    setText(tip, "Label_tsmz", nameOf(id));
    // Hands the entry's id to the sell button, from whose tag menuCallBack opens the sale. Without
    // this the button would still name the entry tapped before.
    if (Widget* sell = find(tip, "Button_tscs01")) sell->setTag(id);
}

void CangKuLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* w = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !w) return;
    MusicManage::playAnJianEffect();
    if (w->getName() == "Button_guanbi") {
        // This can release the layer, so it has to stay the last step on this path, with no member
        // used after it.
        removeFromParent();
    } else if (w->getName() == "Button_tscs01") {
        // The tip goes away before the sale panel opens, so the two are not shown together.
        setShown(find(m_root, "Panel_cktik01"), false);
        initChushou(w->getTag());
    }
}

void CangKuLayer::titleCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* w = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !w) return;
    MusicManage::playAnJianEffect();
    const std::string& name = w->getName();
    toMenu(name == "Button_cksc01" ? 0 : name == "Button_ckdj01" ? 1 : 2);
}

// Fixes the id and price for the whole sale and resets the stepper to the most that can be sold:
// the owned count, or 1 for a decoration. All three must be set before writeSale, which shows the
// stepper's count and its product with the price.
void CangKuLayer::initChushou(int id) {
    Widget* sale = find(m_root, "Panel_chushou");
    if (!sale) return;
    m_sellId = id;
    m_sellPrice = priceOf(id);
    m_stepper.reset(cangku::kindOf(id) == cangku::Kind::ZhuangShi ? 1 : ownedOf(id));
    Widget* card = find(sale, "Panel_48");
    Widget* decoration = find(sale, "Image_zhuangshi");
    // Both cards are hidden first because the panel is reused: a decoration sale after an
    // ingredient sale would otherwise show the two at once.
    setShown(card, false);
    setShown(decoration, false);
    sale->setVisible(true);
    setText(sale, "Label_csmz02", nameOf(id));
    switch (cangku::kindOf(id)) {
        case cangku::Kind::ShiCai:
            screenkit::setPicture(card, "Image_sctu01", userkeys::key("shouji/sj0", id, ".png"));
            setShown(card, true);
            break;
        case cangku::Kind::DaoJu:
            screenkit::setPicture(card, "Image_sctu01", table("xml/daojubiao.xml").getStringFoyID(id - kItemBase, "tubiao", ""));
            setShown(card, true);
            break;
        case cangku::Kind::ZhuangShi: {
            if (!decoration) break;
            decoration->setVisible(true);
            decoration->setTag(id);
            screenkit::setPicture(decoration, "Image_zstu01", table("xml/zhuangshi.xml").getStringFoyID(id, "tubiao", ""));
            setText(decoration, "Label_zsmz01", nameOf(id));
            const int left = user()->getZhuangshiTime(id);
            setText(decoration, "Label_zssx01", GameTools::intToTime(left));
            // A decoration with no seconds left to count shows no time.
            setShown(find(decoration, "Label_zssx01"), left > 0);
            break;
        }
        case cangku::Kind::None:
            break;
    }
    setText(card, "Label_scsz01", std::to_string(cangku::kindOf(id) == cangku::Kind::ZhuangShi ? 0 : ownedOf(id)));
    writeSale();
}

// The total is the count times the unit price: 3 pieces at 20 coins show 60. It only displays;
// sell() works the sale out from the stepper again.
void CangKuLayer::writeSale() {
    Widget* sale = find(m_root, "Panel_chushou");
    setText(sale, "AtlasLabel_cssm01", std::to_string(m_stepper.count()));
    setText(sale, "AtlasLabel_cshd01", std::to_string(m_stepper.count() * m_sellPrice));
}

// The two stepper buttons need the whole course of a touch: Began starts the hold, Cancelled drops
// it and Ended releases it. The other buttons act on Ended alone, so other events are filtered out
// after the stepper has been served.
void CangKuLayer::menuCallBack2(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* w = dynamic_cast<Widget*>(sender);
    if (!w) return;
    const std::string& name = w->getName();
    const bool stepper = name == "Button_csj01" || name == "Button_csja01";
    if (stepper && type == engine::ui::TouchEventType::Began) {
        m_stepper.press(name == "Button_csja01");
        return;
    }
    if (stepper && type == engine::ui::TouchEventType::Cancelled) {
        m_stepper.cancel();
        return;
    }
    if (type != engine::ui::TouchEventType::Ended) return;
    MusicManage::playAnJianEffect();
    if (stepper) {
        m_stepper.release();
        // Written here as well, because the scheduled task writes only while holdState() is not 0
        // and would miss a change made by the release.
        writeSale();
    } else if (name == "Button_guanbi") {
        setShown(find(m_root, "Panel_chushou"), false);
    } else if (name == "Button_shcs03") {
        sell();
    }
}

void CangKuLayer::sell() {
    UserData* u = user();
    // The stock is read again at the moment of sale, since the panel's figures date from when it
    // opened. A count of 0 closes the panel and sells nothing.
    const int count = cangku::saleCount(m_stepper.count(), ownedOf(m_sellId));
    if (count == 0) {
        setShown(find(m_root, "Panel_chushou"), false);
        return;
    }
    const cangku::Kind kind = cangku::kindOf(m_sellId);
    if (kind == cangku::Kind::None) return;
    // The purchase comes before the rebuild below, because the page builders read the stock and
    // would otherwise show the sold pieces again.
    u->purchase(cangku::sale(m_sellId, count, m_sellPrice));
    switch (kind) {
        case cangku::Kind::ShiCai:
            initLayer();
            break;
        case cangku::Kind::DaoJu:
            initDaoju();
            break;
        case cangku::Kind::ZhuangShi:
            initzhuangshi();
            // A sold decoration may have been in use, so the hub's panel is refreshed too,
            // provided a hub exists at the time.
            if (NavigationHub* hub = NavigationHub::current()) hub->initShengJiPanel();
            break;
        case cangku::Kind::None:
            break;
    }
    setShown(find(m_root, "Panel_chushou"), false);
    Widget* from = find(m_root, "Image_sjjb01");
    // The sale is already complete, so if either image is absent just the flying coins are
    // dropped. Both points are converted to this layer's space because the animation runs on the
    // layer while the images have other parents.
    Widget* to = find(m_root, "Image_jbtp01");
    if (from && to) {
        Singleton<ActionManage>::getInstance()->feijinbi(this, convertToNodeSpace(from->convertToWorldSpace(from->getAnchorPointInPoints())),
                                                         convertToNodeSpace(to->convertToWorldSpace(to->getAnchorPointInPoints())));
    }
    screenkit::say("chushoucg");
}

void CangKuLayer::zhuangbeiCallBack2(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !box) return;
    MusicManage::playAnJianEffect();
    const int id = box->getTag();
    // The decoration's type doubles as the slot it is worn in, and 0 in a slot means that nothing
    // is worn there.
    const int slot = table("xml/zhuangshi.xml").getIntFoyID(id, "type", 0);
    // The box still shows its state from before this tap.
    if (box->isSelected()) {
        user()->setZhuangShi(slot, 0);
    } else {
        user()->setZhuangShi(slot, id);
        // Runs on equipping and not on taking off; update() then shows the time the user data
        // reports for this id.
        user()->initZhuangShiTime(id);
    }
    if (NavigationHub* hub = NavigationHub::current()) hub->initShengJiPanel();
    // Equipping or emptying a slot unticks the other boxes of the same type. If 2001 and 2004
    // share a type and 2004 is tapped, the box of 2001 is cleared here. The tapped box is skipped
    // because the widget switches it itself, and rows of other types keep their ticks.
    for (Widget* row : m_rows) {
        if (row->getTag() == id || table("xml/zhuangshi.xml").getIntFoyID(row->getTag(), "type", 0) != slot) continue;
        if (auto* other = find<engine::ui::CheckBox>(row, "CheckBox_zszb01")) other->setSelected(false);
    }
}
