// GameScene: the recharge and VIP screen it holds, the daily recharge tiers and the bundles.
#include "game/hub/GameScene.h"
#include "game/offers/ChaoZhiTaoCan.h"
#include "game/offers/EverydayPay.h"
#include "game/offers/ShopScene.h"
#include "game/shell/GameTools.h"

void GameScene::makeShopScene() { m_shopScene = ShopScene::create(); }

void GameScene::toShop(engine::Node* widget) {
    GameTools::coordinates(widget);
    if (!m_shopScene) makeShopScene();
    ShopScene* shop = m_shopScene.get();
    // A screen already shown stays as it is.
    if (!shop || shop->getParent()) return;
    addChild(shop, kZShop);
}

void GameScene::toMeiriChongzhi() {
    if (EverydayPay* tiers = EverydayPay::create()) addChild(tiers, kZShop);
}

void GameScene::toChaoZhi() {
    if (ChaoZhiTaoCan* bundles = ChaoZhiTaoCan::create()) addChild(bundles, kZShop);
}
