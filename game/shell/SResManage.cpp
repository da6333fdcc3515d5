#include "game/shell/SResManage.h"

#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"

const SXml* SResManage::shopxml = nullptr;
const SXml* SResManage::propxml = nullptr;
const SXml* SResManage::foodxml = nullptr;
const SXml* SResManage::decorationxml = nullptr;

void SResManage::initRes(const std::string& channelName) {
    SXmlManage* tables = Singleton<SXmlManage>::getInstance();
    shopxml = &tables->createXml(channelName == "appstore" ? "xml/shop_ios.xml" : "xml/shop.xml");
    propxml = &tables->createXml("xml/sdProp.xml");
    foodxml = &tables->createXml("xml/sdFoodmaterial.xml");
    decorationxml = &tables->createXml("xml/sdDecoration.xml");
}
