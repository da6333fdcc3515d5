// ShopScene::addGold: what a bought diamond pack credits, and the answers of its requests.
#include <algorithm>
#include <climits>
#include <rapidjson/document.h>

#include "game/offers/OfferUi.h"
#include "game/offers/ShopScene.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/NetManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

// The source number of a recharge in the payment analytics.
constexpr int kPaySource = 5;

UserData* user() { return Singleton<UserData>::getInstance(); }
NetManage* net() { return Singleton<NetManage>::getInstance(); }

// The first-recharge mail: an accepted one means mail to read.
void firstRechargeMailAnswer(NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (result && json::getInt(*result, "status") == 1) user()->setIsEmail(true);
}

// The first-purchase double: the server's new value and the bonus it pays.
void doubleAnswer(NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result) return;
    const std::optional<int> status = json::getInt(*result, "status");
    if (!status) return;
    UserData* u = user();
    const std::optional<int> doubled = json::getInt(*result, "CZ_shuangbei");
    if (doubled) u->setCzShuangBei(*doubled);
    long long bonus = 0;
    if (*status == 1) {
        bonus = static_cast<long long>(doubled.value_or(0)) * 10;
    } else {
        bonus = json::getInt(*result, "goldsong").value_or(0);
    }
    u->setJiaZuanShi(static_cast<int>(std::clamp<long long>(bonus, 0, INT_MAX)));
    if (ShopScene::shopscene) ShopScene::shopscene->initJieMian();
}

}  // namespace

void ShopScene::addGold(int rmb, int gold, int goldsong) {
    UserData* u = user();
    const std::string yuan = std::to_string(rmb);
    if (u->markFirstRecharge(rmb)) {
        offerui::analytics("shouchong", GameTools::numberText("pay_", rmb));
        net()->sendMessageUser("user/email_jiangli.lua", {{"pid", std::to_string(kFirstRechargePack)}}, firstRechargeMailAnswer);
    }
    // The first recharge counts towards the day's tiers as every later one does.
    u->jinrichongzhi(rmb);
    if (u->getSwitches().isJieRi) net()->sendMessageUser("caipu/jieripay.lua", {{"rmb", yuan}}, nullptr);
    net()->sendMessageUser("caipu/shoucishuangbei.lua", {{"rmb", yuan}, {"goldsong", std::to_string(goldsong)}},
                           doubleAnswer);
    u->setJiaZuanShi(gold);
    u->jileizuanshi(gold);
    UMClickAgent::UMpay(rmb, gold, kPaySource);
    u->updateData();
}
