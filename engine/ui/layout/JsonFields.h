// Typed, checked reading of the JSON files of the user interface (layouts, animation data):
// parsing without recursion, and getters that reject a member of the wrong type with a
// JsonError naming its place in the file.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Types.h"

namespace engine::ui {

// A file that cannot be used; the message names the place in it.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses text into doc; "" on success, else where and why it is malformed ("line 3, column 7:
// ..."). The parser keeps its own stack, so deep nesting cannot overflow the thread's.
std::string parseJson(const std::string& text, rapidjson::Document& doc);

class JsonFields {
public:
    // The object json found at path (such as "/children/2"); json must outlive this.
    JsonFields(const rapidjson::Value& json, std::string path) : m_json(json), m_path(std::move(path)) {}

    // The JSON object itself.
    const rapidjson::Value& json() const { return m_json; }
    // Where the object stands in its file.
    const std::string& path() const { return m_path; }

    // The member, or nothing when absent (or null); throws JsonError when it has another type.
    std::optional<std::string> getString(const char* key) const;
    std::optional<float> getNumber(const char* key) const;
    std::optional<int> getInt(const char* key) const;
    std::optional<bool> getBool(const char* key) const;
    // A colour written as [r, g, b] with components 0..255.
    std::optional<Color3B> getColor(const char* key) const;
    // A text that must be one of names: its index.
    std::optional<int> getChoice(const char* key, std::initializer_list<const char*> names) const;
    // An array member (throws JsonError when it is something else).
    const rapidjson::Value* getArray(const char* key) const;
    // Throws JsonError about key.
    [[noreturn]] void fail(const char* key, const std::string& problem) const;

private:
    const rapidjson::Value* member(const char* key) const;

    const rapidjson::Value& m_json;
    std::string m_path;
};

}  // namespace engine::ui
