// Mail kept per account: stamina gifts between friends (one a day from one friend to another)
// and system mail (reward mail, gift packs, texts and theft notices), each with its state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Database.h"

namespace devserver {

// One stamina gift waiting for its receiver.
struct StaminaGift {
    std::int64_t id = 0;
    std::int64_t from = 0;
};

// One system mail.
struct SystemMail {
    std::int64_t id = 0;
    std::int64_t from = 0;      // sender account (0: the game)
    std::string name;           // sender shown
    std::string word;           // text message, empty for reward mail
    std::int64_t reward = 0;    // reward id (a theft notice: the thief's avatar)
    std::int64_t count = 1;     // num
    std::string type;           // "tili", "libao", "daoju", "toucai", or empty for a text
    std::string packName;       // libaoname
    int state = 0;              // 0 pending, kClaimed once claimed or dismissed
};

// What the claim of a gift pack's mail yielded: the pack opened (a content text) and the
// changes of the server copy it booked, in the content's order.
struct PackClaim {
    std::string content;
    std::vector<std::int64_t> changes;
};

class MailStore {
public:
    // Mail state of a claimed or dismissed mail.
    static constexpr int kClaimed = 4;

    // Creates the tables when missing.
    explicit MailStore(Database& db);

    // Records a gift of stamina; false when one already went from to to on that day.
    bool sendGift(std::int64_t from, std::int64_t to, std::int64_t day);
    // True when from has sent to a gift on that day.
    bool sentGift(std::int64_t from, std::int64_t to, std::int64_t day);
    // The gifts not yet settled by their receiver, oldest first.
    std::vector<StaminaGift> pendingGifts(std::int64_t to);
    // Settles a gift with the receiver's answer (2 accepted, 3 ignored); false when it was settled.
    bool settleGift(std::int64_t id, int state);

    // Mails a system mail to an account on a day.
    void post(std::int64_t to, const SystemMail& mail, std::int64_t day);
    // True when a mail with this reward went to the account on that day.
    bool postedToday(std::int64_t to, std::int64_t reward, std::int64_t day);
    // The account's mail not yet claimed or dismissed, oldest first.
    std::vector<SystemMail> pendingMail(std::int64_t to);
    // Marks a mail claimed; false when it already was (so nothing is credited twice).
    bool close(std::int64_t id);
    // The account's mail with this id, claimed or not; nothing when it has none.
    std::optional<SystemMail> find(std::int64_t to, std::int64_t id);
    // Records the change of the server copy a claim of mail id made.
    void recordClaim(std::int64_t id, std::int64_t change);
    // The change a claim of mail id made (0: none).
    std::int64_t claimChange(std::int64_t id);
    // Records what the claim of a gift pack's mail id yielded.
    void recordPackClaim(std::int64_t id, const PackClaim& claim);
    // What the claim of the pack's mail id yielded; nothing when it was not opened on a claim.
    std::optional<PackClaim> packClaim(std::int64_t id);
    // True while the account has system mail or stamina gifts not yet settled.
    bool hasPending(std::int64_t to);

private:
    Database& m_db;
};

}  // namespace devserver
