// A text widget: the text, its font name and size, and its alignment in the widget's box; the
// colour is the node's colour. Without font metrics its size stays as laid out.
#pragma once

#include "engine/ui/nodes/TextAlignment.h"
#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    // An empty text / one showing text in that font.
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    std::string getDescription() const override { return "Text"; }
    std::string getDumpText() const override { return m_text; }

    // The text, its font and its alignment in the widget's box.
    void setString(const std::string& text) { m_text = text; }
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& name) { m_fontName = name; }
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size) { m_fontSize = size; }
    float getFontSize() const { return m_fontSize; }
    void setTextHorizontalAlignment(TextHAlignment a) { m_hAlign = a; }
    TextHAlignment getTextHorizontalAlignment() const { return m_hAlign; }
    void setTextVerticalAlignment(TextVAlignment a) { m_vAlign = a; }
    TextVAlignment getTextVerticalAlignment() const { return m_vAlign; }

protected:
    Text() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 14;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
};

}  // namespace engine::ui
