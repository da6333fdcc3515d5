// Helpers of the player model's sources: the store in use, the numbered store keys
// ("daoju3_num", "guanka_12") and the login token's key and protection.
#pragma once

#include <string>
#include <string_view>

#include "engine/services/KeyValueStore.h"
#include "game/shell/StoredSecret.h"

namespace userkeys {

// The engine's key-value store in use.
inline engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }

// prefix, the decimal n, then suffix.
inline std::string key(std::string_view prefix, int n, std::string_view suffix = {}) {
    std::string k(prefix);
    k += std::to_string(n);
    k += suffix;
    return k;
}

// The day's purchase count left of an item, "djgmsxid_<item>".
inline constexpr const char* kLimitPrefix = "djgmsxid_";
// The one-time download reward's paid flag.
inline constexpr const char* kDownloadRewardKey = "guanggaoxiazai";
// A VIP level's gift state, "lingquVIP_<level>" (0 not reached, 1 claimable, 2 claimed).
inline constexpr const char* kVipGiftPrefix = "lingquVIP_";
inline constexpr int kVipGiftClaimed = 2;

// The VIP experience: the diamonds recharged in all.
inline constexpr const char* kVipDiamondsKey = "jileivipzuanshi";
// The first recharge's amount in yuan (0 before any).
inline constexpr const char* kFirstRechargeKey = "leijichongzhi";
// The coin purchases the VIP level allows.
inline constexpr const char* kGoldPurchasesKey = "jibigoumaicishu";
// The promotion popup's last showing and the batch it showed.
inline constexpr const char* kPromotionTimeKey = "guanggaotime";
inline constexpr const char* kPromotionBatchKey = "xsggdjb";
// A level whose three-star chest was dropped, "guanka_sanxing_<level>".
inline constexpr const char* kThreeStarPrefix = "guanka_sanxing_";

// Once-only marks: the first level chest drawn (1), the VIP button's badge seen, the guided
// upgrade made (1), a paid order credited on this device ("dingdan_<order>").
inline constexpr const char* kFirstChestKey = "diyicibaoxiang";
inline constexpr const char* kVipButtonKey = "vip_button";
inline constexpr const char* kUpgradeGuideKey = "yindaoshengji_first";
inline constexpr const char* kOrderCreditedPrefix = "dingdan_";

// The device's account: registered here (1), its login name and its password (protected).
inline constexpr const char* kRegisteredKey = "zhuce";
inline constexpr const char* kLoginNameKey = "username";
inline constexpr const char* kPasswordKey = "password";

// A guide shown: a level's or the restaurant's ("normalGuide_<id>") and a map level's
// ("mapGuide_<level>").
inline constexpr const char* kGuidePrefix = "normalGuide_";
inline constexpr const char* kMapGuidePrefix = "mapGuide_";

// Level play's marks: the shortage guides shown at a stock of 1 and of 2, the drinks served in
// all, the pot quality kept (200 the best).
inline constexpr const char* kShortageFirstKey = "shicaibuzu_first";
inline constexpr const char* kShortageTwoKey = "shicaibuzu_two";
inline constexpr const char* kDrinksUsedKey = "yinliaoshiyong_num";
inline constexpr const char* kPotQualityKey = "pinzhi";

// The store key of the login token and the kind of its protected form.
inline constexpr const char* kTokenKey = "token";
inline constexpr SecretKind kTokenSecret{"tk1:", "huoguo login token"};

}  // namespace userkeys
