// The endpoint groups of the server; each adds its paths to the router. The handlers keep a
// reference to the context, which must outlive the router.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devserver/Answer.h"
#include "devserver/MarketStore.h"
#include "devserver/PlayerStore.h"
#include "devserver/RechargeStore.h"

namespace devserver {

class Router;
struct Account;
struct ServerContext;

// The answer of a successful login of account, carrying password back and a new token.
std::string loginAnswer(const ServerContext& context, const Account& account, std::string_view password);

// "time_60.lua": the server clock and switches.
void addTimeEndpoints(Router& router, const ServerContext& context);
// "user/register.lua", "user/user_login.lua", "user/youkedenglu.lua": accounts and logins.
void addAccountEndpoints(Router& router, const ServerContext& context);
// "anysdk/login_*.lua": the channel logins, one stand-in account per channel user.
void addChannelEndpoints(Router& router, const ServerContext& context);
// "user/newdata.lua", "user/data.lua", "user/updatedata.lua", "user/gengxinjiangli.lua",
// "user/tongbunetdata.lua": the player's server copy.
void addPlayerEndpoints(Router& router, const ServerContext& context);
// Writes "changes": the changes the server made to the player's values, as the answers that
// make them (and the upload answer) hand them to the device: {"id","group","key","delta"} each.
void addChanges(JsonObject result, const std::vector<ServerChange>& changes);
// "caipu/meiripay2.lua", "caipu/shoucishuangbei.lua", "caipu/jieripay.lua": the daily recharge
// tiers, the first-purchase double and the festival record, each counting paid orders only;
// "pay/dingdan.lua": the payment side's report of a paid order.
void addRechargeEndpoints(Router& router, const ServerContext& context);
// Writes "paystate_1".."paystate_3" and "everydayPay", as the recharge and data answers hold them.
void addDailyRecharge(JsonObject object, const DailyRecharge& record);
// "user/qitiandenglu.lua": the seven-day login rewards.
void addSevenDayEndpoints(Router& router, const ServerContext& context);
// "user/contract_list_touxiang.lua": friends shown on the map.
void addFriendEndpoints(Router& router, const ServerContext& context);
// "user/haoyou_list.lua", "user/haoyou_shanchu.lua", "user/chazhaohaoyou.lua", "user/contact_new.lua",
// "user/fujinhaoyou.lua": the friends screen.
void addFriendListEndpoints(Router& router, const ServerContext& context);
// "user/email_xin.lua", "user/email_caozuo.lua", "user/email_lingqu.lua", "user/email_fasong.lua",
// "user/email_jiangli.lua": mail.
void addMailEndpoints(Router& router, const ServerContext& context);
// "user/zhanqian.lua": the friends who cleared a level.
void addZhanqianEndpoints(Router& router, const ServerContext& context);
// "user/shoucaiData.lua", "caipu/cailiaoshouji.lua", "caipu/zhuangyuanshengji.lua": the manor.
void addManorEndpoints(Router& router, const ServerContext& context);
// "user/qiandao.lua": the monthly sign-in: the state and a sign of today.
void addSignInEndpoints(Router& router, const ServerContext& context);
// "caipu/jieristate.lua", "caipu/jierilibao.lua", "caipu/zhufushu.lua": the festival flag, the
// festival packs and the blessing tree.
void addFestivalEndpoints(Router& router, const ServerContext& context);
// "caipu/mianfeichoujiang.lua": the chests' draws.
void addChestEndpoints(Router& router, const ServerContext& context);
// "user/duihuanma.lua": redeem codes.
void addRedeemEndpoints(Router& router, const ServerContext& context);
// "caipu/chouzuanshi.lua": the slot machine's plays.
void addSlotEndpoints(Router& router, const ServerContext& context);
// "user/wanjiaData.lua", "user/toucai.lua": visits to friends' restaurants and stealing there.
void addVisitEndpoints(Router& router, const ServerContext& context);
// "caipu/shenmi.lua", "caipu/shenmishuaxin.lua", "caipu/shenmigoumai.lua": the mystery market.
void addMarketEndpoints(Router& router, const ServerContext& context);
// Writes the market's period, interval and (once drawn) its slots, as the market and data answers hold them.
void addMarket(JsonObject shenmi, const MarketOffer& offer);
// "user/gonggao.lua": the announcement of a channel (open: asked for before a login).
void addAnnouncementEndpoints(Router& router);
// The announcement text of a channel (the general one for a channel without its own).
std::string_view announcementFor(std::string_view channel);

}  // namespace devserver
