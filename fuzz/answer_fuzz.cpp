// Feeds arbitrary bytes to the server-answer reader and every typed read on what it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/Seeds.h"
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

bool readAnswer(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    rapidjson::Document doc;
    const rapidjson::Value* object = json::resultObject(doc, body);
    if (object) readAll(*object);
    rapidjson::Document list;
    const rapidjson::Value* array = json::resultArray(list, body);
    if (array) readAll(*array);
    return object || array;
}

}  // namespace

HUOGUO_FUZZ_TARGET("answer", readAnswer)
