/*
 * Lists the player's stored ingredients and the owned decorations of one slot, and lets the player
 * equip or take off a decoration. Entering the scene fills the ingredient grid, while toMenu picks
 * the page and the decoration type and has initzhuangshi build that list. UserData holds the truth
 * about what is equipped and how long it lasts; update copies it into the visible cells every
 * frame. Both lists use the decoration or ingredient id as the cell's tag, and the touch callbacks
 * work from that tag. Closing refreshes the upgrade screen underneath before the popup shrinks
 * away.
 */
#include "game/restaurant/ZhuangShiLayer.h"

#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/core/NodeFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/PageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/restaurant/ShengJi.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;
using screenkit::child;
using screenkit::find;
using screenkit::setPicture;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr const char* kLayout = "VesmoUI_changku.json";
constexpr int kColumns = 3;
constexpr int kMarks = 5;
constexpr int kDay = 86400;
// Ingredients outside 3 to 12 are left out of the grid.
constexpr int kFirstShiCai = 3;
constexpr int kLastShiCai = 12;
constexpr int kShiCaiColumns = 6;
// In page order: toMenu highlights the tab whose index equals the page.
const char* const kTabs[] = {"Button_cksc01", "Button_ckdj01", "Button_ckzs01"};

UserData* user() { return Singleton<UserData>::getInstance(); }

// Looks up one field of a table row as text; callers that need a number convert it, and atoi turns
// an empty text into 0.
std::string column(const char* table, int row, const char* name) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName(table, std::to_string(row), name);
}

}  // namespace

ZhuangShiLayer* ZhuangShiLayer::create() { return screenkit::make<ZhuangShiLayer>(); }

bool ZhuangShiLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    // The layer is still created without its layout; m_box then stays null, and onEnter stops
    // before it fills or animates anything.
    if (!m_root) return true;
    addChild(m_root);
    const auto menu = [this](engine::Ref* s, TouchEventType t) { menuCallBack(s, t); };
    setShown(find(m_root, "Panel_cailiao"), false);
    setShown(find(m_root, "Panel_chushou"), false);
    Widget* tip = find(m_root, "Panel_cktik01");
    setShown(tip, false);
    m_box = find(m_root, "Image_ck02");
    if (auto* pages = find<engine::ui::PageView>(m_box, "PageView_list")) {
        pages->setClippingEnabled(true);
        // The pages do not take swipes, so the page shown cannot drift from the highlighted tab;
        // toMenu scrolls them in code.
        pages->setTouchEnabled(false);
    }
    Widget* tabs = find(m_root, "Panel_121");
    for (const char* name : {"Button_cksc01", "Button_ckdj01"}) {
        Widget* tab = find(tabs, name);
        // Hides the first two tabs, which leaves only the decorations tab of the three.
        setShown(tab, false);
        setShown(child(tab, "Image_126"), false);
    }
    screenkit::listen(find(m_box, "Button_guanbi"), -1, menu);
    screenkit::listen(find(tip, "Button_tscs01"), -1, menu);
    // A tap anywhere on the tip closes it, as its button does.
    screenkit::listen(tip, -1, [tip](engine::Ref*, TouchEventType t) {
        if (t == TouchEventType::Ended) tip->setVisible(false);
    });
    m_list = find(m_box, "ScrollView_ckzsg01");
    return true;
}

// Fills the ingredients before the opening animation starts. The per-frame update is scheduled
// only when the box was found, so a layer without a layout does no work.
void ZhuangShiLayer::onEnter() {
    MenuLayer::onEnter();
    if (!m_box) return;
    initLayer();
    m_page = kPageShiCai;
    GameTools::box_scale(nullptr, m_box, true);
    scheduleUpdate();
}

// Selects a page from 0 to 2 and rebuilds the decoration list for the given type. The list is
// rebuilt on the other pages too, so m_type always matches the last call.
void ZhuangShiLayer::toMenu(int page, int type) {
    m_page = page;
    Widget* tabs = find(m_root, "Panel_121");
    for (int i = 0; i < 3; ++i) {
        Widget* tab = find(tabs, kTabs[i]);
        if (tab) tab->setHighlighted(i == page);
        setShown(child(tab, "Image_126"), i == page);
    }
    if (auto* pages = find<engine::ui::PageView>(m_box, "PageView_list")) pages->scrollToPage(page);
    initzhuangshi(type);
}

// Finds the cell of a decoration by its tag. The name is compared as well, because the spacing
// guides are children of the same list and must not be taken for cells.
Widget* ZhuangShiLayer::cellOf(int id) const {
    if (!m_list) return nullptr;
    for (engine::Node* node : m_list->getChildren()) {
        auto* cell = dynamic_cast<Widget*>(node);
        if (cell && cell->getTag() == id && cell->getName() == "Image_zsg01") return cell;
    }
    return nullptr;
}

// Rebuilds the list for one decoration type. Existing cells are reused by id and new ones are
// cloned only for decorations without a cell, so repeated calls do not pile up widgets. All
// children are hidden first and the listed ones shown again, which also keeps the template and its
// guides out of sight.
void ZhuangShiLayer::initzhuangshi(int type) {
    m_type = type;
    user()->init_zhuangshiData();
    auto* list = dynamic_cast<engine::ui::ScrollView*>(m_list);
    Widget* model = child(m_list, "Image_zsg01");
    Widget* columnGuide = child(m_list, "Image_zsg02");
    Widget* rowGuide = child(m_list, "Image_zsg03");
    if (!list || !model || !columnGuide || !rowGuide) return;
    // Cells of decorations no longer listed (expired, another slot) leave the list.
    for (engine::Node* node : m_list->getChildren()) node->setVisible(false);
    const float dx = columnGuide->getPosition().x - model->getPosition().x;
    const float dy = model->getPosition().y - rowGuide->getPosition().y;
    // Both lists start afresh: m_listed keeps this type's decorations for zhuangbeiCallBack2,
    // m_cells the widgets that update refreshes.
    m_listed.clear();
    m_cells.clear();
    for (const zhuangshiData& z : user()->getYiYouZhuangshiData()) {
        if (z.type == type && z.huodeState != 2) m_listed.push_back(z);
    }
    if (!m_listed.empty()) m_empty = false;
    // Rounded up: 7 decorations in 3 columns need 3 rows.
    const int rows = (static_cast<int>(m_listed.size()) + kColumns - 1) / kColumns;
    const float height = std::floor(dy * rows);
    list->setInnerContainerSize(engine::Size(list->getContentSize().width, height));
    const engine::Vec2 origin = model->getPosition();
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        const zhuangshiData& z = m_listed[i];
        Widget* cell = cellOf(z.id);
        if (!cell) {
            cell = model->clone();
            cell->setTag(z.id);
            m_list->addChild(cell);
        }
        const int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const float x = origin.x + col * dx;
        // Up to two rows hang from the template's place; with more, the rows are laid out from the
        // top of the content. With dy 100 and 3 rows the height is 300, and the rows lie at 260,
        // 160 and 60.
        const float y = rows > 2 ? height - row * dy - 0.5f * dy + 10 : origin.y - row * dy;
        cell->setPosition(engine::Vec2(x, y));
        cell->setVisible(true);
        cell->setColor(engine::Color3B{255, 255, 255});
        screenkit::listen(cell, z.id, [this](engine::Ref* s, TouchEventType t) { propCallBack(s, t); });
        setPicture(find(cell, "Image_zstu01"), column("xml/zhuangshi.xml", z.id, "tubiao"));
        setText(find(cell, "Label_zsmz01"), column("xml/zhuangshi.xml", z.id, "mingcheng"));
        if (auto* box = find<engine::ui::CheckBox>(cell, "CheckBox_zszb01")) {
            // The box gets the decoration id along with its listener; zhuangbeiCallBack2 reads it
            // back from the tag to know what to equip.
            screenkit::listen(box, z.id, [this](engine::Ref* s, TouchEventType t) { zhuangbeiCallBack2(s, t); });
            box->setSelected(z.isZhuangBei == 1);
        }
        // The two badges exclude each other: state 1 shows Image_wsy, any other listed state
        // Image_xianshi.
        setShown(find(cell, "Image_wsy"), z.huodeState == 1);
        setShown(find(cell, "Image_xianshi"), z.huodeState != 1);
        const std::string life = lifeText(user()->getZhuangshiTime(z.id));
        Widget* lifeLabel = find(cell, "Label_zssx01");
        if (!life.empty()) {
            setText(lifeLabel, life);
            setShown(lifeLabel, true);
        }
        // A row without a quality gives 0, which hides all the marks.
        const int quality = std::atoi(column("xml/zhuangshi.xml", z.id, "pinzhi").c_str());
        Widget* marks = find(cell, "Panel_xiaodj");
        for (int k = 1; k <= kMarks; ++k) setShown(child(marks, "Image_xiaodj0" + std::to_string(k)), k <= quality);
        m_cells.push_back(cell);
    }
    if (m_listed.empty()) return;
    // The card outside the list takes the first decoration's id and joins m_cells, so update
    // refreshes its remaining time like that of a cell.
    if (Widget* card = find(m_root, "Image_zhuangshi")) {
        card->setTag(m_listed.front().id);
        m_cells.push_back(card);
    }
}

// Turns seconds into a text with days and hours from one day up, and with hours, minutes and
// seconds below that: 90061 gives 1 and 1, 3725 gives 1, 2 and 5. For 0 or less the text is empty,
// and the callers then leave their label unchanged.
std::string ZhuangShiLayer::lifeText(int s) {
    if (s >= kDay) {
        return words::fill(words::text("antianshujisuan"), {std::to_string(s / kDay), std::to_string(s / 3600 - 24 * (s / kDay))});
    }
    if (s >= 1) {
        return words::fill(words::text("anxiaoshijisuan"),
                           {std::to_string(s / 3600), std::to_string(s % 3600 / 60), std::to_string(s % 60)});
    }
    return {};
}

void ZhuangShiLayer::update(float) {
    Widget* counters = find(m_root, "Panel_cailiao");
    setText(find(counters, "AtlasLabel_wjzssz01"), std::to_string(user()->getZuanShi()));
    setText(find(counters, "AtlasLabel_jinbi"), std::to_string(user()->getJinBi()));
    for (Widget* cell : m_cells) {
        const std::string life = lifeText(user()->getZhuangshiTime(cell->getTag()));
        if (!life.empty()) setText(find(cell, "Label_zssx01"), life);
        // The boxes follow the slot as the model holds it (a refused tap toggles back).
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(engine::findNodeByName(cell, "CheckBox_zszb01"))) {
            box->setSelected(user()->getZhuangShi(m_type) == cell->getTag());
        }
    }
}

// Equips or takes off the decoration of the tapped box. The slot comes from the decoration's own
// table row, and the screen behind the popup is refreshed through the hub after either change.
void ZhuangShiLayer::zhuangbeiCallBack2(engine::Ref* sender, TouchEventType type) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (type != TouchEventType::Ended || !box) return;
    MusicManage::playAnJianEffect();
    const int id = box->getTag();
    const int slot = std::atoi(column("xml/zhuangshi.xml", id, "type").c_str());
    // A box that is still ticked here belongs to the equipped decoration, so the tap takes it off
    // by writing 0 into the slot.
    if (box->isSelected()) {
        user()->setZhuangShi(slot, 0);
    } else if (user()->isGuoqi(id)) {
        // It ran out while the popup was open: nothing is equipped and the list drops it.
        initzhuangshi(m_type);
        // Stops here because the slot has not changed, so neither the hub nor the other boxes need
        // refreshing.
        return;
    } else {
        user()->setZhuangShi(slot, id);
        user()->initZhuangShiTime(id);
    }
    if (NavigationHub* hub = NavigationHub::current()) hub->initShengJiPanel();
    // A slot holds one decoration, so the boxes of the others of that slot are cleared at once.
    for (const zhuangshiData& z : m_listed) {
        if (z.id == id || z.type != slot) continue;
        if (auto* other = find<engine::ui::CheckBox>(cellOf(z.id), "CheckBox_zszb01")) other->setSelected(false);
    }
}

// Opens the tip for a tapped cell of either list; the id alone tells which table describes it.
void ZhuangShiLayer::propCallBack(engine::Ref* sender, TouchEventType type) {
    auto* cell = dynamic_cast<Widget*>(sender);
    if (type != TouchEventType::Ended || !cell) return;
    MusicManage::playAnJianEffect();
    const int id = cell->getTag();
    Widget* tip = find(m_root, "Panel_cktik01");
    setShown(tip, true);
    if (Widget* frame = find(tip, "Image_167"); frame && frame->getParent()) {
        const engine::Size size = cell->getContentSize();
        // The cell's centre goes through world coordinates into the space of the frame's parent,
        // because the two have different parents and the cell moves with its scrolling list.
        const engine::Vec2 centre = cell->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        frame->setPosition(frame->getParent()->convertToNodeSpace(centre));
    }
    std::string text;
    std::string name;
    // Ids up to 99 are ingredients and ids from 2000 decorations. Those between are looked up in
    // xml/daojubiao.xml with 100 taken off, so 105 reads row 5.
    if (id <= 99) {
        text = column("xml/cailiao.xml", id, "shuoming");
        name = column("xml/cailiao.xml", id, "name");
    } else if (id >= 2000) {
        text = column("xml/zhuangshi.xml", id, "mingcheng");
        name = column("xml/zhuangshi.xml", id, "name");
    } else {
        text = column("xml/daojubiao.xml", id - 100, "tishi1");
        name = column("xml/daojubiao.xml", id - 100, "name");
    }
    setText(find(tip, "Label_tsxx01"), text);
    setText(find(tip, "Label_tsmz"), name);
    if (Widget* close = find(tip, "Button_tscs01")) close->setTag(id);
}

// Both buttons share this listener and are told apart by name: one closes the tip, the other the
// whole popup.
void ZhuangShiLayer::menuCallBack(engine::Ref* sender, TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != TouchEventType::Ended || !widget) return;
    MusicManage::playAnJianEffect();
    if (widget->getName() == "Button_tscs01") {
        setShown(find(m_root, "Panel_cktik01"), false);
    } else if (widget->getName() == "Button_guanbi") {
        close();
    }
}

void ZhuangShiLayer::close() {
    // A second tap during the shrinking would otherwise refresh the parent and start the animation
    // again.
    if (m_closing) return;
    m_closing = true;
    // Done before the animation and its removal of the layer, while the layer still has its
    // parent. Under a parent of another type the popup simply closes.
    if (auto* screen = dynamic_cast<ShengJi*>(getParent())) {
        screen->init_jiemian();
        screen->callback_xiangqing(-1);
    }
    GameTools::box_scale(engine::CallFunc::create([this] { removeFromParent(); }), m_box, false);
}

// Fills the ingredient grid from the player's stock, reusing the cells it already has.
void ZhuangShiLayer::initLayer() {
    Widget* grid = find(m_box, "ScrollView_ckscg01");
    Widget* model = child(grid, "Image_scg01");
    Widget* columnGuide = child(grid, "Image_scg02");
    Widget* rowGuide = child(grid, "Image_scg03");
    if (!model || !columnGuide || !rowGuide) return;
    // The tags are ingredient ids: with 6 columns from id 3 on, the second cell stands for 4 and
    // the first of the second row for 9. The loop below finds the two guides by these tags and
    // uses them as real cells.
    model->setTag(3);
    columnGuide->setTag(4);
    rowGuide->setTag(9);
    const engine::Vec2 origin = model->getPosition();
    // The spacing is measured before the loop, because the guides become cells there and may be
    // moved.
    const float dx = columnGuide->getPosition().x - origin.x;
    const float dy = origin.y - rowGuide->getPosition().y;
    int shown = 0;
    for (const cailiaoData& c : user()->getCailiaoData()) {
        if (c.id < kFirstShiCai || c.id > kLastShiCai) continue;
        Widget* cell = nullptr;
        for (engine::Node* node : grid->getChildren()) {
            auto* w = dynamic_cast<Widget*>(node);
            // The template carries tag 3 but is passed over, so ingredient 3 gets a clone of its
            // own.
            if (w && w->getTag() == c.id && w != model) cell = w;
        }
        // An ingredient out of stock is hidden and not counted in shown, so the next one moves up
        // and leaves no gap.
        if (c.num <= 0) {
            setShown(cell, false);
            continue;
        }
        if (!cell) {
            cell = model->clone();
            cell->setTag(c.id);
            grid->addChild(cell);
        }
        screenkit::listen(cell, c.id, [this](engine::Ref* s, TouchEventType t) { propCallBack(s, t); });
        cell->setPosition(origin + engine::Vec2(shown % kShiCaiColumns * dx, shown / kShiCaiColumns * dy));
        cell->setVisible(true);
        setPicture(find(cell, "Image_sctu01"), "shouji/sj0" + std::to_string(c.id) + ".png");
        setText(find(cell, "Label_scsz01"), std::to_string(c.num));
        ++shown;
    }
}
