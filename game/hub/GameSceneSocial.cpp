// GameScene: the mail and friends screens, and the hand-over of restaurant visits.
#include "engine/base/Log.h"
#include "game/hub/GameScene.h"
#include "game/shell/GameTools.h"
#include "game/social/EmailLayer.h"
#include "game/social/HaoYouLayer.h"

// Tab 0 makes no toMenu() call, so the screen stays as create() left it.
void GameScene::toEmailLayer(engine::Node* widget, int tab) {
    GameTools::coordinates(widget);
    EmailLayer* mail = EmailLayer::create();
    if (!mail) return;
    addChild(mail, kZSocial);
    if (tab != 0) mail->toMenu(tab);
}

// Returns the new layer, or null when it could not be created, so a caller must test the result
// before using it.
MenuLayer* GameScene::toHaoYou(engine::Node* widget) {
    GameTools::coordinates(widget);
    HaoYouLayer* friends = HaoYouLayer::create();
    if (!friends) return nullptr;
    friends->setName(HaoYouLayer::kName);
    addChild(friends, kZSocial);
    return friends;
}

