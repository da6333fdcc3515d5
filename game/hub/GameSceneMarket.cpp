// The hub's mystery market: one at a time, and a new one each time it opens after closing.
#include "game/hub/GameScene.h"
#include "game/shop/ShenmiLayer.h"

void GameScene::toShenmi() {
    if (getChildByName(ShenmiLayer::kName)) return;
    if (ShenmiLayer* market = ShenmiLayer::create()) addChild(market, kZShop);
}
