#include "game/shell/SXml.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstring>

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

std::string_view SXml::Row::key() const { return m_table->text(m_table->m_attributes[m_first].value); }

std::optional<std::string_view> SXml::Row::find(std::string_view name) const {
    for (std::uint32_t i = m_first; i < m_first + m_count; ++i) {
        const Attribute& a = m_table->m_attributes[i];
        if (m_table->text(a.name) == name) return m_table->text(a.value);
    }
    return std::nullopt;
}

SXml* SXml::xmlWithFile(const std::string& path) {
    SXml* table = load(path);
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

SXml::Span SXml::keep(const char* text) {
    const std::size_t length = std::strlen(text);
    const Span span{static_cast<std::uint32_t>(m_text.size()), static_cast<std::uint32_t>(length)};
    m_text.append(text, length);
    return span;
}

bool SXml::parse(const char* bytes, std::size_t length) {
    if (length >= UINT32_MAX) return false;  // texts are addressed with 32-bit offsets
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(bytes, length) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* root = doc.FirstChildElement("RECORDS");
    if (!root) return false;

    // Decoded texts are never longer than their source: the text store is allocated once.
    m_text.reserve(length);

    // Rows mostly repeat the column names of the row before: those are stored once.
    std::vector<Span> columns;
    for (const auto* e = root->FirstChildElement("RECORD"); e; e = e->NextSiblingElement("RECORD")) {
        Row row;
        row.m_table = this;
        row.m_first = static_cast<std::uint32_t>(m_attributes.size());
        for (const auto* a = e->FirstAttribute(); a; a = a->Next(), ++row.m_count) {
            const char* name = a->Name();
            if (row.m_count == columns.size()) columns.emplace_back();
            Span& column = columns[row.m_count];
            if (column.length == 0 || std::strncmp(name, m_text.data() + column.offset, column.length) != 0 ||
                name[column.length] != '\0')
                column = keep(name);
            m_attributes.push_back({column, keep(a->Value())});
        }
        if (row.m_count > 0) m_rows.push_back(row);
    }
    index();
    return true;
}

void SXml::index() {
    m_index.reserve(m_rows.size());
    bool replaced = false;
    for (std::uint32_t i = 0; i < m_rows.size(); ++i) {
        const auto [it, fresh] = m_index.try_emplace(m_rows[i].key(), i);
        if (fresh) continue;
        m_rows[it->second].m_count = 0;  // the earlier row of this key: dropped below
        it->second = i;
        replaced = true;
    }
    if (!replaced) return;
    std::erase_if(m_rows, [](const Row& row) { return row.m_count == 0; });
    m_index.clear();
    for (std::uint32_t i = 0; i < m_rows.size(); ++i) m_index.emplace(m_rows[i].key(), i);
}

const SXml::Row* SXml::dictionaryForKey(std::string_view key) const {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_rows[it->second];
}

const SXml::Row* SXml::dictionaryForKey(int key) const { return dictionaryForKey(std::to_string(key)); }

std::optional<std::string_view> SXml::getCCStringFoyKey(std::string_view key, std::string_view attribute) const {
    const Row* row = dictionaryForKey(key);
    return row ? row->find(attribute) : std::nullopt;
}

std::optional<std::string_view> SXml::getCCStringFoyKey(int key, std::string_view attribute) const {
    return getCCStringFoyKey(std::to_string(key), attribute);
}

int SXml::getIntFoyID(int key, std::string_view attribute, int def) const {
    const auto text = getCCStringFoyKey(key, attribute);
    return text ? toInt(*text) : def;
}

std::string SXml::getStringFoyID(int key, std::string_view attribute, const std::string& def) const {
    const auto text = getCCStringFoyKey(key, attribute);
    return text ? std::string(*text) : def;
}

int SXml::getIntForName(std::string_view key, std::string_view attribute, int def) const {
    const auto text = getCCStringFoyKey(key, attribute);
    return text ? toInt(*text) : def;
}

std::string SXml::getStringForName(std::string_view key, std::string_view attribute,
                                   const std::string& def) const {
    const auto text = getCCStringFoyKey(key, attribute);
    return text ? std::string(*text) : def;
}

int SXml::toInt(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (const char c : text) {
        if (!isDigit(c)) break;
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
    const float clamped = static_cast<float>(std::min<double>(value, FLT_MAX));
    return text[0] == '-' ? -clamped : clamped;
}
