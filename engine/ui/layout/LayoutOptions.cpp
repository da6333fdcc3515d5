/*
 * Looks up fields of a widget node and converts them to C++ values. member finds the value, the
 * getter checks its type and range, and fail throws a LayoutError built from the node's path and
 * the key. An absent or null field gives nullopt instead of an error.
 */
#include "engine/ui/layout/LayoutOptions.h"

#include <cmath>
#include <limits>

namespace engine::ui {

const rapidjson::Value* LayoutOptions::member(const char* key) const {
    // FindMember requires m_json to be an object; LayoutReader::build checks that before it makes
    // the options.
    const auto it = m_json.FindMember(key);
    if (it == m_json.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

void LayoutOptions::fail(const char* key, const std::string& problem) const {
    // A text in "width" of the node at /children/2 gives: /children/2 "width": expected a number.
    throw LayoutError((m_path.empty() ? std::string("/") : m_path) + " \"" + key + "\": " + problem);
}

std::optional<std::string> LayoutOptions::getString(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    if (!v->IsString()) fail(key, "expected a text");
    return std::string(v->GetString(), v->GetStringLength());
}

std::optional<float> LayoutOptions::getNumber(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    if (!v->IsNumber()) fail(key, "expected a number");
    const double d = v->GetDouble();
    // The finite test is needed besides the size test, because a comparison with NaN is false and
    // would let it through.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail(key, "number out of range");
    return static_cast<float>(d);
}

std::optional<int> LayoutOptions::getInt(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    if (!v->IsInt()) fail(key, "expected a whole number");
    return v->GetInt();
}

std::optional<bool> LayoutOptions::getBool(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    if (!v->IsBool()) fail(key, "expected true or false");
    return v->GetBool();
}

std::optional<Color3B> LayoutOptions::getColor(const char* key) const {
    const auto* v = member(key);
    if (!v) return std::nullopt;
    // The array test must come first, since Size applies only to arrays.
    if (!v->IsArray() || v->Size() != 3) fail(key, "expected [r, g, b]");
    std::uint8_t c[3];
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        const auto& e = (*v)[i];
        if (!e.IsInt() || e.GetInt() < 0 || e.GetInt() > 255) fail(key, "colour components run from 0 to 255");
        c[i] = static_cast<std::uint8_t>(e.GetInt());
    }
    return Color3B{c[0], c[1], c[2]};
}

std::optional<int> LayoutOptions::getChoice(const char* key, std::initializer_list<const char*> names) const {
    const auto text = getString(key);
    if (!text) return std::nullopt;
    int index = 0;
    std::string allowed;
    for (const char* name : names) {
        // The match is exact, including case.
        if (*text == name) return index;
        allowed += (index++ ? ", " : "") + std::string(name);
    }
    fail(key, "expected one of " + allowed);
}

}  // namespace engine::ui
