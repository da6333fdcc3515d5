/*
 * Forwards the level screen's tutorial calls without keeping state of its own, looking up the
 * current Guide or the shared UserData anew on each call.
 */
#include "game/level/ShellTutorial.h"

#include "game/shell/Guide.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace level {

void ShellTutorial::beginGuide(int id) { Guide::current().beginGuide(id); }

void ShellTutorial::nextGuide() { Guide::current().nextGuide(); }

int ShellTutorial::guideLevel() const { return Guide::current().getGuidelevel(); }

bool ShellTutorial::guideRunning() const { return Guide::current().isActive(); }

void ShellTutorial::clearGuideRunning() { Guide::current().setActive(false); }

void ShellTutorial::setGuideIngredient(int id) { Guide::current().setShiCaiID(id); }

// This flag lives in the player model, apart from the guide's active state, so the two can differ.
bool ShellTutorial::tutorialFlag() const { return Singleton<UserData>::getInstance()->getGameYinDao(); }

void ShellTutorial::setTutorialFlag(bool on) { Singleton<UserData>::getInstance()->setGameYinDao(on); }

}  // namespace level
