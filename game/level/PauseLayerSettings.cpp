// Pages 2 and 3 of the dialog host: settings and profile (game number, avatar, nickname, music,
// redeem code, log out) and the about page.
#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "game/level/PauseLayer.h"
#include "game/level/PauseLayerHost.h"
#include "game/shell/JsonReader.h"
#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"

namespace {

// Avatars are numbered from 1 to 12, and that number serves as picture number, as tag of the box
// and as the value stored for the user.
constexpr int kAvatars = 12;
constexpr int kAvatarColumns = 3;

std::string avatarPicture(int n) { return "touxiang/touxiang_" + std::to_string(n) + ".png"; }

UserData* user() { return Singleton<UserData>::getInstance(); }

// Collects the id column of the table, passing over rows without one. The table is asked for again
// at each name check.
std::vector<std::string> blockedWords() {
    std::vector<std::string> words;
    for (const SXml::Row& row : Singleton<SXmlManage>::getInstance()->createXml("xml/pingbi.xml").getDict()) {
        if (const auto word = row.find("id")) words.emplace_back(*word);
    }
    return words;
}

}  // namespace

// Fills the texts of pages 2 and 3 that depend on the user and the client version. A widget that
// the layout lacks is passed over.
void PauseLayer::initSettingsTexts() {
    if (auto* w = engine::ui::seekWidget<engine::ui::Text>(page(2), "Label_szyxh01")) {
        w->setString(pauserules::word("youxihao") + std::to_string(user()->getuserID()));
    }
    if (auto* w = engine::ui::seekWidget<engine::ui::TextField>(page(2), "TextField_wzmz01")) {
        w->setString(user()->getUserName());
    }
    if (auto* w = engine::ui::seekWidget<engine::ui::Text>(page(3), "Label_1_4_0_1_2")) {
        w->setString(words::fill(pauserules::word("banbenhao"), {VersionManager::ClientVersionName}));
    }
}

// Brings page 2 up to date with the user and rebuilds the avatar grid. It may run again at any
// time, because each box replaces the one with its tag.
void PauseLayer::init_shezhi() {
    if (auto* w = engine::ui::seekWidget<engine::ui::Text>(page(2), "Label_szyxh01")) {
        w->setString(pauserules::word("youxihao") + std::to_string(user()->getuserID()));
    }
    if (auto* w = engine::ui::seekWidget<engine::ui::ImageView>(page(2), "Image_sztp01")) {
        w->loadTexture(avatarPicture(user()->getUserTouXiang()));
    }
    inPage(2, "Image_scroll_454")->setVisible(false);

    engine::ui::Widget* list = inPage(2, "ScrollView_454");
    // The three boxes of the layout are only templates: the first is the one cloned, the second
    // gives the column distance and the third the row distance. They stay hidden behind the grid
    // made from them.
    engine::ui::Widget* templates[3];
    for (int i = 0; i < 3; ++i) {
        templates[i] = engine::ui::getChildWidgetByName(list, "CheckBox_sztx0" + std::to_string(i + 1));
        templates[i]->setVisible(false);
    }
    const float x1 = std::trunc(templates[0]->getPositionX());
    const float x2 = std::trunc(templates[1]->getPositionX());
    const float y1 = std::trunc(templates[0]->getPositionY());
    const float y2 = std::trunc(templates[2]->getPositionY());
    // The third column continues the distance of the first two: 60 and 160 give 260.
    const float columns[kAvatarColumns] = {x1, x2, 2 * x2 - x1};
    // Rows three and four continue the distance of the first two: 300 and 200 give 100 and 0. The
    // four entries are written out for 12 avatars in 3 columns, so a change of either constant
    // needs a change here too.
    const float rows[kAvatars / kAvatarColumns] = {y1, y2, 2 * y2 - y1, 3 * y2 - 2 * y1};

    for (int i = 1; i <= kAvatars; ++i) {
        auto* box = static_cast<engine::ui::CheckBox*>(templates[0]->clone());
        box->setTag(i);
        // The clone comes from a template that was just hidden, so it has to be shown explicitly.
        box->setVisible(true);
        box->setTouchEnabled(true);
        box->setSelected(i == user()->getUserTouXiang());
        box->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { touxiang_shezhi(s, t); });
        if (auto* w = engine::ui::seekWidget<engine::ui::ImageView>(box, "Image_sztxtp01")) {
            w->loadTexture(avatarPicture(i));
        }
        screenkit::setShown(screenkit::find(box, "Image_sztxxz01"), i == user()->getUserTouXiang());
        // Avatar 5 has index 4, which gives column 1 and row 1: the middle of the second row.
        box->setPosition(engine::Vec2(columns[(i - 1) % kAvatarColumns], rows[(i - 1) / kAvatarColumns]));
        // The old box must go before the new one is added; afterwards two children would share the
        // tag and the removal could hit the new one.
        list->removeChildByTag(i);
        list->addChild(box);
    }
}

// Makes the choice exclusive by clearing every box and its mark first, then marking the tapped
// one. It acts when the touch begins, saves the choice, closes the chooser and updates the large
// picture.
void PauseLayer::touxiang_shezhi(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Began) return;
    auto* tapped = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (!tapped) return;
    engine::ui::Widget* list = inPage(2, "ScrollView_454");
    for (int i = 1; i <= kAvatars; ++i) {
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(list->getChildByTag(i))) {
            box->setSelected(false);
            screenkit::setShown(screenkit::find(box, "Image_sztxxz01"), false);
        }
    }
    // The tag given in init_shezhi is the avatar number itself.
    user()->setUserTouXiang(tapped->getTag());
    screenkit::setShown(screenkit::find(tapped, "Image_sztxxz01"), true);
    inPage(2, "Image_scroll_454")->setVisible(false);
    if (auto* w = engine::ui::seekWidget<engine::ui::ImageView>(page(2), "Image_sztp01")) {
        w->loadTexture(avatarPicture(user()->getUserTouXiang()));
    }
}

void PauseLayer::textFieldEvent(engine::Ref* sender, engine::ui::TextFieldEventType type) {
    // The name is checked once, when the keyboard leaves the field, and not while the player is
    // still typing.
    if (type != engine::ui::TextFieldEventType::DetachWithIme) return;
    auto* field = dynamic_cast<engine::ui::TextField*>(sender);
    if (!field) return;
    const std::string typed = field->getString();
    switch (pauserules::checkNickname(typed, blockedWords())) {
        case pauserules::NameCheck::WrongLength:
            host().bubble(pauserules::word("nichengxianzhi"));
            // A refused name is replaced by the stored one, so the field does not keep showing a
            // name that was not saved.
            field->setString(user()->getUserName());
            break;
        case pauserules::NameCheck::Blocked:
            field->setString(user()->getUserName());
            host().bubble(pauserules::word("feifazifu"));
            break;
        case pauserules::NameCheck::Accepted:
            user()->setUserName(typed);
            break;
    }
}

// The chooser is opened here and closed again by a pick in touxiang_shezhi.
void PauseLayer::onAvatarChooser(engine::ui::Widget*) { inPage(2, "Image_scroll_454")->setVisible(true); }

void PauseLayer::onCloseSettings(engine::ui::Widget*) {
    hide();
    // The avatar may have changed on this page, so the menu behind it draws its picture anew.
    host().refreshMenuAvatar();
}

void PauseLayer::onAbout(engine::ui::Widget*) { setLayer(3); }

void PauseLayer::onLogOut(engine::ui::Widget*) {
    hide();
    host().toBegin();
}

void PauseLayer::onRedeem(engine::ui::Widget*) {
    const std::string code = m_duiHuanMa->getString();
    // An empty code is answered on the device and sends no request.
    if (code.empty()) {
        host().bubble(pauserules::word("duihuakong"));
        return;
    }
    // The request service percent-encodes the code as the value of its field.
    const engine::RefPtr<PauseLayer> keep(this);
    // The callback holds a reference to the layer, so the answer finds it alive even if the page
    // was closed meanwhile.
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/duihuanma.lua", {{"duihuama", code}},
        [keep](NetState state, const std::string& body) { keep->HttpResponseDuiHuanMa(state, body); });
}

void PauseLayer::HttpResponseDuiHuanMa(NetState state, const std::string& body) {
    // After a failed request, or an answer without a result object, nothing changes and the typed
    // code stays in the field for another try.
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result) return;
    if (const auto message = json::getString(*result, "message")) host().bubble(*message);
    m_duiHuanMa->setString("");
    // The redeemed goods arrive as mail.
    user()->setIsEmail(true);
}
