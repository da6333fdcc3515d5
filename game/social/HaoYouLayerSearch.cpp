// HaoYouLayer: the buttons — close, delete mode and deletion, the search and add panel, and the
// nearby players.
#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/base/RefPtr.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextField.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"
#include "game/social/HaoYouLayer.h"

using engine::ui::Widget;
using engine::ui::seekWidgetByName;
using screenkit::setShown;

namespace {

// Cells run from CheckBox_tjhyz_01 to CheckBox_tjhyz_07; the number is a single digit set after a
// fixed 0, so the layout and this count have to change together.
constexpr int kNearbyCells = 7;

std::string ownId() { return std::to_string(Singleton<UserData>::getInstance()->getuserID()); }

// Shows a player on a search or nearby cell: name, avatar and level.
void showPlayer(Widget* cell, const HaoYouData& p) {
    // Each part is filled only if the cell has it, so the search cell and the nearby cells can
    // share this helper. Avatar 3 loads touxiang/touxiang_3.png.
    if (auto* w = engine::ui::seekWidget<engine::ui::Text>(cell, "Label_wjmz")) w->setString(p.name);
    if (auto* w = engine::ui::seekWidget<engine::ui::ImageView>(seekWidgetByName(cell, "Image_hytx"), "Image_hytx01")) {
        w->loadTexture("touxiang/touxiang_" + std::to_string(p.touxiang) + ".png");
    }
    if (auto* w = engine::ui::seekWidget<engine::ui::Text>(cell, "Label_wjgs")) {
        w->setString(words::word("dijiguan", {std::to_string(p.level)}));
    }
}

// The result of a raw answer when it has status; null otherwise.
const rapidjson::Value* resultOf(rapidjson::Document& doc, const engine::HttpResponse& response) {
    // The pointer returned leads into doc, so the caller declares doc itself and keeps it alive
    // for as long as it reads the result.
    return json::resultObject(doc, response.body);
}

void sayRefusal(const rapidjson::Value& result) {
    // A refusal that carries no message stays silent.
    if (const auto message = json::getString(result, "message")) screenkit::bubble(*message);
}

}  // namespace

bool HaoYouLayer::arrived(const engine::HttpResponse& response) {
    // The overlay goes before success is looked at, so a failed request does not leave it on the
    // screen. The raw answer handlers therefore call this first, ahead of any other return.
    if (NoticeHub* hub = NoticeHub::current()) hub->remove_dengdai();
    if (response.succeeded) return true;
    screenkit::say("lianjiechaoshi");
    return false;
}

void HaoYouLayer::closeKeyboard() {
    if (auto* field = engine::ui::seekWidget<engine::ui::TextField>(m_root, "TextField_shuruID")) field->detachWithIME();
}

void HaoYouLayer::buttonCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    // A touch reports several phases; acting on the end alone makes one tap run its action once.
    if (type != engine::ui::TouchEventType::Ended || !widget) return;
    MusicManage::playAnJianEffect();
    closeKeyboard();
    const std::string& name = widget->getName();
    if (name == "Button_guanbi") {
        widget->setVisible(false);
        closeScreen();
    } else if (name == "Button_guanbi_1") {
        // The add panel can be opened over the list or as the only thing wanted. In the first case
        // closing it brings the list panel back, in the second there is nothing to go back to.
        if (m_closeAll) {
            closeScreen();
        } else {
            setShown(seekWidgetByName(m_root, "Image_tzhy01"), false);
            setShown(m_panel, true);
        }
    } else if (name == "Button_tjhy") {
        // One button has two roles: in delete mode it sends the chosen ids, otherwise it opens the
        // add panel. toggleDeleteMode swaps its picture to match.
        if (m_deleteMode) {
            confirmDeletion();
        } else {
            toTianjia(false);
        }
    } else if (name == "Button_schy") {
        toggleDeleteMode();
    } else if (name == "Button_tjhyz_08") {
        // The refresh counter starts over with every manual refresh. The request that showNearby
        // sends on a tab change leaves the counter alone.
        m_refresh = 0;
        requestNearby();
    } else if (name == "Button_shanchu") {
        // Button_shanchu starts the search by id; deletion goes through Button_schy and then
        // Button_tjhy.
        search();
    } else if (name == "Image_shuruID") {
        if (auto* w = engine::ui::seekWidget<engine::ui::TextField>(m_root, "TextField_shuruID")) w->attachWithIME();
    }
}

void HaoYouLayer::toggleDeleteMode() {
    // The mode flips first, because the pictures and badges below are all set from the new value.
    m_deleteMode = !m_deleteMode;
    for (const char* button : {"Button_tjhy", "Button_schy"}) {
        Widget* b = seekWidgetByName(m_root, button);
        setShown(seekWidgetByName(b, "Image_53"), !m_deleteMode);
        setShown(seekWidgetByName(b, "Image_53_0"), m_deleteMode);
    }
    // The friend cells are siblings of this template, so its parent is where they are looked up by
    // tag: friend 3 is the child tagged 1003.
    const Widget* model = seekWidgetByName(m_root, "CheckBox_hymc_01");
    const engine::Node* parent = model ? model->getParent() : nullptr;
    for (std::size_t i = 0; i < m_friends.size(); ++i) {
        auto* cell = parent ? dynamic_cast<Widget*>(parent->getChildByTag(kFirstCell + static_cast<int>(i))) : nullptr;
        // The player's own entry is in m_friends too and keeps its place in the numbering, but its
        // badge is not moved.
        if (cell && !isSelf(m_friends[i])) placeBadge(cell, m_deleteMode);
    }
}

void HaoYouLayer::confirmDeletion() {
    // The callback holds a counted reference, so the screen still exists when the answer comes,
    // even if it was closed in between. The other requests here do the same.
    const engine::RefPtr<HaoYouLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessage(
        "user/haoyou_shanchu.lua", {{"userID", ownId()}, {"str", socialrules::deletionList(m_chosen)}},
        [self](const engine::HttpResponse& response) { self->onHttpRequestCompletedDelete(response); });
}

void HaoYouLayer::onHttpRequestCompletedDelete(const engine::HttpResponse& response) {
    if (!arrived(response)) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = resultOf(doc, response);
    if (!result) return;
    // A missing status equals neither 0 nor 1: the handler then returns without a message and
    // leaves the list as it was.
    const auto status = json::getInt(*result, "status");
    if (status == 0) sayRefusal(*result);
    if (status != 1) return;
    // The answer to a deletion is itself read as a friends page, so paging starts over before
    // readPage takes it in.
    m_nextPage = 1;
    const Widget* model = seekWidgetByName(m_root, "CheckBox_hymc_01");
    engine::Node* parent = model ? model->getParent() : nullptr;
    // The cells are removed while m_friends still has its old size, since that size gives the
    // tags: 12 friends mean tags 1000 to 1011. Clearing the list first would leave the old cells
    // standing.
    for (std::size_t i = 0; parent && i < m_friends.size(); ++i) {
        if (engine::Node* cell = parent->getChildByTag(kFirstCell + static_cast<int>(i))) cell->removeFromParent();
    }
    m_friends.clear();
    // The deleted friends are gone: nothing stays chosen.
    m_chosen.clear();
    readPage(*result);
}

void HaoYouLayer::search() {
    auto* field = engine::ui::seekWidget<engine::ui::TextField>(m_root, "TextField_shuruID");
    const engine::RefPtr<HaoYouLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessage(
        "user/chazhaohaoyou.lua", {{"userID", ownId()}, {"haoyou_id", field->getString()}},
        [self](const engine::HttpResponse& response) { self->onHttpRequestCompletedSearch(response); });
    // The typed id is already in the request, so the field can be emptied for the next search.
    field->setString("");
}

void HaoYouLayer::onHttpRequestCompletedSearch(const engine::HttpResponse& response) {
    if (!arrived(response)) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = resultOf(doc, response);
    if (!result) return;
    auto* found = engine::ui::seekWidget<engine::ui::CheckBox>(m_root, "CheckBox_tjhyzh04");
    Widget* nobody = seekWidgetByName(m_root, "CheckBox_tjhyzh05");
    const auto status = json::getInt(*result, "status");
    const rapidjson::Value* player = json::object(*result, "userData");
    // Three outcomes: a player shows the result cell, status 0 shows the nobody cell, and anything
    // else, such as status 1 without userData, leaves both as they were.
    if (status == 1 && player) {
        const HaoYouData one = socialrules::readPlayer(*player);
        found->setVisible(true);
        // addFriend may have locked this same cell and switched it to its sent picture for an
        // earlier hit, so touch, tick and both pictures are reset for the new player.
        found->setTouchEnabled(true);
        found->setSelected(false);
        setShown(seekWidgetByName(found, "Image_tj01"), true);
        setShown(seekWidgetByName(found, "Image_yfs"), false);
        showPlayer(found, one);
        nobody->setVisible(false);
        m_foundUserID = one.userID;
    } else if (status == 0) {
        found->setVisible(false);
        nobody->setVisible(true);
    }
}

void HaoYouLayer::addFriend(int userID, engine::ui::CheckBox* box, bool untickAtLimit) {
    closeKeyboard();
    // Both counts matter because the list loads in pages: with 10 friends loaded, 30 on the server
    // and a limit of 30, the server's total alone stops the request.
    if (!socialrules::canAddFriend(friendCount(), friendTotal(), m_limit)) {
        // The box's tick follows the tap after this handler: take it back then.
        if (untickAtLimit) box->runAction(engine::CallFunc::create([box] { box->setSelected(false); }));
        screenkit::say("haoyoushangxian");
        return;
    }
    // The box is locked and shows the sent picture before the request leaves, so a second tap does
    // not send the same id again.
    box->setTouchEnabled(false);
    setShown(seekWidgetByName(box, "Image_tj01"), false);
    setShown(seekWidgetByName(box, "Image_yfs"), true);
    const engine::RefPtr<HaoYouLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessage(
        "user/contact_new.lua", {{"userID", ownId()}, {"new_contact_userID", std::to_string(userID)}},
        [self](const engine::HttpResponse& response) { self->onHttpRequestCompletedAdd(response); });
}

void HaoYouLayer::onHttpRequestCompletedAdd(const engine::HttpResponse& response) {
    if (!arrived(response)) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = resultOf(doc, response);
    // The box already changed in addFriend, so only a refusal has something to show.
    if (result && json::getInt(*result, "status") == 0) sayRefusal(*result);
}

void HaoYouLayer::showNearby(bool nearby) {
    auto* friendsTab = engine::ui::seekWidget<engine::ui::CheckBox>(m_root, "CheckBox_hyczzh");
    auto* nearbyTab = engine::ui::seekWidget<engine::ui::CheckBox>(m_root, "CheckBox_hyczfj_1");
    friendsTab->setSelected(false);
    nearbyTab->setSelected(false);
    // The nearby tab has two places, both remembered from the layout, and moves between them as
    // the view changes.
    nearbyTab->setPosition(nearby ? m_tabPos : m_tabPos1);
    setShown(seekWidgetByName(m_root, "Panel_hyczzh01"), !nearby);
    setShown(seekWidgetByName(m_root, "ScrollView_hyczfj01"), nearby);
    if (nearby) requestNearby();
}

void HaoYouLayer::requestNearby() {
    const engine::RefPtr<HaoYouLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/fujinhaoyou.lua", [self](NetState state, const std::string& body) { self->onNearbyAnswer(state, body); });
}

void HaoYouLayer::onNearbyAnswer(NetState state, const std::string& body) {
    // A failed or refused answer returns before any cell is touched, so the players shown last
    // stay up.
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result || json::getInt(*result, "status") != 1) return;
    m_nearby = socialrules::readHaoYou(*result, "nearby_list", "count");
    for (int i = 1; i <= kNearbyCells; ++i) {
        // Cell i shows entry i - 1. Every cell is hidden and reset first, then shown again if it
        // has a player: with 3 players, cells 1 to 3 appear and 4 to 7 stay hidden. Entries past
        // the seventh are kept in m_nearby but get no cell.
        auto* box = engine::ui::seekWidget<engine::ui::CheckBox>(m_root, ("CheckBox_tjhyz_0" + std::to_string(i)).c_str());
        box->setVisible(false);
        box->setSelected(false);
        setShown(seekWidgetByName(box, "Image_tj01"), true);
        setShown(seekWidgetByName(box, "Image_yfs"), false);
        const auto at = static_cast<std::size_t>(i - 1);
        if (at >= m_nearby.size()) continue;
        box->setVisible(true);
        box->setTouchEnabled(true);
        showPlayer(box, m_nearby[at]);
    }
}
