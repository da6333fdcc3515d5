/*
 * Drives the mail screen's opening, its tabs and its list requests. init wires the widgets and
 * shows tab 0, which sends the first request. A touch on a tab, a swipe of the page view or toMenu
 * leads to setPageViewIndex, which sets m_tab, refreshes the buttons and fetches a list not yet
 * loaded; onListAnswer then fills the vectors and rebuilds those tabs. Meanwhile update copies the
 * red marks into the player model every frame, and close scales the panel away before the layer is
 * removed.
 */
#include "game/social/EmailLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/PageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

using engine::ui::Widget;
using engine::ui::seekWidgetByName;
using screenkit::setShown;

namespace {

constexpr const char* kShujuType[EmailLayer::kTabs] = {"jiahaoyou", "zengtili", "miantili", "xitongyoujian"};
constexpr const char* kButtons[] = {"Button_yqhy", "Button_fsqq", "Button_qbhl", "Button_qbti"};

std::string tabButton(int tab) { return "Button_youjian" + std::to_string(tab); }

}  // namespace

EmailLayer* EmailLayer::create() { return screenkit::make<EmailLayer>(); }

bool EmailLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile("VesmoUI_youjian.json");
    if (!m_root) return false;
    m_root->setTag(kTagRoot);
    addChild(m_root);
    m_limit = socialrules::friendLimit(*Singleton<UserData>::getInstance());
    m_panel = seekWidgetByName(m_root, "Image_wdhy01");
    m_pages = engine::ui::seekWidget<engine::ui::PageView>(m_root, "PageView_yjlx");
    Widget* guanbi = seekWidgetByName(m_root, "Button_guanbi");
    setShown(guanbi, false);
    bind(guanbi);
    for (int tab = 0; tab < kTabs; ++tab) {
        Widget* button = seekWidgetByName(m_root, tabButton(tab));
        if (!button) continue;
        button->setTag(tab);
        button->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { titleCallBack(s, t); });
    }
    for (const char* name : kButtons) bind(seekWidgetByName(m_root, name));
    if (auto* all = engine::ui::seekWidget<engine::ui::CheckBox>(m_root, "CheckBox_mfqx01")) {
        all->addEventListener([this](engine::Ref*, engine::ui::CheckBoxEventType t) {
            selectAll(t == engine::ui::CheckBoxEventType::Selected);
        });
    }
    if (m_pages) {
        m_pages->addPageEventListener([this](engine::Ref*, engine::ui::PageViewEventType) {
            const auto page = static_cast<int>(m_pages->getCurrentPageIndex());
            // setPageViewIndex scrolls the pages itself, so an event for the tab already shown is
            // dropped here instead of starting it again.
            if (page != m_tab) setPageViewIndex(page);
        });
    }
    // Hides the row templates of the layout, whose names end in 1 and 2, for example
    // "Image_yjhy_01" and "Image_yjhy_02".
    for (const auto& [tab, names] : {std::pair{0, "Image_yjhy_0"}, {1, "Image_yjstl_0"}, {3, "Image_yjxt_0"}}) {
        for (const char* n : {"1", "2"}) setShown(seekWidgetByName(m_root, std::string(names) + n), false);
    }
    m_selectAll = false;
    setPageViewIndex(0);
    for (int tab = 0; tab < kTabs; ++tab) setRedMark(tab, false);
    for (int tab = 0; tab < kTabs; ++tab) rebuild(tab);
    scheduleUpdate();
    return true;
}

void EmailLayer::bind(Widget* widget) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { buttonCallBack(s, t); });
}

void EmailLayer::onEnter() {
    MenuLayer::onEnter();
    if (!m_panel) return;
    m_panelHome = m_panel->getPosition();
    Widget* guanbi = seekWidgetByName(m_root, "Button_guanbi");
    // The close button stays hidden until the scaling has ended, and close does nothing while it
    // is hidden, so a touch cannot close the panel halfway through its opening.
    GameTools::box_scale(engine::CallFunc::create([guanbi] { setShown(guanbi, true); }), m_panel, true);
}

void EmailLayer::update(float) {
    bool marked = false;
    // Tab 2 is left out, so free stamina to send does not raise the mail flag. One visible mark
    // among these three is enough.
    for (const int tab : {0, 1, 3}) {
        if (const Widget* mark = seekWidgetByName(seekWidgetByName(m_root, tabButton(tab)), "Image_83")) {
            marked = marked || mark->isVisible();
        }
    }
    Singleton<UserData>::getInstance()->setIsEmail(marked);
}

void EmailLayer::toMenu(int tab) {
    setPageViewIndex(tab);
    if (m_pages) m_pages->jumpToPage(tab);
}

void EmailLayer::setPageViewIndex(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    // Set before the scroll, so that a page event for the new page finds m_tab equal and does not
    // come back here.
    m_tab = tab;
    if (m_pages && static_cast<int>(m_pages->getCurrentPageIndex()) != tab) m_pages->scrollToPage(tab);
    for (int t = 0; t < kTabs; ++t) {
        Widget* button = seekWidgetByName(m_root, tabButton(t));
        if (auto* b = dynamic_cast<engine::ui::Button*>(button)) b->setHighlighted(t == tab);
        setShown(seekWidgetByName(button, "Image_126"), t == tab);
    }
    showTabControls();
    // The flag is set when a list arrives, not when it is asked for, so after a failed request the
    // next showing of the tab asks again.
    if (m_loaded[static_cast<std::size_t>(tab)] != 0) return;
    // Keeps the layer alive until the answer has been handled, even if it is closed meanwhile.
    const engine::RefPtr<EmailLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/email_xin.lua", {{"shuju_type", kShujuType[tab]}},
        [self](NetState state, const std::string& body) { self->onListAnswer(state, body); });
}

void EmailLayer::showTabControls() {
    Widget* invite = seekWidgetByName(m_root, "Button_yqhy");
    Widget* quanbu = seekWidgetByName(m_root, "Panel_quanbu");
    Widget* mianfei = seekWidgetByName(m_root, "Panel_mfti04");
    // All four are hidden first, so each tab names only what it needs. Tab 0 shows the invite
    // button while its list is empty and "Panel_quanbu" once it has a row; tab 3 shows none of
    // them.
    for (Widget* w : {invite, quanbu, seekWidgetByName(m_root, "Button_qblq"), mianfei}) setShown(w, false);
    if (m_tab == 0) setShown(m_jiaHaoYou.empty() ? invite : quanbu, true);
    if (m_tab == 1) setShown(quanbu, true);
    if (m_tab == 2) setShown(m_mianTiLi.empty() ? invite : mianfei, true);
}

void EmailLayer::onListAnswer(NetState state, const std::string& body) {
    if (state != NetState::Success) {
        for (int tab = 0; tab < kTabs; ++tab) rebuild(tab);
        return;
    }
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result || json::getInt(*result, "status") != 1) return;
    // One answer may carry lists for several tabs. An absent list leaves the tab's rows and loaded
    // flag as they were; one that is given but empty still marks the tab loaded.
    const auto take = [this](int tab, std::optional<std::vector<YouJianData>> list) {
        if (!list) return;
        rows(tab) = std::move(*list);
        m_loaded[static_cast<std::size_t>(tab)] = 1;
        rebuild(tab);
    };
    take(0, socialrules::readYouJian(*result, "email_jiahaoyou", "email_jiahaoyou_count"));
    take(1, socialrules::readYouJian(*result, "email_zengtili", "email_zengtili_count"));
    take(2, socialrules::readYouJian(*result, "haoyou_list", "haoyou_list_count"));
    if (auto mail = socialrules::readJiangli(*result)) {
        m_xitong = std::move(*mail);
        m_loaded[3] = 1;
        rebuild(3);
    }
}

const std::vector<YouJianData>& EmailLayer::rowsOf(int tab) const {
    return const_cast<EmailLayer*>(this)->rows(tab);
}

std::vector<YouJianData>& EmailLayer::rows(int tab) {
    if (tab == 0) return m_jiaHaoYou;
    if (tab == 1) return m_zengTiLi;
    return m_mianTiLi;
}

void EmailLayer::rebuild(int tab) {
    if (tab == 2) {
        rebuildFree();
    } else if (tab == 3) {
        rebuildSystem();
    } else {
        rebuildRequests(tab);
    }
    // The buttons depend on whether a list is empty, so they are set again after its rows change.
    // They follow m_tab, so rebuilding a hidden tab does not bring up its buttons.
    showTabControls();
}

void EmailLayer::setRedMark(int tab, bool on) {
    setShown(seekWidgetByName(seekWidgetByName(m_root, tabButton(tab)), "Image_83"), on);
}

void EmailLayer::titleCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !widget) return;
    MusicManage::playAnJianEffect();
    setPageViewIndex(widget->getTag());
}

void EmailLayer::buttonCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !widget) return;
    MusicManage::playAnJianEffect();
    const std::string& name = widget->getName();
    if (name == "Button_guanbi") {
        close();
    } else if (name == "Button_yqhy") {
        inviteFriends();
    } else if (name == "Button_fsqq") {
        sendStamina();
    } else if (name == "Button_qbti" || name == "Button_qbhl") {
        // One branch serves both buttons: accept is true for "Button_qbti" and false for
        // "Button_qbhl".
        operateAll(name == "Button_qbti");
    } else if (name == "Button_crbb") {
        closeReward();
    }
}

void EmailLayer::close() {
    Widget* guanbi = seekWidgetByName(m_root, "Button_guanbi");
    // The button's visibility also works as a lock: a second touch while the panel scales away
    // returns here, so the removal is started once.
    if (!guanbi->isVisible()) return;
    guanbi->setVisible(false);
    // The callback holds this reference, so the layer still exists when the scaling ends and it is
    // removed from its parent.
    const engine::RefPtr<EmailLayer> self(this);
    GameTools::box_scale(engine::CallFunc::create([self] { self->removeFromParent(); }), m_panel, false);
}
