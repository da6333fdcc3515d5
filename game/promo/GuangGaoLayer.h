// The promotion popup, in two modes. After a login the hub opens it with the promotions: up to
// three panels of this opening's batch of candidates from "xml/guanggao.xml", one after the
// other, each closed with its button. From the upgrade screen it opens as the chest offer when a
// decoration slot has nothing to equip: a panel that grows from the tapped widget and leads to
// the chest screen. Its store keys are "guanggaotime" (server time of the last promotion
// opening) and "xsggdjb" (the batch shown last).
#pragma once

#include <cstddef>
#include <vector>

#include "game/promo/GuangGaoRules.h"
#include "game/shell/MenuLayer.h"

namespace engine::ui {
class Widget;
}

class GuangGaoLayer : public MenuLayer {
public:
    static constexpr const char* kName = "GuangGaoLayer";
    // Seconds after which a popup with nothing to show removes itself.
    static constexpr float kRemoveDelay = 0.1f;
    // The chest screen opens from this highest unlocked level on.
    static constexpr int kChestsFromLevel = 10;

    static GuangGaoLayer* create();
    bool init() override;
    std::string getDescription() const override { return "GuangGaoLayer"; }

    // Builds the promotions (true) or the chest offer (false).
    void initLayer(bool promotions);
    // Chooses this opening's batch and shows its first promotion, or removes the popup 0.1 s
    // later when there is none. Stores the opening's time and batch.
    void showguanggao();
    // Shows the next promotion of the batch, or removes the popup after its last (or third).
    void nextguanggao();
    // Shows the panel of promotion id.
    void xianshiGaungGao(int id);
    // A promotion panel's button (tagged with its id): hides that panel, then the next promotion.
    void GuangGaoAnNiu(engine::ui::Widget* button);
    // The chest offer's buttons: close, or go to the chests.
    void ButtonCallEvent(engine::ui::Widget* button);

    // This opening's candidates from the batch's first on, and the position among them.
    const std::vector<int>& getCandidates() const { return m_candidates; }
    std::size_t getPosition() const { return m_position; }

private:
    // Panel i ("Panel_ggy_<i>"), or null.
    engine::ui::Widget* panel(int i) const;
    void removeLater();

    engine::ui::Widget* m_root = nullptr;
    std::vector<engine::ui::Widget*> m_panels;
    std::vector<guanggao::guanggaoData> m_rows;
    std::vector<int> m_candidates;
    std::size_t m_position = 0;
};
