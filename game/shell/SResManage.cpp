/*
 * Picks the edition of the four shop tables by channel name and keeps pointers to them, which are
 * null until initRes has run.
 */
#include "game/shell/SResManage.h"

#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"

const SXml* SResManage::shopxml = nullptr;
const SXml* SResManage::propxml = nullptr;
const SXml* SResManage::foodxml = nullptr;
const SXml* SResManage::decorationxml = nullptr;

void SResManage::initRes(const std::string& channelName) {
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    const std::string suffix = channelName == "appstore" ? "_ios.xml" : ".xml";
    // These pointers borrow the tables from SXmlManage; nothing here releases them.
    shopxml = &tables->createXml("xml/shop" + suffix);
    propxml = &tables->createXml("xml/sdProp" + suffix);
    foodxml = &tables->createXml("xml/sdFoodmaterial" + suffix);
    decorationxml = &tables->createXml("xml/sdDecoration" + suffix);
}
