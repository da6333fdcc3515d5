/*
 * Parses JSON text and reads typed members from one object of the result. The getters look a key
 * up through member, which treats absent and null alike, then check the type and leave a mismatch
 * to fail, which throws with the object's path and the key. Absence is returned as an empty
 * result, so the caller chooses the default.
 */
#include "engine/ui/layout/JsonFields.h"

#include <rapidjson/error/en.h>

#include "engine/base/JsonText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

std::string parseJson(const std::string& raw, rapidjson::Document& doc) {
    const std::optional<std::string_view> clean = jsonText(raw);
    if (!clean) {
        // Leaves no content from an earlier parse in doc.
        doc.SetNull();
        return "the text holds a NUL byte";
    }
    const std::string_view text = *clean;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (!doc.HasParseError()) return "";
    const std::size_t offset = std::min(doc.GetErrorOffset(), text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           rapidjson::GetParseError_En(doc.GetParseError());
}

const rapidjson::Value* JsonFields::member(const char* key) const {
    // FindMember may only be called on an object, so any other value is treated as having no
    // members.
    if (!m_json.IsObject()) return nullptr;
    const auto it = m_json.FindMember(key);
    if (it == m_json.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

void JsonFields::fail(const char* key, const std::string& problem) const {
    // The root's path is empty and is shown as "/".
    throw JsonError((m_path.empty() ? std::string("/") : m_path) + " \"" + key + "\": " + problem);
}

std::optional<std::string> JsonFields::getString(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    if (!v->IsString()) fail(key, "expected a text");
    // Passing the length keeps NUL characters that the JSON wrote as escapes.
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<float> JsonFields::getNumber(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    if (!v->IsNumber()) fail(key, "expected a number");
    const double d = v->GetDouble();
    // A double such as 1e300 is finite but does not fit a float, so it is refused before the cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail(key, "number out of range");
    return static_cast<float>(d);
}

std::optional<int> JsonFields::getInt(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    // IsInt goes by how the number was parsed: 3.0 is a double and is refused, as is a whole
    // number beyond 32 bits.
    if (!v->IsInt()) fail(key, "expected a whole number");
    return v->GetInt();
}

std::optional<bool> JsonFields::getBool(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    if (!v->IsBool()) fail(key, "expected true or false");
    return v->GetBool();
}

std::optional<Color3B> JsonFields::getColor(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    if (!v->IsArray() || v->Size() != 3) fail(key, "expected [r, g, b]");
    std::uint8_t c[3];
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        const auto& e = (*v)[i];
        if (!e.IsInt() || e.GetInt() < 0 || e.GetInt() > 255) fail(key, "colour components run from 0 to 255");
        c[i] = static_cast<std::uint8_t>(e.GetInt());
    }
    return Color3B{c[0], c[1], c[2]};
}

std::optional<int> JsonFields::getChoice(const char* key, std::initializer_list<const char*> names) const {
    const auto text = getString(key);
    if (!text) return std::nullopt;
    int index = 0;
    std::string allowed;
    for (const char* name : names) {
        if (*text == name) return index;
        // The separator is empty only for the first name, giving "file, frame". The same increment
        // keeps index in step with the list.
        allowed += (index++ ? ", " : "") + std::string(name);
    }
    fail(key, "expected one of " + allowed);
}

const rapidjson::Value* JsonFields::getArray(const char* key) const {
    const auto* v = member(key);
    if (v && !v->IsArray()) fail(key, "expected an array");
    // Null means absent; an empty array is a valid pointer with size 0.
    return v;
}

}  // namespace engine::ui
