// The bundles: three gift packs of "xml/chaozhitaocan.xml" sold for diamonds, each as often as
// the player likes. The server mails the pack; the price is taken once it has. The hub raises
// it at z-order 5; it removes itself when closed.
#pragma once

#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

namespace engine::ui {
class Widget;
}

class ChaoZhiTaoCan : public MenuLayer {
public:
    static constexpr int kBundles = 3;
    static constexpr int kIconsPerBundle = 4;

    static ChaoZhiTaoCan* create();
    bool init() override;
    std::string getDescription() const override { return "ChaoZhiTaoCan"; }
    // The diamond counter every frame.
    void update(float dt) override;

    // The purchase's answer: with status 1 the server's change of the diamonds is taken (the
    // price alone when the answer lists no changes).
    void HttpResponse(NetState state, const std::string& body);
    // Whether a purchase is sent and not yet answered.
    bool isBuyPending() const { return m_pending; }

private:
    void buy(int row);

    engine::ui::Widget* m_root = nullptr;
    // The price of the bundle being bought.
    int m_price = 0;
    bool m_pending = false;
};
