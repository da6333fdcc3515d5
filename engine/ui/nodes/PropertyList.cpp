/*
 * Parses the XML text with tinyxml2 and turns its elements into a tree of values. Two functions
 * call each other to do so: one walks the key and value pairs of a dictionary, the other converts
 * a single value and goes back to the first for a nested dictionary. A failure at any depth
 * travels up as false and ends the whole read.
 */
#include "engine/ui/nodes/PropertyList.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

// Bounds the recursion. Values of the top dictionary are at depth 1, so depth 32 still passes and
// a value at depth 33 fails the read.
constexpr int kMaxDepth = 32;

bool convert(const tinyxml2::XMLElement* e, int depth, PlistValue& out);

// Fills dict from the alternating key / value elements of e.
bool convertDict(const tinyxml2::XMLElement* e, int depth, PlistDict& dict) {
    for (auto* key = e->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::strcmp(key->Name(), "key") != 0) return false;
        auto* valueElement = key->NextSiblingElement();
        if (!valueElement) return false;
        // The value is converted straight into its map slot, so a repeated key keeps the last
        // value. A key without text is stored under the empty string.
        if (!convert(valueElement, depth + 1, dict[key->GetText() ? key->GetText() : ""])) return false;
        // Steps onto the value, so that the loop's own step lands on the next key.
        key = valueElement;
    }
    return true;
}

bool convert(const tinyxml2::XMLElement* e, int depth, PlistValue& out) {
    if (depth > kMaxDepth) return false;
    const char* name = e->Name();
    const char* text = e->GetText() ? e->GetText() : "";
    if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
        // Takes the leading number only: "12px" gives 12, and text without a number gives 0.
        out.value = std::strtod(text, nullptr);
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.value = name[0] == 't';
    } else if (std::strcmp(name, "dict") == 0) {
        return convertDict(e, depth, out.value.emplace<PlistDict>());
    } else if (std::strcmp(name, "array") == 0) {
        auto& array = out.value.emplace<PlistArray>();
        for (auto* item = e->FirstChildElement(); item; item = item->NextSiblingElement()) {
            // The new element is filled in place; its reference stays valid because the array
            // grows again only after the call returns.
            if (!convert(item, depth + 1, array.emplace_back())) return false;
        }
    } else {
        // Strings, data, dates and unknown elements are kept as their text.
        out.value = std::string(text);
    }
    return true;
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
    // The plist wrapper is optional: a file whose root is the dictionary itself is read as well.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root || std::strcmp(root->Name(), "dict") != 0) {
        Log::warn("property list ", name, " holds no dictionary");
        return std::nullopt;
    }
    PlistDict dict;
    if (!convertDict(root, 0, dict)) {
        Log::warn("property list ", name, " is malformed");
        return std::nullopt;
    }
    return dict;
}

}  // namespace engine
