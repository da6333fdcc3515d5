// The blessing tree: ten seeds (item 7) planted grow until the server's harvest time, then one
// reward of the reward table is harvested. The check box plants, shows the growing tree dimmed
// and harvests; its tag carries the tree's stage between frames and taps.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/Widget.h"
#include "game/festival/ZhuFuRules.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"

class ZhuFuShu : public MenuLayer {
public:
    static constexpr const char* kName = "ZhuFuShu";
    static constexpr int kZReward = 10;

    static ZhuFuShu* create();
    // Loads the layout and the reward table, binds the close button and the check box, and
    // shows the tree's stage every frame.
    bool init() override;
    std::string getDescription() const override { return "ZhuFuShu"; }

    // Touch handler of the close button and the reward popup's button.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The check box's event: acts by the box's tag (1 plant, 2 harvest, 0 nothing).
    void checkBoxCallBack(engine::Ref* sender, engine::ui::CheckBoxEventType type);
    // The answer of a plant or harvest request.
    void HttpResponseZhuFuShu(NetState state, const std::string& body);
    // Draws and credits a reward: the server's row when it named one (0 to 17), else a row
    // for a draw of the random source; then shows the reward popup.
    void fajiangli(int serverRow = -1);

    // Whether a request is waiting for its answer.
    bool isRequesting() const { return m_requesting; }
    // The reward popup while it is shown, or null.
    engine::ui::Widget* getRewardPopup() const { return m_reward; }
    // The last reward drawn (row 0 before any).
    const zhufurules::Reward& getLastReward() const { return m_lastReward; }

private:
    // One frame: the seed count and the tree's stage.
    void updateStage(float dt);
    void send(int caozuo);
    void closeReward();

    engine::ui::Widget* m_root = nullptr;
    engine::ui::CheckBox* m_box = nullptr;
    engine::ui::Widget* m_reward = nullptr;
    std::vector<zhufurules::Reward> m_rewards;
    zhufurules::Reward m_lastReward;
    bool m_requesting = false;
};
