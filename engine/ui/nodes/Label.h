// A text node: font (a TTF file or a system font name), size, box, alignment and colour, kept for
// a later renderer. With a box size the node has that size; without one its size is left as set.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/nodes/TextAlignment.h"

namespace engine {

class Label : public Node {
public:
    // A label drawn with the TTF font file / with a system font of that name.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::Left,
                                       TextVAlignment v = TextVAlignment::Top);
    std::string getDescription() const override { return "Label"; }
    std::string getDumpText() const override { return m_text; }

    // The text shown.
    void setString(const std::string& text) { m_text = text; }
    const std::string& getString() const { return m_text; }
    // The font file or system font name, its size, and whether it is a system font.
    void setFont(const std::string& fontName, float fontSize, bool systemFont);
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    bool isSystemFont() const { return m_systemFont; }
    // The text box (zero: the text's natural size); a box also becomes the node's size.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_dimensions; }
    // Alignment of the text in its box, and its colour.
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }

protected:
    Label() = default;

private:
    static Label* make(const std::string& text, const std::string& font, float size, bool systemFont,
                       const Size& dimensions, TextHAlignment h, TextVAlignment v);

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12;
    bool m_systemFont = false;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Color4B m_textColor;
};

}  // namespace engine
