// The screens the map guides point at and drive, found on the hub as the player would see them:
// the manor, the upgrade panel (own or visited), the chest screen, the friends screen and the
// upgrade panel's decoration list. Each is null while it is not on the hub.
#pragma once

#include <string>

#include "game/tutorial/GuideStep.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine
class BaoXiang;
class GuideManage;
class HaoYouLayer;
class ShengJi;
class ZhuangShiLayer;
class ZhuangYuanLayer;

namespace guide {

ZhuangYuanLayer* manor(const GuideManage& m);
// The upgrade panel added last (a visit's panel stands above the own one).
ShengJi* upgradePanel(const GuideManage& m);
BaoXiang* chests(const GuideManage& m);
HaoYouLayer* friendsScreen(const GuideManage& m);
ZhuangShiLayer* decorationList(const GuideManage& m);
// The root node of a map screen (null for the level, the dialog host and the map).
engine::Node* screenRoot(const GuideManage& m, Area::Screen screen);
// The first widget called name under root, a shown one before a hidden one; null when none.
engine::ui::Widget* findIn(engine::Node* root, const std::string& name);

}  // namespace guide
