/*
 * Sets up the map screen's head-up display and routes its taps to the hubs that open other
 * screens. init loads two layouts into m_mapRoot and m_hudRoot, then buildHud wires the buttons
 * and keeps pointers to the counters and dots. onEnter re-applies whatever depends on the player
 * model, and update copies counters and red dots from that model every frame. The touch listeners
 * registered here end in buttonCallBack, which picks a destination by widget name or, for a few
 * widgets, by tag. Server answers return through the HttpResponse methods, and their callbacks
 * hold a reference to the screen until they have run.
 */
#include "game/map/GameMenu.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/core/NodeFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/platform/SPlatformMethod.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/ButtonArmature.h"
#include "game/shell/GameTools.h"
#include "game/shell/Guide.h"
#include "game/shell/LevelHub.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/OfferHub.h"
#include "game/shell/SocialHub.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"
#include "game/shell/VersionManager.h"
#include "game/shell/Words.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setPicture;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr const char* kMapLayout = "VesmoduUI.json";
constexpr const char* kHudLayout = "VesmoUI_mainlayer.json";
constexpr const char* kChestArmatureFile = "animation/dbaoxiang.json";
// The upgrade panel opens from the third level on; the manor from the second; friends are
// asked for from the eleventh.
constexpr int kUpgradeFromLevel = 3;
constexpr int kManorFromLevel = 2;
// Below this level the chests button only shows a message: 9 is refused, 10 opens the chests.
constexpr int kChestsFromLevel = 10;
constexpr int kFriendsFromLevel = 11;
// The seven-day answer is read while fewer than seven days have been claimed.
constexpr int kQiTianDays = 6;
// Page handed to toPause when the avatar or Button_menu_2 is tapped.
constexpr int kSettingsPage = 2;
// The seven-day rewards button's tag.
constexpr int kQiTianTag = 9;
// Seconds for each half of the pulse, so one full beat of the upgrade mark takes 0.6 seconds.
constexpr float kMarkPulse = 0.3f;
// Lets pulseUpgradeMark recognise a pulse that is already running on the mark.
constexpr int kMarkPulseTag = 110;
// Tags of the events and festival buttons, and of the chests button and the help image beside it.
constexpr int kEventsTag = 101;
constexpr int kFestivalTag = 102;
// Both chest widgets carry this tag, but it decides the route only for the image.
constexpr int kHelpTag = 103;

UserData* user() { return Singleton<UserData>::getInstance(); }

std::string avatarImage(int n) { return userkeys::key("touxiang/touxiang_", n, ".png"); }

}  // namespace

GameMenu* GameMenu::create() { return screenkit::make<GameMenu>(); }

// Order matters: the roots must exist before buildHud searches them, and buildHud must find the
// seven-day dot before requestQiTian asks for the answer that may change it.
bool GameMenu::init() {
    if (!MenuLayer::init()) return false;
    setKeyboardEnabled(true);
    // Registered before any showing, because getBoxArmature creates its armatures by name from
    // this data.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kChestArmatureFile);
    auto* reader = engine::ui::LayoutReader::getInstance();
    m_mapRoot = reader->widgetFromFile(kMapLayout);
    if (m_mapRoot) addChild(m_mapRoot);
    m_hudRoot = reader->widgetFromFile(kHudLayout);
    if (m_hudRoot) addChild(m_hudRoot);
    m_buttons = find(m_mapRoot, "Panel_gkan01");
    buildHud();
    requestQiTian();
    return true;
}

// Defined here, where Armature and ButtonArmature are complete types; the header only declares
// them, and the RefPtr members have to release them.
GameMenu::~GameMenu() = default;

// Runs once, from init. Gates that can change between showings are applied again in initLayer, so
// a new gate that depends on progress belongs there too.
void GameMenu::buildHud() {
    const UserData* u = user();
    setShown(find(m_hudRoot, "Image_vipcd01"), u->getChannelState() == 1);
    // Each of these names has a branch in buttonCallBack, by name or by tag. A name added here
    // without a branch would only play the click sound.
    for (const char* name :
         {"Button_sc011", "Button_cdbx01", "Button_ck_011", "Image_tx01", "Button_menu_2", "Button_menu_1",
          "Button_menu_3", "Button_menu_6", "Button_menu_11", "Image_menu_11", "Button_hd04", "Button_hd06", "Button_hd08", "Button_js_011",
          "Button_hd01", "Button_hd02", "Button_shu", "Button_menu_8", "Button_hd07", "Button_hd03", "Button_hd05",
          "Image_cdbx01"}) {
        listen(find(m_hudRoot, name));
    }
    // Button_hd04, Button_hd01 and Button_hd02 have no branch by name in buttonCallBack, so
    // without these tags their taps would lead nowhere.
    if (Widget* sevenDays = find(m_hudRoot, "Button_hd04")) sevenDays->setTag(kQiTianTag);
    if (Widget* events = find(m_hudRoot, "Button_hd01")) events->setTag(kEventsTag);
    if (Widget* festival = find(m_hudRoot, "Button_hd02")) festival->setTag(kFestivalTag);
    // The chests button answers by its name first, so the tag leads only the help image.
    for (const char* name : {"Button_cdbx01", "Image_cdbx01"})
        if (Widget* w = find(m_hudRoot, name)) w->setTag(kHelpTag);
    showUpgradeGate();
    setShown(find(m_hudRoot, "Image_110"), false);
    // Sharing is offered only in the edition that has its share service.
    Widget* share = find(m_hudRoot, "Button_hd88");
    // Hidden first, so the button stays off unless the edition and the weixinState switch both
    // allow it.
    setShown(share, false);
    if (VersionManager::isweixin && share) {
        setShown(share, u->getSwitches().weixinState == 1);
        listen(share);
    }
    Widget* download = find(m_hudRoot, "Button_hd99");
    setShown(download, false);
    // The state does two jobs: above zero it offers the download, and its number selects the
    // button's picture. The same number goes to toTuiJianXiaZai on a tap. Once the reward is paid
    // the button stays hidden.
    if (u->getXiaZaiState() > 0 && !u->getDownloadRewardPaid()) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(download)) {
            button->loadTextureNormal(userkeys::key("fenxiang/xinyoushiwan", u->getXiaZaiState(), ".png"));
        }
        setShown(download, true);
        listen(download);
    }
    setPicture(find(m_hudRoot, "Image_tx01"), avatarImage(u->getUserTouXiang()));
    setText(find<engine::ui::Text>(m_hudRoot, "Label_wjcdm01"), u->getUserName());
    setShown(find(m_hudRoot, "Panel_touche"), false);

    // Plain pointers into the HUD tree, kept so that the refresh in every frame needs no search by
    // name. The widgets belong to m_hudRoot, so these pointers are valid only while that tree is.
    m_jinBi = find<engine::ui::TextAtlas>(m_hudRoot, "AtlasLabel_jinbi");
    m_zuanShi = find<engine::ui::TextAtlas>(m_hudRoot, "AtlasLabel_zuanshi");
    m_tili = find<engine::ui::TextAtlas>(m_hudRoot, "AtlasLabel_tili");
    m_vip = find<engine::ui::Text>(m_hudRoot, "Label_vipcd03");
    m_jiaTili = find<engine::ui::Text>(m_hudRoot, "Label_jiatili");
    // Several widgets have a dot called Image_th01, so the search starts inside the owning button
    // and not at the HUD root.
    m_mailDot = find(find(m_hudRoot, "Image_menu_6"), "Image_th01");
    m_qiTianDot = find(find(find(m_hudRoot, "Button_hd04"), "Image_hdtp01"), "Image_th01");
}

// A missing widget is ignored, so buildHud can pass names straight from its list. Touches are
// switched on explicitly because the list holds images as well as buttons.
void GameMenu::listen(Widget* button) {
    if (!button) return;
    button->setTouchEnabled(true);
    button->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { buttonCallBack(s, t); });
}

void GameMenu::hideDownloadButton() { setShown(find(m_hudRoot, "Button_hd99"), false); }

// Called from buildHud and from every initLayer, so the button appears on the first showing after
// the player reaches the level: hidden at 2, shown at 3. The parent is switched too, so its frame
// does not stay behind empty.
void GameMenu::showUpgradeGate() {
    Widget* upgrades = find(m_hudRoot, "Button_menu_1");
    if (!upgrades) return;
    const bool shown = user()->getGuanKaTh() >= kUpgradeFromLevel;
    upgrades->setVisible(shown);
    setShown(upgrades->getParent(), shown);
}

void GameMenu::pulseUpgradeMark() {
    // Started again after a removal that stopped the screen's actions.
    Widget* mark = find(find(m_hudRoot, "Button_menu_1"), "Image_110");
    // onEnter calls this at every showing; without the tag check a second endless pulse would be
    // started beside the first.
    if (!mark || mark->getActionByTag(kMarkPulseTag)) return;
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kMarkPulse, 1.0f), engine::ScaleTo::create(kMarkPulse, 0.9f)));
    pulse->setTag(kMarkPulseTag);
    mark->runAction(pulse);
}

// Shows the mark when at least one upgrade under way has run out, and hides it when none has. This
// replaces whatever showShengJiGanTanHao set earlier.
void GameMenu::updateUpgradeMark() {
    const UserData* u = user();
    bool finished = false;
    for (int i = 0; i < UserData::kShengJiCount; ++i) {
        // Index 0 means there is nothing to time in this slot.
        if (u->getShengJiIndex(i) == 0) continue;
        // The sum is made in 64 bits: a start of 1,700,000,000 seconds plus a long duration could
        // pass the 32-bit limit of 2,147,483,647.
        const long long end = static_cast<long long>(u->getShengJiKaiShi(i)) + u->getShengJiTime(i);
        // An upgrade counts as finished in the very second it ends. Start 1000 and time 60 give
        // end 1060: at 1059 the difference is 1 and it still runs, at 1060 it is 0 and it is done.
        if (end - GameTools::secondNow() < 1) finished = true;
    }
    setShown(find(find(m_hudRoot, "Button_menu_1"), "Image_110"), finished);
}

// Does not look at the times itself; the caller must know that an upgrade has ended. The next
// updateUpgradeMark decides again from the model.
void GameMenu::showShengJiGanTanHao() { setShown(find(find(m_hudRoot, "Button_menu_1"), "Image_110"), true); }

void GameMenu::openShengJi(Widget* button) {
    UserData* u = user();
    // The flag lives in the player model, so it is reset there as well as on the screen.
    if (u->getShengJiGanTanHao() == 1) {
        u->setShengJiGanTanHao(0);
        setShown(find(button, "Image_110"), false);
    }
    // The click is counted only once the upgrade guide has been made, so taps before that are not
    // reported.
    if (u->getUpgradeGuideMade()) {
        UMClickAgent::onEvent("shengjicishu", words::text("shengjicishu"));
    }
    if (NavigationHub* hub = NavigationHub::current()) hub->toShengJiXin(button, true, 0);
}

void GameMenu::requestQiTian() {
    // The early return for players who are not new leaves the flag unset, so a later call could
    // still send the request.
    if (m_qiTianRequested || !user()->getSwitches().isNewPlayer) return;
    m_qiTianRequested = true;
    // The answer arrives later, perhaps after the screen has been taken down; the captured
    // reference keeps the object alive until the callback is gone.
    const engine::RefPtr<GameMenu> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/qitiandenglu.lua", {{"qiandao_id", "1"}},
        [self](NetState state, const std::string& body) { self->HttpResponseQianDaoZhuangTai(state, body); });
}

void GameMenu::onEnter() {
    MenuLayer::onEnter();
    // If either layout failed to load, nothing is scheduled, built or requested, which leaves the
    // screen inert.
    if (!m_mapRoot || !m_hudRoot) return;
    scheduleUpdate();
    pulseUpgradeMark();
    updateUpgradeMark();
    initLayer();
    initGuanKa();
    initGuanKaBox();
    UserData* u = user();
    // The flag limits the friends request to one until setHaoYouRequested(false) clears it; merely
    // entering again does not ask again.
    if (m_haoYouRequested || u->getGuanKaTh() < kFriendsFromLevel) return;
    m_haoYouRequested = true;
    const engine::RefPtr<GameMenu> self(this);
    Singleton<NetManage>::getInstance()->sendMessagefunc(
        "user/contract_list_touxiang.lua", {{"userID", std::to_string(u->getuserID())}},
        [self](NetState state, const std::string& body) { self->onHttpRequestCompletedList(state, body); }, false);
}

// The festival and seven-day buttons both need channel state 1 besides their own switches, while
// Button_hd08 depends on the review state alone.
void GameMenu::initLayer() {
    const UserData* u = user();
    const bool channel = u->getChannelState() == 1;
    showUpgradeGate();
    setShown(find(m_hudRoot, "Button_hd02"), u->getSwitches().isJieRi && channel);
    setShown(find(m_hudRoot, "Button_hd04"), u->getIsDengLu() && u->getSwitches().isNewPlayer && channel);
    setShown(find(m_hudRoot, "Button_hd08"), u->getReviewState() == 0);
    setPicture(find(find(m_hudRoot, "Panel_ddtcd02"), "Image_tx01"), avatarImage(u->getUserTouXiang()));
}

// Everything is read from the player model again in each frame, so code that changes the model
// need not notify this screen.
void GameMenu::update(float) {
    refresh_data();
    updateEmailState();
}

void GameMenu::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    // An open download page closes first.
    OfferHub* hub = OfferHub::current();
    // closeDownloadPage returns true when it has handled the key; stopping there keeps one press
    // from also asking for the exit page.
    if (hub && hub->closeDownloadPage()) return;
    // The screen can be in the scene but hidden, and must then leave the Back key alone.
    if (isVisible()) SPlatformMethod::sdkExit();
}

void GameMenu::refresh_data() {
    const UserData* u = user();
    setText(m_jinBi, std::to_string(u->getJinBi()));
    setText(m_zuanShi, std::to_string(u->getZuanShi()));
    // The part after the colon is fixed text: stamina 12 is written as "12:30".
    setText(m_tili, std::to_string(u->getTiLi()) + ":30");
    setText(m_vip, std::to_string(u->getVIP()));
}

// Both dots follow the model in every frame, so a lasting change has to be made in the model; one
// made on the widget is overwritten at the next update.
void GameMenu::updateEmailState() {
    const UserData* u = user();
    setShown(m_mailDot, u->getIsEmail());
    setShown(m_qiTianDot, u->getSwitches().qiTianQianDaoState != 1);
}

void GameMenu::setRedDot(const std::string& owner, bool shown) {
    if (!m_hudRoot) return;
    setShown(find(find(m_hudRoot, owner), "Image_th01"), shown);
}

void GameMenu::setJiaTiliText(const std::string& text) {
    setText(m_jiaTili, text);
    // Writing the countdown also reveals its label, so the caller needs no separate step.
    setShown(m_jiaTili, true);
}

// Names are tested before tags for the chests button, and that order must stay, because the button
// also carries the help tag. When the hub a branch needs is not there, the tap does nothing
// further.
void GameMenu::buttonCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !widget) return;
    // Played before routing, so a tap refused for a low level still clicks.
    MusicManage::playAnJianEffect();
    GameTools::coordinates(widget);
    const std::string& name = widget->getName();
    const int frontier = user()->getGuanKaTh();
    if (name == "Button_sc011" || name == "Image_sc011") {
        // At level 1 the player only gets the message; from level 2 the request goes out.
        if (frontier < kManorFromLevel) {
            say("dierguankaiqi");
            return;
        }
        // The manor is not opened here but in HttpResponseShouCai, once the answer is in.
        const engine::RefPtr<GameMenu> self(this);
        Singleton<NetManage>::getInstance()->sendMessageUser(
            "user/shoucaiData.lua",
            [self](NetState state, const std::string& body) { self->HttpResponseShouCai(state, body); });
    } else if (name == "Button_js_011" || name == "Image_js_011") {
        if (NavigationHub* hub = NavigationHub::current()) hub->toShenmi();
    } else if (name == "Button_ck_011" || name == "Image_ck_011") {
        if (NavigationHub* hub = NavigationHub::current()) hub->toCangKu();
    } else if (name == "Button_cdbx01") {
        if (frontier < kChestsFromLevel) {
            say("dishiguankaiqi");
        } else if (NavigationHub* hub = NavigationHub::current()) {
            hub->toBaoXiang();
        }
    } else if (name == "Image_tx01" || name == "Button_menu_2") {
        if (LevelHub* hub = LevelHub::current()) hub->toPause(kSettingsPage);
    } else if (name == "Button_menu_1") {
        openShengJi(widget);
    } else if (name == "Button_menu_3") {
        if (SocialHub* hub = SocialHub::current()) hub->toHaoYou(widget);
    } else if (name == "Button_menu_6") {
        if (SocialHub* hub = SocialHub::current()) hub->toEmailLayer(widget, SocialHub::kMailFirstTab);
    } else if (name == "Button_menu_11" || name == "Image_menu_11") {
        if (NavigationHub* hub = NavigationHub::current()) hub->toShengDian(widget, NavigationHub::kFirstPage);
    } else if (name == "Button_hd06") {
        if (NavigationHub* hub = NavigationHub::current()) hub->toQianDao();
    } else if (widget->getTag() == kQiTianTag) {
        if (NavigationHub* hub = NavigationHub::current()) hub->toMeiRiDengLu(widget);
    } else if (name == "Button_hd08") {
        if (NavigationHub* hub = NavigationHub::current()) hub->toLianLianKan();
    } else if (widget->getTag() == kEventsTag) {
        if (OfferHub* hub = OfferHub::current()) hub->toHuodong(widget);
    } else if (widget->getTag() == kFestivalTag) {
        if (OfferHub* hub = OfferHub::current()) hub->tojierilibao();
    } else if (widget->getTag() == kHelpTag) {
        SPlatformMethod::openKuaiWen();
    } else if (name == "Button_shu") {
        if (OfferHub* hub = OfferHub::current()) hub->toZhuFuShu();
    } else if (name == "Button_hd88") {
        if (OfferHub* hub = OfferHub::current()) hub->toFenxiang();
    } else if (name == "Button_hd99") {
        if (OfferHub* hub = OfferHub::current()) hub->toTuiJianXiaZai(user()->getXiaZaiState(), true);
    } else if (name == "Button_menu_8") {
        if (OfferHub* hub = OfferHub::current()) hub->toShop(widget);
    } else if (name == "Button_hd07") {
        if (OfferHub* hub = OfferHub::current()) hub->toMeiriChongzhi();
    } else if (name == "Button_hd03") {
        if (OfferHub* hub = OfferHub::current()) hub->toShouChong();
    } else if (name == "Button_hd05") {
        if (OfferHub* hub = OfferHub::current()) hub->toChaoZhi();
    }
}

// Needs a readable result with status 1. A missing claim count is read as 0, while a missing
// shifouqiandao leaves the dot untouched because there is nothing to decide from.
void GameMenu::HttpResponseQianDaoZhuangTai(NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result || json::getInt(*result, "status") != 1) return;
    const int claimed = json::getInt(*result, "qitiandenglucishu").value_or(0);
    const auto signedToday = json::getInt(*result, "shifouqiandao");
    if (signedToday && claimed <= kQiTianDays) setShown(m_qiTianDot, *signedToday == 0);
}

void GameMenu::HttpResponseShouCai(NetState state, const std::string& body) {
    if (state != NetState::Success) {
        // The manor does not open: the manor guides waiting for it end.
        for (const int id : {10002, 10006}) Guide::current().endGuideIf(id, 2);
        return;
    }
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    // A refused answer's state is not loaded; the manor opens on any answer.
    const rapidjson::Value* manor = result ? json::object(*result, "zhuangyuan") : nullptr;
    // A non-null manor implies a non-null result, so result can be dereferenced here. The state is
    // loaded before toZhuangYuan so that the manor opens on the new data.
    if (manor && json::getInt(*result, "status") == 1) user()->readjsonZhuangyuan(*manor);
    if (NavigationHub* hub = NavigationHub::current()) hub->toZhuangYuan();
}

// The qualified name is needed: a plain say here would call this method again without end.
void GameMenu::say(const std::string& wordsKey) { screenkit::say(wordsKey); }

namespace {

// The widget of a name under root, when it has one of type T.
template <class T>
T* widgetOfType(engine::Node* root, const char* name) {
    // A null root gives null, so lookups can be nested even when the outer panel is missing. A
    // widget of another type also gives null and is skipped by the callers.
    return root ? dynamic_cast<T*>(engine::findNodeByName(root, name)) : nullptr;
}

}  // namespace

// Searches from the whole screen and not just the HUD root, so a match can come from either
// layout. Every target is optional: one that is missing leaves the others to be updated.
void GameMenu::refreshAvatar() {
    const UserData* u = Singleton<UserData>::getInstance();
    const std::string picture = "touxiang/touxiang_" + std::to_string(u->getUserTouXiang()) + ".png";
    if (auto* avatar = widgetOfType<engine::ui::ImageView>(widgetOfType<engine::Node>(this, "Panel_ddtcd02"), "Image_tx01")) {
        avatar->loadTexture(picture);
    }
    if (auto* avatar = widgetOfType<engine::ui::ImageView>(this, "Image_txtp01")) avatar->loadTexture(picture);
    if (auto* name = widgetOfType<engine::ui::Text>(this, "Label_wjcdm01")) name->setString(u->getUserName());
}
