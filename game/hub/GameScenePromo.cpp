// GameScene: the announcement, the promotion popup and its chest offer, the recommended-download
// popup and the share popup.
#include "game/hub/GameScene.h"
#include "game/map/GameMenu.h"
#include "game/promo/FenxiangLayer.h"
#include "game/promo/GongGaoLayer.h"
#include "game/promo/GuangGaoLayer.h"
#include "game/promo/TuiJianXiaZaiLayer.h"
#include "game/restaurant/ShengJi.h"

void GameScene::toGongGao() {
    if (GongGaoLayer* notice = GongGaoLayer::create()) addChild(notice, kZGongGao);
}

void GameScene::denglu_tanchu() {
    GuangGaoLayer* promotions = GuangGaoLayer::create();
    if (!promotions) return;
    addChild(promotions, kZGuangGao);
    promotions->initLayer(true);
}

void GameScene::toGuangGao(engine::Node* parent) {
    GuangGaoLayer* offer = parent ? GuangGaoLayer::create() : nullptr;
    if (!offer) return;
    // Added first: the offer grows from the tapped widget in its parent's space.
    parent->addChild(offer);
    offer->initLayer(false);
}

void GameScene::removeShengJi() {
    if (ShengJi* screen = m_shengJi.get()) screen->removeFromParent();
}

void GameScene::toTuiJianXiaZai(int n, bool byPlayer) {
    TuiJianXiaZaiLayer* popup = TuiJianXiaZaiLayer::create();
    if (!popup) return;
    addChild(popup, kZXiaZai);
    popup->initLayer(n, byPlayer);
}

void GameScene::toFenxiang() {
    if (FenxiangLayer* share = FenxiangLayer::create()) addChild(share, kZXiaZai);
}

bool GameScene::closeDownloadPage() { return TuiJianXiaZaiLayer::closeWebView(); }

void GameScene::hideDownloadButton() {
    if (m_gameMenu) m_gameMenu->hideDownloadButton();
}
