/*
 * Shows one tier of the festival packs at a time and lets the player claim it or go to the shop.
 * The state request from init and a later claim go to the same script and answer into
 * HttpResponseJieRiLiBao, which tells them apart by m_claiming. An accepted answer is drawn by
 * updateLayer, which leaves the tier number in the claim button's tag and the choice between claim
 * and shop in its two images. menuCallBack reads both back on a tap.
 */
#include "game/festival/LiBaoLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ImageView.h"
#include "game/festival/JieRiRules.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/NetManage.h"
#include "game/shell/OfferHub.h"
#include "game/shell/PackContent.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr const char* kLayout = "VesmoUI_libao2.json";
constexpr const char* kTable = "xml/jierilibao.xml";
constexpr const char* kPath = "caipu/jierilibao.lua";
// Sent as libaoid to ask for the state; a claim sends the tier's pack id in the same field.
constexpr int kStateRequest = 0;

const SXml& table(const char* path) { return Singleton<SXmlManage>::getInstance()->createXml(path); }

}  // namespace

LiBaoLayer* LiBaoLayer::create() { return screenkit::make<LiBaoLayer>(); }

bool LiBaoLayer::init() {
    if (!MenuLayer::init()) return false;
    setName(kName);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    setShown(find(m_root, "Panel_lb02"), false);
    setShown(find(m_root, "Panel_lb02_1"), false);
    m_panel = find(m_root, "Panel_lb02_0");
    setShown(m_panel, true);
    for (const char* name : {"Button_53", "Button_guanbi"}) {
        if (Widget* button = find(m_panel, name)) {
            button->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
        }
    }
    // The claim button waits for the state: it takes touches once a tier is drawn.
    if (Widget* claim = find(m_panel, "Button_53")) claim->setTouchEnabled(false);
    if (Widget* close = find(m_panel, "Button_guanbi")) close->setTouchEnabled(true);
    // Keeps the layer alive until the answer arrives, even if the player closes it first.
    const engine::RefPtr<LiBaoLayer> self(this);
    Singleton<NetManage>::getInstance()->sendMessageUser(
        kPath, {{"libaoid", std::to_string(kStateRequest)}},
        [self](NetState state, const std::string& body) { self->HttpResponseJieRiLiBao(state, body); });
    return true;
}

void LiBaoLayer::updateLayer(int paid, int claimed, const std::string& period) {
    // With 1 tier claimed this is tier 2. Once the last is claimed there is no tier, and the panel
    // keeps what it shows, with the button still untouchable as init or the tap left it.
    const std::optional<jierirules::Tier> tier = jierirules::nextTier(table(kTable), claimed);
    if (!tier) return;
    setText(m_panel, "Label_leiji", words::word("yuan", {std::to_string(tier->needpay)}));
    setText(m_panel, "Label_shiji", words::word("yuan", {std::to_string(paid)}));
    setText(m_panel, "Label_time", period);
    setText(m_panel, "Label_time2", period);
    Widget* claim = find(m_panel, "Button_53");
    if (claim) {
        // menuCallBack finds the tier again from this tag: tag 2 becomes 1 claimed, which leads
        // nextTier back to tier 2.
        claim->setTag(tier->number);
        claim->setTouchEnabled(true);
    }
    // For a tier that needs 100, 60 paid shows the recharge image and 100 paid the claim image.
    // The visible image also decides what a tap does, so the two must stay opposites.
    const bool open = jierirules::claimable(*tier, paid);
    setShown(find(claim, "Image_chongzhi"), !open);
    setShown(find(claim, "Image_lingqu"), open);
    fillContent(tier->wuping);
}

void LiBaoLayer::fillContent(int pack) {
    const jierirules::Tables tables{table("xml/libaobiao.xml"), table("xml/zhuangshi.xml"), table("xml/cailiao.xml"),
                                    table("xml/daojubiao.xml")};
    Widget* cells = find(m_panel, "Panel_48");
    const std::string days = words::text("xtian");
    int index = 0;
    for (const auto& [id, count] : packcontent::read(tables.packs.getStringFoyID(pack, "content", ""))) {
        // Counted before anything can be skipped, so a reward of no known kind leaves its own cell
        // as it is and the next reward still lands in the next cell. Widget names count from 1,
        // cellOf from 0.
        ++index;
        const std::optional<jierirules::Cell> shown = jierirules::cellOf(tables, id, count, index - 1, days);
        Widget* cell = shown ? find(cells, GameTools::numberText("Image_lbcl0", index)) : nullptr;
        if (!cell) continue;
        setText(cell, "Label_lbscm", shown->name);
        setText(cell, "Label_llbdcl", shown->count);
        if (auto* picture = find<engine::ui::ImageView>(cell, "Image_lbsctp")) {
            // Without an image the picture already in the cell stays, but the scale is set either
            // way.
            if (!shown->image.empty()) picture->loadTexture(shown->image);
            picture->setScale(shown->imageScale);
        }
    }
}

void LiBaoLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !widget || !getParent()) return;
    MusicManage::playAnJianEffect();
    // Held because removeFromParent can release the last reference while this handler is still
    // running.
    const engine::RefPtr<LiBaoLayer> keep(this);
    if (widget->getName() == "Button_guanbi") {
        removeFromParent();
        return;
    }
    // Stops a second tap from sending the same claim twice. A refused claim enables the button
    // again, and so does updateLayer when it draws a next tier.
    widget->setTouchEnabled(false);
    const Widget* open = find(widget, "Image_lingqu");
    if (open && open->isVisible()) {
        const std::optional<jierirules::Tier> tier = jierirules::nextTier(table(kTable), widget->getTag() - 1);
        if (!tier) return;
        // Set before sending, so the answer is treated as a claim and not as a plain state.
        m_claiming = true;
        const engine::RefPtr<LiBaoLayer> self(this);
        Singleton<NetManage>::getInstance()->sendMessageUser(
            kPath, {{"libaoid", std::to_string(tier->wuping)}},
            [self](NetState state, const std::string& body) { self->HttpResponseJieRiLiBao(state, body); });
        return;
    }
    if (OfferHub* hub = OfferHub::current()) hub->toShop(nullptr);
    removeFromParent();
}

void LiBaoLayer::HttpResponseJieRiLiBao(NetState state, const std::string& body) {
    rapidjson::Document doc;
    const rapidjson::Value* result = state == NetState::Success ? json::resultObject(doc, body) : nullptr;
    // A failed state request also ends here, with the claim button still disabled from init, so
    // nothing can be claimed from a tier that was never drawn.
    if (!result || json::getInt(*result, "status") != 1) {
        // A claim that failed leaves the tier claimable again.
        if (m_claiming) {
            m_claiming = false;
            if (Widget* claim = find(m_panel, "Button_53")) claim->setTouchEnabled(true);
        }
        return;
    }
    const int claimed = json::getInt(*result, "jiericount").value_or(0);
    // Drawn for both kinds of answer, so after a claim the panel moves straight on to the next
    // tier. The steps after the check below belong to a claim alone.
    updateLayer(json::getInt(*result, "jieriPay").value_or(0), claimed, json::getString(*result, "jieritime").value_or(""));
    if (!m_claiming) return;
    m_claiming = false;
    UserData& user = *Singleton<UserData>::getInstance();
    // The handler sets this flag and makes no call of its own to credit the pack's rewards.
    user.setIsEmail(true);
    screenkit::say("lingquchenggong");
    // With the third tier claimed there is nothing more to offer, so the menu entry is hidden and
    // the panel closes.
    if (claimed >= jierirules::kTiers) {
        user.setIsJieRi(false);
        if (NavigationHub* hub = NavigationHub::current()) hub->hideMenuButton("Button_hd02");
        // The player may have closed the panel while the claim was on its way; the layer then
        // lives on only through references and has no parent to leave.
        if (getParent()) {
            const engine::RefPtr<LiBaoLayer> keep(this);
            removeFromParent();
        }
    }
    // The count includes the tier just claimed, so the first claim reports 1.
    UMClickAgent::onEvent("jierilibao", GameTools::numberText("cishu_", claimed));
}
