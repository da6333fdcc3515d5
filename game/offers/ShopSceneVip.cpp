// ShopScene: the VIP pages, their gifts and claims, the panel slide and the buttons.
#include <algorithm>

#include <rapidjson/document.h>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/PageView.h"
#include "game/offers/OfferUi.h"
#include "game/offers/RechargeRules.h"
#include "game/offers/ShopScene.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

// Upper bound on the text lines of one VIP page: line j is the label "Label_tiaojian0" plus j,
// counted from 1, so privileges past the seventh get no label.
constexpr int kPrivilegeLines = 7;
constexpr int kPageMarks = 5;
constexpr float kSlideSeconds = 0.3f;
// Gift states of "lingquVIP_%d": not reached, claimable, claimed.
constexpr int kGiftLocked = 0;
constexpr int kGiftClaimable = 1;
constexpr int kGiftClaimed = 2;

UserData* user() { return Singleton<UserData>::getInstance(); }

// Level 3 gives "lingquVIP_3". The claim request sends this key and a refusal is searched for it,
// so both must build it here.
std::string giftKey(int level) { return GameTools::numberText("lingquVIP_", level); }

}  // namespace

// Runs once: it adds pages to the page view and appends to m_claimButtons, so a second run would
// double both. Row i of the VIP table, page i, the tag i and m_claimButtons[i] all belong
// together, and claims and page turns rely on that match.
void ShopScene::initVipUI() {
    m_page = 0;
    auto* pages = screenkit::find<engine::ui::PageView>(m_privileges, "PageView_vipxx01");
    if (pages) pages->addPageEventListener([this](engine::Ref*, engine::ui::PageViewEventType) { pageCallback(); });
    screenkit::setText(widget("Label_ljzs01"), std::to_string(user()->getVipDiamonds()));
    bind(widget("Button_chongzhi"));
    engine::ui::Widget* first = screenkit::find(pages, "Panel_tq01");
    const std::vector<VIPData>& rows = user()->getVipData();
    for (std::size_t i = 0; i < rows.size() && first; ++i) {
        engine::ui::Widget* page = first;
        if (i > 0) {
            // The first page has already been filled with row 0 when it is cloned, so everything
            // that differs by level has to be written again below, including the hidden state of
            // unused lines.
            page = first->clone();
            pages->addPage(page);
        }
        page->setTag(static_cast<int>(i));
        const VIPData& row = rows[i];
        screenkit::setText(screenkit::find(page, "Label_vipt01"), std::to_string(row.viplevel));
        screenkit::setText(screenkit::find(page, "Label_viptequlbs"), std::to_string(row.viplevel));
        screenkit::setText(screenkit::find(page, "AtlasLabel_gmsz01"), std::to_string(row.tqlbjg));
        engine::ui::Widget* claim = screenkit::find(page, "Button_lingqu");
        if (claim) {
            // The tag carries the row index to buttonEvent, which hands it to claimGift; all claim
            // buttons share one name.
            claim->setTag(static_cast<int>(i));
            bind(claim);
        }
        // Pushed even when the page has no claim button, because leaving out a null would shift
        // the later buttons to the wrong rows.
        m_claimButtons.push_back(claim);
        fillGifts(page, row.viplibao, "AtlasLabel_djs", "");
        const std::vector<int> shown = recharge::privileges(row.xstq);
        for (int j = 1; j <= kPrivilegeLines; ++j) {
            engine::ui::Widget* line = screenkit::find(page, GameTools::numberText("Label_tiaojian0", j));
            const bool has = static_cast<int>(shown.size()) >= j;
            screenkit::setShown(line, has);
            if (has) {
                screenkit::setText(line, GameTools::numberText("", j, ".") +
                                           recharge::privilegeText(row, shown[static_cast<std::size_t>(j - 1)]));
            }
        }
    }
    bind(widget("Button_fyy01"));
    bind(widget("Button_fyz01"));
}

// Any page number is accepted and clamped to the table, so with 5 rows page 9 becomes page 4. An
// empty table leaves the screen as it was.
void ShopScene::toMenu(int page) {
    const std::vector<VIPData>& rows = user()->getVipData();
    if (rows.empty()) return;
    const int last = static_cast<int>(rows.size()) - 1;
    m_page = std::clamp(page, 0, last);
    screenkit::setShown(widget("Button_fyy01"), m_page != 0);
    screenkit::setShown(widget("Button_fyz01"), m_page != last);
    for (int k = 1; k <= kPageMarks; ++k) {
        // Marks count from 1 and pages from 0, so page 2 lights only "Image_tpy03".
        screenkit::setShown(screenkit::find(widget("Panel_tpfy01"), GameTools::numberText("Image_tpy0", k)), k == m_page + 1);
    }
    // m_page is already set here, so a page event that reports this same index stops in
    // pageCallback instead of coming back to toMenu.
    if (auto* pages = screenkit::find<engine::ui::PageView>(m_privileges, "PageView_vipxx01")) pages->scrollToPage(m_page);
    const VIPData& row = rows[static_cast<std::size_t>(m_page)];
    // The player's VIP diamonds are measured against the threshold of the page's row, not of the
    // player's own level, so each page has its own progress.
    const recharge::Progress p = recharge::progress(user()->getVipDiamonds(), row.czzhuanshi);
    screenkit::setText(widget("AtlasLabel_vipj01"), std::to_string(row.viplevel));
    screenkit::setText(widget("AtlasLabel_czz02"), std::to_string(p.shown) + ":" + std::to_string(p.threshold));
    if (auto* bar = screenkit::find<engine::ui::LoadingBar>(m_privileges, "ProgressBar_cz02")) bar->setPercent(p.percent);
    screenkit::setText(widget("Label_ljzs01"), std::to_string(p.threshold));
}

// Follows a page turned by swiping. Arrow taps have set m_page beforehand, so only an index that
// differs needs the arrows, marks and progress redone.
void ShopScene::pageCallback() {
    auto* pages = screenkit::find<engine::ui::PageView>(m_privileges, "PageView_vipxx01");
    if (!pages) return;
    const int turned = static_cast<int>(pages->getCurrentPageIndex());
    if (turned != m_page) toMenu(turned);
}

// Sets each button both ways, so it also hides those whose gift has been claimed or is not
// reached. It runs again after every claim answer to bring the buttons in line with the stored
// states.
void ShopScene::init_lizi() {
    const std::vector<VIPData>& rows = user()->getVipData();
    for (std::size_t i = 0; i < m_claimButtons.size() && i < rows.size(); ++i) {
        screenkit::setShown(m_claimButtons[i], user()->getVipGiftState(rows[i].viplevel) == kGiftClaimable);
    }
}

// The shown panel is recorded before the widgets are checked and before any movement, so taps
// during the slide already see the new panel.
void ShopScene::slide(bool toPrivileges, bool atOnce) {
    m_shownPanel = toPrivileges ? kPrivileges : kRechargeList;
    if (!m_recharge || !m_privileges) return;
    // Both panels move between their places in the layout, so a slide that meets another
    // still running ends where it should.
    const engine::Vec2 away(2 * m_listHome.x - m_privilegesHome.x, m_privilegesHome.y);
    // The place the list slides to mirrors the privileges' home across the list's home: with homes
    // at x 100 and 900, it lies at 2 * 100 - 900 = -700.
    const engine::Vec2 listTo = toPrivileges ? away : m_listHome;
    const engine::Vec2 privilegesTo = toPrivileges ? m_listHome : m_privilegesHome;
    // A MoveTo left running would keep setting the position and work against the new one, or undo
    // the positions set at once.
    m_recharge->stopAllActions();
    m_privileges->stopAllActions();
    if (atOnce) {
        m_recharge->setPosition(listTo);
        m_privileges->setPosition(privilegesTo);
        return;
    }
    m_recharge->runAction(engine::MoveTo::create(kSlideSeconds, listTo));
    m_privileges->runAction(engine::MoveTo::create(kSlideSeconds, privilegesTo));
}

// Sends a claim only for a claimable gift. Nothing is credited here; the stored state stays
// claimable until giftAnswered handles the reply.
void ShopScene::claimGift(int index) {
    const std::vector<VIPData>& rows = user()->getVipData();
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const VIPData& row = rows[static_cast<std::size_t>(index)];
    const std::string key = giftKey(row.viplevel);
    switch (user()->getVipGiftState(row.viplevel)) {
    case kGiftLocked:
        // This panel's "Button_queding" closes it and returns to the recharge list, while
        // "Button_quxiao" just closes it.
        screenkit::setShown(widget("Panel_czts"), true);
        break;
    case kGiftClaimable: {
        // Hidden while the claim is asked, so that it is sent once.
        if (index < static_cast<int>(m_claimButtons.size())) screenkit::setShown(m_claimButtons[static_cast<std::size_t>(index)], false);
        // The reference held by the callback keeps the screen alive until the answer arrives, even
        // if the player closes it in the meantime.
        const engine::RefPtr<ShopScene> self(this);
        Singleton<NetManage>::getInstance()->sendMessageUser(
            "user/tongbunetdata.lua", {{"key", key}, {"value", std::to_string(kGiftClaimed)}},
            [self, index](NetState state, const std::string& body) { self->giftAnswered(index, state, body); });
        break;
    }
    default:
        break;
    }
}

// The row is looked up and its range checked again, since the answer comes later than the tap and
// carries only the index.
void ShopScene::giftAnswered(int index, NetState state, const std::string& body) {
    const std::vector<VIPData>& rows = user()->getVipData();
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const VIPData& row = rows[static_cast<std::size_t>(index)];
    const std::string key = giftKey(row.viplevel);
    rapidjson::Document doc;
    const rapidjson::Value* result = state == NetState::Success ? json::resultObject(doc, body) : nullptr;
    // An empty status equals neither 1 nor 0, so a failed request or an unreadable body falls to
    // the last branch. A status of 0 implies a non-null result, which is what allows the
    // dereference in the second branch.
    const std::optional<int> status = result ? json::getInt(*result, "status") : std::nullopt;
    if (status == 1) {
        user()->purchase(recharge::giftClaim(row, true));
        screenkit::say("lingquchenggong");
    } else if (status == 0 && json::getInt(*result, key.c_str()) == kGiftClaimed) {
        user()->purchase(recharge::giftClaim(row, false));
        screenkit::bubble(json::getString(*result, "message").value_or(""));
    } else {
        screenkit::say("huoqushujushibai");
    }
    // Runs for every outcome: after a failure the gift is still claimable, so the button hidden by
    // claimGift comes back for another try.
    init_lizi();
}

// One handler for all bound buttons, told apart by widget name, so renaming a widget in the layout
// silently disconnects it here.
void ShopScene::buttonEvent(engine::ui::Widget* w) {
    MusicManage::playAnJianEffect();
    const std::string& name = w->getName();
    UserData* u = user();
    if (name == "Button_tequan") {
        if (m_shownPanel != kRechargeList) return;
        // takeVipButtonSeen is asked only at VIP 1, as the && stops earlier at other levels. When
        // it returns true, the children attached to the button are removed.
        if (u->getVIP() == 1 && u->takeVipButtonSeen()) w->removeAllChildren();
        // The page is filled before the slide starts, so the panel comes into view with the right
        // level.
        toMenu(recharge::privilegePage(u->getVIP()));
        slide(true);
    } else if (name == "Button_chongzhi") {
        if (m_shownPanel == kPrivileges) slide(false);
    } else if (name == "Button_queding") {
        if (m_shownPanel == kPrivileges) slide(false);
        screenkit::setShown(widget("Panel_czts"), false);
    } else if (name == "Button_quxiao") {
        screenkit::setShown(widget("Panel_czts"), false);
    } else if (name == "Button_lingqu") {
        claimGift(w->getTag());
    } else if (name == "Button_guanbi") {
        // Hidden first, so that a second tap cannot start the closing animation again.
        w->setVisible(false);
        // Holds the screen until the callback at the end of the frame's animation has removed it;
        // without a frame it is removed at once.
        const engine::RefPtr<ShopScene> self(this);
        if (m_frame) {
            GameTools::box_scale(engine::CallFunc::create([self] { self->removeFromParent(); }), m_frame, false);
        } else {
            removeFromParent();
        }
    } else if (name == "Button_fyy01") {
        toMenu(std::max(m_page - 1, 0));
    } else if (name == "Button_fyz01") {
        toMenu(std::min(m_page + 1, 4));
    } else if (name == "Button_2") {
        // Buying happens on the payment side; a paid order is credited through addGold.
        const std::size_t k = static_cast<std::size_t>(w->getTag());
        // A negative tag turns into a huge unsigned value and fails this check, as does a tag past
        // the last pack.
        if (k < m_packs.size()) engine::Log::info("recharge: pack ", m_packs[k].code, " is bought on the payment side");
    }
}
