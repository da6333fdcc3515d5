#include "game/hub/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/Audio.h"
#include "game/hub/GameScene.h"
#include "game/platform/SDKwrapper.h"
#include "game/platform/SPlatformMethod.h"
#include "game/shell/CustomManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "game/social/BeginLayer.h"
#include "game/social/DengDaiLayer.h"

namespace {

constexpr float kFrameWidth = 905;
constexpr float kFrameHeight = 510;
constexpr float kDesignWidth = 850;
constexpr float kDesignHeight = 510;

// Reads the edition values from the Java side and derives the login route.
void readEdition() {
    VersionManager::ChannelName = SPlatformMethod::getChannelName();
    VersionManager::ClientVersionCode = SPlatformMethod::getVersionCode();
    VersionManager::ClientVersionName = SPlatformMethod::getVersionName();
    VersionManager::GameName = SPlatformMethod::getApplicationName();
    VersionManager::UMChannel = SPlatformMethod::getManifestInfo("UMENG_CHANNEL", "null");
    VersionManager::isweixin = false;
    switch (VersionManager::loginRouteFor(VersionManager::ChannelName)) {
        case VersionManager::LoginRoute::ChannelSdk:
            VersionManager::isAnysdkLogin = true;
            break;
        case VersionManager::LoginRoute::Account:
            break;
        case VersionManager::LoginRoute::Plugins:
            SPlatformMethod::sdkInit();
            break;
    }
    VersionManager::isDrovane = false;
    UserData::onServerCopyLoaded = [](const UserData& user) {
        SPlatformMethod::sdkSubmit(std::to_string(user.getuserID()), user.getUserName(), user.getGuanKaTh(),
                                   user.getZhuFuTime());
    };
}

}  // namespace

bool AppDelegate::launch() {
    engine::Director* director = engine::Director::getInstance();
    if (director->getFrameSize() == engine::Size()) {
        director->setFrameSize(kFrameWidth, kFrameHeight);
    }
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      engine::ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60);
    readEdition();
    // Registers the game's own widget types before any layout file is read.
    Singleton<CustomManage>::getInstance();
    GameScene::setTitleScreenMaker(&BeginLayer::create);
    GameScene::setWaitingOverlayMaker(&DengDaiLayer::create);
    director->runWithScene(GameScene::createScene());
    SDKwrapper::getInstance()->init();
    return true;
}

void AppDelegate::didEnterBackground() {
    engine::Director::getInstance()->pause();
    engine::Audio::getInstance()->pauseBackgroundMusic();
    // A level in play stops on the pause page; a paused level and every other screen stay.
    LevelHub* level = GameScene::getGameScene();
    if (level && level->isGameLayer() && !level->getGamePause()) {
        level->setGamePause(true);
        level->toPause(1);
    }
}

void AppDelegate::willEnterForeground() {
    engine::Director::getInstance()->resume();
    engine::Audio::getInstance()->resumeBackgroundMusic();
    // The hub loads the player model from the store in its set-up; before that a time answer
    // would credit stamina into a model that holds no stored values yet, so only a running hub
    // asks again.
    if (GameScene::getGameScene()) Singleton<UserData>::getInstance()->syncTime();
}

void AppDelegate::willTerminate() {
    if (GameScene::getGameScene()) Singleton<UserData>::getInstance()->stopUpdateData();
}
