// The mail screen: four tabs on one page view — friend requests (0), stamina gifts from friends
// (1), free stamina to send to friends (2) and system mail (3: texts, rewards, theft notices).
// Each tab's list is fetched the first time the tab is shown during one opening; every
// operation on a row is a request whose answer updates the row, and a tab's row buttons wait
// while one of its requests is in flight (positions are what the server matches rows by).
// Claimed rewards are credited when the server's answer names them; gift packs open a reward
// popup whose cells are credited as they are shown. While open, it keeps the map's mail red dot
// (the player model's mail flag) in step with its tabs' red marks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"
#include "game/social/SocialRules.h"

namespace engine::ui {
class PageView;
class ScrollView;
}  // namespace engine::ui

class EmailLayer : public MenuLayer {
public:
    static constexpr int kTagRoot = 123;
    static constexpr int kTabs = 4;

    static EmailLayer* create();
    bool init() override;
    // Pops the panel in from the remembered origin; the close button shows when it is in place.
    void onEnter() override;
    // Keeps the player model's mail flag in step with the tabs' red marks.
    void update(float dt) override;

    // Shows a tab and jumps the page view to it without animation.
    void toMenu(int tab);
    // Shows a tab, fetching its list on its first showing during this opening.
    void setPageViewIndex(int tab);
    // Opens the reward popup for pack id with a content text ("" takes the pack's own); a pack
    // the server booked is shown without crediting it again.
    void tolingqu(int packId, const std::string& content, bool booked);

    // The tab buttons and the other buttons (act on the end of a touch).
    void titleCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void buttonCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    // The answers.
    void onListAnswer(NetState state, const std::string& body);
    void onOperationAnswer(int tab, NetState state, const std::string& body);
    void onClaimAnswer(NetState state, const std::string& body);
    void onSendAnswer(NetState state, const std::string& body);

    // What the screen holds (for the tests).
    int getTab() const { return m_tab; }
    bool isLoaded(int tab) const { return m_loaded.at(static_cast<std::size_t>(tab)) != 0; }
    const std::vector<YouJianData>& rowsOf(int tab) const;
    const std::vector<YouJianData>& chosen() const { return m_chosen; }
    const std::vector<JiangliData>& systemMail() const { return m_xitong; }
    int friendLimit() const { return m_limit; }

private:
    std::vector<YouJianData>& rows(int tab);
    // The tab's scroll view and its first and second row templates.
    engine::ui::ScrollView* scrollOf(int tab) const;
    void bind(engine::ui::Widget* widget);
    void showTabControls();
    void rebuild(int tab);
    void rebuildRequests(int tab);
    void rebuildFree();
    void rebuildSystem();
    // A row of tab (a copy of its first template, tag j), made when missing.
    engine::ui::Widget* rowWidget(int tab, int j);
    void setRedMark(int tab, bool on);

    void operate(int tab, const std::string& caozuo, int index);
    void operateAll(bool accept);
    void claim(const std::string& caozuo, int index);
    void tickFriend(engine::ui::Widget* box, bool ticked);
    void selectAll(bool ticked);
    void sendStamina();
    void inviteFriends();
    void close();
    void creditClaim(const LingQu& entry);
    void closeReward();

    std::array<int, kTabs> m_loaded{};
    std::array<bool, kTabs> m_busy{};  // a row request of the tab is in flight
    std::vector<YouJianData> m_jiaHaoYou;
    std::vector<YouJianData> m_zengTiLi;
    std::vector<YouJianData> m_mianTiLi;
    std::vector<YouJianData> m_chosen;
    std::vector<JiangliData> m_xitong;
    bool m_selectAll = false;
    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_panel = nullptr;  // "Image_wdhy01"
    engine::Vec2 m_panelHome;
    int m_tab = 0;
    engine::ui::Widget* m_reward = nullptr;
    int m_limit = 30;
    engine::ui::PageView* m_pages = nullptr;
};
