// EmailLayer: tab 2, free stamina for friends — the grid of friends, choosing them (one by one
// or all at once), sending and the way to the friends screen's add panel.
#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/PageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/JsonReader.h"
#include "game/shell/NetManage.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/SocialHub.h"
#include "game/social/EmailLayer.h"
#include "game/social/HaoYouLayer.h"

using engine::ui::Widget;
using engine::ui::seekWidgetByName;

namespace {

// Draws a grid of check boxes for friends and turns ticks into send requests. Each box carries its
// friend's position in m_mianTiLi as its tag, and a tap is traced back to the friend through that
// tag. Ticks gather copies of the rows in m_chosen, and sending posts one request per copy. A
// successful answer removes that friend from m_mianTiLi, drops the choices and redraws, which
// matches the boxes to the new positions.
constexpr int kPerRow = 6;
constexpr int kTemplateTag = 1000;

}  // namespace

void EmailLayer::rebuildFree() {
    engine::ui::ScrollView* scroll = scrollOf(2);
    Widget* first = seekWidgetByName(m_root, "CheckBox_mfg01");
    Widget* second = seekWidgetByName(m_root, "CheckBox_mfg02");
    Widget* below = seekWidgetByName(m_root, "CheckBox_mfg03");
    if (!scroll || !first || !second || !below) return;
    for (int k = 0; k < 3; ++k) {
        Widget* model = k == 0 ? first : (k == 1 ? second : below);
        // Tags from 1000 up keep the three templates apart from the grid boxes, whose tags start
        // at 0. The hiding loop below stops short of them.
        model->setTag(kTemplateTag + k);
        model->setVisible(false);
    }
    const float dx = second->getPositionX() - first->getPositionX();
    const float dy = first->getPositionY() - below->getPositionY();
    const auto n = static_cast<int>(m_mianTiLi.size());
    // Rounds up, so 13 friends take (13 + 5) / 6 = 3 rows.
    const int gridRows = (n + kPerRow - 1) / kPerRow;
    scroll->setInnerContainerSize({scroll->getContentSize().width, static_cast<float>(gridRows) * dy});
    const float inner = scroll->getInnerContainerSize().height;
    engine::Node* parent = first->getParent();
    for (engine::Node* child : parent->getChildren()) {
        if (child->getTag() >= n && child->getTag() < kTemplateTag) child->setVisible(false);
    }
    for (int i = 0; i < n; ++i) {
        auto* box = dynamic_cast<engine::ui::CheckBox*>(parent->getChildByTag(i));
        if (!box) {
            // A box is cloned once per position and reused by later redraws, so its listener is
            // attached here and not again. tickFriend looks the friend up when the tap comes,
            // which keeps a reused box correct after the list has shifted.
            box = dynamic_cast<engine::ui::CheckBox*>(first->clone());
            if (!box) return;
            box->setTag(i);
            parent->addChild(box);
            box->addEventListener([this, box](engine::Ref*, engine::ui::CheckBoxEventType t) {
                tickFriend(box, t == engine::ui::CheckBoxEventType::Selected);
            });
        }
        const YouJianData& f = m_mianTiLi[static_cast<std::size_t>(i)];
        box->setVisible(true);
        // The ticks are reset here but m_chosen is not, so a caller redrawing a ticked grid clears
        // m_chosen first, as onSendAnswer does.
        box->setSelected(false);
        // Friend 7 falls in column 7 % 6 = 1 and row 7 / 6 = 1, so its y is inner - 2 * dy + 60.
        box->setPosition(first->getPositionX() + static_cast<float>(i % kPerRow) * dx,
                         inner - static_cast<float>(i / kPerRow + 1) * dy + 60);
        if (auto* name = engine::ui::seekWidget<engine::ui::Text>(box, "Label_wjmz")) name->setString(f.name);
        if (auto* picture = engine::ui::seekWidget<engine::ui::ImageView>(box, "Image_hytx01")) {
            picture->loadTexture("touxiang/touxiang_" + std::to_string(f.touxiang) + ".png");
        }
        screenkit::setShown(screenkit::find(box, "Image_hyxz"), false);
    }
    if (Widget* invite = seekWidgetByName(seekWidgetByName(m_root, "Panel_3"), "Panel_yjyqhy")) invite->setVisible(n == 0);
    if (auto* count = engine::ui::seekWidget<engine::ui::TextAtlas>(m_root, "AtlasLabel_hysxs01")) {
        count->setString(std::to_string(n) + ":" + std::to_string(m_limit));
    }
}

void EmailLayer::tickFriend(Widget* box, bool ticked) {
    const int i = box->getTag();
    if (i < 0 || static_cast<std::size_t>(i) >= m_mianTiLi.size()) return;
    const YouJianData& f = m_mianTiLi[static_cast<std::size_t>(i)];
    Widget* mark = seekWidgetByName(box, "Image_hyxz");
    const auto same = [&f](const YouJianData& c) { return c.index == f.index; };
    if (ticked) {
        if (f.state != 0) return;
        mark->setVisible(true);
        // A friend chosen by select-all is not chosen twice.
        if (std::none_of(m_chosen.begin(), m_chosen.end(), same)) m_chosen.push_back(f);
        return;
    }
    // Unticking one friend ends the select-all state; otherwise selectAll would turn away the next
    // request to tick everyone.
    m_selectAll = false;
    mark->setVisible(false);
    if (const auto it = std::find_if(m_chosen.begin(), m_chosen.end(), same); it != m_chosen.end()) m_chosen.erase(it);
}

void EmailLayer::selectAll(bool ticked) {
    if (ticked && m_selectAll) return;
    m_selectAll = ticked;
    // The choices are rebuilt from nothing, so friends ticked one by one before are not entered
    // twice.
    m_chosen.clear();
    Widget* first = seekWidgetByName(m_root, "CheckBox_mfg01");
    if (!first) return;
    for (std::size_t i = 0; i < m_mianTiLi.size(); ++i) {
        auto* box = dynamic_cast<Widget*>(first->getParent()->getChildByTag(static_cast<int>(i)));
        if (!box || m_mianTiLi[i].state != 0) continue;
        // Only the mark changes, not the box's own selected state. A later tap can therefore
        // report Selected for a friend already in m_chosen, which tickFriend checks for.
        screenkit::setShown(screenkit::find(box, "Image_hyxz"), ticked);
        if (ticked) m_chosen.push_back(m_mianTiLi[i]);
    }
}

void EmailLayer::sendStamina() {
    // Each callback holds a reference, so the layer outlives its requests even if the screen is
    // closed first.
    const engine::RefPtr<EmailLayer> self(this);
    for (const YouJianData& f : m_chosen) {
        Singleton<NetManage>::getInstance()->sendMessageUser(
            "user/email_fasong.lua", {{"haoyouID", std::to_string(f.userID)}, {"index", std::to_string(f.index)}},
            [self](NetState state, const std::string& body) { self->onSendAnswer(state, body); });
    }
}

void EmailLayer::onSendAnswer(NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result) return;
    // An answer without a status counts as a refusal too, and shows its message if it has one.
    if (json::getInt(*result, "status") != 1) {
        const auto message = json::getString(*result, "message");
        if (NoticeHub* hub = NoticeHub::current(); hub && message) hub->qiPao(*message);
        return;
    }
    const auto index = json::getInt(*result, "index");
    if (!index) return;
    // The friend is found by the index the answer names, not by grid position, because an earlier
    // answer may already have shifted the rows.
    const auto it = std::find_if(m_mianTiLi.begin(), m_mianTiLi.end(), [&](const YouJianData& f) { return f.index == *index; });
    if (it != m_mianTiLi.end()) m_mianTiLi.erase(it);
    m_chosen.clear();
    rebuild(2);
}

void EmailLayer::inviteFriends() {
    SocialHub* hub = SocialHub::current();
    if (!hub) return;
    if (auto* friends = dynamic_cast<HaoYouLayer*>(hub->toHaoYou(nullptr))) friends->toTianjia(true);
}
