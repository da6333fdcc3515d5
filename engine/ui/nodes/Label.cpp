/*
 * Both public factories funnel into one builder and differ only in the system-font flag they pass.
 * The setters store values for later reading; of the text properties, only the box can also change
 * the node's size.
 */
#include "engine/ui/nodes/Label.h"

namespace engine {

Label* Label::make(const std::string& text, const std::string& font, float size, bool systemFont,
                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* label = new Label();
    label->init();
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setString(text);
    label->setFont(font, size, systemFont);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setAlignment(h, v);
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return make(text, fontFile, fontSize, false, dimensions, h, v);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return make(text, fontName, fontSize, true, dimensions, h, v);
}

void Label::setFont(const std::string& fontName, float fontSize, bool systemFont) {
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_systemFont = systemFont;
}

void Label::setDimensions(float width, float height) {
    m_dimensions = Size(width, height);
    // Both sides must be positive to resize the node. After a box of 200 by 50, setting 0 by 0
    // clears the stored box but leaves the node at 200 by 50.
    if (width > 0 && height > 0) setContentSize(m_dimensions);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    m_hAlign = h;
    m_vAlign = v;
}

}  // namespace engine
