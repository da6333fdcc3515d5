/*
 * Shows a tabbed book by refilling a fixed set of layout cells, found by name, for whichever page
 * is current. init loads the customers, counts the pages and fills both lists, after which
 * menuCallBack routes each touch by the sender's name. A page button moves the current tab's page
 * number, refills its cells and updates the buttons, while a tab only switches panels. Page
 * numbers start at 1 and each list keeps its own, so returning to a tab shows the page it was left
 * on.
 */
#include "game/shop/ShiPuLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/nodes/SpriteFrameCache.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/GameTools.h"
#include "game/shell/LevelHub.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NPCManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

using engine::ui::Widget;
using screenkit::setPicture;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr const char* kLayout = "VesmoUI_shipu.json";
constexpr int kFigureTag = 123;
constexpr int kThreeCourses = 2;
constexpr int kTabs = 3;
constexpr int kSides = 4;

// Pages of count entries, per a page (at least one).
int pagesOf(std::size_t count, int per) {
    // Nine entries at four a page give 2 full pages and 1 partial one, so 3. An empty list still
    // counts as one page, which keeps the range 1 to pages valid for the clamps in menuCallBack.
    const int n = static_cast<int>(count);
    return std::max(1, n / per + (n % per > 0 ? 1 : 0));
}

// The picture of an ingredient ("dsucai/<imagelie>.png" of "xml/cailiao.xml").
std::string ingredientImage(int id) {
    const SXml& table = Singleton<SXmlManage>::getInstance()->createXml("xml/cailiao.xml");
    return "dsucai/" + table.getStringFoyID(id, "imagelie", "") + ".png";
}

}  // namespace

ShiPuLayer* ShiPuLayer::create(std::vector<Recipe> recipes) {
    auto* book = new ShiPuLayer(std::move(recipes));
    if (!book->init()) {
        delete book;
        return nullptr;
    }
    // The new book belongs to the autorelease pool, so the caller has to add it to a parent or
    // retain it to keep it alive.
    book->autorelease();
    return book;
}

Widget* ShiPuLayer::widget(const std::string& name) const {
    // Gives null until init has set m_root; after that every call searches the tree again by name.
    return m_root ? engine::ui::seekWidgetByName(m_root, name) : nullptr;
}

bool ShiPuLayer::init() {
    if (!engine::Layer::init()) return false;
    setName(kName);
    // The customers have to be loaded before their pages are counted below.
    Singleton<NPCManage>::getInstance()->getNPCData(1, m_customers);
    m_recipePages = pagesOf(m_recipes.size(), kRecipesPerPage);
    m_customerPages = pagesOf(m_customers.size(), kCustomersPerPage);
    for (const char* sheet : {"animation/dhuoguo_020.plist", "animation/dhuoguo_010.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    // The diamond count is read once here and is not updated while the book stays open.
    setText(widget("AtlasLabel_zuanshi"), std::to_string(Singleton<UserData>::getInstance()->getZuanShi()));
    std::vector<std::string> names{"Button_guanbi", "Button_zuo", "Button_you"};
    for (int t = 1; t <= kTabs; ++t) names.push_back("CheckBox_danxuan_" + std::to_string(t));
    for (const std::string& name : names) {
        widget(name)->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
    }
    // Both lists are filled before the first panel is shown, so setShiPuPanel only has to change
    // what is visible.
    refresh_CaiPu();
    refresh_NPC();
    setShiPuPanel(1);
    return true;
}

void ShiPuLayer::showPageButtons(int page, int pages) {
    // Page 1 of 1 hides both buttons, and page 2 of 3 shows both.
    setShown(widget("Button_zuo"), page > 1);
    setShown(widget("Button_you"), page < pages);
}

void ShiPuLayer::setShiPuPanel(int tab) {
    // A tab outside the range goes to the nearest one: 0 becomes 1 and 7 becomes 3.
    m_tab = std::clamp(tab, 1, kTabs);
    for (int t = 1; t <= kTabs; ++t) {
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(widget("CheckBox_danxuan_" + std::to_string(t)))) box->setSelected(false);
    }
    // Everything is hidden first, so each branch shows only what its tab needs. The help tab
    // relies on this to be free of page buttons.
    for (const char* name : {"Panel_caipu", "Panel_guke", "Panel_bangzhu", "Button_zuo", "Button_you"}) setShown(widget(name), false);
    if (m_tab == 1) {
        setShown(widget("Panel_caipu"), true);
        showPageButtons(m_recipePage, m_recipePages);
    } else if (m_tab == 2) {
        setShown(widget("Panel_guke"), true);
        showPageButtons(m_customerPage, m_customerPages);
    } else {
        setShown(widget("Panel_bangzhu"), true);
    }
    // The box of the tab shown is selected again once the touch that cleared it is over.
    auto* box = dynamic_cast<engine::ui::CheckBox*>(widget("CheckBox_danxuan_" + std::to_string(m_tab)));
    if (box) runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([box] { box->setSelected(true); })));
}

void ShiPuLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    // Acting only on the end of a touch makes one tap count once, where press and move events
    // would repeat it.
    if (type != engine::ui::TouchEventType::Ended) return;
    const std::string name = static_cast<Widget*>(sender)->getName();
    MusicManage::playAnJianEffect();
    if (name == "Button_guanbi") {
        // The hub is looked up only if the book was opened from a running level; otherwise the
        // level's pause state is left as it is.
        if (LevelHub* hub = m_resumesLevel ? LevelHub::current() : nullptr) hub->setGamePause(false);
        // Removal can release the last reference to the book, so the handler returns at once
        // without touching a member again.
        removeFromParent();
        return;
    }
    if (name == "Button_zuo" || name == "Button_you") {
        const int step = name == "Button_you" ? 1 : -1;
        if (m_tab == 1) {
            // The clamp keeps the page in range even if a touch arrives from a button at the end
            // of the list: on page 3 of 3, a step forward stays on 3.
            m_recipePage = std::clamp(m_recipePage + step, 1, m_recipePages);
            refresh_CaiPu();
            showPageButtons(m_recipePage, m_recipePages);
        } else if (m_tab == 2) {
            m_customerPage = std::clamp(m_customerPage + step, 1, m_customerPages);
            refresh_NPC();
            showPageButtons(m_customerPage, m_customerPages);
        }
        return;
    }
    for (int t = 1; t <= kTabs; ++t) {
        if (name == "CheckBox_danxuan_" + std::to_string(t)) setShiPuPanel(t);
    }
}

void ShiPuLayer::refresh_CaiPu() {
    for (int cell = 1; cell <= kRecipesPerPage; ++cell) {
        const std::string c = std::to_string(cell);
        Widget* plain = widget("Panel_" + c + "_2");
        Widget* priced = widget("Panel_" + c + "_3");
        // Page 2, cell 3 gives (2 - 1) * 4 + 3 - 1 = 6, the seventh recipe.
        const std::size_t at = static_cast<std::size_t>((m_recipePage - 1) * kRecipesPerPage + cell - 1);
        if (at >= m_recipes.size()) {
            setShown(plain, false);
            setShown(priced, true);
            continue;
        }
        const Recipe& r = m_recipes[at];
        // A positive purchase price selects the panel with the name and the two prices; the other
        // panel shows the dish and its ingredients. Both are set on each refill because the cell
        // may have held the other kind before.
        const bool bought = r.goumaijiage > 0;
        setShown(plain, !bought);
        setShown(priced, bought);
        if (bought) {
            setText(widget("Label_" + c + "_3"), r.name);
            setText(widget("Label_" + c + "_4"), words::word("shoujia") + std::to_string(r.lingshoujia));
            setText(widget("Label_" + c + "_5"), GameTools::numberText("X", r.goumaijiage));
            continue;
        }
        setText(widget("Label_" + c + "_1"), r.name);
        setPicture(widget("Image_" + c + "_1"), "dhuoguo/" + r.tupian + ".png");
        setPicture(widget("Image_" + c + "_2"), ingredientImage(r.guodi));
        // The side icons are named 10 to 13 within the cell. With two side ingredients, 10 and 11
        // are filled and 12 and 13 hidden, so no icon remains from the previous page; ingredients
        // after the fourth are not shown.
        for (int s = 0; s < kSides; ++s) {
            Widget* side = widget("Image_" + c + "_" + std::to_string(10 + s));
            const bool has = static_cast<std::size_t>(s) < r.peiliao.size();
            setShown(side, has);
            if (has) setPicture(side, ingredientImage(r.peiliao[static_cast<std::size_t>(s)]));
        }
    }
}

void ShiPuLayer::refresh_NPC() {
    for (int cell = 1; cell <= kCustomersPerPage; ++cell) {
        const std::string c = std::to_string(cell);
        Widget* panel = widget("Panel_guke_" + c);
        // Page 3, cell 2 gives (3 - 1) * 2 + 2 - 1 = 5, the sixth customer.
        const std::size_t at = static_cast<std::size_t>((m_customerPage - 1) * kCustomersPerPage + cell - 1);
        if (at >= m_customers.size()) {
            setShown(panel, false);
            continue;
        }
        setShown(panel, true);
        const NPCData& npc = m_customers[at];
        setText(widget("Label_guke_" + c + "_1"), npc.name);
        setText(widget("Label_guke_" + c + "_4"), npc.details);
        Widget* image = widget("Image_guke_" + c + "_2");
        // The layout's image serves only as a marker: it stays hidden, and the figure takes its
        // place under the same parent, 20 units lower.
        engine::Node* parent = image->getParent();
        // The cell is reused from page to page, so the previous customer's figure is removed by
        // its tag before a new one is added; otherwise the figures would pile up.
        parent->removeChildByTag(kFigureTag);
        image->setVisible(false);
        if (engine::Armature* figure = engine::Armature::create("rwdongzuo")) {
            figure->setTag(kFigureTag);
            figure->setPosition(image->getPosition() + engine::Vec2(0, -20));
            parent->addChild(figure);
            // The movement name is the customer's image name plus a suffix chosen by type: an
            // image "a" plays "a0_01" for type 2 and "a01" for the others.
            figure->getAnimation()->play(npc.image + (npc.leixing == kThreeCourses ? "0_01" : "01"));
        }
    }
}
