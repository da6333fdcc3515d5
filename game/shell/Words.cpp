/*
 * Looks texts up by key in the word table and fills their marks by plain copying.
 */
#include "game/shell/Words.h"

#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"

namespace words {

std::string text(std::string_view key) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", key, "name");
}

std::string fill(std::string_view text, std::initializer_list<std::string> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool mark = text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's');
        if (mark && next != values.end()) {
            // A value is copied without being scanned, so a "%d" inside it stays. "%d of %s" with
            // the single value 5 gives "5 of %s".
            out += *next++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string word(std::string_view key) { return text(key); }

std::string word(std::string_view key, std::initializer_list<std::string> values) { return fill(text(key), values); }

}  // namespace words
