// The four shop tables, picked once at launch: the recharge packs (an edition of its own for the
// "appstore" channel) and the item, ingredient and decoration shop's goods.
#pragma once

#include <string>

#include "game/shell/SXml.h"

class SResManage {
public:
    SResManage() = delete;

    // Loads the four tables; the channel name picks the recharge table. Called once by the hub.
    static void initRes(const std::string& channelName);

    // "xml/shop_ios.xml" on the "appstore" channel, else "xml/shop.xml" (recharge screen).
    static const SXml* shopxml;
    // "xml/sdProp.xml", "xml/sdFoodmaterial.xml", "xml/sdDecoration.xml" (item shop), each
    // "_ios.xml" in place of ".xml" on the "appstore" channel.
    static const SXml* propxml;
    static const SXml* foodxml;
    static const SXml* decorationxml;
};
