// Runs one step of a tutorial script, always in this order: the level pauses, the step's texts
// are read from its row of "xml/yindao.xml", the effect runs, then the shade, raised copies,
// finger and tap target are set, then the dialog shows; an ending step removes the dialog,
// releases the pause and clears the manager. A widget or screen that cannot be found, or an
// effect that fails, ends the guide the same way. Rectangles are taken from the widgets' settled
// transforms (a pop-up still scaling in counts at its final scale).
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "game/tutorial/GuideStep.h"

namespace engine::ui {
class Widget;
}
class GuideManage;

namespace guide {

// The row key of a guide's step: "levelyingdao_<id>_<step>".
std::string rowKey(int id, int step);
// The widget name with "{seat}", "{i}" and "{slot}" (the facility the chest guide decorates)
// filled in.
std::string widgetName(const GuideManage& manager, const std::string& pattern);
// The widget an area points at (null when the screen or the widget is missing).
engine::ui::Widget* findWidget(const GuideManage& manager, const Area& area);
// A widget's rectangle in world space from its lower-left corner, or centred on its position.
engine::Rect worldRect(engine::ui::Widget* widget, bool centred);
// The widget's position in world space.
engine::Vec2 worldPosition(engine::ui::Widget* widget);
// Performs step of the manager's current guide.
void runStep(GuideManage& manager, const Step& step);
// Ends the guide: dialog removed, pause released, manager cleared.
void endGuide(GuideManage& manager);
// Ends the guide at the end of its road (its last step, or a branch's own end), said in the log.
void finishGuide(GuideManage& manager);

}  // namespace guide
