// The recipe book: the restaurant's recipes four a page, its customers two a page (each shown as
// its moving figure), and a help page, on three tabs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/NPCData.h"

class ShiPuLayer : public engine::Layer {
public:
    static constexpr const char* kName = "ShiPuLayer";
    static constexpr int kRecipesPerPage = 4;
    static constexpr int kCustomersPerPage = 2;

    // One recipe as the book shows it.
    struct Recipe {
        std::string name;          // dish name
        int guodi = 0;             // broth base ingredient id
        std::vector<int> peiliao;  // side ingredient ids
        int goumaijiage = 0;       // purchase price, 0 for a recipe that needs none
        int lingshoujia = 0;       // retail price
        std::string tupian;        // dish picture stem
    };

    // A book of the recipes (the level's list, empty outside a level).
    static ShiPuLayer* create(std::vector<Recipe> recipes);
    // Loads the layout, binds the buttons and fills the first pages.
    bool init() override;

    // Touch handler: close, page buttons, tabs.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Shows tab 1 (recipes), 2 (customers) or 3 (help).
    void setShiPuPanel(int tab);
    // The book was opened from a running level, which it resumes when it closes.
    void setResumesLevel(bool resumes) { m_resumesLevel = resumes; }

    int getTab() const { return m_tab; }
    int getRecipePage() const { return m_recipePage; }
    int getRecipePages() const { return m_recipePages; }
    int getCustomerPage() const { return m_customerPage; }
    int getCustomerPages() const { return m_customerPages; }

private:
    explicit ShiPuLayer(std::vector<Recipe> recipes) : m_recipes(std::move(recipes)) {}
    void refresh_CaiPu();
    void refresh_NPC();
    // The page buttons of the tab shown: back hidden on page 1, forward on the last.
    void showPageButtons(int page, int pages);
    engine::ui::Widget* widget(const std::string& name) const;

    engine::ui::Widget* m_root = nullptr;
    std::vector<Recipe> m_recipes;
    std::vector<NPCData> m_customers;
    int m_recipePage = 1;
    int m_recipePages = 1;
    int m_customerPage = 1;
    int m_customerPages = 1;
    int m_tab = 1;
    bool m_resumesLevel = false;
};
