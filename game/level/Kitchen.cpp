/*
 * Turns ingredient taps into pots for the belt. Taps collect codes on the board; make, or repeat
 * with the last recognised pot, sends them through fillPot into the pot, and makeHuoGuo asks the
 * recipes what it is. A recognised pot is cooked frame by frame in cook and handed over by chuCai,
 * while an unrecognised one joins the entering pots directly. Both buttons switch off
 * makeTouchable, and each way out of makeHuoGuo must lead to a makeTouchDue, or runTimers would
 * never switch it on again.
 */
#include "game/level/Kitchen.h"

#include <algorithm>

namespace level {
namespace {

constexpr bool isBase(int i) { return i == 1 || i == 2; }
constexpr bool isSide(int i) { return i >= 3 && i <= 12; }

// A code is the pot quality plus the ingredient number, so 203 is ingredient 3 at quality 200. The
// remainder works only while qualities are multiples of 100.
bool holds(const std::vector<int>& codes, int ingredient) {
    return std::any_of(codes.begin(), codes.end(),
                       [ingredient](int c) { return c % 100 == ingredient; });
}

int sidesIn(const std::vector<int>& codes) {
    return int(std::count_if(codes.begin(), codes.end(), [](int c) { return isSide(c % 100); }));
}

}  // namespace

// With ch = 5 and pz = 2 this is 7 - 1.1 - 1.2 = 4.7 seconds, about 4700000. The floor of 1
// matters because cook divides by the result.
int Kitchen::cookingMicrosFor(int ch, int pz) {
    const int d = int((7.0f - 0.22f * float(ch) - 0.6f * float(pz)) * 1000000.0f);
    return std::max(d, 1);
}

int Kitchen::stockPicture(int stock) { return stock >= 6 ? 1 : stock >= 2 ? 2 : 3; }

// Returns true only when nothing is in stock, which stops the tap. The low-stock guides start once
// each, guarded by their flags, and let the tap go on.
bool Kitchen::shortage(int i) {
    LevelPlayer& p = ctx_.player();
    const int n = p.stockOf(i);
    if (n < 1) {
        ctx_.host.openShortagePage(i);
        return true;
    }
    const auto guide = [&](int& flag, int id) {
        flag = 1;
        ctx_.host.markShortageGuide(n);
        ctx_.tutorial.setGuideIngredient(i);
        ctx_.tutorial.beginGuide(id);
    };
    if (n == 1 && p.shortageFirst == 0) guide(p.shortageFirst, 1003);
    else if (n == 2 && p.shortageTwo == 0 && isSide(i)) guide(p.shortageTwo, 1006);
    return false;
}

// Sides are checked for stock here and bases in selectAnBanShiCai, so one tap never runs the check
// twice.
void Kitchen::ingredientTap(int i) {
    if (isSide(i) && shortage(i)) return;
    if (isBase(i) || isSide(i)) selectAnBanShiCai(i);
}

void Kitchen::selectAnBanShiCai(int i) {
    auto& board = ctx_.st.board;
    if (isSide(i)) {
        // The board takes at most five different sides and one base, six codes in all.
        if (holds(board, i) || sidesIn(board) >= 5) ctx_.host.bubble("shicaiguoduo");
        else board.push_back(ctx_.st.potQuality + i);
    } else if (isBase(i)) {
        if (shortage(i)) return;
        if (holds(board, 1) || holds(board, 2)) ctx_.host.bubble("shicaiguoduo");
        else board.push_back(ctx_.st.potQuality + i);
    }
}

void Kitchen::clearBoard() { ctx_.st.board.clear(); }

void Kitchen::make() {
    auto& st = ctx_.st;
    // While a pot cooks, st.pot still holds its ingredients, so neither make nor repeat may refill
    // it until chuCai has cleared it.
    if (st.board.empty() || st.cooking) {
        ctx_.host.bubble("meiyoushicai");
        return;
    }
    st.pot.clear();
    if (!fillPot(st.board)) return;
    st.makeTouchable = false;
    makeHuoGuo();
    clearBoard();
}

void Kitchen::repeat() {
    auto& st = ctx_.st;
    if (st.lastPot.empty() || st.cooking) return;
    st.pot.clear();
    if (!fillPot(st.lastPot)) return;
    st.makeTouchable = false;
    makeHuoGuo();
}

// Every ingredient is checked before any stock is taken, so a make that stops on a missing
// ingredient costs nothing.
bool Kitchen::fillPot(const std::vector<int>& codes) {
    // Both callers pass a vector from the level state; the copy keeps the loops independent of
    // changes made there by the calls inside them.
    const std::vector<int> wanted = codes;
    for (int code : wanted) {
        if (ctx_.player().stockOf(code % 100) >= 1) continue;
        ctx_.host.openShortagePage(code % 100);
        ctx_.st.pot.clear();
        return false;
    }
    for (int code : wanted) selectShiCai(code % 100);
    return true;
}

void Kitchen::selectShiCai(int i) {
    auto& pot = ctx_.st.pot;
    if (holds(pot, i) || sidesIn(pot) > 5) {
        ctx_.host.bubble("shicaiguoduo");
        return;
    }
    // The code is rebuilt with the current quality, so a repeated pot follows the quality chosen
    // now, not the one it was first made with. Bases must be in stock but are not used up.
    pot.push_back(ctx_.st.potQuality + i);
    if (isSide(i)) ctx_.changeStock(i, -1);
}

Pot Kitchen::newPot(int dish) {
    Pot pot;
    pot.id = ++ctx_.st.nextPotId;
    pot.dish = dish;
    pot.x = ctx_.entryX();
    // The price is read from st.pot, so a recognised pot must be built before that is cleared.
    if (dish != 0) pot.price = ctx_.recipes.potPrice(ctx_.st.pot);
    return pot;
}

void Kitchen::makeHuoGuo() {
    auto& st = ctx_.st;
    if (st.pot.empty()) {
        st.makeTouchDue = ctx_.at(ctx_.timeline().touchRestore);
        return;
    }
    // With ten or more pots in flight, the one at the front of the belt gives way to the new one.
    if (st.potsInFlight() > 9) {
        ctx_.host.bubble("huoguotihuan");
        if (!st.belt.empty()) st.belt.erase(st.belt.begin());
    }
    const int dish = ctx_.recipes.recognise(st.pot);
    const bool levelOne = ctx_.currentLevel() == 1;
    if (dish != 0) {
        if (levelOne && !ctx_.tutorial.guideRunning()) st.goodPotsL1 += 1;
        st.currentDish = dish;
        if (st.cookingPot.empty()) st.cookingPot.push_back(newPot(dish));
        st.cooking = true;
        st.cookingPercent = 100;
        ctx_.host.playEffect("zhizuo");
        // Only recognised pots are remembered, so repeat never brings back a failed mix.
        st.lastPot = st.pot;
    } else {
        st.pot.clear();
        clearBoard();
        st.entering.push_back(newPot(0));
        st.makeTouchDue = ctx_.at(ctx_.timeline().touchRestore);
        ctx_.host.playEffect("zuocuo");
        if (levelOne) st.badPotsL1 += 1;
    }
}

void Kitchen::cook(float dt) {
    auto& st = ctx_.st;
    if (!st.cooking) return;
    st.cookingMicros = int(float(st.cookingMicros) + dt * 1000000.0f);
    const LevelPlayer& p = ctx_.player();
    // Worked out anew each frame, so a change of level or quality counts at once, even for a pot
    // already cooking.
    const int duration = cookingMicrosFor(p.ch(3), p.pz(3));
    // At 2350000 of 4700000 microseconds this is 50. The wider type is needed because times above
    // about 21 seconds, multiplied by 100, leave the int range. Past 100 the shown percentage
    // keeps its last value.
    const int done = int(static_cast<long long>(st.cookingMicros) * 100 / duration);
    if (100 - done >= 0) st.cookingPercent = 100 - done;
    if (st.cookingMicros < duration) return;
    st.cooking = false;
    st.cookingMicros = 0;
    chuCai();
    ctx_.host.stopEffects();
    ctx_.host.playEffect("chenggong");
    // Guide 1 waits for its pot; its trailing state after the end (id -1) must not pause play.
    if (ctx_.tutorial.tutorialFlag() && ctx_.tutorial.guideLevel() == 1 && ctx_.currentLevel() == 1) {
        st.paused = true;
        ctx_.tutorial.nextGuide();
    }
}

void Kitchen::chuCai() {
    auto& st = ctx_.st;
    st.makeTouchDue = ctx_.at(ctx_.timeline().touchRestore);
    if (!st.cookingPot.empty()) {
        st.entering.push_back(st.cookingPot.front());
        st.cookingPot.clear();
    }
    st.currentDish = 0;
    st.pot.clear();
}

void Kitchen::runTimers() {
    auto& st = ctx_.st;
    if (st.makeTouchDue < 0.0 || st.now < st.makeTouchDue) return;
    // A negative due time means nothing is pending, so the button is switched on once per request.
    st.makeTouchDue = -1.0;
    st.makeTouchable = true;
}

}  // namespace level
