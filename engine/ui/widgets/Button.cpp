/*
 * Keeps one image source for each press state and picks among them when asked, so a state change
 * loads nothing. The press-state hooks only record the state, and pictures can be replaced in any
 * state.
 */
#include "engine/ui/widgets/Button.h"

namespace engine::ui {

Button* Button::create() {
    auto* b = new Button();
    b->init();
    b->autorelease();
    return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    // Done in init, not in create, so a subclass that calls this init gets touches too.
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) { m_normal.load(name, type); }

void Button::loadTexturePressed(const std::string& name, TextureResType type) { m_pressed.load(name, type); }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) { m_disabled.load(name, type); }

const ImageSource& Button::getDisplayedTexture() const {
    const ImageSource& shown = m_state == State::Pressed ? m_pressed : m_state == State::Disabled ? m_disabled : m_normal;
    // Emptiness goes by the name: a pressed button with no pressed name shows the normal picture,
    // while a name whose frame was not found still counts as set.
    return shown.empty() ? m_normal : shown;
}

Widget* Button::createCloneInstance() const { return create(); }

void Button::copySpecialProperties(const Widget* model) {
    const auto* b = dynamic_cast<const Button*>(model);
    // A null model or another kind of widget copies nothing.
    if (!b) return;
    // Pictures are copied as already resolved, with no new cache lookup. The press state is left
    // out, so the copy keeps its own.
    m_normal = b->m_normal;
    m_pressed = b->m_pressed;
    m_disabled = b->m_disabled;
    m_scale9 = b->m_scale9;
    m_titleText = b->m_titleText;
    m_titleColor = b->m_titleColor;
    m_titleFontName = b->m_titleFontName;
    m_titleFontSize = b->m_titleFontSize;
}

}  // namespace engine::ui
