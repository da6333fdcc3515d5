// "caipu/shenmi.lua", "caipu/shenmishuaxin.lua", "caipu/shenmigoumai.lua": the mystery market. The
// server draws the pages (once a period, and on a paid refresh), keeps them per account and
// sells each slot once; the game charges the paid refresh and the purchases when accepted.
#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"
#include "devserver/ServerContext.h"

namespace devserver {
namespace {

// The status of a timed refresh: the game shows nothing.
constexpr int kQuiet = 2;
constexpr const char* kRefreshed = "刷新成功";
constexpr const char* kNoRefreshLeft = "今日刷新次数已用完";
constexpr const char* kBought = "购买成功";
constexpr const char* kSoldOut = "该商品已售出";
constexpr const char* kNothingThere = "该位置没有商品";
constexpr const char* kBadSlot = "商品位置不正确";

// The page (0 to 2) and slot (1 to 6) of an "index" value: "3", "s3" or "ss3".
std::pair<int, int> slotOf(const std::string& index) {
    // The count of leading "s" characters is the page, so find_first_not_of yields it directly:
    // "ss3" stops at position 2, which is page 2, and "3" stops at 0.
    const std::size_t digit = index.find_first_not_of('s');
    // The size test allows exactly one character after the prefix, so "s12" is refused, as is an
    // empty value or one made only of "s".
    if (digit == std::string::npos || digit >= kMarketPages || index.size() != digit + 1) throw Refusal(kBadSlot);
    // A character that is not a digit gives a number outside 1 to 6 here, for example 'a' gives
    // 49, so the range test below refuses it too.
    const int slot = index[digit] - '0';
    if (slot < 1 || slot > kMarketSlotsPerPage) throw Refusal(kBadSlot);
    return {static_cast<int>(digit), slot};
}

std::string refreshAnswer(const ServerContext& context, int status, std::string_view message, const MarketOffer& offer) {
    Answer answer(status);
    JsonObject result = answer.result();
    result.setText("message", message).setInt("time", context.now());
    addMarket(result.object("shenmi"), offer);
    return answer.toJson();
}

// Asking again within one period gives the same pages with their bought flags, because current()
// draws only when the stored period differs from the present one.
std::string timedRefresh(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    return refreshAnswer(context, kQuiet, "", context.market.current(account.id, context.now()));
}

std::string paidRefresh(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    // No offer means the day's refreshes are used up; the stored pages are then unchanged and the
    // answer is a refusal without pages.
    const std::optional<MarketOffer> offer = context.market.refresh(account.id, context.now(), context.today());
    if (!offer) return Answer::refusal(kNoRefreshLeft).toJson();
    return refreshAnswer(context, 1, kRefreshed, *offer);
}

std::string purchase(const ServerContext& context, const Form& form) {
    const Account account = context.account(form);
    // The longest valid value, such as "ss6", has three characters.
    const auto [page, slot] = slotOf(form.text("index", 3));
    const MarketSale sale = context.market.buy(account.id, page, slot);
    if (sale == MarketSale::Empty) return Answer::refusal(kNothingThere).toJson();
    if (sale == MarketSale::AlreadySold) return Answer::refusal(kSoldOut).toJson();
    Answer answer = Answer::success();
    // The answer counts pages from 1 while slotOf counts them from 0: index "s3" is answered with
    // type 2 and index 3.
    answer.result().setText("message", kBought).setInt("type", page + 1).setInt("index", slot);
    return answer.toJson();
}

}  // namespace

// Also used for the data answer, which passes the stored offer without drawing. Before an
// account's first draw only the period (0) and the interval are written, with no slot objects.
void addMarket(JsonObject shenmi, const MarketOffer& offer) {
    shenmi.setInt("shenmiid", offer.period).setInt("shenmijiange", kMarketInterval);
    if (!offer.drawn) return;
    // One prefix per page, in page order. These are the same names slotOf reads back, so both must
    // change together, and the list needs kMarketPages entries.
    static const char* const prefixes[] = {"", "s", "ss"};
    for (int page = 0; page < kMarketPages; ++page) {
        for (int j = 1; j <= kMarketSlotsPerPage; ++j) {
            // Slots lie page after page in one array: page 1, slot 3 is 1 * 6 + 3 - 1 = 8, the
            // position MarketStore::buy works out as well.
            const MarketSlot& s = offer.slots[static_cast<std::size_t>(page * kMarketSlotsPerPage + j - 1)];
            shenmi.object(prefixes[page] + std::to_string(j)).setInt("id", s.id).setInt("isbuy", s.bought ? 1 : 0);
        }
    }
}

// The handlers keep a reference to the context, so it must live as long as the router can call
// them.
void addMarketEndpoints(Router& router, const ServerContext& context) {
    router.add("caipu/shenmi.lua", [&context](const Form& form) { return timedRefresh(context, form); });
    router.add("caipu/shenmishuaxin.lua", [&context](const Form& form) { return paidRefresh(context, form); });
    router.add("caipu/shenmigoumai.lua", [&context](const Form& form) { return purchase(context, form); });
}

}  // namespace devserver
