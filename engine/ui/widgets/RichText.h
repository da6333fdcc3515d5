// A rich text: a run of text elements, each with its own colour, opacity, font, size and tag.
// With auto-size off the widget keeps the size it is given.
#pragma once

#include <vector>

#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

// One run of a rich text.
struct RichElementText {
    int tag = 0;
    Color3B color;
    std::uint8_t opacity = 255;
    std::string text;
    std::string fontName;
    float fontSize = 14;
    bool operator==(const RichElementText&) const = default;
};

class RichText : public Widget {
public:
    // An empty rich text.
    static RichText* create();
    std::string getDescription() const override { return "RichText"; }
    std::string getDumpText() const override { return getString(); }

    // Appends a run.
    void pushBackElement(const RichElementText& element) { m_elements.push_back(element); }
    // The runs, in order.
    const std::vector<RichElementText>& getElements() const { return m_elements; }
    // The texts of the runs, joined.
    std::string getString() const;
    // Whether the size follows the content (on by default).
    void setAutoSizeEnabled(bool on) { m_autoSize = on; }
    bool isAutoSizeEnabled() const { return m_autoSize; }

protected:
    RichText() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    std::vector<RichElementText> m_elements;
    bool m_autoSize = true;
};

}  // namespace engine::ui
