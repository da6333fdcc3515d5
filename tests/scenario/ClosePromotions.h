// The player's taps through the promotion popup that follows a login: panel by panel until it
// is gone (at most three), for the scenarios that go on over the map.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/NodeFinder.h"
#include "game/hub/GameScene.h"

namespace scenario {

inline void closePromotions() {
    constexpr float kFrame = 1.0f / 60;
    engine::Director* director = engine::Director::getInstance();
    GameScene* hub = GameScene::getGameScene();
    for (int panels = 0; panels < 3 && hub && hub->getChildByName("GuangGaoLayer"); ++panels) {
        engine::tapNodeByName("Button_qixi_zhidaole");
        director->step(kFrame);
    }
    // A popup with nothing to show goes after 0.1 s.
    for (int i = 0; i < 10; ++i) director->step(kFrame);
}

}  // namespace scenario
