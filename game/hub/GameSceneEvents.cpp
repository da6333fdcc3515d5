// GameScene: the events hub, the blessing tree, the festival packs and the first-recharge gift,
// and their red dots.
#include "engine/ui/WidgetFinder.h"
#include "game/festival/HuodongLayer.h"
#include "game/festival/LiBaoLayer.h"
#include "game/festival/ZhuFuShu.h"
#include "game/hub/GameScene.h"
#include "game/map/GameMenu.h"
#include "game/offers/ShouChongLiBaoLayer.h"
#include "game/shell/GameTools.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

constexpr std::size_t kDailyRechargeDot = 0;
constexpr std::size_t kSignInDot = 3;
// The sign-in state while the player can sign in today.
constexpr int kCanSignIn = 1;
// The first-recharge gift: the diamond offer with the first-recharge picture.
constexpr int kFirstRechargeKind = 2;

}  // namespace

void GameScene::toHuodong(engine::Node* widget) {
    if (widget) GameTools::coordinates(widget);
    if (HuodongLayer* events = HuodongLayer::create()) addChild(events, kZEvents);
}

void GameScene::toZhuFuShu() {
    if (ZhuFuShu* tree = ZhuFuShu::create()) addChild(tree, kZEvents);
}

void GameScene::tojierilibao() {
    if (LiBaoLayer* packs = LiBaoLayer::create()) addChild(packs, kZFestival);
}

void GameScene::toShouChong() {
    ShouChongLiBaoLayer* offer = ShouChongLiBaoLayer::create();
    if (!offer) return;
    offer->setName(ShouChongLiBaoLayer::kName);
    addChild(offer, kZEvents);
    offer->setLayer(kFirstRechargeKind, true);
}

bool GameScene::getHongDian(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_hongDian.size() && m_hongDian[static_cast<std::size_t>(index)];
}

void GameScene::hideMenuButton(const std::string& name) {
    if (!m_gameMenu) return;
    if (engine::ui::Widget* widget = engine::ui::seekWidgetByName(m_gameMenu.get(), name)) widget->setVisible(false);
}

void GameScene::setEventDots() {
    if (!m_gameMenu) return;
    const UserData* user = Singleton<UserData>::getInstance();
    bool claimable = false;
    for (int i = 0; i < static_cast<int>(user->getEverydayPayData().size()); ++i) claimable = claimable || user->getmrczzt(i) == 1;
    const bool canSignIn = user->getSwitches().qianDaoState == kCanSignIn;
    // The map's dot is touched only when its state changes; the sign-in dot is the map's own.
    if (m_hongDian[kDailyRechargeDot] != claimable) m_gameMenu->setRedDot("Button_hd07", claimable);
    m_hongDian[kDailyRechargeDot] = claimable;
    m_hongDian[kSignInDot] = canSignIn;
}
