/*
 * Posts a paid order to the server and credits the player from the reply. reportPaidPack turns a
 * list position into a pack code and sends it; answered checks the reply and hands its figures to
 * creditOrder, which goes through UserData so that an order id counts once. The amounts come from
 * the reply, not from the local pack table.
 */
#include "game/offers/PaySide.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"
#include "game/offers/ShopScene.h"
#include "game/shell/JsonReader.h"
#include "game/shell/NetManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace payside {
namespace {

constexpr const char* kPath = "pay/dingdan.lua";

void answered(const std::string& order, const engine::HttpResponse& response) {
    rapidjson::Document doc;
    const rapidjson::Value* result = response.succeeded ? json::resultObject(doc, response.body) : nullptr;
    const std::optional<int> rmb = result ? json::getInt(*result, "rmb") : std::nullopt;
    const std::optional<int> gold = result ? json::getInt(*result, "gold") : std::nullopt;
    const std::optional<int> goldsong = result ? json::getInt(*result, "goldsong") : std::nullopt;
    // An empty optional compares unequal to 1, so a reply without a status is refused like one
    // with another status. A missing figure stops the credit too, so the order stays unmarked and
    // can be reported again.
    if (!result || json::getInt(*result, "status") != 1 || !rmb || !gold || !goldsong) {
        const std::string why = result ? json::getString(*result, "message").value_or("") : "no answer";
        engine::Log::info("payment: order ", order, " not credited (", why, ")");
        return;
    }
    creditOrder(order, *rmb, *gold, *goldsong);
}

}  // namespace

bool creditOrder(const std::string& order, int rmb, int gold, int goldsong) {
    const bool credited = Singleton<UserData>::getInstance()->creditOrderOnce(order, [&] {
        engine::Log::info("payment: order ", order, " paid, ", rmb, " yuan");
        ShopScene::addGold(rmb, gold, goldsong);
    });
    if (!credited) engine::Log::info("payment: order ", order, " credited before");
    return credited;
}

bool reportPaidPack(int position, const std::string& order, const std::string& secret) {
    const std::vector<ShopScene::shopData> packs = ShopScene::readPacks();
    // Positions count from 1, so the range is checked before the subtraction: with six packs, 1 to
    // 6 pass and 6 reads index 5.
    if (position < 1 || position > static_cast<int>(packs.size())) return false;
    const ShopScene::shopData& pack = packs[static_cast<std::size_t>(position - 1)];
    const std::string body = NetManage::formBody({{"userID", std::to_string(Singleton<UserData>::getInstance()->getuserID())},
                                                  {"order", order},
                                                  {"pack", pack.code},
                                                  {"secret", secret}});
    engine::HttpClient::getInstance()->post({NetManage::baseUrl() + kPath, body, ""},
                                            [order](const engine::HttpResponse& response) { answered(order, response); });
    // True means the request was handed to the client, not that the order was accepted or
    // credited.
    return true;
}

}  // namespace payside
