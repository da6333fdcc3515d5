/*
 * Teaches the layout reader one more widget type by giving it a function that creates the widget
 * and one that applies its layout fields.
 */
#include "game/shell/CustomManage.h"

#include "engine/ui/layout/LayoutReader.h"
#include "game/shell/CustomParticleWidget.h"
#include "game/shell/CustomParticleWidgetReader.h"

CustomManage::CustomManage() {
    // Neither callback captures anything, so the registration does not depend on this object's
    // lifetime.
    engine::ui::LayoutReader::getInstance()->registerWidgetClass(
        "CustomParticleWidget", &CustomParticleWidget::createInstance,
        [](const std::string& type, engine::ui::Widget* widget, const engine::ui::LayoutOptions& options) {
            CustomParticleWidgetReader::getInstance()->setProperties(type, widget, options);
        });
}
