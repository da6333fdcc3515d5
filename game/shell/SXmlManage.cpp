/*
 * Answers table requests by path, parsing a file only when m_tables has no entry for it. Both
 * public lookups go through find, which keeps a reference to each loaded table.
 */
#include "game/shell/SXmlManage.h"

engine::RefPtr<SXml> SXmlManage::adopt(SXml* table) {
    engine::RefPtr<SXml> owner(table);
    // The RefPtr takes hold first, so dropping the creator's reference cannot free the table.
    table->release();
    return owner;
}

const SXml* SXmlManage::find(const std::string& path) {
    if (const auto it = m_tables.find(path); it != m_tables.end()) return it->second.get();
    SXml* table = SXml::load(path);
    if (!table) return nullptr;
    // The map now owns the table, which keeps the returned raw pointer valid.
    m_tables.emplace(path, adopt(table));
    return table;
}

const SXml& SXmlManage::createXml(const std::string& path) {
    const SXml* table = find(path);
    return table ? *table : *m_empty;
}

std::string SXmlManage::getXmlCCStringForName(const std::string& path, std::string_view key,
                                              std::string_view attribute) {
    const SXml* table = find(path);
    if (!table) return "0";
    const std::string* text = table->getCCStringFoyKey(key, attribute);
    return text ? *text : std::string();
}
