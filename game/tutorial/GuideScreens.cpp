/*
 * Looks up screens and widgets in the live node tree at each call and stores nothing, so a result
 * holds only while its node stays on the hub. Screens are found among the hub's children by type
 * or by name, screenRoot maps an area's screen to one of them, and findIn searches below that
 * root.
 */
#include "game/tutorial/GuideScreens.h"

#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/Widget.h"
#include "game/restaurant/ShengJi.h"
#include "game/restaurant/ZhuangShiLayer.h"
#include "game/social/HaoYouLayer.h"
#include "game/storage/BaoXiang.h"
#include "game/storage/ZhuangYuanLayer.h"
#include "game/tutorial/GuideManage.h"

namespace guide {
namespace {

// The last child of the hub of type T.
template <class T>
T* lastOnHub(const GuideManage& m) {
    engine::Node* hub = m.getGameScene();
    T* found = nullptr;
    if (!hub) return nullptr;
    for (engine::Node* child : hub->getChildren()) {
        // The loop does not stop at a match, so of two panels of the same type the later child
        // wins.
        if (auto* screen = dynamic_cast<T*>(child)) found = screen;
    }
    return found;
}

template <class T>
T* namedOnHub(const GuideManage& m, const std::string& name) {
    engine::Node* hub = m.getGameScene();
    return hub ? dynamic_cast<T*>(hub->getChildByName(name)) : nullptr;
}

engine::ui::Widget* findShown(engine::Node* node, const std::string& name) {
    for (engine::Node* child : node->getChildren()) {
        // Skipping a hidden child skips its whole subtree, so a result has no hidden ancestor
        // below the starting node. That node's own visibility is not checked.
        if (!child->isVisible()) continue;
        auto* w = dynamic_cast<engine::ui::Widget*>(child);
        // A widget is tested before its descendants, and a child's subtree before its next
        // sibling.
        if (w && w->getName() == name) return w;
        if (engine::ui::Widget* found = findShown(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

ZhuangYuanLayer* manor(const GuideManage& m) { return lastOnHub<ZhuangYuanLayer>(m); }

ShengJi* upgradePanel(const GuideManage& m) { return lastOnHub<ShengJi>(m); }

BaoXiang* chests(const GuideManage& m) { return namedOnHub<BaoXiang>(m, BaoXiang::kName); }

HaoYouLayer* friendsScreen(const GuideManage& m) { return namedOnHub<HaoYouLayer>(m, HaoYouLayer::kName); }

ZhuangShiLayer* decorationList(const GuideManage& m) {
    // Only the last panel is asked; a list on a panel beneath it is not found.
    ShengJi* panel = upgradePanel(m);
    return panel ? dynamic_cast<ZhuangShiLayer*>(panel->getChildByName(ZhuangShiLayer::kName)) : nullptr;
}

engine::Node* screenRoot(const GuideManage& m, Area::Screen screen) {
    switch (screen) {
    case Area::Screen::Manor: return manor(m);
    case Area::Screen::Upgrade: return upgradePanel(m);
    case Area::Screen::Visit: {
        ShengJi* panel = upgradePanel(m);
        // Null when the last panel is the player's own, even if a visited one is also on the hub.
        return panel && !panel->isOwn() ? panel : nullptr;
    }
    case Area::Screen::Chests: return chests(m);
    case Area::Screen::Friends: return friendsScreen(m);
    case Area::Screen::Decorations: return decorationList(m);
    default: return nullptr;
    }
}

engine::ui::Widget* findIn(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (engine::ui::Widget* shown = findShown(root, name)) return shown;
    // Reached when no shown widget matches, so a hidden one can still be found.
    return engine::ui::seekWidgetByName(root, name);
}

}  // namespace guide
