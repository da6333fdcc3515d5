/*
 * Builds the JSON upload of the values that changed since a snapshot, and does the merging,
 * patching and storing that lets a pending change outlive a data answer or a restart. buildUpload
 * compares two UploadValues member by member; mergePending and unacknowledged share one walk over
 * the numbers, so that the model and its next snapshot treat the same fields. copyMember and
 * addServerChange reach a value by the upload's own group and key names, which must therefore stay
 * in step with buildUpload. The encode and decode pairs share one snapshot layout. The functions
 * keep no state between calls; callers hold the snapshots.
 */
#include "game/shell/UserSnapshot.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string_view>
#include <utility>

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
    // Closing the group here means a Group must go out of scope before the next one opens, and
    // before buildUpload closes the root object. A group that got no member closes nothing.
    ~Group() {
        if (m_open) m_writer.EndObject();
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    // Adds key -> value when value differs from before.
    void add(const std::string& key, int value, int before) { addIf(value != before, key, value); }
    // Adds key -> value when changed.
    void addIf(bool changed, const std::string& key, int value) {
        // An unchanged value returns before open(), which is what keeps empty groups out of the
        // JSON.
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
        // The first group to get a member also opens the root object. m_any belongs to buildUpload
        // and is shared by its groups, so the root is opened once however many groups follow.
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
    // Both ends are included, but the array's size also bounds the loop: a highest level of 700
    // would still stop at index 650.
    for (std::size_t i = from; i <= to && i < N; ++i) group.add(std::to_string(i), now[i], before[i]);
}

// The group of single values. A member added here needs its counterpart in copyGameData, or it
// cannot be copied by name.
void addGameData(Group& g, const UploadValues& now, const UploadValues& before) {
    g.add("vip_level", now.vip, before.vip);
    g.add("level", now.level, before.level);
    // Coins are compared as stored but sent as the model has them, so a difference between those
    // two fields alone sends nothing.
    g.addIf(now.jinbiStored != before.jinbiStored, "jinbi", now.jinbi);
    g.add("touxiang", now.touxiang, before.touxiang);
    g.addText("name", now.name, before.name);
    g.add("allstars", now.allstars, before.allstars);
    g.add("zuanshi", now.zuanshiStored, before.zuanshiStored);
    for (std::size_t i = 0; i < now.baoxiangId.size(); ++i) {
        // The key carries the chest's id while the old state is found by its position, so both
        // snapshots must list the chests in the same order. baoxiangState of now must be at least
        // as long as baoxiangId.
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
    // Stars are compared below the highest unlocked level only: at level 5, levels 1 to 4. The
    // test also matters at level 0, where -1 turned into a size_t would be huge and let the whole
    // star table through.
    if (now.level > 1) {
        Group g(writer, any, "guanka_xing");
        addRange(g, now.guankaXing, before.guankaXing, 1, static_cast<std::size_t>(now.level - 1));
    }
    {
        Group g(writer, any, "zhuangshi");
        for (std::size_t i = 0; i < now.zhuangshiTime.size(); ++i) {
            // A decoration gives two members, its seconds under the bare table position and its
            // state under "sj" plus that position, such as "3" and "sj3".
            g.add(std::to_string(i), now.zhuangshiTime[i], at(before.zhuangshiTime, i));
            g.add("sj" + std::to_string(i), at(now.zhuangshiState, i), at(before.zhuangshiState, i));
        }
    }
    {
        Group g(writer, any, "gamedata");
        addGameData(g, now, before);
    }
    // With no member written the root object was never opened, so there is nothing to close and
    // the result is the empty string.
    if (!any) return {};
    writer.EndObject();
    return buffer.GetString();
}

// Comparing against this result sends each compared value that is not 0, which amounts to a full
// upload. The chest ids are kept because they name members rather than hold progress, and because
// readSnapshot demands as many ids as states.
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
    // The text may come from the store in another shape, so a missing or non-array member ends the
    // read. On failure out may hold the elements read so far; the callers drop it.
    const rapidjson::Value* list = json::array(doc, name);
    if (!list) return false;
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
    // Reading into a local list first leaves the fixed array untouched when an element or the
    // length is wrong.
    std::vector<int> list;
    if (!readList(doc, name, list) || list.size() != N) return false;
    std::copy(list.begin(), list.end(), out.begin());
    return true;
}

}  // namespace

namespace {

// How a value merges a device's change into the server's value.
enum class Merge { Add, Greater, Replace };

// Calls f(how, out, device, snapshot) for every number of the upload, out taken from out.
template <class F>
void eachNumber(UploadValues& out, const UploadValues& device, const UploadValues& snapshot, F f) {
    // Walks one list pair by pair. The length is that of out, so device or snapshot entries beyond
    // it are ignored and lacking ones count as 0. A new number in UploadValues has to be added
    // below, or both answer functions skip it.
    const auto all = [&f](Merge how, auto& o, const auto& d, const auto& s) {
        // A cleared snapshot's lists may be shorter: past their end a value is 0.
        const auto get = [](const auto& list, std::size_t i) { return i < list.size() ? list[i] : 0; };
        for (std::size_t i = 0; i < o.size(); ++i) f(how, o[i], get(d, i), get(s, i));
    };
    all(Merge::Add, out.daoju, device.daoju, snapshot.daoju);
    all(Merge::Add, out.cailiao, device.cailiao, snapshot.cailiao);
    all(Merge::Greater, out.chuju, device.chuju, snapshot.chuju);
    all(Merge::Greater, out.guankaXing, device.guankaXing, snapshot.guankaXing);
    all(Merge::Greater, out.baoxiangState, device.baoxiangState, snapshot.baoxiangState);
    all(Merge::Replace, out.zhuangbei, device.zhuangbei, snapshot.zhuangbei);
    all(Merge::Replace, out.zhuangshiTime, device.zhuangshiTime, snapshot.zhuangshiTime);
    all(Merge::Replace, out.zhuangshiState, device.zhuangshiState, snapshot.zhuangshiState);
    f(Merge::Add, out.jinbiStored, device.jinbiStored, snapshot.jinbiStored);
    f(Merge::Add, out.jinbi, device.jinbi, snapshot.jinbi);
    f(Merge::Add, out.zuanshiStored, device.zuanshiStored, snapshot.zuanshiStored);
    f(Merge::Greater, out.level, device.level, snapshot.level);
    f(Merge::Greater, out.vip, device.vip, snapshot.vip);
    f(Merge::Greater, out.allstars, device.allstars, snapshot.allstars);
    f(Merge::Replace, out.touxiang, device.touxiang, snapshot.touxiang);
}

// The server's value with the device's change merged in. A server value equal to the device's
// is the device's change arrived already (an upload whose answer was lost), or a value the
// answer did not name: the device's value stands.
int merged(Merge how, int server, int device, int snapshot) {
    // No change is pending on this value, so the server's stands, even where it is lower.
    if (device == snapshot) return server;
    // This must come before the sum. With snapshot 10 and device 7, a server that already has 7
    // gives 7; adding the difference of -3 again would give 4.
    if (server == device) return device;
    if (how == Merge::Add) {
        // With snapshot 10, device 7 and server 15 the result is 15 + 7 - 10 = 12: the three spent
        // here and the five gained there both count. The sum is made in long long so it cannot
        // overflow, then held between 0 and INT_MAX.
        const long long sum = static_cast<long long>(server) + device - snapshot;
        return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    }
    return how == Merge::Greater ? std::max(server, device) : device;
}

}  // namespace

// Starts from the server's values, so whatever the walk does not visit, such as the chest ids,
// stays the server's. Each visited number is then replaced by its merged form, with out serving as
// both the server's input and the result.
UploadValues mergePending(const UploadValues& server, const UploadValues& device, const UploadValues& snapshot) {
    UploadValues m = server;
    eachNumber(m, device, snapshot, [](Merge how, int& out, int d, int s) { out = merged(how, out, d, s); });
    if (device.name != snapshot.name) m.name = device.name;
    m.tili = server.tili;
    return m;
}

// Decides per value whether the answer counts as news. Old snapshot 10, device 7, after the answer
// still 7: the snapshot stays 10 and the next upload sends 7. If the answer made it 12, the
// snapshot becomes 12, and a model merged to 9 still differs from it and is sent. The kind of
// merge plays no part here.
UploadValues unacknowledged(const UploadValues& afterAnswer, const UploadValues& device, const UploadValues& old) {
    UploadValues s = afterAnswer;
    eachNumber(s, device, old, [](Merge, int& out, int d, int o) { out = out != d ? out : o; });
    s.tili = afterAnswer.tili != device.tili ? afterAnswer.tili : old.tili;
    // The same rule as for the numbers: a name the answer left alone goes back to the old one, so
    // a rename still pending is sent again.
    if (s.name == device.name) s.name = old.name;
    return s;
}

namespace {

// The decimal key after prefix, within [first, last]; -1 otherwise.
int keyIndex(const std::string& key, std::string_view prefix, int first, int last) {
    // At least one and at most four characters may follow the prefix. The cap keeps n at 9999 or
    // less, so the sum below cannot overflow whatever key arrives. An empty prefix takes the whole
    // key as the number.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0 || key.size() - prefix.size() > 4) return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return -1;
        n = n * 10 + (key[i] - '0');
    }
    return n >= first && n <= last ? n : -1;
}

template <class List>
bool copyAt(List& to, const List& from, int i) {
    // Negative positions are refused here, so callers can pass the -1 of keyIndex on without a
    // check. The position must exist in both lists, which may differ in length.
    if (i < 0 || static_cast<std::size_t>(i) >= to.size() || static_cast<std::size_t>(i) >= from.size()) return false;
    to[static_cast<std::size_t>(i)] = from[static_cast<std::size_t>(i)];
    return true;
}

bool copyGameData(UploadValues& to, const UploadValues& from, const std::string& key) {
    if (key == "name") {
        to.name = from.name;
        return true;
    }
    // One member name stands for two fields. Copying both keeps the compared and the sent coin
    // value together.
    if (key == "jinbi") {
        to.jinbiStored = from.jinbiStored;
        to.jinbi = from.jinbi;
        return true;
    }
    // Maps the upload's names to plain int members. A value of another type, or one made of two
    // fields, needs its own branch like those above.
    for (const auto& [name, field] : {std::pair{"vip_level", &UploadValues::vip}, std::pair{"level", &UploadValues::level},
                                      std::pair{"touxiang", &UploadValues::touxiang},
                                      std::pair{"allstars", &UploadValues::allstars},
                                      std::pair{"zuanshi", &UploadValues::zuanshiStored}}) {
        if (key != name) continue;
        to.*field = from.*field;
        return true;
    }
    if (const int slot = keyIndex(key, "zhuangbei_zhuangshi_", 1, 5); slot >= 0) return copyAt(to.zhuangbei, from.zhuangbei, slot);
    const int chest = keyIndex(key, "baoxiang", 0, 9999);
    // The chest's position is looked up in the ids of to and then used for both state lists, so
    // from must have its chests in the same order.
    const auto at = std::find(to.baoxiangId.begin(), to.baoxiangId.end(), chest);
    return chest >= 0 && at != to.baoxiangId.end() &&
           copyAt(to.baoxiangState, from.baoxiangState, static_cast<int>(at - to.baoxiangId.begin()));
}

}  // namespace

bool copyMember(UploadValues& to, const UploadValues& from, const std::string& group, const std::string& key) {
    if (group == "daoju") return copyAt(to.daoju, from.daoju, keyIndex(key, "", 1, 7));
    if (group == "chuju") return copyAt(to.chuju, from.chuju, keyIndex(key, "", 1, 14));
    if (group == "cailiao") return copyAt(to.cailiao, from.cailiao, keyIndex(key, "", 1, 12));
    if (group == "guanka_xing") return copyAt(to.guankaXing, from.guankaXing, keyIndex(key, "", 1, 650));
    if (group == "zhuangshi") {
        // The prefixed form is tried first: "sj12" copies state 12. A bare "12" fails this test
        // and falls through to the seconds.
        if (const int i = keyIndex(key, "sj", 0, 9999); i >= 0) return copyAt(to.zhuangshiState, from.zhuangshiState, i);
        return copyAt(to.zhuangshiTime, from.zhuangshiTime, keyIndex(key, "", 0, 9999));
    }
    return group == "gamedata" && copyGameData(to, from, key);
}

bool addServerChange(UploadValues& v, const std::string& group, const std::string& key, int delta) {
    // The sum is widened and held to the int range. Unlike the merge there is no floor of 0, so a
    // negative change can take a value below it.
    const auto add = [delta](int& value) {
        value = static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + delta, INT_MIN, INT_MAX));
    };
    if (group == "daoju" || group == "cailiao") {
        const bool item = group == "daoju";
        // The ranges lie inside the fixed arrays, so a valid index needs no further bounds check;
        // the decoration list below has a length known only at run time and does.
        const int i = keyIndex(key, "", 1, item ? 7 : 12);
        if (i < 0) return false;
        add(item ? v.daoju[static_cast<std::size_t>(i)] : v.cailiao[static_cast<std::size_t>(i)]);
        return true;
    }
    if (group == "zhuangshi") {
        const int i = keyIndex(key, "", 0, 9999);
        if (i < 0 || static_cast<std::size_t>(i) >= v.zhuangshiTime.size()) return false;
        add(v.zhuangshiTime[static_cast<std::size_t>(i)]);
        return true;
    }
    if (group != "gamedata") return false;
    if (key == "jinbi") {
        // Both coin fields move by the same amount, so the gap between the stored and the model's
        // value stays as it was.
        add(v.jinbiStored);
        add(v.jinbi);
        return true;
    }
    if (key != "zuanshi") return false;
    add(v.zuanshiStored);
    return true;
}

namespace {

// The layout of the stored text. Its names are its own ("guankaXing", where the upload has
// "guanka_xing"), and readSnapshot must know each of them.
void writeSnapshot(Writer& w, const UploadValues& s) {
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
    // The order is part of the stored format: readSnapshot takes these seven by position. Swapping
    // two would silently exchange values in texts saved earlier, and another length makes the read
    // fail.
    writeList(w, "numbers", std::array<int, 7>{s.vip, s.tili, s.level, s.jinbiStored, s.jinbi, s.touxiang, s.allstars});
    w.Key("zuanshi");
    w.Int(s.zuanshiStored);
    w.Key("name");
    w.String(s.name.c_str(), static_cast<rapidjson::SizeType>(s.name.size()));
    w.EndObject();
}

std::optional<UploadValues> readSnapshot(const rapidjson::Value& doc) {
    if (!doc.IsObject()) return std::nullopt;
    UploadValues s;
    std::array<int, 7> numbers{};
    const auto zuanshi = json::getInt(doc, "zuanshi");
    const auto name = json::getString(doc, "name");
    // All or nothing: one missing list, wrong length or non-integer rejects the snapshot, since a
    // part left at 0 would look like a real old value and send false changes. The paired lists
    // must also match in length because they are walked by a common position.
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

}  // namespace

std::string encodeSnapshot(const UploadValues& s) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    writeSnapshot(w, s);
    return buffer.GetString();
}

std::optional<UploadValues> decodeSnapshot(const std::string& text) {
    rapidjson::Document doc;
    if (!json::parse(text, doc)) return std::nullopt;
    return readSnapshot(doc);
}

std::string encodeSentUploads(const std::vector<SentUpload>& sent) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartArray();
    for (const SentUpload& s : sent) {
        w.StartObject();
        w.Key("number");
        w.Int(s.number);
        w.Key("values");
        writeSnapshot(w, s.values);
        w.EndObject();
    }
    w.EndArray();
    return buffer.GetString();
}

// A single bad entry discards the whole list, including the entries already read. The empty result
// is the same as for a stored "[]", so a caller cannot tell the two apart.
std::vector<SentUpload> decodeSentUploads(const std::string& text) {
    rapidjson::Document doc;
    if (!json::parse(text, doc) || !doc.IsArray()) return {};
    std::vector<SentUpload> sent;
    for (const rapidjson::Value& item : doc.GetArray()) {
        const auto number = item.IsObject() ? json::getInt(item, "number") : std::nullopt;
        const rapidjson::Value* values = number ? json::member(item, "values") : nullptr;
        std::optional<UploadValues> v = values ? readSnapshot(*values) : std::nullopt;
        if (!v) return {};
        sent.push_back({*number, std::move(*v)});
    }
    return sent;
}
