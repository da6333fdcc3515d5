#include "engine/ui/nodes/PropertyList.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 32;

std::optional<PlistValue> convert(const tinyxml2::XMLElement* e, int depth);

std::optional<PlistDict> convertDict(const tinyxml2::XMLElement* e, int depth) {
    PlistDict dict;
    for (auto* key = e->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::strcmp(key->Name(), "key") != 0) return std::nullopt;
        auto* valueElement = key->NextSiblingElement();
        if (!valueElement) return std::nullopt;
        auto value = convert(valueElement, depth + 1);
        if (!value) return std::nullopt;
        dict[key->GetText() ? key->GetText() : ""] = std::move(*value);
        key = valueElement;
    }
    return dict;
}

std::optional<PlistValue> convert(const tinyxml2::XMLElement* e, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    const char* name = e->Name();
    const char* text = e->GetText() ? e->GetText() : "";
    if (std::strcmp(name, "string") == 0) return PlistValue{std::string(text)};
    if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
        return PlistValue{std::strtod(text, nullptr)};
    }
    if (std::strcmp(name, "true") == 0) return PlistValue{true};
    if (std::strcmp(name, "false") == 0) return PlistValue{false};
    if (std::strcmp(name, "dict") == 0) {
        auto dict = convertDict(e, depth);
        if (!dict) return std::nullopt;
        return PlistValue{std::move(*dict)};
    }
    if (std::strcmp(name, "array") == 0) {
        PlistArray array;
        for (auto* item = e->FirstChildElement(); item; item = item->NextSiblingElement()) {
            auto value = convert(item, depth + 1);
            if (!value) return std::nullopt;
            array.push_back(std::move(*value));
        }
        return PlistValue{std::move(array)};
    }
    // Data, dates and unknown elements are kept as their text.
    return PlistValue{std::string(text)};
}

}  // namespace

const PlistValue* plistMember(const PlistDict& dict, const std::string& key) {
    const auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

std::optional<PlistDict> readPropertyList(const std::string& name) {
    const auto text = FileUtils::getInstance()->getStringFromFile(name);
    if (!text) {
        Log::warn("property list not found: ", name);
        return std::nullopt;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        Log::warn("property list ", name, " is malformed at line ", doc.ErrorLineNum());
        return std::nullopt;
    }
    const auto* root = doc.RootElement();
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root || std::strcmp(root->Name(), "dict") != 0) {
        Log::warn("property list ", name, " holds no dictionary");
        return std::nullopt;
    }
    auto dict = convertDict(root, 0);
    if (!dict) Log::warn("property list ", name, " is malformed");
    return dict;
}

}  // namespace engine
