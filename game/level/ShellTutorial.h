// The level screen's tutorial hooks over the tutorial manager registered in shell and the player
// model's tutorial flag. With no manager registered nothing runs and nothing starts.
#pragma once

#include "game/level/LevelHost.h"

namespace level {

class ShellTutorial : public LevelTutorial {
public:
    void beginGuide(int id) override;
    void nextGuide() override;
    int guideLevel() const override;
    bool guideRunning() const override;
    void clearGuideRunning() override;
    void setGuideIngredient(int id) override;
    bool tutorialFlag() const override;
    void setTutorialFlag(bool on) override;
};

}  // namespace level
