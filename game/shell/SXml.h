// One data table read from an XML file: the root RECORDS holds one RECORD element per row, a
// row's values are its attributes. Rows are keyed by the text of their first attribute, keep file
// order (a later row with the same key replaces the earlier one and goes last) and hold every
// value as text; numeric lookups convert on read.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

class SXml : public engine::Ref {
public:
    // One row: its attributes in the order of the file. Texts are views into the table, valid
    // for the table's life.
    class Row {
    public:
        // The row's key: the text of its first attribute.
        std::string_view key() const;
        // The text of an attribute, or nothing.
        std::optional<std::string_view> find(std::string_view name) const;

    private:
        friend class SXml;
        const SXml* m_table = nullptr;
        std::uint32_t m_first = 0;  // index of its first attribute
        std::uint32_t m_count = 0;
    };

    // Loads a table through the engine's file access; null when the file cannot be read or
    // parsed or has no RECORDS root. The table is autoreleased.
    static SXml* xmlWithFile(const std::string& path);

    // The row of a key, or null. Numeric keys match their decimal text exactly ("05" is not 5).
    const Row* dictionaryForKey(std::string_view key) const;
    const Row* dictionaryForKey(int key) const;
    // The text of an attribute of a row, or nothing when the row or the attribute is missing.
    std::optional<std::string_view> getCCStringFoyKey(std::string_view key, std::string_view attribute) const;
    std::optional<std::string_view> getCCStringFoyKey(int key, std::string_view attribute) const;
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

    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Attribute {
        Span name;
        Span value;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // Loads as xmlWithFile, returned with one owner that the caller takes over (no autorelease).
    static SXml* load(const std::string& path);
    // Fills the table from the document's bytes; false when they are not a table.
    bool parse(const char* bytes, std::size_t length);
    // Copies a text into the table's text store.
    Span keep(const char* text);
    std::string_view text(Span span) const { return {m_text.data() + span.offset, span.length}; }
    // Indexes the rows by key; a later row with a key replaces the earlier one, which is dropped.
    void index();

    std::string m_text;  // every name and value, one after the other; not changed after parsing
    std::vector<Attribute> m_attributes;
    std::vector<Row> m_rows;
    std::pmr::monotonic_buffer_resource m_indexMemory;  // the index's nodes, freed with the table
    std::pmr::unordered_map<std::string_view, std::uint32_t, KeyHash, std::equal_to<>> m_index{&m_indexMemory};
};
