// The monthly sign-in: the rewards of the current month's days on a calendar of eight days a
// row, the days signed so far, and the sign button. The server keeps the month, the days signed
// and whether today is signed; a sign it accepts credits the reward of the day equal to the new
// days-signed count, doubled for players at or above that day's VIP level.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Types.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

class QianDaoLayer : public MenuLayer {
public:
    static constexpr const char* kName = "QianDaoLayer";

    static QianDaoLayer* create();
    // Loads the layout, binds the buttons, hides the cell templates and asks for the month's state.
    bool init() override;
    // Shows the VIP level and pops the panel in from the popup origin.
    void onEnter() override;

    // Touch handler: close, sign, and the already-signed button (closes).
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The answer of the state request: draws the calendar.
    void HttpResponseZhuangTai(NetState state, const std::string& body);
    // The answer of a sign: the bubble, then the calendar with today's reward credited.
    void HttpResponseQianDao(NetState state, const std::string& body);
    // Draws the calendar of a table group over a month's length; credit grants the reward of
    // the day equal to the days signed.
    void initLayer(int group, int length, bool credit);

    // Days signed this month and whether today is signed, as the server last said.
    int getQianDaoCiShu() const { return m_qianDaoCiShu; }
    bool isSignedToday() const { return m_shiFouQianDao == 1; }
    // True while a sign is waiting for its answer.
    bool isSigning() const { return m_signing; }

private:
    // Reads the month and the counts of an accepted answer; false when it names no month.
    bool readState(const rapidjson::Value& result);
    void showButtons();
    engine::ui::Widget* widget(const char* name) const;

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_panel = nullptr;  // "Panel_jchd01"
    engine::Vec2 m_panelHome;
    int m_qianDaoCiShu = 0;
    int m_shiFouQianDao = 0;
    int m_month = 0;  // the server's month, 0 before its first answer
    bool m_signing = false;
};
