/*
 * Keeps an atlas text's content size in step with its text and cell size, refitting whenever
 * either is set.
 */
#include "engine/ui/widgets/TextAtlas.h"

namespace engine::ui {

TextAtlas* TextAtlas::create() {
    auto* t = new TextAtlas();
    t->init();
    t->autorelease();
    return t;
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, float itemWidth,
                             float itemHeight, const std::string& startCharMap) {
    TextAtlas* t = create();
    t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, float itemWidth,
                            float itemHeight, const std::string& startCharMap) {
    m_charMap.load(charMapFile, TextureResType::Local);
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startCharMap;
    // Comes last because it fits the widget using the cell size stored just above.
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    m_text = text;
    fitSize();
}

// Counts one cell per byte of text: "205" in 12 by 18 cells gives 36 by 18, and an empty text
// gives width 0. Without a positive cell size the old size stays.
void TextAtlas::fitSize() {
    if (m_itemWidth <= 0 || m_itemHeight <= 0) return;
    setContentSize(Size(m_itemWidth * static_cast<float>(m_text.size()), m_itemHeight));
}

Widget* TextAtlas::createCloneInstance() const { return create(); }

// No refit is needed, since clone has already copied the content size.
void TextAtlas::copySpecialProperties(const Widget* model) {
    const auto* t = dynamic_cast<const TextAtlas*>(model);
    if (!t) return;
    m_text = t->m_text;
    m_charMap = t->m_charMap;
    m_itemWidth = t->m_itemWidth;
    m_itemHeight = t->m_itemHeight;
    m_startChar = t->m_startChar;
}

}  // namespace engine::ui
