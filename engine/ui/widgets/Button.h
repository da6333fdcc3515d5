// A button: normal, pressed and disabled pictures (swappable at run time), the one shown
// following the press state, and a title text. Touches are on from the start.
#pragma once

#include "engine/ui/nodes/ImageSource.h"
#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    // A button without / with pictures (empty names show nothing for that state).
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::Local);
    bool init() override;
    std::string getDescription() const override { return "Button"; }
    // The title.
    std::string getDumpText() const override { return m_titleText; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    const ImageSource& getTextureNormal() const { return m_normal; }
    const ImageSource& getTexturePressed() const { return m_pressed; }
    const ImageSource& getTextureDisabled() const { return m_disabled; }
    // The picture shown now: the one of the current state, or the normal one when that state
    // has none.
    const ImageSource& getDisplayedTexture() const;
    std::string getPictureName() const override { return getDisplayedTexture().getName(); }
    // Whether the pictures stretch to the button's size as nine slices.
    void setScale9Enabled(bool on) { m_scale9 = on; }
    bool isScale9Enabled() const { return m_scale9; }

    // The title drawn over the pictures: text, colour, font.
    void setTitleText(const std::string& text) { m_titleText = text; }
    const std::string& getTitleText() const { return m_titleText; }
    void setTitleColor(const Color3B& color) { m_titleColor = color; }
    const Color3B& getTitleColor() const { return m_titleColor; }
    void setTitleFontName(const std::string& name) { m_titleFontName = name; }
    const std::string& getTitleFontName() const { return m_titleFontName; }
    void setTitleFontSize(float size) { m_titleFontSize = size; }
    float getTitleFontSize() const { return m_titleFontSize; }

protected:
    Button() = default;
    void onPressStateChangedToNormal() override { m_state = State::Normal; }
    void onPressStateChangedToPressed() override { m_state = State::Pressed; }
    void onPressStateChangedToDisabled() override { m_state = State::Disabled; }
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    enum class State { Normal, Pressed, Disabled };

    ImageSource m_normal;
    ImageSource m_pressed;
    ImageSource m_disabled;
    State m_state = State::Normal;
    bool m_scale9 = false;
    std::string m_titleText;
    Color3B m_titleColor;
    std::string m_titleFontName;
    float m_titleFontSize = 14;
};

}  // namespace engine::ui
