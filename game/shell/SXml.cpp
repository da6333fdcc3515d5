/*
 * Loads a table of RECORD elements into rows of attribute names and texts, and answers lookups by
 * row key and attribute. load reads the file, and parse fills m_rows, which keeps file order, and
 * m_index, which maps a key to a position in m_rows. The getters find the row, then the attribute,
 * and convert with toInt where a number is wanted. Index keys are views into the rows' own text,
 * so that text must not change while the index refers to it.
 */
#include "game/shell/SXml.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cfloat>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return text.substr(i);
}

}  // namespace

const std::string* SXml::Row::find(std::string_view name) const {
    for (const auto& [attribute, text] : attributes)
        if (attribute == name) return &text;
    return nullptr;
}

SXml* SXml::xmlWithFile(const std::string& path) {
    SXml* table = load(path);
    // load gives its caller a table to release; here autorelease takes over that duty.
    if (table) table->autorelease();
    return table;
}

SXml* SXml::load(const std::string& path) {
    const auto bytes = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (!bytes) {
        engine::Log::warn("table: cannot read ", path);
        return nullptr;
    }
    auto* table = new SXml();
    if (!table->parse(bytes->data(), bytes->size())) {
        engine::Log::warn("table: not a table file ", path);
        table->release();
        return nullptr;
    }
    return table;
}

bool SXml::parse(const char* bytes, std::size_t length) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(bytes, length) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("RECORDS");
    if (!root) return false;

    std::size_t replaced = 0;
    for (const auto* e = root->FirstChildElement("RECORD"); e; e = e->NextSiblingElement("RECORD")) {
        const tinyxml2::XMLAttribute* a = e->FirstAttribute();
        // Rows without attributes are never stored, which leaves an empty attribute list free to
        // mark a replaced row further down.
        if (!a) continue;
        Row& row = m_rows.emplace_back();
        for (; a; a = a->Next()) row.attributes.emplace_back(a->Name(), a->Value());
        // The key views the row's own text, which stays in place when m_rows grows.
        const auto [it, fresh] = m_index.try_emplace(row.key(), m_rows.size() - 1);
        if (fresh) continue;
        const std::size_t earlier = it->second;
        // The old entry goes before the old row is cleared, because its key views that row's text.
        // The new entry then views the new row.
        m_index.erase(it);
        m_rows[earlier].attributes.clear();  // replaced: dropped below
        m_index.emplace(row.key(), m_rows.size() - 1);
        ++replaced;
    }
    if (replaced) {
        // Erasing moves later rows forward, so the stored positions are rebuilt. Keys 1, 2, 1 end
        // up as rows 2, 1: the later duplicate wins and keeps its own place.
        std::erase_if(m_rows, [](const Row& row) { return row.attributes.empty(); });
        m_index.clear();
        for (std::size_t i = 0; i < m_rows.size(); ++i) m_index.emplace(m_rows[i].key(), i);
    }
    return true;
}

const SXml::Row* SXml::dictionaryForKey(std::string_view key) const {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_rows[it->second];
}

// The number is looked up as its decimal text, so 7 finds the key "7" but not "07".
const SXml::Row* SXml::dictionaryForKey(int key) const { return dictionaryForKey(std::to_string(key)); }

const std::string* SXml::valueIn(const Row* row, std::string_view attribute) {
    return row ? row->find(attribute) : nullptr;
}

const std::string* SXml::getCCStringFoyKey(std::string_view key, std::string_view attribute) const {
    return valueIn(dictionaryForKey(key), attribute);
}

const std::string* SXml::getCCStringFoyKey(int key, std::string_view attribute) const {
    return valueIn(dictionaryForKey(key), attribute);
}

int SXml::getIntFoyID(int key, std::string_view attribute, int def) const {
    const std::string* text = getCCStringFoyKey(key, attribute);
    // def stands in just for a missing row or attribute; a text that is present but not a number
    // gives 0.
    return text ? toInt(*text) : def;
}

std::string SXml::getStringFoyID(int key, std::string_view attribute, const std::string& def) const {
    const std::string* text = getCCStringFoyKey(key, attribute);
    return text ? *text : def;
}

int SXml::getIntForName(std::string_view key, std::string_view attribute, int def) const {
    const std::string* text = getCCStringFoyKey(key, attribute);
    return text ? toInt(*text) : def;
}

std::string SXml::getStringForName(std::string_view key, std::string_view attribute,
                                   const std::string& def) const {
    const std::string* text = getCCStringFoyKey(key, attribute);
    return text ? *text : def;
}

int SXml::toInt(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    // Stops at the first character that is no digit, so "12abc" gives 12 and an empty text 0.
    for (const char c : text) {
        if (!isDigit(c)) break;
        // Capping at 2147483648 on each step keeps long digit runs from overflowing, yet still
        // lets a negative text reach INT_MIN; a positive one is cut to INT_MAX below.
        value = std::min<long long>(value * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

float SXml::toFloat(std::string_view text) {
    text = skipBlanks(text);
    std::string_view digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    // Only a decimal number: from_chars alone would also take "inf" and "nan".
    const bool decimal = !digits.empty() && (isDigit(digits[0]) ||
                                             (digits[0] == '.' && digits.size() > 1 && isDigit(digits[1])));
    if (!decimal) return 0;
    double value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        return 0;  // beyond even double range: not a usable table value
    // Text after the number is ignored, so "1.5x" gives 1.5. A value such as 1e39 fits a double
    // but not a float and becomes FLT_MAX.
    const float clamped = static_cast<float>(std::min<double>(value, FLT_MAX));
    return text[0] == '-' ? -clamped : clamped;
}
