#include "game/shell/UserSnapshot.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <functional>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The element i of a list, 0 past its end (a cleared snapshot may be shorter).
int at(const std::vector<int>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

// Writes one group of the upload: members are added by the fill function, and the group is
// opened only when its first member arrives.
class Group {
public:
    Group(Writer& writer, bool& any, const char* name) : m_writer(writer), m_any(any), m_name(name) {}
    ~Group() {
        if (m_open) m_writer.EndObject();
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    // Adds key -> value when value differs from before.
    void add(const std::string& key, int value, int before) { addIf(value != before, key, value); }
    // Adds key -> value when changed.
    void addIf(bool changed, const std::string& key, int value) {
        if (!changed) return;
        open();
        m_writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        m_writer.Int(value);
    }
    void addText(const char* key, const std::string& value, const std::string& before) {
        if (value == before) return;
        open();
        m_writer.Key(key);
        m_writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }

private:
    void open() {
        if (m_open) return;
        if (!m_any) m_writer.StartObject();
        m_any = true;
        m_open = true;
        m_writer.Key(m_name);
        m_writer.StartObject();
    }

    Writer& m_writer;
    bool& m_any;
    const char* m_name;
    bool m_open = false;
};

template <std::size_t N>
void addRange(Group& group, const std::array<int, N>& now, const std::array<int, N>& before, std::size_t from,
              std::size_t to) {
    for (std::size_t i = from; i <= to && i < N; ++i) group.add(std::to_string(i), now[i], before[i]);
}

void addGameData(Group& g, const UploadValues& now, const UploadValues& before) {
    g.add("vip_level", now.vip, before.vip);
    g.add("level", now.level, before.level);
    g.addIf(now.jinbiStored != before.jinbiStored, "jinbi", now.jinbi);
    g.add("touxiang", now.touxiang, before.touxiang);
    g.addText("name", now.name, before.name);
    g.add("allstars", now.allstars, before.allstars);
    g.add("zuanshi", now.zuanshiStored, before.zuanshiStored);
    for (std::size_t i = 0; i < now.baoxiangId.size(); ++i) {
        g.add("baoxiang" + std::to_string(now.baoxiangId[i]), now.baoxiangState[i], at(before.baoxiangState, i));
    }
    for (const int slot : {1, 2, 3, 5}) {
        g.add("zhuangbei_zhuangshi_" + std::to_string(slot), now.zhuangbei[slot], before.zhuangbei[slot]);
    }
}

}  // namespace

std::string buildUpload(const UploadValues& now, const UploadValues& before) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    bool any = false;
    {
        Group g(writer, any, "daoju");
        addRange(g, now.daoju, before.daoju, 1, 7);
    }
    {
        Group g(writer, any, "chuju");
        addRange(g, now.chuju, before.chuju, 1, 14);
    }
    {
        Group g(writer, any, "cailiao");
        addRange(g, now.cailiao, before.cailiao, 1, 12);
    }
    if (now.level > 1) {
        Group g(writer, any, "guanka_xing");
        addRange(g, now.guankaXing, before.guankaXing, 1, static_cast<std::size_t>(now.level - 1));
    }
    {
        Group g(writer, any, "zhuangshi");
        for (std::size_t i = 0; i < now.zhuangshiTime.size(); ++i) {
            g.add(std::to_string(i), now.zhuangshiTime[i], at(before.zhuangshiTime, i));
            g.add("sj" + std::to_string(i), at(now.zhuangshiState, i), at(before.zhuangshiState, i));
        }
    }
    {
        Group g(writer, any, "gamedata");
        addGameData(g, now, before);
    }
    if (!any) return {};
    writer.EndObject();
    return buffer.GetString();
}

UploadValues clearedUploadValues(const UploadValues& shape) {
    UploadValues cleared;
    cleared.zhuangshiTime.assign(shape.zhuangshiTime.size(), 0);
    cleared.zhuangshiState.assign(shape.zhuangshiState.size(), 0);
    cleared.baoxiangId = shape.baoxiangId;
    cleared.baoxiangState.assign(shape.baoxiangState.size(), 0);
    return cleared;
}
