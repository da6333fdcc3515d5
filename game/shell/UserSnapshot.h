// The values the 30-second upload reports to the server, and the building of one upload: the
// groups of values that differ from the snapshot the server last accepted, as compact JSON.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

struct UploadValues {
    std::array<int, 8> daoju{};          // item counts 0 to 7
    std::array<int, 15> chuju{};         // kitchenware levels 0 to 14
    std::array<int, 13> cailiao{};       // ingredient counts 0 to 12
    std::array<int, 651> guankaXing{};   // stars of levels 0 to 650
    std::vector<int> zhuangshiTime;      // seconds left of each decoration, table order
    std::vector<int> zhuangshiState;     // obtained state of each decoration, table order
    int vip = 0;
    int tili = 0;                        // kept, never compared: stamina is not uploaded
    int level = 0;                       // highest unlocked level
    int jinbiStored = 0;                 // coins as stored (compared)
    int jinbi = 0;                       // coins of the model (sent)
    int touxiang = 0;
    std::string name;
    int allstars = 0;
    int zuanshiStored = 0;               // diamonds as stored (compared and sent)
    std::vector<int> baoxiangId;         // map chest ids, table order
    std::vector<int> baoxiangState;      // map chest states, table order
    std::array<int, 6> zhuangbei{};      // equipped decoration per slot; slot 4 never compared
};

// An upload sent whose answer has not arrived: the device's number for it and its values.
struct SentUpload {
    int number = 0;
    UploadValues values;
};

// The upload of the values of now that differ from snapshot: a compact JSON object of the
// groups "daoju", "chuju", "cailiao", "guanka_xing", "zhuangshi", "gamedata" (each only when it
// has members), or "" when nothing differs. Stars are compared for levels 1 to now.level - 1.
std::string buildUpload(const UploadValues& now, const UploadValues& snapshot);

// The snapshot that clearTempData leaves: every value 0, the name empty, sized like shape.
UploadValues clearedUploadValues(const UploadValues& shape);

// The values after a data answer while changes were pending: each change the device made
// against its snapshot, merged into the server's value. Counts, stock, coins and diamonds get
// the device's difference added; values that only grow (kitchenware levels, stars, the highest
// unlocked level, the VIP level, chest states) keep the greater; the others (avatar, name,
// equipped and timed decorations) take the device's changed value. Stamina is the server's.
UploadValues mergePending(const UploadValues& server, const UploadValues& device, const UploadValues& snapshot);

// The snapshot after a data answer while changes were pending: per value, the server's value
// where the answer changed the device's value, else the old snapshot's (so a pending change that
// the answer did not name is still sent).
UploadValues unacknowledged(const UploadValues& afterAnswer, const UploadValues& deviceBefore,
                            const UploadValues& oldSnapshot);

// Adds a change the server made (group and key as the server names them: items, ingredients,
// coins, diamonds, a decoration's seconds by table position) to values; false for a value the
// upload does not carry so.
bool addServerChange(UploadValues& values, const std::string& group, const std::string& key, int delta);

// Copies the member key of the upload group (as the upload names it) from `from` into `to`;
// false for a member the upload does not have.
bool copyMember(UploadValues& to, const UploadValues& from, const std::string& group, const std::string& key);

// The snapshot as text for the store (so the changes the server has not acknowledged survive a
// restart), and back; nothing when the text is not a whole snapshot of this shape.
std::string encodeSnapshot(const UploadValues& snapshot);
std::optional<UploadValues> decodeSnapshot(const std::string& text);

// The uploads sent and unanswered as text for the store, and back; nothing when the text is not
// a whole list.
std::string encodeSentUploads(const std::vector<SentUpload>& sent);
std::vector<SentUpload> decodeSentUploads(const std::string& text);
