/*
 * Runs the friends screen: it loads the list page by page, draws it as two columns of cells and
 * handles taps on them. init prepares the widgets and asks for the first page; each answer appends
 * to m_friends, and scrolling past the bottom asks for the next one. A cell's tag is kFirstCell
 * plus the friend's position in m_friends, which ties taps back to the data. The list can contain
 * the player's own entry, so counts, deletion and visits treat it apart. Widgets used without a
 * null check have to exist in the layout.
 */
#include "game/social/HaoYouLayer.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/GameTools.h"
#include "game/shell/Guide.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/NetManage.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::Widget;
using engine::ui::seekWidgetByName;
using screenkit::find;
using screenkit::setShown;

namespace {

// Deleting friends starts after this level.
constexpr int kDeleteFromLevel = 20;
constexpr std::uint8_t kDimmed = 100;
// The friends guide, and the screen's z-order while it runs.
constexpr int kFriendsGuide = 10020;
constexpr int kZGuided = 5;
// Widgets that init binds to the shared button handler by name. The close button is bound apart
// from these, because it stays hidden until the panel has opened.
constexpr const char* kButtons[] = {"Button_tjhy", "Button_schy", "Button_tjhyz_08", "Button_guanbi_1", "Button_shanchu",
                                    "Image_shuruID"};

UserData& user() { return *Singleton<UserData>::getInstance(); }

}  // namespace

HaoYouLayer* HaoYouLayer::create() { return screenkit::make<HaoYouLayer>(); }

std::string HaoYouLayer::getZaiXian(double logintime) { return socialrules::getZaiXian(logintime); }

// Builds the screen once. The templates are hidden, and their badge positions noted, before
// requestPage can lead to clones of them.
bool HaoYouLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile("VesmoUI_haoyou.json");
    if (!m_root) return false;
    m_root->setTag(kTagRoot);
    addChild(m_root);
    m_panel = seekWidgetByName(m_root, "Image_wdhy01");
    if (auto* list = find<engine::ui::ScrollView>(m_root, "ScrollView_list")) {
        list->addEventListener([this](engine::Ref*, engine::ui::ScrollViewEventType t) {
            // Another page is asked for only if the last one was not the end and none is on its
            // way; otherwise repeated bounces would fetch and append the same page twice.
            if (t == engine::ui::ScrollViewEventType::BounceBottom && m_last != 1 && !m_pageInFlight) requestPage();
        });
    }
    m_limit = socialrules::friendLimit(user());
    Widget* guanbi = seekWidgetByName(m_root, "Button_guanbi");
    setShown(guanbi, false);
    bind(guanbi);
    setShown(seekWidgetByName(seekWidgetByName(m_root, "Panel_hyczzh01"), "Panel_yjyqhy"), false);
    auto* found = find<engine::ui::CheckBox>(m_root, "CheckBox_tjhyzh04");
    found->setTouchEnabled(true);
    found->setVisible(false);
    // m_foundUserID is read when the box is tapped, so this one listener serves whichever player
    // was found last.
    found->addEventListener([this, found](engine::Ref*, engine::ui::CheckBoxEventType) { addFriend(m_foundUserID, found, false); });
    Widget* nobody = seekWidgetByName(m_root, "CheckBox_tjhyzh05");
    nobody->setTouchEnabled(false);
    nobody->setVisible(false);
    screenkit::setText(find(m_root, "Label_wdyxh_1"), std::to_string(user().getuserID()));
    for (const char* name : kButtons) bind(seekWidgetByName(m_root, name));
    setShown(seekWidgetByName(m_root, "Button_schy"), user().getGuanKaTh() >= kDeleteFromLevel);
    // The field does not take touches itself; Image_shuruID, bound above, receives the tap.
    if (Widget* field = find(m_root, "TextField_shuruID")) field->setTouchEnabled(false);

    auto* friendsTab = find<engine::ui::CheckBox>(m_root, "CheckBox_hyczzh");
    auto* nearbyTab = find<engine::ui::CheckBox>(m_root, "CheckBox_hyczfj_1");
    friendsTab->setSelected(true);
    nearbyTab->setSelected(false);
    friendsTab->addEventListener([this](engine::Ref*, engine::ui::CheckBoxEventType t) {
        // Switching one tab on may switch the other off, so only Selected is acted on.
        if (t == engine::ui::CheckBoxEventType::Selected) showNearby(false);
    });
    nearbyTab->addEventListener([this](engine::Ref*, engine::ui::CheckBoxEventType t) {
        if (t == engine::ui::CheckBoxEventType::Selected) showNearby(true);
    });
    if (const Widget* tab = find(m_root, "CheckBox_hyczfj")) m_tabPos = tab->getPosition();
    m_tabPos1 = nearbyTab->getPosition();
    for (int i = 1; i <= 7; ++i) {
        auto* box = find<engine::ui::CheckBox>(m_root, ("CheckBox_tjhyz_0" + std::to_string(i)).c_str());
        box->setTag(i);
        box->addEventListener([this, box](engine::Ref*, engine::ui::CheckBoxEventType) {
            // Tags run from 1 to 7 and positions from 0, so the box with tag 3 adds m_nearby[2].
            // With fewer than seven players nearby, a tap on a box beyond them does nothing.
            const auto at = static_cast<std::size_t>(box->getTag() - 1);
            if (at < m_nearby.size()) addFriend(m_nearby[at].userID, box, true);
        });
    }
    Widget* model = seekWidgetByName(m_root, "CheckBox_hymc_01");
    // placeBadge moves the star badge between these two spots. Image_xswz only marks the place for
    // delete mode.
    if (const Widget* badge = find(model, "Image_xswz")) m_badgeDelete = badge->getPosition();
    if (const Widget* badge = find(model, "Image_xs01")) m_badgeNormal = badge->getPosition();
    for (const char* name : {"CheckBox_hymc_01", "CheckBox_hymc_02", "CheckBox_hymc_03"}) setShown(seekWidgetByName(m_root, name), false);
    screenkit::setText(find(m_root, "AtlasLabel_hysxs01"), "0:" + std::to_string(m_limit));
    requestPage();
    scheduleUpdate();
    return true;
}

// Sends a widget's touches to buttonCallBack. A null widget is ignored, so callers can pass a
// search result straight in.
void HaoYouLayer::bind(Widget* widget) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { buttonCallBack(s, t); });
}

void HaoYouLayer::onEnter() {
    MenuLayer::onEnter();
    if (!m_panel) {
        // Without its panel the screen never finishes opening: the friends guide ends.
        Guide::current().endGuideIf(kFriendsGuide, 2);
        return;
    }
    Widget* guanbi = seekWidgetByName(m_root, "Button_guanbi");
    // The callback also uses the raw guanbi pointer, which stays valid because this reference
    // keeps the layer and its widgets alive.
    const engine::RefPtr<HaoYouLayer> self(this);
    GameTools::box_scale(engine::CallFunc::create([guanbi, self] {
                             setShown(guanbi, true);
                             // The guide moves on, and the screen is raised to kZGuided, only if
                             // the friends guide is the one running when the callback comes.
                             if (Guide::current().getGuidelevel() != kFriendsGuide) return;
                             Guide::current().nextGuide();
                             self->setLocalZOrder(kZGuided);
                         }),
                         m_panel, true);
}

// The refresh button stays dimmed and untouchable until m_refresh reaches kRefreshSeconds. The
// friend count is written again on each call, so code that changes the list does not have to
// update the label.
void HaoYouLayer::update(float dt) {
    m_refresh += dt;
    Widget* refresh = seekWidgetByName(m_root, "Button_tjhyz_08");
    const bool ready = m_refresh >= kRefreshSeconds;
    refresh->setTouchEnabled(ready);
    refresh->setOpacity(ready ? 255 : kDimmed);
    find<engine::ui::TextAtlas>(m_root, "AtlasLabel_hysxs01")
        ->setString(std::to_string(friendTotal()) + ":" + std::to_string(m_limit));
}

// Swaps the list panel for the add panel. closeScreen later finds out which of the two to animate
// by looking at m_panel's visibility.
void HaoYouLayer::toTianjia(bool closeAll) {
    setShown(seekWidgetByName(m_root, "Image_tzhy01"), true);
    setShown(m_panel, false);
    m_closeAll = closeAll;
}

void HaoYouLayer::requestPage() {
    // Set before sending; the scroll listener tests it, while this method does not.
    m_pageInFlight = true;
    const engine::RefPtr<HaoYouLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/haoyou_list.lua", {{"haoyou_list_num", std::to_string(m_nextPage)}},
        [self](NetState state, const std::string& body) { self->onListAnswer(state, body); });
}

void HaoYouLayer::onListAnswer(NetState state, const std::string& body) {
    // Cleared on failure too. m_nextPage has not moved then, so the next bounce at the bottom asks
    // for the same page again.
    m_pageInFlight = false;
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result) return;
    const auto status = json::getInt(*result, "status");
    if (status == 1) {
        readPage(*result);
    } else if (status == 0) {
        // Only status 0 shows the server's message; an answer with another status, or with none,
        // is dropped silently.
        const auto message = json::getString(*result, "message");
        if (NoticeHub* hub = NoticeHub::current(); hub && message) hub->qiPao(*message);
    }
}

void HaoYouLayer::readPage(const rapidjson::Value& result) {
    FriendPage page = socialrules::readFriendPage(result);
    m_last = page.last;
    m_total = page.total;
    m_cellsPerPage = page.cells;
    // When page 1 arrives, the first page's worth of cells is removed, because rebuildCells fills
    // only the cells it creates and old ones would keep their former friends. m_friends is not
    // emptied here, so a fresh start has to empty it beforehand.
    if (m_nextPage == 1) {
        Widget* model = seekWidgetByName(m_root, "CheckBox_hymc_01");
        for (int i = 0; i < m_cellsPerPage; ++i) {
            if (engine::Node* cell = model->getParent()->getChildByTag(kFirstCell + i)) cell->removeFromParent();
        }
    }
    // Counted without the player, so a page that holds only the player's own entry does not tell
    // the guide that there are friends.
    const int before = friendCount();
    m_friends.insert(m_friends.end(), page.friends.begin(), page.friends.end());
    if (Guide::current().getGuidelevel() == kFriendsGuide && friendCount() > before) Guide::current().setHasFriends(true);
    rebuildCells();
    // The number moves on only after a page has been read, and it stays put at the last page.
    if (m_last != 1) ++m_nextPage;
}

bool HaoYouLayer::isSelf(const HaoYouData& f) const { return f.userID == user().getuserID(); }

int HaoYouLayer::friendCount() const {
    return static_cast<int>(std::count_if(m_friends.begin(), m_friends.end(), [this](const HaoYouData& f) { return !isSelf(f); }));
}

int HaoYouLayer::friendTotal() const {
    // If leaving out the player shortens the list, the player is in it: 8 entries with 7 friends
    // give true.
    const bool selfListed = friendCount() < static_cast<int>(m_friends.size());
    return socialrules::friendsInTotal(m_total, selfListed, m_last == 1);
}

// Finds the cell of the first entry that is not the player. The result is null when there is no
// such friend or the cell has not been built yet.
Widget* HaoYouLayer::firstFriendCell() const {
    const auto it = std::find_if(m_friends.begin(), m_friends.end(), [this](const HaoYouData& f) { return !isSelf(f); });
    if (it == m_friends.end()) return nullptr;
    const Widget* model = seekWidgetByName(m_root, "CheckBox_hymc_01");
    const int tag = kFirstCell + static_cast<int>(it - m_friends.begin());
    return model ? dynamic_cast<Widget*>(model->getParent()->getChildByTag(tag)) : nullptr;
}

// Creates cells for new entries and places all of them again. Existing cells are moved but not
// refilled, so code that removes or reorders friends has to take the old cells away first.
void HaoYouLayer::rebuildCells() {
    auto* list = find<engine::ui::ScrollView>(m_root, "ScrollView_list");
    Widget* left = seekWidgetByName(m_root, "CheckBox_hymc_01");
    const Widget* right = seekWidgetByName(m_root, "CheckBox_hymc_02");
    const auto n = static_cast<int>(m_friends.size());
    list->setInnerContainerSize({list->getContentSize().width, socialrules::friendListHeight(n)});
    // A new page makes the content higher, and cell heights are worked out from this value, so
    // older cells need new positions too.
    const float inner = list->getInnerContainerSize().height;
    engine::Node* parent = left->getParent();
    for (int i = 0; i < n; ++i) {
        auto* cell = dynamic_cast<Widget*>(parent->getChildByTag(kFirstCell + i));
        if (!cell) {
            cell = left->clone();
            cell->setTag(kFirstCell + i);
            parent->addChild(cell);
            cell->setTouchEnabled(true);
            cell->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { haoyouCellCallBack(s, t); });
            fillCell(cell, m_friends[static_cast<std::size_t>(i)], i);
        }
        cell->setVisible(true);
        // Even positions go to the left column and odd ones to the right, at the x of the two
        // templates.
        cell->setPosition((i % 2 == 0 ? left : right)->getPositionX(), socialrules::friendCellY(i, inner));
    }
    // The invitation depends on friendCount, so it also shows when the player is the only entry.
    setShown(seekWidgetByName(seekWidgetByName(m_root, "Panel_hyczzh01"), "Panel_yjyqhy"), friendCount() == 0);
}

void HaoYouLayer::fillCell(Widget* cell, const HaoYouData& f, int i) {
    setShown(seekWidgetByName(cell, "Image_xzhy01"), false);
    screenkit::setText(find(cell, "Label_wjmz"), f.name);
    auto* vip = find<engine::ui::Text>(cell, "Label_vip");
    vip->setString(GameTools::numberText("V", f.vip_level));
    vip->setColor({255, 0, 0});
    vip->setVisible(f.vip_level > 0);
    screenkit::setText(find(cell, "Label_zt01"), getZaiXian(f.logintime));
    screenkit::setPicture(find(find(cell, "Image_hytx"), "Image_hytx01"),
                          "touxiang/touxiang_" + std::to_string(f.touxiang) + ".png");
    screenkit::setText(find(cell, "Label_wjgs"), words::word("dijiguan", {std::to_string(f.level)}));
    screenkit::setText(find(find(cell, "Image_xs01"), "AtlasLabel_xs02"), std::to_string(f.allstars));
    // Shown numbers start at 1, so position 0 reads 1. The number is written just once, when the
    // cell is made.
    screenkit::setText(find(cell, "AtlasLabel_hymc01"), std::to_string(i + 1));
    // A page can arrive while delete mode is on, and its new cells need the delete look at once.
    // The player's own cell keeps the normal one.
    if (m_deleteMode && !isSelf(f)) placeBadge(cell, true);
}

void HaoYouLayer::placeBadge(Widget* cell, bool deleteLook) {
    if (Widget* badge = find(cell, "Image_xs01")) badge->setPosition(deleteLook ? m_badgeDelete : m_badgeNormal);
    setShown(seekWidgetByName(cell, "Image_xzhy"), deleteLook);
}

// Handles a tap on a friend's cell. Normally it opens that player's place, or shows a bubble for
// the player's own cell; in delete mode it adds the friend to the choice or takes them out.
void HaoYouLayer::haoyouCellCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* cell = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !cell) return;
    const int i = cell->getTag() - kFirstCell;
    if (i < 0 || static_cast<std::size_t>(i) >= m_friends.size()) return;
    const HaoYouData& f = m_friends[static_cast<std::size_t>(i)];
    if (!m_deleteMode) {
        if (isSelf(f)) {
            if (NoticeHub* hub = NoticeHub::current()) hub->qiPao(words::word("bunengchakanziji"));
        } else if (NavigationHub* hub = NavigationHub::current()) {
            hub->toShengJiXin(nullptr, false, f.userID);
        }
        return;
    }
    // The player's own cell cannot be chosen for deletion.
    if (isSelf(f)) return;
    // The negation treats isSelected as the state before this tap.
    const bool ticked = !cell->isSelected();
    setShown(seekWidgetByName(cell, "Image_xzhy01"), ticked);
    if (ticked) {
        // User ids are kept instead of positions, so the choice does not depend on where a friend
        // stands in the list.
        m_chosen.push_back(f.userID);
    } else if (const auto it = std::find(m_chosen.begin(), m_chosen.end(), f.userID); it != m_chosen.end()) {
        m_chosen.erase(it);
    }
}

void HaoYouLayer::closeScreen() {
    // The reference keeps the layer alive until the callback has removed it from its parent.
    const engine::RefPtr<HaoYouLayer> self(this);
    Widget* panel = m_panel->isVisible() ? m_panel : seekWidgetByName(m_root, "Image_tzhy01");
    GameTools::box_scale(engine::CallFunc::create([self] { self->removeFromParent(); }), panel, false);
}
