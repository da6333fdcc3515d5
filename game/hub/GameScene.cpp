/*
 * Holds the game's long-lived screens and switches between them by attaching them to one layer and
 * detaching them again. Set-up loads the player model, registers this object as the current hub
 * and shows a splash followed by the title screen; numbered loading steps then build the level,
 * the pause page and the map. Those screens, the manor and the guide dialog stay in members while
 * detached, whereas offers and result pages are made for each showing. Two one-second timers drive
 * stamina and the game clock with its red dots. Network answers go into the player model, which
 * the screens read.
 */
#include "game/hub/GameScene.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/nodes/Sprite.h"
#include "engine/ui/nodes/TextureCache.h"
#include "game/level/GameOverLayer.h"
#include "game/level/PauseLayer.h"
#include "game/level/PauseLayerHost.h"
#include "game/map/GameMenu.h"
#include "game/offers/JingBibuzu.h"
#include "game/offers/ShopScene.h"
#include "game/offers/ShouChongLiBaoLayer.h"
#include "game/offers/TiLiLayer.h"
#include "game/platform/SPlatformMethod.h"
#include "game/restaurant/ShengJi.h"
#include "game/shell/ActionManage.h"
#include "game/shell/GameTools.h"
#include "game/shell/Guide.h"
#include "game/shell/JsonReader.h"
#include "game/shell/LevelManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/SResManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "game/shop/ShenmiRules.h"
#include "game/social/BeginLayer.h"
#include "game/storage/BaoXiang.h"
#include "game/storage/BaoXiangRules.h"
#include "game/storage/CangKuLayer.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "game/storage/ZhuangYuanRules.h"
#include "game/tutorial/GuideManage.h"

namespace {

// The static lives inside the function, so it is constructed on first use and the launch can set
// it before any hub exists. Until then the maker is empty and showTitleScreen shows nothing.
GameScene::ScreenMaker& titleScreenMaker() {
    static GameScene::ScreenMaker maker;
    return maker;
}

GameScene::ScreenMaker& waitingOverlayMaker() {
    static GameScene::ScreenMaker maker;
    return maker;
}

// Also the length of the pause between two bubbles and of the touch block.
constexpr float kTickSeconds = 1.0f;
// Seconds of game clock per regenerated stamina point.
constexpr long long kTiliPeriod = 600;
constexpr float kTitleDelay = 0.1f;
constexpr float kTexturePurgeDelay = 0.1f;
constexpr float kSplashDelay = 0.5f;
constexpr float kSplashShown = 2.0f;
constexpr float kSplashFade = 0.5f;
// The armatures every screen may use: chests, coins, spinners and the guide figures.
constexpr const char* kSharedArmatureFiles[] = {"animation/dbaoxiang.json", "animation/dqita.json"};

}  // namespace

GameScene* GameScene::s_gameScene = nullptr;

void GameScene::setTitleScreenMaker(ScreenMaker maker) { titleScreenMaker() = std::move(maker); }

void GameScene::setWaitingOverlayMaker(ScreenMaker maker) {
    waitingOverlayMaker() = std::move(maker);
}

// The scene is returned even when the hub could not be made; it is then empty.
engine::Scene* GameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (GameScene* hub = GameScene::create()) scene->addChild(hub);
    return scene;
}

GameScene* GameScene::getGameScene() { return s_gameScene; }

GameScene* GameScene::create() { return screenkit::make<GameScene>(); }

bool GameScene::init() {
    if (!engine::Layer::init()) return false;
    MusicManage::initMusic();
    // Needs the channel name, which the launch reads from the Java side before it creates this
    // scene.
    SResManage::initRes(VersionManager::ChannelName);
    m_visibleSize = engine::Director::getInstance()->getVisibleSize();
    Singleton<UserData>::getInstance()->loadData();
    // Set only after the model is loaded: AppDelegate takes a non-null hub as the sign that the
    // model holds its stored values before it asks for the time or sends changes.
    s_gameScene = this;
    Hub::setCurrent(this);
    GuideManage* guide = Singleton<GuideManage>::getInstance();
    guide->setGameScene(this);
    Guide::setCurrent(guide);
    setKeyboardEnabled(true);
    for (const char* file : kSharedArmatureFiles) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    }
    showSplash();
    return true;
}

// Each global is cleared only where it still refers to this hub, so the registration of a newer
// hub survives the end of an older one.
GameScene::~GameScene() {
    if (s_gameScene == this) s_gameScene = nullptr;
    Hub::forget(this);
    GuideManage* guide = Singleton<GuideManage>::getInstance();
    if (guide->getGameScene() == this) {
        // The guide is cleared while its pointers are still set and loses them afterwards, as the
        // screens they name may go together with this hub.
        guide->clear();
        guide->setGameScene(nullptr);
        guide->setGameLayer(nullptr);
        guide->setGameMenu(nullptr);
        Guide::forget(guide);
    }
}

// The picture waits hidden for 0.5 seconds, stands for 2 and fades for 0.5, so the title screen
// follows about 3 seconds after the start.
void GameScene::showSplash() {
    engine::Sprite* splash = engine::Sprite::create("banhao.png");
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    splash->setPosition(origin + engine::Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2));
    splash->setVisible(false);
    addChild(splash, 0);
    splash->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSplashDelay), engine::Show::create(),
        engine::DelayTime::create(kSplashShown), engine::FadeOut::create(kSplashFade),
        engine::CallFunc::create([this, splash] {
            splash->removeFromParent();
            showTitleScreen(kZTitle);
        })));
}

void GameScene::showTitleScreen(int zOrder) {
    const ScreenMaker& maker = titleScreenMaker();
    MenuLayer* title = maker ? maker() : nullptr;
    if (!title) return;
    title->setMenuPosition(engine::Vec2(0, 0));
    addChild(title, zOrder);
    m_beginLayer = title;
}

bool GameScene::hasTitleScreen() const { return getTitleScreen() != nullptr; }

// Holding the title in the member is not enough: it counts only while it is a child of this hub,
// so a title that has left the screen gives null.
MenuLayer* GameScene::getTitleScreen() const {
    MenuLayer* title = m_beginLayer.get();
    return title && title->getParent() == this ? title : nullptr;
}

void GameScene::titleLoginAnswer(const engine::HttpResponse& response, const std::string& path) {
    if (auto* title = dynamic_cast<BeginLayer*>(getTitleScreen())) {
        title->onHttpRequestCompletedLogin(response, path);
    } else {
        // The title went away before its login answer came; the waiting overlay still has to come
        // down, or it would stay over the screen.
        remove_dengdai();
    }
}

void GameScene::titleBeginLoad() {
    if (auto* title = dynamic_cast<BeginLayer*>(getTitleScreen())) title->beginload();
}

void GameScene::addScreen(MenuLayer* screen, int zOrder) {
    if (screen) addChild(screen, zOrder);
}

// Loading is split into numbered steps, and a number without a case does nothing. Steps 1, 3 and 9
// keep a screen that already exists, so running them again after a return to the title builds no
// second copy.
void GameScene::init_ziyuan(int step) {
    switch (step) {
        case 1:
            if (!m_gameLayer) {
                m_gameLayer = GameLayer::create();
                if (m_gameLayer) m_gameLayer->setMenuPosition(engine::Vec2(0, 0));
            }
            // Applied to a reused level too, so each loading run ends with the level hidden and
            // paused.
            if (m_gameLayer) {
                m_gameLayer->setVisible(false);
                m_gameLayer->setIsPause(true);
            }
            Singleton<GuideManage>::getInstance()->setGameLayer(m_gameLayer.get());
            break;
        case 2:
            requestPreloadStates();
            break;
        case 3:
            if (!m_pauseLayer) {
                m_pauseLayer = PauseLayer::create();
                if (!m_pauseLayer) break;
                m_pauseLayer->setGameScene(this);
                // The page gets the address of the hub's own tutorial object and does not own it.
                m_pauseLayer->setTutorial(&m_pageTutorial);
                m_pauseLayer->setVisible(false);
            }
            break;
        case 5:
            Singleton<ActionManage>::getInstance();
            break;
        case 6:
            makeShopScene();
            break;
        case 7:
            // Works on the level from step 1 and does nothing without it.
            initShengJiPanel();
            break;
        case 9:
            // Only a newly made map is attached here; one kept from before is just hidden, and
            // toGameMenu attaches it when needed.
            if (!m_gameMenu && makeGameMenu()) addChild(m_gameMenu.get(), kZMap);
            if (m_gameMenu) m_gameMenu->setVisible(false);
            schedule([this](float dt) { update(dt); }, kTickSeconds, "staminaTick");
            break;
        default:
            break;
    }
}

// The page must exist, which the callers check first. It is attached only when it has no parent,
// so a page already on screen is not added twice.
void GameScene::showPauseLayer() {
    m_pauseLayer->setVisible(true);
    if (!m_pauseLayer->getParent()) addChild(m_pauseLayer.get(), kZPause);
}

void GameScene::toPause(int n) {
    if (!m_pauseLayer) return;
    m_pauseLayer->setLayer(n);
    showPauseLayer();
    // Page 2 needs this further set-up after it has been selected and shown.
    if (n == 2) m_pauseLayer->init_shezhi();
}

void GameScene::toGuanKaLayer(int chapter) {
    if (!m_pauseLayer) return;
    m_pauseLayer->setLayer(18);
    showPauseLayer();
    m_pauseLayer->setGuanKaLayer(chapter);
}

void GameScene::toGameShuoMing(int n) {
    // Looked up first, so an id without level data leaves the screen as it is.
    const LevelData* level = Singleton<LevelManage>::getInstance()->getDangQianGuanData(n);
    if (!m_pauseLayer || !level) return;
    showPauseLayer();
    m_pauseLayer->setLayer(14);
    m_pauseLayer->setGuanKaShuoMing(*level);
}

void GameScene::toShiJianDao(int gold, int served, int unhappy, int levelId, int failureType) {
    if (!m_pauseLayer) return;
    m_pauseLayer->setLayer(15);
    showPauseLayer();
    m_pauseLayer->setShiJianDao(gold, served, unhappy, levelId, failureType);
}

void GameScene::toShiCaiBuZu(int id, int) {
    if (!m_pauseLayer) return;
    PauseLayerHost* host = PauseLayerHost::get();
    // The level is paused before the page covers it, so play does not run on underneath.
    host->setGamePause(true);
    m_pauseLayer->setLayer(19);
    showPauseLayer();
    m_pauseLayer->setQuShaoShiCai(id);
    host->onEvent("shengjicishu", pauserules::word("tongjibcsjcdtccishu"));
}

void GameScene::chongWan() {
    if (m_pauseLayer) m_pauseLayer->chongWan();
}

// The pending flag covers the 0.1 seconds in which the old screens are gone and the title is not
// yet there; without it a second call in that gap would pass the title check and tear everything
// down again.
void GameScene::toBegin() {
    if (hasTitleScreen() || m_beginPending) return;
    m_beginPending = true;
    Singleton<GuideManage>::getInstance()->clear();
    removeAllChildren();
    // The overlay was removed with the other children, so the hub lets go of it too.
    m_dengDaiLayer = nullptr;
    Singleton<UserData>::getInstance()->stopUpdateData();
    scheduleOnce(
        [this](float) {
            m_beginPending = false;
            showTitleScreen(kZTitleAgain);
        },
        kTitleDelay, "toBegin");
}

// May be called repeatedly: a timer that is already running is kept, so the clock does not tick
// twice a second.
void GameScene::scheduleUpdateTime() {
    if (isScheduled("updateTime")) return;
    schedule([this](float dt) { updateTime(dt); }, kTickSeconds, "updateTime");
}

// The clock ticks with or without a login, while the manor and the red dots need a logged-in
// player. It ticks last, after the dots have been worked out.
void GameScene::updateTime(float) {
    UserData* user = Singleton<UserData>::getInstance();
    if (user->getIsDengLu()) {
        user->tickManor();
        setStorageDots();
        setSignInDot();
        setEventDots();
        // The manor is refreshed for as long as the hub holds it; forgetZhuangYuan ends that.
        if (m_zhuangYuanLayer) m_zhuangYuanLayer->initLayer();
    }
    user->tickClock();
}

// Each mark is computed afresh from the model and set to true or false, so a dot goes out by
// itself on a later tick once its condition has passed.
void GameScene::setStorageDots() {
    if (!m_gameMenu) return;
    const UserData* user = Singleton<UserData>::getInstance();
    const SXml& kaiqi = Singleton<SXmlManage>::getInstance()->createXml("xml/shoucaikaiqi.xml");
    m_gameMenu->setRedDot("Image_sc011", zhuangyuan::allShownFull(user->getManor().fields, user->getGuanKaTh(), kaiqi));
    const Market& m = user->getMarket();
    m_gameMenu->setRedDot("Button_cdbx01",
                          baoxiang::chestDot(user->getGuanKaTh(), m.sccjcs, m.sccjtime, m.zscjtime, user->getNow()));
    m_gameMenu->setRedDot("Image_js_011", shenmirules::refreshDue(user->getNow(), m.jiange, m.shenmiID));
}

// The manor is reused until forgetZhuangYuan drops it, and a call while it is already on screen
// adds nothing.
void GameScene::toZhuangYuan() {
    if (!m_zhuangYuanLayer) {
        m_zhuangYuanLayer = ZhuangYuanLayer::create();
        if (!m_zhuangYuanLayer) return;
        m_zhuangYuanLayer->setMenuPosition(engine::Vec2(0, 0));
    }
    if (!m_zhuangYuanLayer->getParent()) addChild(m_zhuangYuanLayer.get(), kZManor);
}

void GameScene::forgetZhuangYuan() { m_zhuangYuanLayer = nullptr; }

void GameScene::toBaoXiang() {
    BaoXiang* chests = BaoXiang::create();
    if (!chests) return;
    chests->setName(BaoXiang::kName);
    addChild(chests, kZChests);
}

void GameScene::toCangKu() {
    if (CangKuLayer* warehouse = CangKuLayer::create()) addChild(warehouse, kZWarehouse);
}

// Runs once a second from the stamina timer. Full stamina ends it at once, and without a
// connection neither the countdown nor the credit moves on.
void GameScene::update(float) {
    UserData* user = Singleton<UserData>::getInstance();
    if (user->getTiLi() >= UserData::kTiliMax) return;
    m_isJiaTili = 1;
    if (!SPlatformMethod::isConnect()) return;
    const long long sinceStamp = static_cast<long long>(user->getNow()) - user->getTiLiBuZu();
    // With a stamp 1250 seconds old, 1250 % 600 leaves 50 seconds into the current period, so the
    // label counts down from 550. As 1250 is at least 600, the model is also told to credit.
    m_jiaTiliTime = static_cast<int>(sinceStamp % kTiliPeriod);
    if (m_gameMenu) {
        m_gameMenu->setJiaTiliText(GameTools::intToTime(static_cast<int>(kTiliPeriod) - m_jiaTiliTime) + "+1");
    }
    // Whole periods are credited (and the stamp moved by them) by the model's own rule; a
    // difference of 0 is no period at all.
    if (sinceStamp >= kTiliPeriod) user->initTili();
}

// Clears the guide and detaches the level, pause page and guide dialog before the map goes up, so
// none of them stays over it. The map's own guide starts last, when the map is attached.
void GameScene::toGameMenu() {
    GuideManage* guide = Singleton<GuideManage>::getInstance();
    guide->clear();
    removeYinDao();
    if (m_gameLayer) {
        m_gameLayer->setVisible(false);
        // Detached without cleanup, because the same level object is shown again later by
        // showGameLayer.
        m_gameLayer->removeFromParentAndCleanup(false);
    }
    if (m_pauseLayer) {
        m_pauseLayer->setVisible(false);
        // Kept with its actions (the revive button's pulse) for the next page.
        m_pauseLayer->removeFromParentAndCleanup(false);
    }
    if (m_gameMenu) {
        m_gameMenu->setVisible(true);
    } else if (!makeGameMenu()) {
        return;
    }
    m_gameMenu->setHaoYouRequested(false);
    if (!m_gameMenu->getParent()) addChild(m_gameMenu.get(), kZMap);
    MusicManage::playMusic("beijing2.mp3", true);
    // Purging a moment later keeps it out of the screen switch itself; textures still in use stay
    // in the cache.
    scheduleOnce([](float) { engine::TextureCache::getInstance()->removeUnusedTextures(); }, kTexturePurgeDelay,
                 "purgeTextures");
    UserData* user = Singleton<UserData>::getInstance();
    // Has to run before the reminder check below, which asks whether a guide is now running.
    guide->mapGuide(user->getGuanKaTh());
    // A lost level leaves the upgrade reminder pending; a guide that now runs keeps it for later.
    if (!user->getGameYinDao() && user->getShengJiTanChu()) {
        toYinDaoShengJi();
        user->setShengJiTanChu(false);
    }
}

// Makes the map and hands it to the guide but does not attach it; callers do that. On failure the
// member and the guide's pointer are both null.
GameMenu* GameScene::makeGameMenu() {
    m_gameMenu = GameMenu::create();
    Singleton<GuideManage>::getInstance()->setGameMenu(m_gameMenu.get());
    if (m_gameMenu) m_gameMenu->setMenuPosition(engine::Vec2(0, 0));
    return m_gameMenu.get();
}

void GameScene::removeGameMenu() {
    if (!m_gameMenu) return;
    m_gameMenu->setVisible(false);
    // Kept with its actions for the next showing.
    m_gameMenu->removeFromParentAndCleanup(false);
}

// Only hides the map and leaves it attached, whereas removeGameMenu also takes it off the hub.
void GameScene::hideGameMenu() {
    if (m_gameMenu) m_gameMenu->setVisible(false);
}

void GameScene::refreshMenuAvatar() {
    if (m_gameMenu) m_gameMenu->refreshAvatar();
}

// Both handlers are static and write only to the player model, so their answers do not depend on
// the hub still being there.
void GameScene::requestPreloadStates() {
    NetManage* net = Singleton<NetManage>::getInstance();
    net->sendMessageUser("user/qiandao.lua", {{"qiandao_id", "1"}}, &GameScene::HttpResponseQDZT);
    net->sendMessageUser("caipu/jieristate.lua", &GameScene::HttpResponseJieRi);
}

void GameScene::HttpResponseQDZT(NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result || json::getInt(*result, "status") != 1) return;
    // A value of 1 for shifouqiandao gives state 2; another value or a missing one gives state 1.
    // Failed answers return earlier and keep the old state.
    Singleton<UserData>::getInstance()->setQianDaoState(
        json::getInt(*result, "shifouqiandao") == 1 ? 2 : 1);
}

void GameScene::HttpResponseJieRi(NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result) return;
    // A readable answer with a status other than 1 clears the flag, while a failed request leaves
    // it as it was.
    Singleton<UserData>::getInstance()->setIsJieRi(json::getInt(*result, "status") == 1);
}

void GameScene::setQiPao(engine::Node* node, const engine::Vec2& pos, float seconds,
                         const std::string& text, int index) {
    // One bubble a second: those asked for while the gate is shut are dropped, not queued. The
    // timer opens the gate again.
    if (!m_isQiPao) return;
    m_isQiPao = false;
    scheduleOnce([this](float) { m_isQiPao = true; }, kTickSeconds, "qiPaoGate");
    engine::Log::info("bubble: ", text);
    // Without a node of its own the bubble hangs on the hub.
    GameTools::prompt(node ? node : this, pos, seconds, text, index);
}

void GameScene::qiPao(const std::string& text, engine::Node* node, float seconds) {
    setQiPao(node, engine::Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2), seconds, text,
             0);
}

// Switches off touches on the hub's nodes for one second, and the same walk then switches them on
// again.
void GameScene::toPingBi() {
    GameTools::nodeTouchAll(this, false);
    scheduleOnce([this](float) { GameTools::nodeTouchAll(this, true); }, kTickSeconds, "pingBi");
}

void GameScene::toChengGong(int oldStars, int stars, int coins, int served, int unhappy, int levelId,
                            int staminaReward) {
    UserData* user = Singleton<UserData>::getInstance();
    user->setGuideDone(user->getDangQianGuan());
    // A result page left from before is found by its name and removed, so two win reports do not
    // stack two pages. This is why the new page is given that name.
    removeChildByName(GameOverLayer::kName);
    GameOverLayer* result = GameOverLayer::create();
    result->setName(GameOverLayer::kName);
    result->initLayer(oldStars, true, stars, coins, served, unhappy, levelId, staminaReward, 0);
    addChild(result, kZResult);
}

// Uses the same page as a win, with the success flag false and zero stars and stamina reward. The
// last argument carries the failure type, which a win passes as 0.
void GameScene::toShibai(int unused, int coins, int served, int unhappy, int levelId, int failureType) {
    GameOverLayer* result = GameOverLayer::create();
    result->initLayer(unused, false, 0, coins, served, unhappy, levelId, 0, failureType);
    addChild(result, kZResult);
}

// At most one overlay is up at a time; further calls change nothing, so a single remove_dengdai
// ends the wait however often it was asked for.
void GameScene::toDengDai() {
    if (isDengDaiShown()) return;
    const ScreenMaker& maker = waitingOverlayMaker();
    MenuLayer* overlay = maker ? maker() : nullptr;
    if (!overlay) return;
    addChild(overlay, kZWaiting);
    m_dengDaiLayer = overlay;
}

void GameScene::remove_dengdai() {
    if (isDengDaiShown()) m_dengDaiLayer->removeFromParent();
    m_dengDaiLayer = nullptr;
}

// Compares the screens logged last time with the present children, so only changes are written. If
// the list was A, B and is now B, C, the log gets A as removed and C as shown.
void GameScene::onChildrenChanged() {
    std::vector<const MenuLayer*> screens;
    for (const engine::Node* child : getChildren()) {
        if (const auto* screen = dynamic_cast<const MenuLayer*>(child)) screens.push_back(screen);
    }
    const auto absent = [](const std::vector<const MenuLayer*>& list, const MenuLayer* screen) {
        return std::find(list.begin(), list.end(), screen) == list.end();
    };
    for (const MenuLayer* gone : m_loggedScreens) {
        if (absent(screens, gone)) {
            engine::Log::info("screen removed: ", gone->getDescription(), " '", gone->getName(), "'");
        }
    }
    for (const MenuLayer* shown : screens) {
        if (absent(m_loggedScreens, shown)) {
            engine::Log::info("screen shown: ", shown->getDescription(), " '", shown->getName(),
                              "' z ", shown->getLocalZOrder());
        }
    }
    // Replaced last, since both loops above compare against the old list.
    m_loggedScreens = std::move(screens);
}

bool GameScene::isDengDaiShown() const {
    const MenuLayer* overlay = m_dengDaiLayer.get();
    return overlay && overlay->getParent() == this;
}

void GameScene::setGamePause(bool pause) {
    if (!m_gameLayer) return;
    // A hidden level can be paused but not resumed, so it does not start to run behind another
    // screen.
    if (pause || m_gameLayer->isVisible()) m_gameLayer->setIsPause(pause);
}

void GameScene::showGameLayer() {
    if (!m_gameLayer) return;
    m_gameLayer->setVisible(true);
    if (!m_gameLayer->getParent()) addChild(m_gameLayer.get(), kZLevel);
}

// With no level built the game counts as paused, so callers need no check of their own.
bool GameScene::getGamePause() const { return !m_gameLayer || m_gameLayer->getIsPause(); }

// The level counts as being in play by its visibility alone. AppDelegate combines this with
// getGamePause to decide whether going to the background opens the pause page.
bool GameScene::isGameLayer() const { return m_gameLayer && m_gameLayer->isVisible(); }

void GameScene::refresh_data() {
    if (m_gameLayer) m_gameLayer->refreshDiamonds();
}

void GameScene::initShengJiPanel() {
    if (m_gameLayer) m_gameLayer->initShengJiTuPian();
}

// Common path of the guide dialogs: makes the layer once, attaches it if needed, places it and
// selects the panel. The callers fill in the text afterwards, and null tells them there is no
// layer.
YinDaoLayer* GameScene::showYinDao(int panel, const engine::Vec2& offset) {
    if (!m_yinDaoLayer) {
        m_yinDaoLayer = YinDaoLayer::create();
        if (!m_yinDaoLayer) return nullptr;
        m_yinDaoLayer->onReplay = [this] { chongWan(); };
        m_yinDaoLayer->onUpgrade = [this] { toShengJiXin(nullptr, true, 0); };
    }
    m_yinDaoLayer->setVisible(true);
    if (!m_yinDaoLayer->getParent()) addChild(m_yinDaoLayer.get(), YinDaoLayer::kZDialog);
    // Every form leaves the layer above the shade overlay, whatever z-order it had.
    m_yinDaoLayer->setLocalZOrder(YinDaoLayer::kZDialog);
    // Counted from the fixed guide position and not from where the layer stands, so offsets of
    // successive dialogs do not add up.
    m_yinDaoLayer->setPosition(m_guidePos + offset);
    m_yinDaoLayer->setLayer(panel);
    return m_yinDaoLayer.get();
}

void GameScene::toPauseDuiHuaKuang(bool arrow, const std::string& text, int panel) {
    if (YinDaoLayer* layer = showYinDao(panel, engine::Vec2())) layer->setDialogStr(arrow, text, 0);
}

void GameScene::toPauseDuiHuaKuang(bool arrow, const std::string& text, const std::string& highlighted,
                                   const engine::Vec2& offset) {
    if (YinDaoLayer* layer = showYinDao(4, offset)) layer->setDialogStr(arrow, text, highlighted);
}

void GameScene::toPauseDuiHuaKuang(bool arrow, const std::string& text, const std::string& highlighted,
                                   const std::string& closing, int panel, const engine::Vec2& offset) {
    if (YinDaoLayer* layer = showYinDao(panel, offset)) layer->setDialogStr(arrow, text, highlighted, closing);
}

void GameScene::toZuoPauseDuiHuaKuang(bool arrow, const std::string& animation, const std::string& text,
                                      const std::string& highlighted, const std::string& closing) {
    if (YinDaoLayer* layer = showYinDao(6, engine::Vec2())) {
        layer->setRenWuDialogStr(arrow, animation, text, highlighted, closing);
    }
}

void GameScene::toYinDaoShengJi() {
    // Keeps the dialog where it last stood. showYinDao adds the guide position, so it is
    // subtracted here: with a guide position of (100, 50) and a layer at (130, 50), the offset is
    // (30, 0) and the layer ends at (130, 50) again.
    const engine::Vec2 where = m_yinDaoLayer ? m_yinDaoLayer->getPosition() : m_guidePos;
    // The z-order has to follow showYinDao, which sets the dialog value each time.
    if (YinDaoLayer* layer = showYinDao(3, where - m_guidePos)) layer->setLocalZOrder(kZReminder);
}

// The layer is kept with its callbacks and position, which toYinDaoShengJi reads when it opens the
// reminder later.
void GameScene::removeYinDao() {
    if (!m_yinDaoLayer) return;
    m_yinDaoLayer->setVisible(false);
    m_yinDaoLayer->removeFromParentAndCleanup(false);
}

// Null until loading step 3 has built the pause page.
MenuLayer* GameScene::getDialogHost() const { return m_pauseLayer.get(); }

void GameScene::showShengJiGanTanHao() {
    if (m_gameMenu) m_gameMenu->showShengJiGanTanHao();
}

// Needs both the model's guide flag and an active current guide; either one alone does not hold
// back an offer.
bool GameScene::guideRunning() {
    return Singleton<UserData>::getInstance()->getGameYinDao() && Guide::current().isActive();
}

void GameScene::createLiBao(const LiBaoOffer& shortage) {
    // No offer opens over a running guide (its own step ran short): the bubble alone says so.
    if (guideRunning()) {
        if (shortage.bubble) ShouChongLiBaoLayer::setQiPao(shortage.kind);
        return;
    }
    ShouChongLiBaoLayer* offer = ShouChongLiBaoLayer::create();
    if (!offer) return;
    // The name is what removeLiBao searches for to close this offer.
    offer->setName(ShouChongLiBaoLayer::kName);
    addChild(offer, kZShortage);
    offer->setLayer(shortage.kind, shortage.firstRecharge);
    if (shortage.bubble) offer->setQiPao(shortage.kind);
}

void GameScene::removeLiBao() { removeChildByName(ShouChongLiBaoLayer::kName); }

void GameScene::GouMaijinbi(bool bubble) {
    // Follows the rule of the pack offer: during a guide only the bubble appears, and only if the
    // caller asked for one.
    if (guideRunning()) {
        if (bubble) JingBibuzu::setQiPao();
        return;
    }
    JingBibuzu* topUp = JingBibuzu::create();
    if (!topUp) return;
    topUp->setName(JingBibuzu::kName);
    addChild(topUp, kZCoinTopUp);
    if (bubble) topUp->setQiPao();
}

void GameScene::createTili() {
    TiLiLayer* topUp = TiLiLayer::create();
    if (!topUp) return;
    topUp->setName(TiLiLayer::kName);
    addChild(topUp, kZStaminaTopUp);
}

// The pause page outlives its showings, so its existence proves nothing; it must also be attached
// to this hub and visible.
bool GameScene::isPauseShown() const {
    return m_pauseLayer && m_pauseLayer->getParent() == this && m_pauseLayer->isVisible();
}
