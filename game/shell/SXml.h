// One data table read from an XML file: the root RECORDS holds one RECORD element per row, a
// row's values are its attributes. Rows are keyed by the text of their first attribute, keep file
// order (a later row with the same key replaces the earlier one and goes last) and hold every
// value as text; numeric lookups convert on read.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

class SXml : public engine::Ref {
public:
    // One row: attribute name -> text, in the order of the file.
    struct Row {
        std::vector<std::pair<std::string, std::string>> attributes;

        // The row's key: the text of its first attribute.
        const std::string& key() const { return attributes.front().second; }
        // The text of an attribute, or null.
        const std::string* find(std::string_view name) const;
    };

    // Loads a table through the engine's file access; null when the file cannot be read or
    // parsed or has no RECORDS root. The table is autoreleased.
    static SXml* xmlWithFile(const std::string& path);

    // The row of a key, or null. Numeric keys match their decimal text exactly ("05" is not 5).
    const Row* dictionaryForKey(std::string_view key) const;
    const Row* dictionaryForKey(int key) const;
    // The text of an attribute of a row, or null when the row or the attribute is missing.
    const std::string* getCCStringFoyKey(std::string_view key, std::string_view attribute) const;
    const std::string* getCCStringFoyKey(int key, std::string_view attribute) const;
    // An attribute as an integer / text, or the default when the row or the attribute is missing.
    int getIntFoyID(int key, std::string_view attribute, int def) const;
    std::string getStringFoyID(int key, std::string_view attribute, const std::string& def) const;
    int getIntForName(std::string_view key, std::string_view attribute, int def) const;
    std::string getStringForName(std::string_view key, std::string_view attribute,
                                 const std::string& def) const;
    // The rows, in file order.
    const std::vector<Row>& getDict() const { return m_rows; }

    // A text as an integer: leading blanks, an optional sign, then the leading decimal digits,
    // saturating at the int range; anything else reads as 0 ("12abc" is 12, "" is 0).
    static int toInt(std::string_view text);
    // A text as a float: the leading decimal number ("2.5s" is 2.5); anything else reads as 0.
    static float toFloat(std::string_view text);

    // An empty table (no rows).
    SXml() = default;

private:
    friend class SXmlManage;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // Loads as xmlWithFile, returned with one owner that the caller takes over (no autorelease).
    static SXml* load(const std::string& path);
    // Fills the table from the document's bytes; false when they are not a table.
    bool parse(const char* bytes, std::size_t length);
    static const std::string* valueIn(const Row* row, std::string_view attribute);

    std::vector<Row> m_rows;
    // Views into the rows' key texts; m_rows never reallocates once the index is built.
    std::unordered_map<std::string_view, std::size_t, KeyHash, std::equal_to<>> m_index;
};
