// A text field: typed text with a placeholder, an optional maximum length (in characters) and a
// password mode in which the text is kept but only shown as one mark per character. Tapping it
// opens the soft keyboard (attach); closing the keyboard detaches it. The keyboard's typing
// arrives through insertText / deleteBackward.
#pragma once

#include <functional>

#include "engine/ui/widgets/Widget.h"

namespace engine::ui {

enum class TextFieldEventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };

class TextField : public Widget {
public:
    using EventCallback = std::function<void(Ref* sender, TextFieldEventType type)>;

    // An empty field / one with a placeholder and a font.
    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;
    bool init() override;
    std::string getDescription() const override { return "TextField"; }
    // What is shown (never the text of a password field).
    std::string getDumpText() const override { return getDisplayedText(); }

    // The text (cut to the maximum length when one is set).
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // What is shown: the text, one "*" per character in password mode, or the placeholder when
    // there is no text.
    std::string getDisplayedText() const;
    // The text shown while there is none.
    void setPlaceHolder(const std::string& text) { m_placeholder = text; }
    const std::string& getPlaceHolder() const { return m_placeholder; }
    // A maximum length in characters (UTF-8 code points); 0 for none.
    void setMaxLength(std::size_t length);
    std::size_t getMaxLength() const { return m_maxLength; }
    // Password mode: the text is kept but never shown.
    void setPasswordEnabled(bool on) { m_password = on; }
    bool isPasswordEnabled() const { return m_password; }
    void setFontName(const std::string& name) { m_fontName = name; }
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size) { m_fontSize = size; }
    float getFontSize() const { return m_fontSize; }
    // Sets the one event callback (replacing the previous one; empty removes it).
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    // Opens the keyboard on the field (AttachWithIme), first detaching the field that had it /
    // closes it (DetachWithIme); nothing when already so.
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return m_attached; }
    // Typing while attached: appends text up to the maximum length (InsertText) / removes the
    // last character (DeleteBackward). Ignored while detached.
    void insertText(const std::string& text);
    void deleteBackward();

protected:
    TextField() = default;
    void releaseUpEvent() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void dispatchEvent(TextFieldEventType type);

    std::string m_text;
    std::string m_placeholder;
    std::size_t m_maxLength = 0;
    bool m_password = false;
    std::string m_fontName;
    float m_fontSize = 14;
    bool m_attached = false;
    EventCallback m_eventCallback;
};

}  // namespace engine::ui
