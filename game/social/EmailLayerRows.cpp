// EmailLayer: the rows of tabs 0, 1 and 3, their operations and the answers to them.
#include "engine/base/RefPtr.h"
#include "engine/core/NodeFinder.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/PageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/NetManage.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"
#include "game/social/EmailLayer.h"

using engine::ui::Widget;
using engine::ui::seekWidgetByName;
using screenkit::setPicture;
using screenkit::setShown;
using screenkit::setText;

namespace {

// Draws the mail rows, sends the player's decision on a row and applies the answer. A row's
// position in its list is the tag of its widget and its buttons, and it is also the index sent to
// the server. A tap marks the row as in flight with state 1 and sets m_busy for the tab, which
// blocks further taps there until the answer. The answer clears the flag, settles the rows in
// flight and redraws the tab; claims on tab 3 then credit their rewards as well.
constexpr const char* kScrolls[EmailLayer::kTabs] = {"ScrollView_yjjhy02", "ScrollView_yjstl02", "ScrollView_yjmf02",
                                                     "ScrollView_yjxt02"};
// Base names of the template widgets; the code appends 1 or 2 to reach the first and second
// template.
constexpr const char* kTemplates[EmailLayer::kTabs] = {"Image_yjhy_0", "Image_yjstl_0", "CheckBox_mfg0", "Image_yjxt_0"};
// Indexed by tab, so only tabs 0 and 1 may use it. The same word names the mail type in the
// request and the key of the result in the answer.
constexpr const char* kEmailType[2] = {"email_jiahaoyou", "email_zengtili"};
constexpr int kClaimed = 4;

std::string avatar(int n) { return "touxiang/touxiang_" + std::to_string(n) + ".png"; }

std::string cell(const char* table, int id, const char* column) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName(table, std::to_string(id), column);
}

// Shows the label and picture of a reward mail of id (ids 11..2000 keep the template's).
void showReward(Widget* row, const JiangliData& mail) {
    Widget* label = seekWidgetByName(row, "Label_wjhyqq");
    Widget* picture = seekWidgetByName(row, "Image_hytx01");
    const std::string n = std::to_string(mail.num);
    // The ranges are tested from the top down, so each branch relies on the ones before it: id
    // 5001 is a pack, while 5000 still falls to the branch for 2001 and up. A pack's name in the
    // mail goes before the one in the table, and packs share one picture.
    if (mail.id >= 5001) {
        setText(label, mail.libaoname.empty() ? cell("xml/libaobiao.xml", mail.id, "name") : mail.libaoname);
        setPicture(picture, "richong/hds5001.png");
    } else if (mail.id >= 2001) {
        setText(label, words::word("zhuangshijiangli", {cell("xml/zhuangshi.xml", mail.id, "mingcheng"), n}));
        setPicture(picture, cell("xml/zhuangshi.xml", mail.id, "tubiao"));
    } else if (mail.id == 9 || mail.id == 10 || mail.id < 9) {
        // Ids 9 and 10 have wordings of their own with just the amount; lower ids take their name
        // from the table. The picture follows the id in each case, so id 9 uses richong/hds9.png.
        if (mail.id == 9) setText(label, words::word("jinbishu", {n}));
        if (mail.id == 10) setText(label, words::word("zuanshishu", {n}));
        if (mail.id < 9) setText(label, words::word("jiangli", {cell("xml/daojubiao.xml", mail.id, "name"), n}));
        setPicture(picture, "richong/hds" + std::to_string(mail.id) + ".png");
    }
}

}  // namespace

engine::ui::ScrollView* EmailLayer::scrollOf(int tab) const {
    return engine::ui::seekWidget<engine::ui::ScrollView>(m_root, kScrolls[tab]);
}

// Returns the row with tag j, cloning the tab's first template when there is none yet. Listeners
// are attached only to a new clone, so redrawing does not stack them. The result is null when the
// template is not found; the rebuild methods check the template before they use the row.
Widget* EmailLayer::rowWidget(int tab, int j) {
    Widget* model = seekWidgetByName(m_root, std::string(kTemplates[tab]) + "1");
    engine::Node* parent = model ? model->getParent() : nullptr;
    if (!parent) return nullptr;
    if (auto* row = dynamic_cast<Widget*>(parent->getChildByTag(j))) return row;
    Widget* row = model->clone();
    row->setTag(j);
    parent->addChild(row);
    const auto route = [this, tab](Widget* button) {
        if (!button) return;
        button->setTouchEnabled(true);
        button->addTouchEventListener([this, tab](engine::Ref* s, engine::ui::TouchEventType t) {
            auto* w = dynamic_cast<Widget*>(s);
            // Taps are dropped while the tab has a request out. operate and claim do not test
            // m_busy themselves, so this check is what keeps a second tap from sending again.
            if (t != engine::ui::TouchEventType::Ended || !w || m_busy[static_cast<std::size_t>(tab)]) return;
            MusicManage::playAnJianEffect();
            const std::string& name = w->getName();
            // The button's tag is read at tap time and gives the row; the rebuild methods set it.
            if (name == "Button_ty") operate(tab, "tongyi", w->getTag());
            if (name == "Button_hl") operate(tab, "hulue", w->getTag());
            if (name == "Button_yjxtlq") claim("lingqu", w->getTag());
            if (name == "Button_hl1") claim("toucai_hulue", w->getTag());
            if (name == "Button_fuc") {
                // A negative tag becomes a huge unsigned number here and fails the range check
                // below.
                const auto at = static_cast<std::size_t>(w->getTag());
                if (at < m_xitong.size()) {
                    if (NavigationHub* hub = NavigationHub::current()) hub->toShengJiXin(nullptr, false, m_xitong[at].userID);
                }
                // Visiting the other player also dismisses the mail, with the same operation as
                // Button_hl1.
                claim("toucai_hulue", w->getTag());
            }
        });
    };
    for (const char* name : {"Button_ty", "Button_hl", "Button_yjxtlq", "Button_hl1", "Button_fuc"}) {
        // The rows of the different tabs share this list of names; a button that a row does not
        // have is skipped.
        if (engine::findNodeByName(row, name)) route(seekWidgetByName(row, name));
    }
    return row;
}

// Lays out n rows of a tab with its templates' row height; hides the rows beyond n.
static float layRows(engine::ui::ScrollView* scroll, Widget* first, Widget* second, std::size_t n) {
    // The distance between the two templates sets the row height, so the spacing is changed in the
    // layout, not here.
    const float rowHeight = first->getPositionY() - second->getPositionY();
    scroll->setInnerContainerSize({scroll->getContentSize().width, rowHeight * static_cast<float>(n)});
    for (engine::Node* child : first->getParent()->getChildren()) {
        // The cast keeps the comparison signed. Compared as unsigned, a negative tag would turn
        // into a huge number and its node would be hidden as well.
        if (child->getTag() >= static_cast<int>(n)) child->setVisible(false);
    }
    return rowHeight;
}

// Redraws tab 0 or 1 from its list. State 0 shows the two buttons, 2 and 3 each show their own
// mark, and 1, a row in flight, shows none of these. The red mark stays on while a row is at state
// 0.
void EmailLayer::rebuildRequests(int tab) {
    engine::ui::ScrollView* scroll = scrollOf(tab);
    Widget* first = seekWidgetByName(m_root, std::string(kTemplates[tab]) + "1");
    Widget* second = seekWidgetByName(m_root, std::string(kTemplates[tab]) + "2");
    if (!scroll || !first || !second) return;
    const std::vector<YouJianData>& list = rows(tab);
    const float rowHeight = layRows(scroll, first, second, list.size());
    const float inner = scroll->getInnerContainerSize().height;
    bool pending = false;
    for (std::size_t j = 0; j < list.size(); ++j) {
        const YouJianData& r = list[j];
        Widget* row = rowWidget(tab, static_cast<int>(j));
        row->setVisible(true);
        // Rows are stacked from the top: row 0 lies one row height below the top of the content,
        // row 1 two.
        row->setPosition(first->getPositionX(), inner - static_cast<float>(j + 1) * rowHeight);
        setText(seekWidgetByName(row, "Label_wjmz"), r.name);
        setPicture(seekWidgetByName(row, "Image_hytx01"), avatar(r.touxiang));
        for (const char* name : {"Button_ty", "Button_hl"}) {
            Widget* button = seekWidgetByName(row, name);
            // The tag is refreshed on each redraw, because the tap listener passes it to operate
            // as the row's index.
            button->setTag(static_cast<int>(j));
            setShown(button, r.state == 0);
        }
        setShown(seekWidgetByName(row, "Image_hyxz"), r.state == 2);
        setShown(seekWidgetByName(row, "Label_yhl01"), r.state == 3);
        pending = pending || r.state == 0;
    }
    setRedMark(tab, pending);
    // The search starts from page 0 because tab 2 has a panel of the same name under Panel_3.
    if (tab == 0) setShown(seekWidgetByName(m_pages ? m_pages->getPage(0) : m_root, "Panel_yjyqhy"), list.empty());
}

// Redraws tab 3, which mixes mails to claim with theft reports. Rows are reused by position, so a
// row may have shown the other kind before; the visibility of all three buttons is therefore set
// again for each mail.
void EmailLayer::rebuildSystem() {
    engine::ui::ScrollView* scroll = scrollOf(3);
    Widget* first = seekWidgetByName(m_root, "Image_yjxt_01");
    Widget* second = seekWidgetByName(m_root, "Image_yjxt_02");
    if (!scroll || !first || !second) return;
    const float rowHeight = layRows(scroll, first, second, m_xitong.size());
    const float inner = scroll->getInnerContainerSize().height;
    bool claimable = false;
    for (std::size_t j = 0; j < m_xitong.size(); ++j) {
        const JiangliData& mail = m_xitong[j];
        const int tag = static_cast<int>(j);
        Widget* row = rowWidget(3, tag);
        row->setVisible(true);
        row->setPosition(first->getPositionX(), inner - static_cast<float>(j + 1) * rowHeight);
        setText(seekWidgetByName(row, "Label_wjmz"), mail.name);
        Widget* lingqu = seekWidgetByName(row, "Button_yjxtlq");
        Widget* dismiss = seekWidgetByName(row, "Button_hl1");
        Widget* revenge = seekWidgetByName(row, "Button_fuc");
        const bool theft = mail.type == "toucai";
        setShown(lingqu, !theft);
        for (Widget* b : {dismiss, revenge}) {
            b->setTag(tag);
            setShown(b, theft && mail.state == 0);
        }
        if (theft) {
            // In a theft report id is the number of an avatar picture and num an amount, not a
            // reward.
            setPicture(seekWidgetByName(row, "Image_hytx01"), avatar(mail.id));
            setText(seekWidgetByName(row, "Label_wjhyqq"), words::word("touzoushicai", {std::to_string(mail.num)}));
            // Leaving here keeps theft reports out of claimable, so they do not light the red
            // mark.
            continue;
        }
        // A mail with its own text, or with id 0, shows that text, and here userID picks the
        // avatar. Other mails describe their reward.
        if (mail.id == 0 || !mail.word.empty()) {
            setText(seekWidgetByName(row, "Label_wjhyqq"), mail.word);
            setPicture(seekWidgetByName(row, "Image_hytx01"), avatar(mail.userID));
        } else {
            showReward(row, mail);
        }
        lingqu->setTag(tag);
        // The button is bright only at state 0, but it stops taking touches only at kClaimed. A
        // mail in between looks dull and can still be tapped.
        lingqu->setBright(mail.state == 0);
        lingqu->setTouchEnabled(mail.state != kClaimed);
        claimable = claimable || mail.state == 0;
    }
    setRedMark(3, claimable);
}

// Sends the decision on one request row. The tab must be 0 or 1, since kEmailType has no further
// entries, and the index is checked because it comes from a button's tag.
void EmailLayer::operate(int tab, const std::string& caozuo, int index) {
    std::vector<YouJianData>& list = rows(tab);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    // State 1 marks the row for settleInFlight when the answer comes. The row is not redrawn until
    // then.
    list[static_cast<std::size_t>(index)].state = 1;
    m_busy[static_cast<std::size_t>(tab)] = true;
    const engine::RefPtr<EmailLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/email_caozuo.lua",
        {{"eamil_type", kEmailType[tab]}, {"caozuo", caozuo}, {"index", std::to_string(index)}},
        [self, tab](NetState state, const std::string& body) { self->onOperationAnswer(tab, state, body); });
}

void EmailLayer::operateAll(bool accept) {
    // Any tab other than 0 is treated as tab 1.
    const int tab = m_tab == 0 ? 0 : 1;
    if (m_busy[static_cast<std::size_t>(tab)]) return;
    bool any = false;
    for (YouJianData& r : rows(tab)) {
        // Rows already decided or in flight are left as they are. If none is open, nothing is sent
        // and the tab does not become busy.
        if (r.state != 0) continue;
        r.state = 1;
        any = true;
    }
    if (!any) return;
    m_busy[static_cast<std::size_t>(tab)] = true;
    const engine::RefPtr<EmailLayer> self(this);
    // The all_ operations cover the whole tab, so index is sent as a plain 0.
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/email_caozuo.lua",
        {{"eamil_type", kEmailType[tab]}, {"caozuo", accept ? "all_tongyi" : "all_hulue"}, {"index", "0"}},
        [self, tab](NetState state, const std::string& body) { self->onOperationAnswer(tab, state, body); });
}

void EmailLayer::onOperationAnswer(int tab, NetState state, const std::string& body) {
    // Cleared before the checks below, so that a failed or refused request does not leave the tab
    // locked.
    m_busy[static_cast<std::size_t>(tab)] = false;
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result || json::getInt(*result, "status") != 1) return;
    const auto value = json::getInt(*result, kEmailType[tab]);
    if (!value) return;
    // The answer carries one number for the tab, and it is applied to the whole list. This is why
    // a tab has just one request out at a time.
    socialrules::settleInFlight(rows(tab), *value);
    rebuild(tab);
}

void EmailLayer::claim(const std::string& caozuo, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_xitong.size()) return;
    JiangliData& mail = m_xitong[static_cast<std::size_t>(index)];
    mail.state = 1;
    m_busy[3] = true;
    const engine::RefPtr<EmailLayer> self(this);
    // The mail's own id goes with its position, so that a claim sent again after a lost answer
    // names the same mail.
    FormFields fields{{"caozuo", caozuo}, {"index", std::to_string(index)}};
    // A mailId of 0 means the mail has no id, and then the position alone names it.
    if (mail.mailId != 0) fields.emplace_back("mailid", std::to_string(mail.mailId));
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/email_lingqu.lua", fields,
        [self](NetState state, const std::string& body) { self->onClaimAnswer(state, body); });
}

void EmailLayer::onClaimAnswer(NetState state, const std::string& body) {
    m_busy[3] = false;
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result || json::getInt(*result, "status") != 1) return;
    // An answer without this number leaves the rows as they are, but its changes and rewards are
    // still taken over below.
    if (const auto value = json::getInt(*result, "email_jiangli")) {
        socialrules::settleInFlight(m_xitong, *value);
        rebuild(3);
    }
    // The server's changes are taken over before the entries are handled, so the contents of a
    // booked pack are in the model when its popup opens.
    Singleton<UserData>::getInstance()->takeServerChanges(*result);
    for (const LingQu& entry : socialrules::readLingQu(*result)) creditClaim(entry);
}

void EmailLayer::creditClaim(const LingQu& entry) {
    if (entry.type == "libao") {
        // Packs return early because tolingqu does its own crediting; going on would credit them a
        // second time. A change other than 0 means the server has booked the pack, and tolingqu
        // then only shows it.
        tolingqu(entry.id, entry.content, entry.change != 0);
        return;
    }
    socialrules::creditLingQu(*Singleton<UserData>::getInstance(), entry);
    // An entry with no bubble text is credited without a message.
    const std::string bubble = socialrules::lingQuBubble(entry);
    if (!bubble.empty()) {
        if (NoticeHub* hub = NoticeHub::current()) hub->qiPao(bubble);
    }
}
