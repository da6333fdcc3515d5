// The steal result popup: on a success the stolen ingredients two to a row with the friend's
// avatar and name, on a failure one unit of item 7 and the friend caught the thief. Filling it
// credits the outcome, once. The visit screen adds it when the server accepts a steal.
#pragma once

#include <rapidjson/fwd.h>

#include "engine/ui/widgets/Widget.h"
#include "game/restaurant/TouCaiData.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/ScreenKit.h"

class TouCaiJieSuan : public MenuLayer {
public:
    // The name the hub would give it.
    static constexpr const char* kName = "touCaiJieSuan";
    // Tags of the list's template, its spacing guides and the first cell.
    static constexpr int kTagTemplate = 1;
    static constexpr int kFirstCell = 1000;
    // Item credited for a failed steal.
    static constexpr int kFailureItem = 7;

    static TouCaiJieSuan* create();
    bool init() override;
    void onEnter() override;
    std::string getDescription() const override { return "TouCaiJieSuan"; }

    // Fills the popup from the steal answer's "result" and credits it (the friend's id and the
    // outcome sent are not used: the outcome is the answer's). A second call credits nothing.
    void initLayer(int userId, int outcome, const rapidjson::Value& result);
    // The close buttons: shrink back to the origin, then the popup goes.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);

    // What the popup shows, for its tests.
    const toucai::TouCaiResult& shown() const { return m_shown; }
    engine::ui::Widget* root() const { return m_root; }

private:
    TouCaiJieSuan() = default;
    friend struct screenkit::Maker;
    void showSuccess();
    void showFailure();

    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_panel = nullptr;  // "Panel_134"
    toucai::TouCaiResult m_shown;
    bool m_credited = false;
    bool m_closing = false;
};
