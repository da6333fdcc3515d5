// The hub's shop screens: the item shop, the slot machine and the recipe book.
#include "game/hub/GameScene.h"
#include "game/shell/GameTools.h"
#include "game/shop/ChouZuanShi.h"
#include "game/shop/ShiPuLayer.h"
#include "game/shop/ShangDian.h"

// The argument is ignored: any item refreshes the whole level screen, and without a level screen
// the call does nothing.
void GameScene::usedaoju(int) {
    if (m_gameLayer) m_gameLayer->refresh();
}

// Each call adds another shop, with no check for one already shown, unlike toShop.
void GameScene::toShengDian(engine::Node* widget, bool toTab) {
    if (widget) GameTools::coordinates(widget);
    ShangDian* shop = ShangDian::create();
    if (!shop) return;
    addChild(shop, kZShop);
    if (toTab) shop->toMenu2(1);
}

// True means only that a shop was added and handed row k, not that anything was bought; false
// means no shop could be made.
bool GameScene::zhandougoumai(int k) {
    ShangDian* shop = ShangDian::create();
    if (!shop) return false;
    addChild(shop, kZShop);
    shop->zhandougoumai(k);
    return true;
}

void GameScene::toLianLianKan() {
    if (ChouZuanShi* slots = ChouZuanShi::create()) addChild(slots, kZShop);
}

void GameScene::toShiPu(int tab) {
    // The book shows the running level's recipes.
    std::vector<ShiPuLayer::Recipe> recipes;
    if (m_gameLayer) {
        for (const level::Recipe& r : m_gameLayer->getAllCaiPu())
            recipes.push_back({r.name, r.guodi, r.peiliaoList, r.goumaijiage, r.lingshoujia, r.tupian});
    }
    ShiPuLayer* book = ShiPuLayer::create(std::move(recipes));
    if (!book) return;
    // Opened over a level, which paused for it, the book resumes the level when it closes.
    book->setResumesLevel(isGameLayer());
    addChild(book, kZShop);
    book->setShiPuPanel(tab);
}
