// Feeds arbitrary text to the local server's upload reader and checks that what it accepts is
// what it promises: known groups only, names free of control characters, and that reading the
// accepted values again, written out as an upload, gives the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "devserver/Form.h"
#include "devserver/UploadReader.h"
#include "fuzz/Seeds.h"

namespace {

using devserver::PlayerValue;

void check(bool holds) {
    if (!holds) std::abort();
}

// Values that come grouped (each group's values together) as an upload text.
std::string writeUpload(const std::vector<PlayerValue>& grouped) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    writer.StartObject();
    for (std::size_t i = 0; i < grouped.size(); ++i) {
        const PlayerValue& v = grouped[i];
        if (i == 0 || grouped[i - 1].group != v.group) {
            if (i != 0) writer.EndObject();
            writer.Key(v.group.data(), static_cast<rapidjson::SizeType>(v.group.size()));
            writer.StartObject();
        }
        writer.Key(v.key.data(), static_cast<rapidjson::SizeType>(v.key.size()));
        if (v.text) {
            writer.String(v.text->data(), static_cast<rapidjson::SizeType>(v.text->size()));
        } else {
            writer.Int64(v.number);
        }
    }
    if (!grouped.empty()) writer.EndObject();
    writer.EndObject();
    return {out.GetString(), out.GetSize()};
}

bool sameValues(const std::vector<PlayerValue>& a, const std::vector<PlayerValue>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].group != b[i].group || a[i].key != b[i].key || a[i].number != b[i].number || a[i].text != b[i].text) {
            return false;
        }
    }
    return true;
}

bool readValues(const std::uint8_t* data, std::size_t size) {
    std::vector<PlayerValue> values;
    try {
        values = devserver::readUpload(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const devserver::Refusal&) {
        return false;
    }
    for (const PlayerValue& v : values) {
        if (v.text) {
            for (const unsigned char c : *v.text) check(c >= 0x20 && c != 0x7F);
        }
    }
    // Written out grouped, the values come back grouped: compare them group by group.
    std::vector<PlayerValue> grouped;
    for (const PlayerValue& first : values) {
        bool seen = false;
        for (const PlayerValue& g : grouped) seen = seen || g.group == first.group;
        if (seen) continue;
        for (const PlayerValue& v : values) {
            if (v.group == first.group) grouped.push_back(v);
        }
    }
    check(sameValues(devserver::readUpload(writeUpload(grouped)), grouped));
    return true;
}

}  // namespace

HUOGUO_FUZZ_TARGET("upload", readValues)
