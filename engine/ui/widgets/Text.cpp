/*
 * Builds text widgets and supplies the two steps that Widget::clone leaves to a subclass: a fresh
 * instance of the same class, then its text, font and alignment, skipped when the model is not a
 * Text.
 */
#include "engine/ui/widgets/Text.h"

namespace engine::ui {

Text* Text::create() {
    auto* t = new Text();
    t->init();
    t->autorelease();
    return t;
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    t->setString(text);
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    return t;
}

Widget* Text::createCloneInstance() const { return create(); }

void Text::copySpecialProperties(const Widget* model) {
    const auto* t = dynamic_cast<const Text*>(model);
    if (!t) return;
    m_text = t->m_text;
    m_fontName = t->m_fontName;
    m_fontSize = t->m_fontSize;
    m_hAlign = t->m_hAlign;
    m_vAlign = t->m_vAlign;
}

}  // namespace engine::ui
