// Reads property-list files (the XML form of sprite-frame and particle files) into a small tree.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct PlistValue;
using PlistDict = std::map<std::string, PlistValue>;
using PlistArray = std::vector<PlistValue>;

// One value: text, number, flag, dictionary or array.
struct PlistValue {
    std::variant<std::string, double, bool, PlistDict, PlistArray> value;

    // The dictionary, or null when the value is something else.
    const PlistDict* dict() const { return std::get_if<PlistDict>(&value); }
    const std::string* text() const { return std::get_if<std::string>(&value); }
    const double* number() const { return std::get_if<double>(&value); }
    const bool* flag() const { return std::get_if<bool>(&value); }
};

// The member key of dict, or null.
const PlistValue* plistMember(const PlistDict& dict, const std::string& key);

// The top-level dictionary of the property-list file name (read through FileUtils); nothing, with
// a logged reason, when the file is missing, malformed or nested deeper than a sane limit.
std::optional<PlistDict> readPropertyList(const std::string& name);

}  // namespace engine
