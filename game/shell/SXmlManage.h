// The process-wide cache of data tables by file path (reached through Singleton<SXmlManage>):
// each table is parsed on first use and kept for the life of the process, and the game's fixed
// texts are read from "xml/words.xml" through it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "game/shell/SXml.h"

class SXmlManage {
public:
    // The table of a path, loaded and cached on first use. The cache key is the path text as
    // spelled. A file that cannot be loaded is not cached (a later call tries again) and yields
    // an empty table, so typed lookups on it give the caller's default.
    const SXml& createXml(const std::string& path);
    // One attribute of one row: "0" when the table cannot be loaded, "" when the row or the
    // attribute is missing.
    std::string getXmlCCStringForName(const std::string& path, std::string_view key,
                                      std::string_view attribute);

private:
    // The cached table, or null when the file cannot be loaded.
    const SXml* find(const std::string& path);

    std::unordered_map<std::string, engine::RefPtr<SXml>> m_tables;
    const engine::RefPtr<SXml> m_empty{adopt(new SXml())};

    // Takes over the one owner of a new table.
    static engine::RefPtr<SXml> adopt(SXml* table);
};
