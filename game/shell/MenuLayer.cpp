/*
 * Gives screens their shared set-up, a readable class name and two short entrance animations,
 * which run as actions on the screen itself.
 */
#include "game/shell/MenuLayer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "game/shell/ScreenKit.h"

MenuLayer* MenuLayer::create() { return screenkit::make<MenuLayer>(); }

bool MenuLayer::init() {
    if (!engine::Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    setName("gamemenu");
    m_visibleSize = engine::Director::getInstance()->getVisibleSize();
    return true;
}

std::string MenuLayer::getDescription() const {
    // typeid on the object yields its dynamic type, so a subclass reports its own name without
    // overriding this.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; on failure the
    // mangled name is returned.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

MenuLayer* MenuLayer::toLayer() { return this; }

void MenuLayer::moveShow() { runAction(engine::MoveTo::create(0.1f, engine::Vec2(0, 0))); }

void MenuLayer::popupShow() {
    setScale(0.1f);
    runAction(engine::ScaleTo::create(0.1f, 1.0f));
}

engine::Vec2 MenuLayer::getMenuPos() { return m_menuPos; }

void MenuLayer::setMenuPosition(const engine::Vec2& pos) {
    m_menuPos = pos;
    setPosition(pos);
}
