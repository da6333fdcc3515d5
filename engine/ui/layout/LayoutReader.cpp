/*
 * Turns layout text into a tree of widgets. widgetFromFile fetches the text, widgetFromText parses
 * it, and build makes the widget of each node through the type registry, applies the common
 * fields, then the type's own, and recurses into the children. Problems inside build travel as
 * exceptions to the catch in widgetFromText, so one bad node refuses the whole layout and the
 * caller gets null.
 */
#include "engine/ui/layout/LayoutReader.h"

#include "engine/services/FileUtils.h"
#include "engine/ui/ResourcePath.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/layout/BuiltinWidgetReaders.h"

namespace engine::ui {
namespace {

std::uint8_t byteField(const LayoutOptions& o, const char* key, int value) {
    if (value < 0 || value > 255) o.fail(key, "expected 0 to 255");
    return static_cast<std::uint8_t>(value);
}

// The fields every widget node may have.
void applyCommonFields(Widget* w, const LayoutOptions& o) {
    if (const auto v = o.getString("name")) w->setName(*v);
    if (const auto v = o.getInt("tag")) w->setTag(*v);
    const Vec2 p = w->getPosition();
    // Each axis falls back on its own, so a node with only "x" keeps the widget's y.
    w->setPosition(o.getNumber("x").value_or(p.x), o.getNumber("y").value_or(p.y));
    const Size s = w->getContentSize();
    const float width = o.getNumber("width").value_or(s.width);
    const float height = o.getNumber("height").value_or(s.height);
    // When both are negative, the message names the width.
    if (width < 0 || height < 0) o.fail(width < 0 ? "width" : "height", "the size cannot be negative");
    // A node that gives no new size does not call setContentSize at all.
    if (width != s.width || height != s.height) w->setContentSize(Size(width, height));
    const Vec2 a = w->getAnchorPoint();
    w->setAnchorPoint(Vec2(o.getNumber("anchorX").value_or(a.x), o.getNumber("anchorY").value_or(a.y)));
    if (const auto v = o.getNumber("scaleX")) w->setScaleX(*v);
    if (const auto v = o.getNumber("scaleY")) w->setScaleY(*v);
    if (const auto v = o.getNumber("rotation")) w->setRotation(*v);
    if (const auto v = o.getInt("zOrder")) w->setLocalZOrder(*v);
    if (const auto v = o.getInt("opacity")) w->setOpacity(byteField(o, "opacity", *v));
    if (const auto v = o.getColor("color")) w->setColor(*v);
    if (const auto v = o.getBool("visible")) w->setVisible(*v);
    if (const auto v = o.getBool("touchEnabled")) w->setTouchEnabled(*v);
    if (const auto v = o.getBool("enabled")) w->setEnabled(*v);
    if (const auto v = o.getBool("bright")) w->setBright(*v);
}

}  // namespace

LayoutReader* LayoutReader::getInstance() {
    // Built on the first call with the built-in types in place, so a later registration by the
    // game can replace one of them.
    static LayoutReader reader;
    return &reader;
}

LayoutReader::LayoutReader() { registerBuiltinWidgets(*this); }

void LayoutReader::registerWidgetClass(const std::string& type, Creator creator, PropertySetter setter) {
    // Creator and setter are replaced together: registering a name again without a setter drops
    // the earlier setter too.
    m_types[type] = Type{std::move(creator), std::move(setter)};
}

Widget* LayoutReader::widgetFromFile(const std::string& name) {
    // "menu.json" is read as "ui/menu.json", while "shop/menu.json" is used as it stands.
    const std::string file = name.find('/') == std::string::npos ? "ui/" + name : name;
    const auto text = FileUtils::getInstance()->getStringFromFile(file);
    if (!text) {
        reportStrict("layout file not found: " + file);
        return nullptr;
    }
    return widgetFromText(*text, file, directoryOf(file));
}

Widget* LayoutReader::widgetFromText(const std::string& text, const std::string& source, const std::string& directory) {
    rapidjson::Document doc;
    // Parse errors come back as text, not as exceptions, so they are reported here, ahead of the
    // try block.
    if (const std::string error = parseJson(text, doc); !error.empty()) {
        reportStrict("layout " + source + " is malformed at " + error);
        return nullptr;
    }
    try {
        return build(doc, "", 0, directory);
    } catch (const std::exception& e) {
        // JsonError from a getter, or anything a game's widget setter threw.
        reportStrict("layout " + source + ": " + e.what());
        return nullptr;
    }
}

Widget* LayoutReader::build(const rapidjson::Value& node, const std::string& path, int depth,
                            const std::string& directory) {
    const std::string where = path.empty() ? "/" : path;
    if (!node.IsObject()) throw JsonError(where + ": expected a widget object");
    // The root has depth 0, so depth 64 is still accepted and 65 is refused. The limit bounds this
    // function's recursion, which the parser's own stack does not do.
    if (depth > MAX_DEPTH) throw JsonError(where + ": widgets nest more than " + std::to_string(MAX_DEPTH) + " deep");
    // Takes the raw path, not the "/" made for messages, so that child paths start with
    // "/children/0" and not with a double slash.
    const LayoutOptions options(node, path, directory);
    const auto type = options.getString("type");
    if (!type) options.fail("type", "a widget type is required");
    const auto it = m_types.find(*type);
    if (it == m_types.end()) options.fail("type", "unknown widget type '" + *type + "'");
    Widget* widget = it->second.create();
    if (!widget) throw JsonError(where + ": the creator of '" + *type + "' made no widget");
    applyCommonFields(widget, options);
    // The order matters: a scroll view's setter takes its default inner size from the size just
    // applied. Types registered without a setter skip this step.
    if (it->second.setProperties) it->second.setProperties(*type, widget, options);
    if (const auto* children = options.getArray("children")) {
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            Widget* child = build((*children)[i], path + "/children/" + std::to_string(i), depth + 1, directory);
            // The child's "zOrder" was applied while it was built and is handed on here, so that
            // adding it keeps that order.
            widget->addChild(child, child->getLocalZOrder());
        }
    }
    return widget;
}

}  // namespace engine::ui
