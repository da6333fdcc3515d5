/*
 * Shows the player's stamina and lets them refill it with packs held or bought. update redraws the
 * currency, stamina and timer labels each frame from the user data, while the pack counts change
 * only through refreshCounts, which must follow every purchase or use. Decisions come from the
 * topup rules; this screen carries out their result through UserData::purchase. Using a pack also
 * starts an icon flight that blocks further uses through m_flying.
 */
#include "game/offers/TiLiLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/layout/LayoutReader.h"
#include "game/offers/OfferUi.h"
#include "game/offers/TopUpRules.h"
#include "game/shell/GameTools.h"
#include "game/shell/LevelHub.h"
#include "game/shell/MusicManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/SocialHub.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

namespace {

constexpr const char* kLayout = "VesmoUI_tilibuzu.json";
// The continue button needs the stamina a level takes.
constexpr int kLevelStamina = 5;
const engine::Color3B kBright{255, 255, 255};
const engine::Color3B kDimmed{100, 100, 100};

UserData* user() { return Singleton<UserData>::getInstance(); }

// A node's position is given in its parent's space, so the parent does the conversion; a node
// without a parent is taken to be in world space already.
engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

TiLiLayer* TiLiLayer::create() { return screenkit::make<TiLiLayer>(); }

bool TiLiLayer::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    m_smallPanel = screenkit::find(m_root, "Image_tljm01");
    m_bigPanel = screenkit::find(m_root, "Image_tljm02");
    // The continue button and the close button do the same thing; they differ only in that update
    // disables the first when stamina is short.
    const auto closer = [this](engine::ui::Widget*) { close(); };
    screenkit::onTap(screenkit::find(m_root, "Button_tljx01"), closer);
    screenkit::onTap(screenkit::find(m_root, "Button_guanbi"), closer);
    screenkit::onTap(screenkit::find(m_smallPanel, "Button_mfhd01"), [](engine::ui::Widget*) {
        MusicManage::playAnJianEffect();
        if (SocialHub* hub = SocialHub::current()) hub->toEmailLayer(nullptr, SocialHub::kMailFreeStaminaTab);
    });
    screenkit::onTap(screenkit::find(m_smallPanel, "Button_tlsyx"),
                   [this](engine::ui::Widget*) { usePack(topup::kSmallPack, m_smallPanel); });
    screenkit::onTap(screenkit::find(m_bigPanel, "Button_tlgm01"), [this](engine::ui::Widget*) { buyBigPack(); });
    screenkit::onTap(screenkit::find(m_bigPanel, "Button_tlsyd"),
                   [this](engine::ui::Widget*) { usePack(topup::kBigPack, m_bigPanel); });
    refreshCounts();
    // Fills the labels at once, so the first frame does not show the layout's placeholder texts.
    update(0);
    scheduleUpdate();
    return true;
}

void TiLiLayer::update(float) {
    const UserData* u = user();
    const int stamina = u->getTiLi();
    screenkit::setText(screenkit::find(m_root, "AtlasLabel_wjzssz01"), std::to_string(u->getZuanShi()));
    screenkit::setText(screenkit::find(m_root, "AtlasLabel_jinbi"), std::to_string(u->getJinBi()));
    // Stamina 12 reads "12:30". The 30 is literal text here, separate from topup::kStaminaFull.
    screenkit::setText(screenkit::find(m_root, "AtlasLabel_tidqzi"), GameTools::numberText("", stamina, ":30"));
    if (auto* next = screenkit::find(m_root, "Button_tljx01")) {
        const bool enough = stamina >= kLevelStamina;
        // At 4 stamina the button is grey and dead, at 5 it is bright and can be tapped. Setting
        // both on every frame lets it wake as soon as a pack is used.
        next->setColor(enough ? kBright : kDimmed);
        next->setEnabled(enough);
    }
    const OfferHub* hub = OfferHub::current();
    // Without a hub, or while its flag is not 1, the refill label keeps its last text.
    if (hub && hub->getIsJiaTili() == 1) {
        // Stamina 29 with 100 seconds already counted shows the time for 500 seconds; from 30 up
        // the label says that stamina is full.
        screenkit::setText(screenkit::find(m_root, "Label_tlhfsj01"),
                         stamina < topup::kStaminaFull
                             ? words::fill(words::text("huifutili"),
                                           {GameTools::intToTime(topup::refillSeconds(stamina, hub->getJiaTiliTime()))})
                             : words::text("tiliyiman"));
    }
    const int left = u->getPurchasesLeft(topup::kBigPack);
    screenkit::setText(screenkit::find(m_root, "Label_tlgmcs01"),
                     left > 0 ? words::fill(words::text("jinrigoumaicishu"), {std::to_string(left)})
                              : words::text("goumaicishudashangxian"));
}

void TiLiLayer::close() {
    MusicManage::playAnJianEffect();
    // Taken before removal: the hub is asked after this screen is gone.
    LevelHub* hub = LevelHub::current();
    removeFromParent();
    // Only when the pause view is showing does closing lead on to the description of the current
    // level.
    if (hub && hub->isPauseShown()) hub->toGameShuoMing(user()->getDangQianGuan());
}

// The rule checks diamonds before the daily count, so a player short of both gets the diamond
// offer rather than the limit bubble.
void TiLiLayer::buyBigPack() {
    MusicManage::playAnJianEffect();
    UserData* u = user();
    switch (topup::staminaPack(u->getZuanShi(), u->getPurchasesLeft(topup::kBigPack))) {
    case topup::Purchase::DiamondOffer:
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
        break;
    case topup::Purchase::LimitReached:
        screenkit::say("goumaicishudashangxian");
        break;
    case topup::Purchase::Bought:
        screenkit::say("goumaichenggong");
        // One purchase carries the price, the daily count and the pack, which goes to the player's
        // stock; stamina rises only when the pack is used.
        u->purchase(topup::staminaPackPurchase());
        offerui::analytics("zuanshiuse", "tili_goumai");
        refreshCounts();
        break;
    }
}

void TiLiLayer::usePack(int item, engine::ui::Widget* panel) {
    MusicManage::playAnJianEffect();
    // Checked before the rule is asked, so quick taps during a flight take no further pack.
    if (m_flying) return;
    UserData* u = user();
    switch (topup::usePack(u->getTiLi(), u->getGameDaoJuNum(item))) {
    case topup::PackUse::Full:
        screenkit::say("tiliyiman");
        return;
    case topup::PackUse::NoPack:
        return;
    case topup::PackUse::Used:
        break;
    }
    // Credited before the flight starts, so the stamina does not depend on the icon arriving or
    // even being found.
    u->purchase(topup::packUsePurchase(item));
    refreshCounts();
    flyIcon(panel);
}

void TiLiLayer::flyIcon(engine::ui::Widget* panel) {
    engine::ui::Widget* icon = screenkit::find(panel, "Image_tltp01");
    engine::ui::Widget* target = screenkit::find(m_root, "Image_113");
    // Leaves before m_flying is set; otherwise a missing widget would block use taps for good, as
    // only the flight's end clears the flag.
    if (!icon || !target) return;
    engine::ui::Widget* copy = icon->clone();
    // Icon, target and copy sit under different parents, so both ends of the flight go through
    // world space into this layer's own space.
    copy->setPosition(convertToNodeSpace(worldCentre(icon)));
    addChild(copy, kZFlight);
    m_flying = true;
    // The steps run in order: the copy lands, use taps open again, and the copy removes itself
    // last because its removal ends its actions.
    copy->runAction(engine::Sequence::create(engine::MoveTo::create(kFlightSeconds, convertToNodeSpace(worldCentre(target))),
                                             engine::CallFunc::create([this] { m_flying = false; }),
                                             engine::RemoveSelf::create()));
}

void TiLiLayer::refreshCounts() {
    const UserData* u = user();
    screenkit::setText(screenkit::find(m_smallPanel, "AtlasLabel_tlsl01"), std::to_string(u->getGameDaoJuNum(topup::kSmallPack)));
    screenkit::setText(screenkit::find(m_bigPanel, "AtlasLabel_tlsl01"), std::to_string(u->getGameDaoJuNum(topup::kBigPack)));
}
