// The changes the server makes to the player's values itself (a theft, a manor harvest, a mail
// claim, a price): the device takes each one once, moving the value and its snapshot alike, and
// tells the server which ones its values hold (every one up to "rev" and those taken since), so
// that an upload neither undoes a change nor counts it twice. Memory only: every data answer
// holds all changes made so far, and its "rev" starts the count again.
#include <algorithm>
#include <string>

#include "game/shell/JsonReader.h"
#include "game/shell/UserData.h"

namespace {

// Changes taken since the last "rev" that are remembered; the server answers a "rev" with every
// upload, so a handful is all that piles up.
constexpr std::size_t kMaxTaken = 64;

// A key "first".."last" of a group, or -1.
int indexOf(const std::string& key, int first, int last) {
    if (key.empty()) return -1;
    int n = 0;
    for (const char c : key) {
        if (c < '0' || c > '9' || n > last) return -1;
        n = n * 10 + (c - '0');
    }
    return n >= first && n <= last ? n : -1;
}

}  // namespace

std::string UserData::takenChanges() const {
    std::string text;
    for (const int id : m_taken) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

void UserData::setServerRev(int rev) {
    m_serverRev = std::max(m_serverRev, rev);
    std::erase_if(m_taken, [this](int id) { return id <= m_serverRev; });
}

bool UserData::applyServerChange(const std::string& group, const std::string& key, int delta) {
    if (group == "cailiao") {
        const int i = indexOf(key, 1, kCailiaoCount - 1);
        if (i < 0) return false;
        setCailiaoNum(i, delta);
    } else if (group == "daoju") {
        const int i = indexOf(key, 1, kDaoJuCount - 1);
        if (i < 0) return false;
        setGameDaoJuNum(i, delta);
    } else if (group == "gamedata" && key == "jinbi") {
        setJiaJinBi(delta);
    } else if (group == "zhuangshi") {
        // A decoration's seconds, by table position: obtained as a claim marks it. Only the
        // seconds move the snapshot; the obtained state goes up with the next upload.
        const int i = indexOf(key, 0, static_cast<int>(m_decorations.table.size()) - 1);
        if (i < 0) return false;
        HuoDeZhuangShi(m_decorations.table[static_cast<std::size_t>(i)].id, delta);
    } else if (group == "gamedata" && key == "zuanshi") {
        setJiaZuanShi(delta);
    } else {
        return false;
    }
    // The snapshot and the uploads awaiting their answers hold the change too: the server's
    // values hold it whether an upload was stored before or after it.
    if (m_tempUser == 0 || m_tempUser != m_account.userID) return true;
    addServerChange(m_temp, group, key, delta);
    for (SentUpload& s : m_sent) addServerChange(s.values, group, key, delta);
    return true;
}

bool UserData::takeServerChanges(const JsonValue& result) {
    const rapidjson::Value* changes = json::array(result, "changes");
    bool took = false;
    if (changes) {
        for (const rapidjson::Value& c : changes->GetArray()) {
            const auto id = json::getInt(c, "id");
            const auto group = json::getString(c, "group");
            const auto name = json::getString(c, "key");
            const auto delta = json::getInt(c, "delta");
            if (!id || !group || !name || !delta || *id <= m_serverRev) continue;
            if (std::find(m_taken.begin(), m_taken.end(), *id) != m_taken.end()) continue;
            if (!applyServerChange(*group, *name, *delta)) continue;
            if (m_taken.size() == kMaxTaken) m_taken.erase(m_taken.begin());
            m_taken.push_back(*id);
            took = true;
        }
    }
    if (took && m_tempUser != 0 && m_tempUser == m_account.userID) {
        keepSnapshot(m_temp);
        keepSent();
    }
    if (const auto rev = json::getInt(result, "rev")) setServerRev(*rev);
    return changes != nullptr;
}
