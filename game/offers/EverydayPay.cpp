/*
 * Shows the daily payment tiers and lets the player claim their rewards. init clones one cell per
 * tier and fillTier fills it from the user data. A tap goes to claim, which opens the shop for a
 * tier not yet reached or sends a request for a claimable one. HttpResponse stores the tier states
 * from the answer and, on success, updates the tapped cell. The pending flag, the tier and the
 * button are kept between claim and answer.
 */
#include "game/offers/EverydayPay.h"

#include <vector>

#include <rapidjson/document.h>

#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/Button.h"
#include "game/offers/OfferUi.h"
#include "game/offers/RechargeRules.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

namespace {

constexpr const char* kLayout = "VesmoUI_mrjl.json";
// Only this many states are refreshed by an answer, while the number of cells follows the user
// data.
constexpr int kTiersAnswered = 3;
// Tier states: below the threshold, claimable, claimed.
constexpr int kBelow = 0;
constexpr int kClaimable = 1;
constexpr int kClaimed = 2;

UserData* user() { return Singleton<UserData>::getInstance(); }

std::string worth(int yuan) { return words::word("jiazhiduoshaoyuan", {std::to_string(yuan)}); }
std::string left(int n) { return words::word("jinrishengyucishu", {std::to_string(n)}); }

}  // namespace

EverydayPay* EverydayPay::create() { return screenkit::make<EverydayPay>(); }

bool EverydayPay::init() {
    if (!MenuLayer::init()) return false;
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    offerui::closeOnTap(screenkit::find(m_root, "Button_guanbi"), this);
    offerui::bindTip(m_root);
    screenkit::setText(screenkit::find(m_root, "Label_czs01"), worth(user()->getEverydayPay()));
    engine::ui::Widget* first = screenkit::find(screenkit::find(m_root, "ScrollView_mrjl05"), "Image_mrc01");
    // Without the template cell the page still opens, showing just its heading and close button.
    if (!first) return true;
    // Every cell is copied from the template before any is filled.
    std::vector<engine::ui::Widget*> cells{first};
    const std::size_t tiers = user()->getEverydayPayData().size();
    for (std::size_t i = 1; i < tiers; ++i) {
        engine::ui::Widget* cell = first->clone();
        // Cell i lies i spacings below the template: the third cell (i = 2) has a y smaller by 2 *
        // kTierSpacing.
        cell->setPosition(first->getPosition() - engine::Vec2(0, kTierSpacing * static_cast<float>(i)));
        first->getParent()->addChild(cell);
        cells.push_back(cell);
    }
    // Filling adds icon clones to a cell, so a cell copied from a filled template would start with
    // those extra icons. Tiers are counted from 1, cells from 0.
    for (std::size_t i = 0; i < tiers; ++i) fillTier(cells[i], static_cast<int>(i) + 1);
    return true;
}

// tier is 1-based and must lie within the user data, as it is not checked here.
void EverydayPay::fillTier(engine::ui::Widget* cell, int tier) {
    const everydaypayData& data = user()->getEverydayPayData()[static_cast<std::size_t>(tier - 1)];
    screenkit::setText(screenkit::find(cell, "Label_czwb02"), worth(data.needpay));
    screenkit::setText(screenkit::find(cell, "Label_czwb04"), worth(data.value));
    auto* button = screenkit::find<engine::ui::Button>(cell, "Button_lingqu");
    if (button) {
        button->setTag(tier);
        screenkit::onTap(button, [this](engine::ui::Widget* tapped) { claim(tapped); });
        // Only a claimed tier is dimmed. The two textures tell claimable from not yet reached; a
        // claimed button keeps the one it has.
        button->setBright(data.state != kClaimed);
        if (data.state == kClaimable) button->loadTextureNormal("richong/hd014_1.png");
        if (data.state == kBelow) button->loadTextureNormal("richong/hd014_2.png");
    }
    screenkit::setText(screenkit::find(cell, "Label_sycs01"), left(data.state == kClaimed ? 0 : 1));
    engine::ui::Widget* icon = screenkit::find(cell, "Image_qdg01");
    if (!icon) return;
    const auto tip = [this](engine::ui::Widget* tapped) {
        offerui::showItemTip(m_root, tapped, recharge::tipName(tapped->getTag(), recharge::TipTable::Offers, true));
    };
    const std::vector<recharge::Reward> rewards = recharge::rewards(data.content);
    // With no rewards the template icon would otherwise remain as an empty slot.
    icon->setVisible(!rewards.empty());
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        engine::ui::Widget* shown = icon;
        // The first reward uses the laid-out icon and each further one a clone, shifted by k
        // spacings: the third stands 2 * kIconSpacing to the right. A clone is made after the
        // first icon was filled, so it has to be filled again itself.
        if (k > 0) {
            shown = icon->clone();
            shown->setPosition(icon->getPosition() + engine::Vec2(kIconSpacing * static_cast<float>(k), 0));
            icon->getParent()->addChild(shown);
        }
        offerui::fillRewardIcon(shown, rewards[k].first, rewards[k].second, tip);
        screenkit::setShown(screenkit::find(shown, "Image_vipf01"), false);
    }
}

// The state is read from the user data at the tap, not from the button's look, so a state stored
// by an earlier answer already counts.
void EverydayPay::claim(engine::ui::Widget* button) {
    MusicManage::playAnJianEffect();
    const int tier = button->getTag();
    const std::vector<everydaypayData>& tiers = user()->getEverydayPayData();
    if (tier < 1 || tier > static_cast<int>(tiers.size())) return;
    const everydaypayData& data = tiers[static_cast<std::size_t>(tier - 1)];
    if (data.state == kBelow) {
        OfferHub* hub = OfferHub::current();
        // removeFromParent may drop the last other reference to this page while its own tap
        // handler is running; this one keeps it alive until the method returns.
        const engine::RefPtr<EverydayPay> self(this);
        removeFromParent();
        if (hub) hub->toShop(nullptr);
        return;
    }
    // One claim at a time: a second tap before the answer would ask for the same tier again.
    if (data.state != kClaimable || m_pending) return;
    m_pending = true;
    m_tier = tier;
    m_button = button;
    // Held by the callback, so the page still exists when the answer arrives after it was closed.
    const engine::RefPtr<EverydayPay> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        "user/email_jiangli.lua", {{"pid", std::to_string(data.wuping)}, {"paystate", std::to_string(tier)}},
        [self](NetState state, const std::string& body) { self->HttpResponse(state, body); });
}

// Clears the pending flag first, so every outcome allows another claim. The states are stored
// before the success check, which means a refused claim can still correct them.
void EverydayPay::HttpResponse(NetState state, const std::string& body) {
    m_pending = false;
    if (state != NetState::Success) {
        screenkit::say("huoqushujushibai");
        return;
    }
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result) return;
    const std::optional<int> status = json::getInt(*result, "status");
    if (!status) return;
    // The server's states hold whatever the claim's outcome.
    for (int i = 0; i < kTiersAnswered; ++i) {
        // The keys count from 1 and the stored tiers from 0, so the state numbered 1 goes to index
        // 0. A missing key leaves the stored state as it was.
        if (const auto s = json::getInt(*result, GameTools::numberText("paystate_", i + 1).c_str())) {
            user()->setEverydayPayState(i, *s);
        }
    }
    if (*status != 1) return;
    if (!m_button) {
        screenkit::say("lingqucuowu");
        return;
    }
    // An answer without a message passes an empty text to the bubble.
    screenkit::bubble(json::getString(*result, "message").value_or(""));
    m_button->setBright(false);
    // The counter is searched for in the button's parent, so only the tapped cell changes. The
    // other cells keep their look even if their states were just updated.
    if (engine::Node* parent = m_button->getParent()) screenkit::setText(screenkit::find(parent, "Label_sycs01"), left(0));
    offerui::analytics("meirileiji", GameTools::numberText("pay_", m_tier));
    user()->setIsEmail(true);
    // Forgotten once the claim is settled; the next claim sets it again before sending.
    m_button = nullptr;
}
