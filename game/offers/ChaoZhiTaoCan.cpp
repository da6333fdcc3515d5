/*
 * Shows the diamond bundles and carries out their purchase. init fills each row from the bundle
 * table and looks up the pack's contents for the icons, while update keeps the diamond counter
 * current. A tap leads to buy, which checks the price and sends one request; HttpResponse then
 * settles the diamonds. The pending flag and the price link the request to its answer, so both are
 * set before sending.
 */
#include "game/offers/ChaoZhiTaoCan.h"

#include <rapidjson/document.h>

#include "engine/base/RefPtr.h"
#include "engine/ui/layout/LayoutReader.h"
#include "game/offers/OfferUi.h"
#include "game/offers/RechargeRules.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

constexpr const char* kLayout = "VesmoUI_cztc.json";
constexpr const char* kTable = "xml/chaozhitaocan.xml";

UserData* user() { return Singleton<UserData>::getInstance(); }
const SXml& bundles() { return Singleton<SXmlManage>::getInstance()->createXml(kTable); }

}  // namespace

ChaoZhiTaoCan* ChaoZhiTaoCan::create() { return screenkit::make<ChaoZhiTaoCan>(); }

// Fails without the layout. A missing row panel or button is skipped, so the remaining bundles
// still work.
bool ChaoZhiTaoCan::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    offerui::closeOnTap(screenkit::find(m_root, "Button_guanbi"), this);
    offerui::bindTip(m_root);
    const auto showTip = [this](engine::ui::Widget* tapped) {
        offerui::showItemTip(m_root, tapped, recharge::tipName(tapped->getTag(), recharge::TipTable::Offers));
    };
    engine::ui::Widget* list = screenkit::find(m_root, "ScrollView_cztc05");
    for (int row = 1; row <= kBundles; ++row) {
        engine::ui::Widget* panel = screenkit::find(list, GameTools::numberText("Image_mrc0", row));
        if (!panel) continue;
        if (engine::ui::Widget* button = screenkit::find(panel, "Button_tcgm01")) {
            // The tag holds the 0-based row and the tap handler adds 1 again, because the table's
            // ids start at 1: the first bundle has tag 0 and buys row 1.
            button->setTag(row - 1);
            screenkit::onTap(button, [this](engine::ui::Widget* tapped) { buy(tapped->getTag() + 1); });
        }
        screenkit::setText(screenkit::find(panel, "AtlasLabel_sz02"), std::to_string(bundles().getIntFoyID(row, "price", 0)));
        // The bundle names its pack by id, and the pack's contents come from a second table. buy
        // reads the same column as a number for the request.
        const std::string pack = bundles().getStringFoyID(row, "wuping", "");
        const std::vector<recharge::Reward> rewards = recharge::rewards(
            Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/libaobiao.xml", pack, "content"), kIconsPerBundle);
        for (int k = 1; k <= kIconsPerBundle; ++k) {
            engine::ui::Widget* icon = screenkit::find(panel, GameTools::numberText("Image_qdg0", k));
            // Hidden first, so a pack with two rewards leaves icons 3 and 4 hidden.
            screenkit::setShown(icon, false);
            if (k <= static_cast<int>(rewards.size())) {
                const auto [id, count] = rewards[static_cast<std::size_t>(k - 1)];
                offerui::fillRewardIcon(icon, id, count, showTip);
            }
        }
    }
    // Fills the counter at once instead of leaving the layout's text until the first frame.
    update(0);
    scheduleUpdate();
    return true;
}

// Reads the balance anew each time, so diamonds gained or spent elsewhere show up without a
// notification.
void ChaoZhiTaoCan::update(float) {
    screenkit::setText(screenkit::find(m_root, "AtlasLabel_wjzssz01"), std::to_string(user()->getZuanShi()));
}

void ChaoZhiTaoCan::buy(int row) {
    MusicManage::playAnJianEffect();
    // One purchase at a time: the price is taken at the answer, so a second request before it
    // would be checked against diamonds already promised.
    if (m_pending) return;
    const int price = bundles().getIntFoyID(row, "price", 0);
    const int pack = bundles().getIntFoyID(row, "wuping", 0);
    // A missing row or column reads as 0, so an incomplete bundle is not sent.
    if (price <= 0 || pack <= 0) return;
    // A balance equal to the price is enough; with less, the hub is asked for the diamond offer
    // and no request goes out.
    if (user()->getZuanShi() < price) {
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
        return;
    }
    m_pending = true;
    m_price = price;
    // The callback holds a reference, so the layer outlives being closed while the request is
    // under way and the answer can still settle the price.
    const engine::RefPtr<ChaoZhiTaoCan> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/email_jiangli.lua", {{"pid", std::to_string(pack)}},
        [self](NetState state, const std::string& body) { self->HttpResponse(state, body); });
}

// The pending flag is cleared before anything can return, so a failed request or unreadable answer
// lets the player try again. Status 0 reports a failure, and only status 1 goes on to the
// diamonds.
void ChaoZhiTaoCan::HttpResponse(NetState state, const std::string& body) {
    m_pending = false;
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    const std::optional<int> status = result ? json::getInt(*result, "status") : std::nullopt;
    if (status == 0) screenkit::say("lingqushibai");
    if (status != 1) return;
    user()->setIsEmail(true);
    screenkit::say("lingquchenggong");
    // The server took the price with the pack and lists it among its changes, which the device
    // takes so that the next upload neither undoes nor repeats it; an answer without the list
    // leaves the price to be taken here.
    if (!user()->takeServerChanges(*result)) user()->setJiaZuanShi(-m_price);
    offerui::analytics("zuanshiuse", GameTools::numberText("chaozhitaocan_", m_price));
    offerui::analytics("zuanshilibao", GameTools::numberText("zuanshi_", m_price));
}
