// Feeds arbitrary bytes to the server-answer reader and every typed read on what it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/shell/JsonReader.h"

namespace {

// Reads each member of value with every typed read, then walks into its objects and arrays.
void readAll(const rapidjson::Value& value) {
    if (value.IsObject()) {
        for (const auto& m : value.GetObject()) {
            const char* name = m.name.GetString();
            json::getInt(value, name);
            json::getTruncatedInt(value, name);
            json::getBool(value, name);
            json::getString(value, name);
            json::object(value, name);
            json::array(value, name);
            readAll(m.value);
        }
    } else if (value.IsArray()) {
        for (const auto& v : value.GetArray()) {
            json::asInt(v);
            json::asTruncatedInt(v);
            readAll(v);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    rapidjson::Document doc;
    if (const rapidjson::Value* result = json::resultObject(doc, body)) readAll(*result);
    rapidjson::Document list;
    if (const rapidjson::Value* result = json::resultArray(list, body)) readAll(*result);
    return 0;
}
