/*
 * Holds the typed text of a field and tracks which single field owns the keyboard. A tap ends in
 * attachWithIME, which takes the keyboard from the previous owner; from then on insertText and
 * deleteBackward change the text and report each change. The shared owner pointer and the
 * per-field flag are updated together, before the event goes out.
 */
#include "engine/ui/widgets/TextField.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/Callback.h"
#include "engine/ui/widgets/Utf8.h"

namespace engine::ui {
namespace {

// The field the one soft keyboard types into, if any.
TextField* g_attached = nullptr;

}  // namespace

TextField* TextField::create() {
    auto* t = new TextField();
    t->init();
    t->autorelease();
    return t;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* t = create();
    t->setPlaceHolder(placeholder);
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    return t;
}

// Clears the shared pointer without sending an event, so the next attach doesn't call into a
// destroyed field.
TextField::~TextField() {
    if (g_attached == this) g_attached = nullptr;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TextField::setString(const std::string& text) {
    m_text = m_maxLength > 0 ? utf8Prefix(text, m_maxLength) : text;
}

std::string TextField::getDisplayedText() const {
    if (m_text.empty()) return m_placeholder;
    if (!m_password) return m_text;
    return std::string(utf8Length(m_text), '*');
}

// Cuts the present text at once: "abcde" with a limit of 3 becomes "abc", and raising the limit
// later doesn't bring the rest back.
void TextField::setMaxLength(std::size_t length) {
    m_maxLength = length;
    setString(m_text);
}

void TextField::attachWithIME() {
    if (m_attached) return;
    if (g_attached) g_attached->detachWithIME();
    m_attached = true;
    g_attached = this;
    dispatchEvent(TextFieldEventType::AttachWithIme);
}

void TextField::detachWithIME() {
    if (!m_attached) return;
    m_attached = false;
    if (g_attached == this) g_attached = nullptr;
    dispatchEvent(TextFieldEventType::DetachWithIme);
}

// A full field ignores typing and sends no event. Text that fits only in part is cut: "abcd" plus
// "xyz" with a limit of 5 gives "abcdx" and one event.
void TextField::insertText(const std::string& text) {
    if (!m_attached || text.empty()) return;
    if (m_maxLength > 0 && utf8Length(m_text) >= m_maxLength) return;
    setString(m_text + text);
    dispatchEvent(TextFieldEventType::InsertText);
}

void TextField::deleteBackward() {
    if (!m_attached || m_text.empty()) return;
    utf8PopBack(m_text);
    dispatchEvent(TextFieldEventType::DeleteBackward);
}

void TextField::releaseUpEvent() {
    // The touch callback run by the base may drop the last other reference, and attaching still
    // needs the field.
    const RefPtr<TextField> keep(this);
    Widget::releaseUpEvent();
    attachWithIME();
}

void TextField::dispatchEvent(TextFieldEventType type) {
    const RefPtr<TextField> keep(this);
    invokeCallback(m_eventCallback, this, type);
}

Widget* TextField::createCloneInstance() const { return create(); }

// The attachment and the event callback stay behind, so a clone starts detached and silent.
void TextField::copySpecialProperties(const Widget* model) {
    const auto* t = dynamic_cast<const TextField*>(model);
    if (!t) return;
    m_text = t->m_text;
    m_placeholder = t->m_placeholder;
    m_maxLength = t->m_maxLength;
    m_password = t->m_password;
    m_fontName = t->m_fontName;
    m_fontSize = t->m_fontSize;
}

}  // namespace engine::ui
