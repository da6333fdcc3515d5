/*
 * Builds check boxes, loads their pictures and switches the selected flag after a tap. The tap
 * arrives through releaseUpEvent, which lets the base class act first, then reports the coming
 * state and only then stores it.
 */
#include "engine/ui/widgets/CheckBox.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/Callback.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
    auto* c = new CheckBox();
    c->init();
    c->autorelease();
    return c;
}

// Mind the argument order: loadTextures takes the tick third, after the pressed box, not second as
// here.
CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    CheckBox* c = create();
    c->loadTextures(background, "", cross, "", "", type);
    return c;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    m_background.load(background, type);
    m_backgroundSelected.load(backgroundSelected, type);
    m_cross.load(cross, type);
    m_backgroundDisabled.load(backgroundDisabled, type);
    m_crossDisabled.load(crossDisabled, type);
}

void CheckBox::releaseUpEvent() {
    // Keeps the box alive if a callback drops the last other reference, since m_selected is
    // written afterwards.
    const RefPtr<CheckBox> keep(this);
    const bool before = m_selected;
    Widget::releaseUpEvent();
    invokeCallback(m_eventCallback, this, before ? CheckBoxEventType::Unselected : CheckBoxEventType::Selected);
    // Computed from before, so a setSelected made inside either callback is overwritten: a tap on
    // a cleared box always ends selected.
    m_selected = !before;
}

Widget* CheckBox::createCloneInstance() const { return create(); }

// The selection callback is not copied.
void CheckBox::copySpecialProperties(const Widget* model) {
    const auto* c = dynamic_cast<const CheckBox*>(model);
    if (!c) return;
    m_selected = c->m_selected;
    m_background = c->m_background;
    m_backgroundSelected = c->m_backgroundSelected;
    m_cross = c->m_cross;
    m_backgroundDisabled = c->m_backgroundDisabled;
    m_crossDisabled = c->m_crossDisabled;
}

}  // namespace engine::ui
