// The layout reader: builds widget trees from layout files (res/ui/NAME.json, described in
// engine/ui/README.md), with a registry of widget types by name to which the game adds its
// own classes before the first load. A missing or malformed layout file is a strict report
// naming the file and the place in it, and gives no widget.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/ui/layout/LayoutOptions.h"
#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

class LayoutReader {
public:
    // Makes a new (autoreleased) widget of a type.
    using Creator = std::function<Widget*()>;
    // Applies the type's own fields of a node to its widget, after the common ones; may throw
    // JsonError (through the getters of options) to refuse the file.
    using PropertySetter = std::function<void(const std::string& type, Widget* widget, const LayoutOptions& options)>;

    // Layouts nested deeper than this are refused.
    static constexpr int MAX_DEPTH = 64;

    // The one layout reader of the process (the built-in widget types registered).
    static LayoutReader* getInstance();

    // Registers the type name (replacing a registration of the same name).
    void registerWidgetClass(const std::string& type, Creator creator, PropertySetter setter = nullptr);
    // True when the type name has a registration.
    bool isWidgetClassRegistered(const std::string& type) const { return m_types.count(type) != 0; }

    // The widget tree of a layout file: a name without a directory is read from "ui/". Null after
    // a strict report when the file is missing or malformed.
    Widget* widgetFromFile(const std::string& name);
    // The widget tree of layout text; source names it in reports, directory is handed to the
    // types' setters.
    Widget* widgetFromText(const std::string& text, const std::string& source, const std::string& directory);

private:
    struct Type {
        Creator create;
        PropertySetter setProperties;
    };

    LayoutReader();
    Widget* build(const rapidjson::Value& node, const std::string& path, int depth, const std::string& directory);

    std::unordered_map<std::string, Type> m_types;
};

}  // namespace engine::ui
