// The uploads sent whose answers have not arrived. Each upload carries this device's id and a
// number that grows with every upload; the server records the last number it applied and
// reports it in its data answer. An upload the server stored whose answer was lost is then known
// at the next data load, so the changes it carried are not merged into the server's values a
// second time. Kept in the store with the snapshot, so a restart still knows them.
#include <algorithm>
#include <climits>
#include <random>

#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"

using userkeys::store;

namespace {

constexpr const char* kDeviceKey = "servercopy_device";
constexpr const char* kNumberKey = "servercopy_upload";
constexpr const char* kSentKey = "servercopy_sent";
// Unanswered uploads remembered: while the server is out of reach each tick adds one only when
// the values changed since the last, so a few cover a long time away.
constexpr std::size_t kMaxSent = 8;

}  // namespace

int UserData::deviceId() {
    int id = store().getInt(kDeviceKey, 0);
    if (id > 0) return id;
    // Not the game's generator: drawing from it would move every draw of a seeded run.
    std::random_device entropy;
    id = static_cast<int>(entropy() % static_cast<unsigned>(INT_MAX)) + 1;
    store().setInt(kDeviceKey, id);
    return id;
}

int UserData::numberUpload(const UploadValues& now) {
    if (!m_sent.empty()) {
        const UploadValues& last = m_sent.back().values;
        if (buildUpload(now, last).empty() && now.jinbi == last.jinbi) return m_sent.back().number;
    }
    const int number = store().getInt(kNumberKey, 0) + 1;
    store().setInt(kNumberKey, number);
    if (m_sent.size() == kMaxSent) m_sent.erase(m_sent.begin());
    m_sent.push_back({number, now});
    keepSent();
    return number;
}

UploadValues UserData::serverBasis(int lastApplied) const {
    const auto it = std::find_if(m_sent.begin(), m_sent.end(), [lastApplied](const SentUpload& s) { return s.number == lastApplied; });
    return it != m_sent.end() ? it->values : m_temp;
}

void UserData::forgetSent(int upTo) {
    std::erase_if(m_sent, [upTo](const SentUpload& s) { return s.number <= upTo; });
    keepSent();
}

void UserData::keepSent() { store().setString(kSentKey, encodeSentUploads(m_sent)); }
