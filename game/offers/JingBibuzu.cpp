/*
 * Runs the coin top-up screen on a layout file. init wires the close and buy buttons, writes the
 * fixed amount and price, and schedules update, which rewrites the counters from UserData. A tap
 * on buy asks topup::coinTopUp, whose verdict picks the diamond offer, the limit bubble or the
 * purchase. The screen keeps no balance of its own, so a purchase shows through the next update.
 */
#include "game/offers/JingBibuzu.h"

#include "engine/ui/layout/LayoutReader.h"
#include "game/offers/OfferUi.h"
#include "game/offers/TopUpRules.h"
#include "game/shell/MusicManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

namespace {

constexpr const char* kLayout = "VesmoUI_jblb.json";

UserData* user() { return Singleton<UserData>::getInstance(); }

}  // namespace

JingBibuzu* JingBibuzu::create() { return screenkit::make<JingBibuzu>(); }

bool JingBibuzu::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    offerui::closeOnTap(screenkit::find(m_root, "Button_guanbi01"), this);
    screenkit::onTap(screenkit::find(m_root, "Button_bxlq01"), [this](engine::ui::Widget*) {
        MusicManage::playAnJianEffect();
        buy();
    });
    screenkit::setText(screenkit::find(m_root, "AtlasLabel_gmjbs01"), std::to_string(topup::kCoinAmount));
    screenkit::setText(screenkit::find(m_root, "Label_hfzss01"), std::to_string(topup::kCoinPrice));
    // Fills the counters at once, so the layout's own text does not stand there until the first
    // scheduled frame.
    update(0);
    scheduleUpdate();
    return true;
}

void JingBibuzu::setQiPao() { screenkit::say("jinbibuzu"); }

void JingBibuzu::update(float) {
    const UserData* u = user();
    // buy reads its limit under the same item key, so the count shown is the count that decides.
    // With 3 left the label gets the daily text filled with "3"; at 0 or below it gets the limit
    // text.
    const int left = u->getPurchasesLeft(kCoinPackItem);
    screenkit::setText(screenkit::find(m_root, "Label_jbgmcs01"),
                     left < 1 ? words::text("goumaicishudashangxian")
                              : words::fill(words::text("jinrigoumaicishu"), {std::to_string(left)}));
    screenkit::setText(screenkit::find(m_root, "AtlasLabel_wjzssz01"), std::to_string(u->getZuanShi()));
    screenkit::setText(screenkit::find(m_root, "AtlasLabel_jinbi"), std::to_string(u->getJinBi()));
}

void JingBibuzu::buy() {
    UserData* u = user();
    switch (topup::coinTopUp(u->getZuanShi(), u->getPurchasesLeft(kCoinPackItem))) {
    case topup::Purchase::DiamondOffer:
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
        break;
    case topup::Purchase::LimitReached:
        screenkit::say("goumaicishudashangxian");
        break;
    case topup::Purchase::Bought:
        u->purchase(topup::coinTopUpPurchase());
        offerui::analytics("zuanshiuse", "goumaijinbi");
        screenkit::say("goumaichenggong");
        break;
    }
}
