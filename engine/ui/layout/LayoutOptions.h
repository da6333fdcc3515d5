// The fields of one widget node of a layout file, as handed to the reader of its type: typed
// getters that reject a field of the wrong type (LayoutError, naming the node's place in the
// file), the raw JSON object, and the directory of the layout file.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Types.h"

namespace engine::ui {

// A layout file that cannot be used; the message names the file and the place in it.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LayoutOptions {
public:
    // The node json at path (such as "/children/2") of a file in directory.
    LayoutOptions(const rapidjson::Value& json, std::string path, std::string directory)
        : m_json(json), m_path(std::move(path)), m_directory(std::move(directory)) {}

    // The node's JSON object.
    const rapidjson::Value& json() const { return m_json; }
    // Where the node stands in its file, for messages.
    const std::string& path() const { return m_path; }
    // The directory of the layout file, ending with "/" (or empty for the resource root).
    const std::string& directory() const { return m_directory; }

    // The field, or nothing when absent; throws LayoutError when it has another type.
    std::optional<std::string> getString(const char* key) const;
    std::optional<float> getNumber(const char* key) const;
    std::optional<int> getInt(const char* key) const;
    std::optional<bool> getBool(const char* key) const;
    // A colour written as [r, g, b] with components 0..255.
    std::optional<Color3B> getColor(const char* key) const;
    // A text that must be one of the names (its index); throws LayoutError otherwise.
    std::optional<int> getChoice(const char* key, std::initializer_list<const char*> names) const;
    // Throws LayoutError about key.
    [[noreturn]] void fail(const char* key, const std::string& problem) const;

private:
    const rapidjson::Value* member(const char* key) const;

    const rapidjson::Value& m_json;
    std::string m_path;
    std::string m_directory;
};

}  // namespace engine::ui
