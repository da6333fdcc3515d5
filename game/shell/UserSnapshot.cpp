/*
 * Builds the upload as the difference between two sets of player values and looks after the set it
 * is measured against. One JSON writer and one flag run through all groups of an upload, so
 * neither the root object nor a group is written until a changed value turns up. The reference set
 * can be zeroed, merged with a server answer so that pending changes still show as differences,
 * and turned into text and back. Reading back is all or nothing: a single wrong type or length
 * rejects the whole text.
 */
#include "game/shell/UserSnapshot.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <functional>

#include "game/shell/JsonReader.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The element i of a list, 0 past its end (a cleared snapshot may be shorter).
int at(const std::vector<int>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

// Writes one group of the upload: members are added by the fill function, and the group is
// opened only when its first member arrives.
class Group {
public:
    Group(Writer& writer, bool& any, const char* name) : m_writer(writer), m_any(any), m_name(name) {}
    // Closes the group only if a member opened it. Each Group has to go out of scope before the
    // next one writes, or the next group would be nested inside this one; hence the separate
    // blocks in buildUpload.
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
    // The first member of the whole upload also opens the root object. The flag is held by
    // reference, so later groups skip that step, and buildUpload reads it to know whether there is
    // a root to close.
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
    // Both ends are inclusive and the array's size cuts the range off: with 651 entries, an end of
    // 700 stops at 650.
    for (std::size_t i = from; i <= to && i < N; ++i) group.add(std::to_string(i), now[i], before[i]);
}

void addGameData(Group& g, const UploadValues& now, const UploadValues& before) {
    g.add("vip_level", now.vip, before.vip);
    g.add("level", now.level, before.level);
    // The stored coins decide whether the member is sent and the model's coins supply the number,
    // so a change in jinbi alone sends nothing.
    g.addIf(now.jinbiStored != before.jinbiStored, "jinbi", now.jinbi);
    g.add("touxiang", now.touxiang, before.touxiang);
    g.addText("name", now.name, before.name);
    g.add("allstars", now.allstars, before.allstars);
    g.add("zuanshi", now.zuanshiStored, before.zuanshiStored);
    for (std::size_t i = 0; i < now.baoxiangId.size(); ++i) {
        // The key carries the chest's id, but the comparison goes by position, so both sets must
        // list the chests in the same order.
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
    // At level 1 there are no stars to compare, and at level 0 the unsigned conversion of level -
    // 1 would wrap to a huge end. At level 5 the stars of levels 1 to 4 are compared.
    if (now.level > 1) {
        Group g(writer, any, "guanka_xing");
        addRange(g, now.guankaXing, before.guankaXing, 1, static_cast<std::size_t>(now.level - 1));
    }
    {
        Group g(writer, any, "zhuangshi");
        for (std::size_t i = 0; i < now.zhuangshiTime.size(); ++i) {
            // A decoration can give two members: number 3 sends its time under "3" and its state
            // under "sj3".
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

// The fixed arrays and plain numbers are zero from their initialisers, so only the lists need
// sizing. The chest ids are copied because they form keys and are not compared.
UploadValues clearedUploadValues(const UploadValues& shape) {
    UploadValues cleared;
    cleared.zhuangshiTime.assign(shape.zhuangshiTime.size(), 0);
    cleared.zhuangshiState.assign(shape.zhuangshiState.size(), 0);
    cleared.baoxiangId = shape.baoxiangId;
    cleared.baoxiangState.assign(shape.baoxiangState.size(), 0);
    return cleared;
}

namespace {

template <class List>
void writeList(Writer& w, const char* name, const List& list) {
    w.Key(name);
    w.StartArray();
    for (const int v : list) w.Int(v);
    w.EndArray();
}

// Reads the integer array name into out; false unless every element is an int and, for a fixed
// array, the length matches.
bool readList(const rapidjson::Value& doc, const char* name, std::vector<int>& out) {
    const rapidjson::Value* list = json::array(doc, name);
    if (!list) return false;
    // The list is filled as it is read, so it may hold only the leading elements when false is
    // returned.
    out.clear();
    for (const rapidjson::Value& v : list->GetArray()) {
        const auto n = json::asInt(v);
        if (!n) return false;
        out.push_back(*n);
    }
    return true;
}

template <std::size_t N>
bool readList(const rapidjson::Value& doc, const char* name, std::array<int, N>& out) {
    std::vector<int> list;
    // Reading into a separate list first leaves out untouched when an element or the length is
    // wrong.
    if (!readList(doc, name, list) || list.size() != N) return false;
    std::copy(list.begin(), list.end(), out.begin());
    return true;
}

}  // namespace

namespace {

// With 5 on the device and 3 in the old snapshot, an answer of 8 gives 8, which the server already
// knows. An answer that leaves 5 gives 3, so 5 still differs from the snapshot and is sent again.
int pick(int answer, int device, int old) { return answer != device ? answer : old; }

template <std::size_t N>
void pickAll(std::array<int, N>& out, const std::array<int, N>& device, const std::array<int, N>& old) {
    for (std::size_t i = 0; i < N; ++i) out[i] = pick(out[i], device[i], old[i]);
}

void pickAll(std::vector<int>& out, const std::vector<int>& device, const std::vector<int>& old) {
    // The length of out rules; positions that device or old lacks count as 0.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = pick(out[i], at(device, i), at(old, i));
}

}  // namespace

UploadValues unacknowledged(const UploadValues& afterAnswer, const UploadValues& device, const UploadValues& old) {
    // Whatever is not merged below, such as the chest ids, stays as it is after the answer.
    UploadValues s = afterAnswer;
    pickAll(s.daoju, device.daoju, old.daoju);
    pickAll(s.chuju, device.chuju, old.chuju);
    pickAll(s.cailiao, device.cailiao, old.cailiao);
    pickAll(s.guankaXing, device.guankaXing, old.guankaXing);
    pickAll(s.zhuangshiTime, device.zhuangshiTime, old.zhuangshiTime);
    pickAll(s.zhuangshiState, device.zhuangshiState, old.zhuangshiState);
    pickAll(s.baoxiangState, device.baoxiangState, old.baoxiangState);
    pickAll(s.zhuangbei, device.zhuangbei, old.zhuangbei);
    // An int field left out of this list would keep its value after the answer, and a pending
    // change to it would no longer show as a difference.
    for (int UploadValues::*field : {&UploadValues::vip, &UploadValues::tili, &UploadValues::level,
                                     &UploadValues::jinbiStored, &UploadValues::jinbi, &UploadValues::touxiang,
                                     &UploadValues::allstars, &UploadValues::zuanshiStored}) {
        s.*field = pick(s.*field, device.*field, old.*field);
    }
    if (s.name == device.name) s.name = old.name;
    return s;
}

std::string encodeSnapshot(const UploadValues& s) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    writeList(w, "daoju", s.daoju);
    writeList(w, "chuju", s.chuju);
    writeList(w, "cailiao", s.cailiao);
    writeList(w, "guankaXing", s.guankaXing);
    writeList(w, "zhuangshiTime", s.zhuangshiTime);
    writeList(w, "zhuangshiState", s.zhuangshiState);
    writeList(w, "baoxiangId", s.baoxiangId);
    writeList(w, "baoxiangState", s.baoxiangState);
    writeList(w, "zhuangbei", s.zhuangbei);
    // decodeSnapshot takes these seven by position, so their order and count must change in both
    // functions together.
    writeList(w, "numbers", std::array<int, 7>{s.vip, s.tili, s.level, s.jinbiStored, s.jinbi, s.touxiang, s.allstars});
    w.Key("zuanshi");
    w.Int(s.zuanshiStored);
    w.Key("name");
    w.String(s.name.c_str(), static_cast<rapidjson::SizeType>(s.name.size()));
    w.EndObject();
    return buffer.GetString();
}

std::optional<UploadValues> decodeSnapshot(const std::string& text) {
    rapidjson::Document doc;
    if (!json::parse(text, doc) || !doc.IsObject()) return std::nullopt;
    UploadValues s;
    std::array<int, 7> numbers{};
    const auto zuanshi = json::getInt(doc, "zuanshi");
    const auto name = json::getString(doc, "name");
    // The paired lists must also match in length, because buildUpload walks one of each pair and
    // uses the same index for the other. Changing the size of a fixed array makes texts stored
    // with the old size unreadable here.
    const bool whole = readList(doc, "daoju", s.daoju) && readList(doc, "chuju", s.chuju) &&
                       readList(doc, "cailiao", s.cailiao) && readList(doc, "guankaXing", s.guankaXing) &&
                       readList(doc, "zhuangshiTime", s.zhuangshiTime) &&
                       readList(doc, "zhuangshiState", s.zhuangshiState) && readList(doc, "baoxiangId", s.baoxiangId) &&
                       readList(doc, "baoxiangState", s.baoxiangState) && readList(doc, "zhuangbei", s.zhuangbei) &&
                       readList(doc, "numbers", numbers) && zuanshi && name &&
                       s.zhuangshiTime.size() == s.zhuangshiState.size() &&
                       s.baoxiangId.size() == s.baoxiangState.size();
    if (!whole) return std::nullopt;
    s.vip = numbers[0];
    s.tili = numbers[1];
    s.level = numbers[2];
    s.jinbiStored = numbers[3];
    s.jinbi = numbers[4];
    s.touxiang = numbers[5];
    s.allstars = numbers[6];
    s.zuanshiStored = *zuanshi;
    s.name = *name;
    return s;
}
