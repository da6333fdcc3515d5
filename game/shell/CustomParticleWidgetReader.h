// Applies the layout field of the particle widget: "PlistFile", a particle file named
// relative to the directory of the layout file being read.
#pragma once

#include <string>

#include "engine/ui/layout/LayoutOptions.h"
#include "engine/ui/widgets/Widget.h"

class CustomParticleWidgetReader {
public:
    // The one reader of the process, made on first use.
    static CustomParticleWidgetReader* getInstance();
    // The same reader (the creator the layout reader's protocol asks for).
    static CustomParticleWidgetReader* createInstance();

    // Gives widget (a CustomParticleWidget) the particle file of options' "PlistFile", if any.
    void setProperties(const std::string& className, engine::ui::Widget* widget,
                       const engine::ui::LayoutOptions& options) const;
};
