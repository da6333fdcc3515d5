/*
 * Looks up shop texts by key and puts a value in place of a text's first mark; both overloads of
 * word that take a value go through filled.
 */
#include "game/shop/ShopWords.h"

#include "game/shell/Hub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"

namespace shopwords {
namespace {

std::string filled(const std::string& key, const char* mark, const std::string& value) {
    std::string text = word(key);
    // A text without the mark comes back unchanged, and the 2 is the length of either mark.
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

std::string word(const std::string& key) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", key, "name");
}

std::string word(const std::string& key, int value) { return filled(key, "%d", std::to_string(value)); }

std::string word(const std::string& key, const std::string& value) { return filled(key, "%s", value); }

void bubble(const std::string& text) {
    if (Hub* hub = Hub::current()) hub->qiPao(text);
}

}  // namespace shopwords
