// Widget helpers shared by the manor, chest and warehouse screens: the shared null-safe lookups,
// text and picture setters by name, the words table with its number filling, and the hub's
// bubble.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/Hub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/WidgetLookup.h"

namespace storageui {

using widgetlookup::find;
using widgetlookup::setShown;

// Writes text into the label called name under root (a text or an atlas text).
inline void setLabel(engine::Node* root, const std::string& name, const std::string& text) {
    engine::ui::Widget* w = find(root, name);
    if (auto* label = dynamic_cast<engine::ui::Text*>(w)) label->setString(text);
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(w)) atlas->setString(text);
}

// Loads a picture into the image called name under root.
inline void setImage(engine::Node* root, const std::string& name, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(find(root, name))) image->loadTexture(file);
}

// The text of a key of "xml/words.xml".
inline std::string word(const std::string& key) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", key, "name");
}

// text with each "%d" in turn replaced by the next of values (further "%d" stay as they are);
// the text is never used as a format.
inline std::string fillNumbers(std::string text, std::initializer_list<int> values) {
    std::size_t from = 0;
    for (const int v : values) {
        const std::size_t at = text.find("%d", from);
        if (at == std::string::npos) break;
        const std::string number = std::to_string(v);
        text.replace(at, 2, number);
        from = at + number.size();
    }
    return text;
}

// A bubble with a text at the window's centre.
inline void bubble(const std::string& text) {
    if (Hub* hub = Hub::current()) hub->qiPao(text);
}

// A bubble with the text of a key of "xml/words.xml".
inline void say(const std::string& key) { bubble(word(key)); }

}  // namespace storageui
