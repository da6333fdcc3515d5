// What screens ask of the hub to go to another screen: the map and its HUD, the manor, chests
// and warehouse, the restaurant's upgrade screens, the shops and the reward calendars. Part of
// Hub.
#pragma once

#include <string>

namespace engine {
class Node;
}

class NavigationHub {
public:
    virtual ~NavigationHub() = default;

    // The hub in use as this role, or null when none runs.
    static NavigationHub* current();
    // toShengDian's toTab: the item shop opens on its ingredient page, or on its first page.
    static constexpr bool kIngredientPage = true;
    static constexpr bool kFirstPage = false;
    // toShiPu's tab: the recipes.
    static constexpr int kRecipesTab = 1;

    // --- the map ---
    // Shows the map (the level screen and the dialog host leave the hub).
    virtual void toGameMenu() = 0;
    // Hides the map and takes it out of the scene.
    virtual void removeGameMenu() = 0;
    // Hides the map, leaving it in the scene.
    virtual void hideGameMenu() = 0;
    // The map shows the player's current avatar and name.
    virtual void refreshMenuAvatar() = 0;
    // Hides the map's HUD widget of that name (nothing before the map exists).
    virtual void hideMenuButton(const std::string& name) = 0;

    // --- storage: manor, chests, warehouse ---
    // Shows the manor, made on first use and kept until it closes.
    virtual void toZhuangYuan() = 0;
    // The manor closed: the hub forgets it (the next visit builds it again).
    virtual void forgetZhuangYuan() = 0;
    // A new chest screen named "baoxiang_layer" at z-order 5.
    virtual void toBaoXiang() = 0;
    // A new warehouse screen at z-order 10.
    virtual void toCangKu() = 0;

    // --- the restaurant ---
    // The level screen and the upgrade panel show the restaurant's current looks.
    virtual void initShengJiPanel() = 0;
    // The upgrade screen of the own restaurant (own true) or of the friend userId; widget is
    // the tapped button (not used).
    virtual void toShengJiXin(engine::Node* widget, bool own, int userId) = 0;
    // The map's "!" on its upgrades button: an upgrade has run out.
    virtual void showShengJiGanTanHao() = 0;
    // Removes the upgrade screen the hub holds, if it is still shown.
    virtual void removeShengJi() = 0;

    // --- shops ---
    // The item shop, growing from widget (may be null), on the ingredient page when toTab is set.
    virtual void toShengDian(engine::Node* widget, bool toTab) = 0;
    // The mystery market (one at a time).
    virtual void toShenmi() = 0;
    // The diamond slot machine.
    virtual void toLianLianKan() = 0;
    // The recipe book on a tab (1 recipes, 2 customers, 3 help).
    virtual void toShiPu(int tab) = 0;

    // --- the reward calendars ---
    // The monthly sign-in.
    virtual void toQianDao() = 0;
    // The seven-day login rewards, growing from widget (from the last popup origin when null).
    virtual void toMeiRiDengLu(engine::Node* widget) = 0;
};
