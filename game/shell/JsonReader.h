// Reading server answers: parsing that never recurses and refuses documents nested too deeply,
// and typed member reads that skip a member that is missing or of another JSON type (a string,
// float or null where an integer belongs is not read). Every answer handler reads through these.
//
//     rapidjson::Document doc;
//     if (const rapidjson::Value* result = json::resultObject(doc, body)) {
//         json::readInt(*result, "status", status);
//     }
#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <string_view>

namespace json {

// Deepest nesting of objects and arrays an answer may have.
inline constexpr unsigned kMaxDepth = 32;

// Parses text into doc without recursion; false (doc then holds null) when the text is not one
// JSON value or nests objects and arrays deeper than maxDepth.
bool parse(std::string_view text, rapidjson::Document& doc, unsigned maxDepth = kMaxDepth);

// The member name of value, or null when value is not an object or has no such member.
const rapidjson::Value* member(const rapidjson::Value& value, const char* name);
// The member when it is an object / an array, else null.
const rapidjson::Value* object(const rapidjson::Value& value, const char* name);
const rapidjson::Value* array(const rapidjson::Value& value, const char* name);

// A JSON integer that fits an int; nothing for any other type (floats included).
std::optional<int> asInt(const rapidjson::Value& value);
// Any JSON number truncated toward zero, when the result fits an int.
std::optional<int> asTruncatedInt(const rapidjson::Value& value);

// Member reads: the typed value, or nothing when the member is missing or of another type.
std::optional<int> getInt(const rapidjson::Value& value, const char* name);
std::optional<int> getTruncatedInt(const rapidjson::Value& value, const char* name);
std::optional<bool> getBool(const rapidjson::Value& value, const char* name);
std::optional<std::string> getString(const rapidjson::Value& value, const char* name);

// Stores the member into out when it is there with the right type; true when it did.
bool readInt(const rapidjson::Value& value, const char* name, int& out);
bool readTruncatedInt(const rapidjson::Value& value, const char* name, int& out);
bool readString(const rapidjson::Value& value, const char* name, std::string& out);

// Parses body and returns its "result" when that is an object holding "status"; else null.
const rapidjson::Value* resultObject(rapidjson::Document& doc, std::string_view body);
// Parses body and returns its "result" when that is an array; else null.
const rapidjson::Value* resultArray(rapidjson::Document& doc, std::string_view body);

}  // namespace json
