// A panel (layout): a rectangle that groups widgets, with an optional background colour,
// optional clipping of its children, and touches that it swallows when touch-enabled.
#pragma once

#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

class Panel : public Widget {
public:
    enum class BackgroundColorType { None, Solid };

    // An empty panel (anchor at the lower-left corner, touches off).
    static Panel* create();
    bool init() override;
    std::string getDescription() const override { return "Panel"; }

    // Whether the background is filled (Solid) with the colour and opacity below.
    void setBackgroundColorType(BackgroundColorType type) { m_colorType = type; }
    BackgroundColorType getBackgroundColorType() const { return m_colorType; }
    void setBackgroundColor(const Color3B& color) { m_backgroundColor = color; }
    const Color3B& getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundOpacity(std::uint8_t opacity) { m_backgroundOpacity = opacity; }
    std::uint8_t getBackgroundOpacity() const { return m_backgroundOpacity; }
    // Children are shown (and touched) only inside the panel.
    void setClippingEnabled(bool on) { m_clipping = on; }
    bool isClippingEnabled() const { return m_clipping; }

protected:
    Panel() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    bool clipsChildren() const override { return m_clipping; }

private:
    BackgroundColorType m_colorType = BackgroundColorType::None;
    Color3B m_backgroundColor;
    std::uint8_t m_backgroundOpacity = 255;
    bool m_clipping = false;
};

}  // namespace engine::ui
