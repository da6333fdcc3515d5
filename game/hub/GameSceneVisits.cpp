// GameScene: the restaurant-development screen, of the player's own restaurant or of a friend's
// for a visit.
#include "game/hub/GameScene.h"
#include "game/restaurant/ShengJi.h"
#include "game/restaurant/TouCaiData.h"
#include "game/shell/Guide.h"

void GameScene::toShengJiXin(engine::Node*, bool own, int userId) {
    ShengJi* screen = ShengJi::create();
    if (!screen) return;
    screen->init_layer(own, userId);
    // While the friends walkthrough runs the screen goes under its overlay.
    const Guide& guide = Guide::current();
    const bool friendsGuide = guide.isActive() && guide.getGuidelevel() == toucai::kFriendsGuide;
    addChild(screen, friendsGuide ? kZShengJiGuide : (own ? kZShengJi : kZShengJiFriend));
    m_shengJi = screen;
}
