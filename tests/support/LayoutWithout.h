#pragma once
// A resource root that is the game's own but for one layout, from which every widget with one
// of the given names is taken out: a screen meets a layout that lacks widgets it looks for.
// Every other resource is a link into the game's resources.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tests/support/TempDir.h"

namespace support {

class LayoutWithout {
public:
    // layout is the file under resources (e.g. "ui/VesmoUI_haoyou.json").
    LayoutWithout(const std::filesystem::path& resources, const std::string& layout, std::set<std::string> names)
        : m_root(freshTempDir("layout-without")), m_names(std::move(names)) {
        namespace fs = std::filesystem;
        const fs::path changed(layout);
        for (const auto& entry : fs::directory_iterator(resources)) {
            const fs::path name = entry.path().filename();
            if (name != *changed.begin()) fs::create_directory_symlink(entry.path(), m_root / name);
        }
        const fs::path dir = m_root / changed.parent_path();
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(resources / changed.parent_path())) {
            if (entry.path().filename() != changed.filename()) fs::create_symlink(entry.path(), dir / entry.path().filename());
        }
        std::ifstream in(resources / changed);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        doc.Parse(text.str().c_str());
        strip(doc);
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        doc.Accept(writer);
        std::ofstream(m_root / changed) << out.GetString();
    }
    ~LayoutWithout() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    LayoutWithout(const LayoutWithout&) = delete;
    LayoutWithout& operator=(const LayoutWithout&) = delete;

    // The directory to use as the resource root.
    std::string root() const { return m_root.string(); }

private:
    void strip(rapidjson::Value& node) const {
        if (!node.IsObject() || !node.HasMember("children") || !node["children"].IsArray()) return;
        rapidjson::Value& children = node["children"];
        for (auto it = children.Begin(); it != children.End();) {
            const bool named = it->IsObject() && it->HasMember("name") && (*it)["name"].IsString();
            if (named && m_names.count((*it)["name"].GetString())) {
                it = children.Erase(it);
            } else {
                strip(*it);
                ++it;
            }
        }
    }

    std::filesystem::path m_root;
    std::set<std::string> m_names;
};

}  // namespace support
