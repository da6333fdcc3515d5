// The mystery market: three pages of six goods (ingredients, items, decorations) that the server
// draws once per refresh period of the server clock and again on a paid refresh, and sells each
// slot once. The screen asks for the period's pages when the offer is of an earlier period,
// charges the paid refresh and a purchase only when the server accepts them, and keeps pages 2
// and 3 for the VIP levels whose privileges open them.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/ui/widgets/PageView.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetManage.h"
#include "game/shop/ShenmiRules.h"

class ShenmiLayer : public MenuLayer {
public:
    static constexpr const char* kName = "ShenmiLayer";

    static ShenmiLayer* create();
    // Loads the layout, binds the buttons, tabs and pages, and builds the three pages.
    bool init() override;
    // Asks for the period's pages when due, shows page 0, starts the one-second tick and pops the
    // frame up.
    void onEnter() override;

    // Builds page k (0 to 2) from the model's slots, then the labels.
    void initLayer(int k);
    // The countdown, the diamonds and the coins.
    void updateUI();
    // Shows page (0 to 2): its tab highlighted, the page view scrolled to it, the page rebuilt.
    void setPageViewIndex(int page);
    // The one-second tick: the countdown, and the timed refresh once a new period begins.
    void update(float dt) override;

    // Touch handlers (acting on the end of a touch): the paid refresh and close, the tabs, the
    // cells' buy buttons; and the page view's turns.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void titleCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void propCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void pageViewEvent(engine::Ref* sender, engine::ui::PageViewEventType type);

    // The answers: the timed refresh (never charged), the paid refresh (5 diamonds when
    // accepted), and a purchase (charged and credited when accepted).
    void HttpResponseShuaxin(NetState state, const std::string& body);
    void HttpResponseShuaxinFufei(NetState state, const std::string& body);
    void HttpResponseGoumai(NetState state, const std::string& body);

    // The page shown, the seconds to the next period, and whether a timed / paid refresh is under way.
    int getPage() const { return m_page; }
    int getSecondsLeft() const { return m_secondsLeft; }
    bool isRefreshPending() const { return m_refreshPending; }
    bool isPaidRefreshPending() const { return m_paidPending; }

private:
    // Sends the timed refresh when the offer is of an earlier period and none is under way.
    void requestTimedRefresh();
    void paidRefresh();
    // What both refresh answers do: the new pages and the clock; the answer's status, if any.
    std::optional<int> applyRefresh(NetState state, const std::string& body, std::string& message);
    // A bought good's icon flies to the warehouse button.
    void flyToWarehouse(engine::ui::Widget* icon);
    void showRefreshesLeft();
    void computeSecondsLeft();
    engine::ui::Widget* widget(const char* name) const;
    engine::ui::Widget* cell(int page, int slot) const;

    engine::ui::Widget* m_root = nullptr;
    int m_secondsLeft = 0;
    bool m_refreshPending = false;
    int m_page = 0;
    bool m_paidPending = false;
    std::array<std::map<int, jishiData>, shenmirules::kPages> m_goods;
};
