/*
 * Reports a paid diamond pack to the server and credits it only after the server answers with
 * status 1. The pack comes from ShopScene::readPacks, so positions follow the order of the
 * recharge list. The crediting itself is left to ShopScene::addGold, called from the answer's
 * callback.
 */
#include "game/offers/PaySide.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "game/offers/ShopScene.h"
#include "game/shell/JsonReader.h"
#include "game/shell/NetManage.h"
#include "game/shell/Singleton.h"

namespace payside {

// A true result means that the report was handed to NetManage, not that anything has been
// credited.
bool reportPaidPack(int position, const std::string& order) {
    const std::vector<ShopScene::shopData> packs = ShopScene::readPacks();
    if (position < 1 || position > static_cast<int>(packs.size())) return false;
    const ShopScene::shopData pack = packs[static_cast<std::size_t>(position - 1)];
    // The fraction is cut off, so a price of 6.99 is reported and credited as 6.
    const int rmb = static_cast<int>(pack.rmb);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "pay/dingdan.lua",
        {{"order", order}, {"rmb", std::to_string(rmb)}, {"gold", std::to_string(pack.gold)},
         {"goldsong", std::to_string(pack.goldsong)}},
        [order, rmb, pack](NetState state, const std::string& body) {
            rapidjson::Document doc;
            const rapidjson::Value* result = state == NetState::Success ? json::resultObject(doc, body) : nullptr;
            // An absent status compares unequal to 1 as well, so an answer without one credits
            // nothing.
            if (!result || json::getInt(*result, "status") != 1) {
                const std::string why = result ? json::getString(*result, "message").value_or("") : "no answer";
                engine::Log::info("payment: order ", order, " not credited (", why, ")");
                return;
            }
            engine::Log::info("payment: order ", order, " paid, pack ", pack.code);
            ShopScene::addGold(rmb, pack.gold, pack.goldsong);
        });
    return true;
}

}  // namespace payside
