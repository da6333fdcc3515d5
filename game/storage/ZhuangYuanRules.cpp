/*
 * Computes the manor's numbers from records and tables handed in, without reaching for the screen
 * or the player model. Ids 3 to 12 are the common range: shownIds filters it by level and sumGain
 * adds it up for both gains, while prices and yields become Purchase values for the caller to
 * apply.
 */
#include "game/storage/ZhuangYuanRules.h"

#include <algorithm>

#include "game/shell/SXml.h"
#include "game/shell/UserKeys.h"

namespace zhuangyuan {

std::vector<int> shownIds(int guanKaTh, const SXml& kaiqi) {
    std::vector<int> ids;
    for (int id = kFirstField; id <= kLastField; ++id) {
        // A field without an unlock entry reads 0, so it is shown from level 0 on.
        if (kaiqi.getIntFoyID(id, "kaiqi", 0) <= guanKaTh) ids.push_back(id);
    }
    return ids;
}

const zhuangyuanData* field(const std::vector<zhuangyuanData>& fields, int id) {
    const auto it = std::find_if(fields.begin(), fields.end(), [id](const zhuangyuanData& f) { return f.id == id; });
    return it == fields.end() ? nullptr : &*it;
}

bool allShownFull(const std::vector<zhuangyuanData>& fields, int guanKaTh, const SXml& kaiqi) {
    const std::vector<int> ids = shownIds(guanKaTh, kaiqi);
    // all_of is true for an empty list, hence the extra test. A shown id without a record counts
    // as not full.
    return !ids.empty() && std::all_of(ids.begin(), ids.end(), [&](int id) {
        const zhuangyuanData* f = field(fields, id);
        return f && f->num == f->nummax;
    });
}

int progressPercent(const zhuangyuanData& f) {
    if (f.dtimemax <= 0) return 0;
    // dtime is the time left: 50 of 200 gives 150 * 100 / 200 = 75. The wide type keeps the
    // product from overflowing, and a dtime above dtimemax ends at 0.
    const long long passed = static_cast<long long>(f.dtimemax) - f.dtime;
    return static_cast<int>(std::clamp(passed * 100 / f.dtimemax, 0LL, 100LL));
}

// Whole division: 3 gives 0, raised to 1; 12 gives 2; 40 gives 8, cut to 5.
int flyCount(int amount) { return std::clamp(amount / 5, 1, 5); }

Upgrade upgradeGate(int level, int coinPrice, int diamondPrice, int coins, int diamonds) {
    // The level comes first, so a full manor reports Full whatever its prices hold. A price of 0
    // asks for no money.
    if (level >= kTopLevel) return Upgrade::Full;
    if (coinPrice < 0 || diamondPrice < 0) return Upgrade::Refused;
    if (coinPrice > 0 && coins < coinPrice) return Upgrade::NeedCoins;
    if (diamondPrice > 0 && diamonds < diamondPrice) return Upgrade::NeedDiamonds;
    return Upgrade::Send;
}

Purchase upgradePurchase(const Manor& manor, bool quantity) {
    Purchase p;
    p.coins = quantity ? manor.numJinBi : manor.suduJinBi;
    p.diamonds = quantity ? manor.numZuanShi : manor.suDuZuanShi;
    p.settled = true;
    return p;
}

namespace {

template <class Gain>
int sumGain(const std::vector<zhuangyuanData>& fields, int level, const SXml& table, Gain gain) {
    if (level >= kTopLevel) return 0;
    int total = 0;
    for (int id = kFirstField; id <= kLastField; ++id) {
        const zhuangyuanData* f = field(fields, id);
        if (f) total += gain(*f, table.getIntFoyID(level + 1, userkeys::key("shicai", id), 0));
    }
    return total;
}

}  // namespace

int capacityGain(const std::vector<zhuangyuanData>& fields, int numLevel, const SXml& shoucaishu) {
    // A nummax of 20 and a next value of 25 add 5.
    return sumGain(fields, numLevel, shoucaishu, [](const zhuangyuanData& f, int next) { return next - f.nummax; });
}

int speedGain(const std::vector<zhuangyuanData>& fields, int suDuLevel, const SXml& shoucaisudu) {
    // Reversed, since a shorter period is the gain: 300 now and 280 next add 20.
    return sumGain(fields, suDuLevel, shoucaisudu, [](const zhuangyuanData& f, int next) { return f.dtimemax - next; });
}

Purchase harvestPurchase(const std::vector<int>& yields) {
    Purchase p;
    for (std::size_t i = 0; i < yields.size(); ++i) {
        if (yields[i] != 0) p.grants.push_back({Goods::Ingredient, static_cast<int>(i), yields[i]});
    }
    return p;
}

}  // namespace zhuangyuan
