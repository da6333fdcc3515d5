/*
 * Hands the particle file named in a layout to the widget just built from it; the reader has no
 * state, so one shared object serves every call.
 */
#include "game/shell/CustomParticleWidgetReader.h"

#include "game/shell/CustomParticleWidget.h"

CustomParticleWidgetReader* CustomParticleWidgetReader::getInstance() {
    static CustomParticleWidgetReader reader;
    return &reader;
}

CustomParticleWidgetReader* CustomParticleWidgetReader::createInstance() { return getInstance(); }

void CustomParticleWidgetReader::setProperties(const std::string&, engine::ui::Widget* widget,
                                               const engine::ui::LayoutOptions& options) const {
    // A widget of another type is left alone.
    auto* particles = dynamic_cast<CustomParticleWidget*>(widget);
    if (!particles) return;
    // The two parts are joined as they are, so the directory must bring its own trailing
    // separator. Without the field the widget stays empty.
    if (const auto file = options.getString("PlistFile")) particles->setParticlePlist(options.directory() + *file);
}
