// The fields of one widget node of a layout file, as handed to the reader of its type: the
// checked getters of JsonFields, and the directory of the layout file being read.
#pragma once

#include "engine/ui/layout/JsonFields.h"

namespace engine::ui {

class LayoutOptions : public JsonFields {
public:
    // The node json at path of a layout file in directory.
    LayoutOptions(const rapidjson::Value& json, std::string path, std::string directory)
        : JsonFields(json, std::move(path)), m_directory(std::move(directory)) {}

    // The directory of the layout file, ending with "/" (empty for the resource root).
    const std::string& directory() const { return m_directory; }

private:
    std::string m_directory;
};

}  // namespace engine::ui
