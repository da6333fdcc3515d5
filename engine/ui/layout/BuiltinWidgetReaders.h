// The engine's own widget types of the layout reader, with the fields each type reads.
#pragma once

namespace engine::ui {

class LayoutReader;

// Registers "Widget", "Panel", "Button", "CheckBox", "Image", "Text", "AtlasText", "RichText",
// "TextField", "ScrollView", "PageView" and "LoadingBar".
void registerBuiltinWidgets(LayoutReader& reader);

}  // namespace engine::ui
