// GameScene: the monthly sign-in and the seven-day login rewards, and the map's sign-in mark.
#include "game/events/MeiRiDengLu.h"
#include "game/events/QianDaoLayer.h"
#include "game/hub/GameScene.h"
#include "game/map/GameMenu.h"
#include "game/shell/GameTools.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

// The model's sign-in state while today is not signed yet.
constexpr int kCanSign = 1;

}  // namespace

void GameScene::toQianDao() {
    if (QianDaoLayer* signIn = QianDaoLayer::create()) addChild(signIn, kZSignIn);
}

void GameScene::toMeiRiDengLu(engine::Node* widget) {
    if (widget) GameTools::coordinates(widget);
    if (MeiRiDengLu* sevenDays = MeiRiDengLu::create()) addChild(sevenDays, kZSignIn);
}

void GameScene::setSignInDot() {
    if (!m_gameMenu) return;
    m_gameMenu->setRedDot("Button_hd06", Singleton<UserData>::getInstance()->getSwitches().qianDaoState == kCanSign);
}
