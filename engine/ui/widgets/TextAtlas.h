// An atlas text: a text drawn from a character map, a picture of equally sized cells holding
// consecutive characters from a start character (the game puts signs in the cells after "9",
// so any character is kept). Its size is the cell size times the number of characters.
#pragma once

#include "engine/ui/nodes/ImageSource.h"
#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

class TextAtlas : public Widget {
public:
    // An empty atlas text / one set up as by setProperty.
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, float itemWidth,
                             float itemHeight, const std::string& startCharMap);
    std::string getDescription() const override { return "AtlasText"; }
    std::string getDumpText() const override { return m_text; }

    // The text, the character map file, the cell size and the character of the first cell.
    void setProperty(const std::string& text, const std::string& charMapFile, float itemWidth, float itemHeight,
                     const std::string& startCharMap);
    // Replaces the text (resizing the widget).
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const ImageSource& getCharMap() const { return m_charMap; }
    float getItemWidth() const { return m_itemWidth; }
    float getItemHeight() const { return m_itemHeight; }
    const std::string& getStartCharMap() const { return m_startChar; }

protected:
    TextAtlas() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void fitSize();

    std::string m_text;
    ImageSource m_charMap;
    float m_itemWidth = 0;
    float m_itemHeight = 0;
    std::string m_startChar;
};

}  // namespace engine::ui
