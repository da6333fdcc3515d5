/*
 * Builds and refreshes the recharge and VIP screen. init loads the layout, remembers the home
 * positions, reads the packs and draws everything once; onEnter resets the frame, plays its
 * opening and draws again, since the player's level or purchases may have changed meanwhile.
 * initJieMian does that drawing from UserData, the pack list and the recharge rules, while update
 * keeps the two balances current. Gift icons carry their reward id as the tag, which propCallBack
 * turns into an item tip.
 */
#include "game/offers/ShopScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/core/Director.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/offers/OfferUi.h"
#include "game/offers/RechargeRules.h"
#include "game/shell/GameTools.h"
#include "game/shell/SResManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

namespace {

constexpr const char* kLayout = "VesmoUI_vip1.json";
// The hint on the privileges button that a showing takes away.
constexpr int kTagTequanHint = 1231;
constexpr float kRowHeight = 80;
constexpr float kListHeightWithoutChannel = 370;

UserData* user() { return Singleton<UserData>::getInstance(); }

}  // namespace

// The screen entered last, set in onEnter. It does not own the screen, so the destructor has to
// clear it.
ShopScene* ShopScene::shopscene = nullptr;

ShopScene* ShopScene::create() { return screenkit::make<ShopScene>(); }

ShopScene::~ShopScene() {
    // A newer screen may have entered before this one is destroyed; its pointer must then stay.
    if (shopscene == this) shopscene = nullptr;
}

engine::ui::Widget* ShopScene::widget(const std::string& name) const { return screenkit::find(m_root, name); }

void ShopScene::bind(engine::ui::Widget* w) {
    screenkit::onTap(w, [this](engine::ui::Widget* tapped) { buttonEvent(tapped); });
}

// The payment side also calls this to turn a list position into a pack, so the order and the
// filter here decide which pack a position means. Changing either changes both the rows shown and
// the code reported.
std::vector<ShopScene::shopData> ShopScene::readPacks() {
    const SXml* table = SResManage::shopxml;
    // Falls back to loading the table by its path when the shared one is not set.
    if (!table) table = &Singleton<SXmlManage>::getInstance()->createXml("xml/shop.xml");
    std::vector<shopData> packs;
    for (const SXml::Row& row : table->getDict()) {
        // Rows of another type are passed over before the limit is checked, so they do not use up
        // a place in the list.
        if (SXml::toInt(row.find("type").value_or("")) != 0) continue;
        // The list has six rows; further packs have no row to show them.
        if (packs.size() == kPackRows) break;
        shopData pack;
        pack.id = static_cast<int>(SXml::toFloat(row.find("id").value_or("")));
        pack.rmb = SXml::toFloat(row.find("rmb").value_or(""));
        pack.gold = SXml::toInt(row.find("gold").value_or(""));
        pack.goldsong = SXml::toInt(row.find("goldsong").value_or(""));
        pack.code = std::string(row.find("code").value_or(""));
        packs.push_back(std::move(pack));
    }
    return packs;
}

bool ShopScene::init() {
    if (!engine::Layer::init()) return false;
    m_visibleSize = engine::Director::getInstance()->getVisibleSize();
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    m_frame = widget("Image_suofang");
    m_recharge = widget("Panel_chongzhi");
    m_privileges = widget("Panel_tequan");
    // The home positions are taken straight from the layout, before anything on this screen moves
    // the panels.
    if (m_recharge) m_listHome = m_recharge->getPosition();
    if (m_privileges) m_privilegesHome = m_privileges->getPosition();
    screenkit::setShown(widget("Image_138"), user()->getChannelState() == 1);
    offerui::bindTip(m_root);
    screenkit::setShown(widget("Button_guanbi"), false);
    for (const char* name : {"Button_guanbi", "Button_tequan", "Button_queding", "Button_quxiao"}) bind(widget(name));
    // The packs must be read before initJieMian and showPackRows, which both size and fill the
    // list from m_packs.
    m_packs = readPacks();
    initVipUI();
    // Saved before onEnter first animates the frame; initbegin puts the frame back here.
    if (m_frame) m_frameHome = m_frame->getPosition();
    initJieMian();
    showPackRows();
    return true;
}

void ShopScene::showPackRows() {
    // Moves the rows to suit the number of packs: six give 78 * 6 - 252 = 216 up, three give -18,
    // which is down. The shift is added to the current position, so a second call would move the
    // rows again; init calls this once.
    const float rise = 78.0f * static_cast<float>(m_packs.size()) - 252.0f;
    for (std::size_t k = 0; k < m_packs.size(); ++k) {
        if (engine::ui::Widget* row = widget(GameTools::numberText("Image_list_", static_cast<int>(k) + 1))) {
            row->setPosition(row->getPosition() + engine::Vec2(0, rise));
        }
    }
}

void ShopScene::onEnter() {
    MenuLayer::onEnter();
    shopscene = this;
    // The frame has to be back at its home position and full size before the opening animation
    // starts from it.
    initbegin();
    engine::ui::Widget* close = widget("Button_guanbi");
    if (m_frame) {
        m_frame->stopAllActions();
        // init hid the close button; it appears through this callback, handed to the opening
        // animation.
        GameTools::box_scale(engine::CallFunc::create([close] { screenkit::setShown(close, true); }), m_frame, true);
    }
    initJieMian();
    // The recharge list shows again at once.
    if (m_shownPanel == kPrivileges) slide(false, true);
    updatagold();
    scheduleUpdate();
}

void ShopScene::initbegin() {
    if (engine::ui::Widget* tequan = widget("Button_tequan")) tequan->removeChildByTag(kTagTequanHint);
    init_lizi();
    if (m_frame) {
        // An animation cut off halfway would leave the frame at some odd scale or place, so it is
        // stopped first and both values are then set outright.
        m_frame->stopAllActions();
        m_frame->setScale(1);
        m_frame->setPosition(m_frameHome);
    }
}

void ShopScene::update(float) { updatagold(); }

// Called on entering and from update, so a balance changed elsewhere shows here without any notice
// to this screen.
void ShopScene::updatagold() {
    screenkit::setText(widget("AtlasLabel_wjzssz01"), std::to_string(user()->getZuanShi()));
    screenkit::setText(widget("AtlasLabel_jinbi"), std::to_string(user()->getJinBi()));
}

// Shows the rewards of list in the numbered gift widgets of parent and hides the widgets left
// over. For "3,10;7,1" the first two are shown, with counts ";10" and ";1" if the prefix is ";",
// and the rest are hidden.
void ShopScene::fillGifts(engine::ui::Widget* parent, const std::string& list, const char* countLabel,
                          const char* countPrefix) {
    const std::vector<recharge::Reward> gifts = recharge::rewards(list, kGiftWidgets);
    for (int k = 1; k <= kGiftWidgets; ++k) {
        engine::ui::Widget* item = screenkit::find(parent, GameTools::numberText("Image_dj0", k));
        if (!item) continue;
        const bool shown = k <= static_cast<int>(gifts.size());
        item->setVisible(shown);
        if (!shown) continue;
        const auto [id, count] = gifts[static_cast<std::size_t>(k - 1)];
        if (auto* picture = screenkit::find<engine::ui::ImageView>(item, "Image_dj")) {
            picture->loadTexture(GameTools::numberText("sddaoju/vip/daoju20", id, ".png"));
        }
        screenkit::setText(screenkit::find(item, countLabel), GameTools::numberText(countPrefix, count));
        // propCallBack reads this tag to find the name for the tip.
        item->setTag(id);
        screenkit::onTap(item, [this](engine::ui::Widget* tapped) { propCallBack(tapped); });
    }
}

// Redraws the level, progress, gifts and pack rows from the current player data. It runs from init
// and again from onEnter, so each step has to give the same result when repeated.
void ShopScene::initJieMian() {
    UserData* u = user();
    const int v = u->getVIP();
    const std::vector<VIPData>& rows = u->getVipData();
    screenkit::setText(widget("AtlasLabel_m_vipj01"), std::to_string(v));
    screenkit::setText(widget("Label_viptequlb"), std::to_string(recharge::nextVipShown(v)));
    if (v > u->getVipTemp()) {
        // Stored at once, so a rise is handled a single time: with 1 stored and level 2 the block
        // runs, and the next call finds 2 against 2 and skips it.
        u->setVipTemp(v);
        const int purchases = Singleton<SXmlManage>::getInstance()->createXml("xml/vip.xml").getIntFoyID(v, "jibishangcishu", 0);
        // The table's figure for the new level comes on top of a base of 5: an entry of 3 gives 8,
        // and a missing one counts as 0 and gives 5.
        u->setGoldPurchases(purchases + 5);
        if (u->getChannelState() == 1) {
            playVipArmature();
        } else {
            init_lizi();
        }
    }
    const int r = recharge::progressRow(v, static_cast<int>(rows.size()));
    // A negative index means that there are no VIP rows; progress and gifts then stay as they are.
    // From here on rows is not empty, which rows.back() below relies on.
    if (r >= 0) {
        const VIPData& row = rows[static_cast<std::size_t>(r)];
        const recharge::Progress p = recharge::progress(u->getVipDiamonds(), row.czzhuanshi);
        // Hidden at the level of the last row, which has no further level to save for.
        screenkit::setShown(widget("Image_jileiwenzi"), v != rows.back().viplevel);
        fillGifts(m_recharge, row.viplibao, "AtlasLabel_djs01", ";");
        if (auto* bar = screenkit::find<engine::ui::LoadingBar>(m_recharge, "ProgressBar_cz01")) bar->setPercent(p.percent);
        screenkit::setText(widget("AtlasLabel_czz01"), std::to_string(p.shown) + ":" + std::to_string(p.threshold));
        screenkit::setText(widget("Label_zgm01"), std::to_string(p.missing));
        screenkit::setText(widget("Label_zgms01"), std::to_string(v + 1));
    }
    auto* list = screenkit::find<engine::ui::ScrollView>(m_root, "ScrollView_list");
    // The scrolled area grows by 80 for each pack, so six packs make it 480 high whatever the
    // visible height is.
    if (list) list->setInnerContainerSize({list->getContentSize().width, kRowHeight * static_cast<float>(m_packs.size())});
    // All rows are hidden first, then those with a pack are shown again, so a short list leaves no
    // empty rows behind.
    for (int k = 1; k <= kPackRows; ++k) screenkit::setShown(widget(GameTools::numberText("Image_list_", k)), false);
    const int czShuangBei = u->getRewards().czShuangBei;
    for (std::size_t k = 0; k < m_packs.size(); ++k) {
        const shopData& pack = m_packs[k];
        engine::ui::Widget* row = widget(GameTools::numberText("Image_list_", static_cast<int>(k) + 1));
        if (!row) continue;
        row->setVisible(true);
        if (engine::ui::Widget* buy = screenkit::find(row, "Button_2")) {
            // The tag is the index in m_packs and counts from 0, while the row names count from 1:
            // the button in "Image_list_1" has tag 0.
            buy->setTag(static_cast<int>(k));
            bind(buy);
        }
        screenkit::setText(screenkit::find(row, "Label_shangdianjb01"), std::to_string(pack.gold));
        screenkit::setText(screenkit::find(row, "AtlasLabel_shangdiancz01"), std::to_string(static_cast<int>(pack.rmb)));
        engine::ui::Widget* doubled = screenkit::find(row, "Image_35");
        engine::ui::Widget* note = screenkit::find(row, "Label_77");
        switch (recharge::badge(czShuangBei, pack.rmb, pack.goldsong)) {
        case recharge::Badge::FirstDouble:
            screenkit::setShown(doubled, true);
            screenkit::setText(note, words::word("shouchong_weizi", {std::to_string(pack.gold)}));
            break;
        case recharge::Badge::Bonus:
            screenkit::setShown(doubled, false);
            screenkit::setShown(note, true);
            screenkit::setText(note, words::word("fanlizuanshi", {std::to_string(pack.goldsong)}));
            break;
        case recharge::Badge::None:
            screenkit::setShown(doubled, false);
            screenkit::setShown(note, false);
            break;
        }
    }
    // Outside channel state 1 the visible part of the list gets a fixed height of 370; its width
    // and the scrolled area stay.
    if (list && u->getChannelState() != 1) list->setContentSize({list->getContentSize().width, kListHeightWithoutChannel});
}

void ShopScene::playVipArmature() {
    engine::Armature* effect = engine::Armature::create("dqita");
    // Without the animation the call that would follow its end is made right away, so init_lizi
    // runs on both paths.
    if (!effect) {
        init_lizi();
        return;
    }
    effect->setName("guoguan");
    effect->setPosition(engine::Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2));
    addChild(effect);
    // Set before play, so that the end of the movement cannot pass unnoticed.
    effect->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::Complete) return;
            a->getAnimation()->setMovementEventCallFunc(nullptr);
            a->removeFromParent();
            init_lizi();
        });
    effect->getAnimation()->play("vip01");
}

void ShopScene::propCallBack(engine::ui::Widget* item) {
    // For ids 100 to 2000 tipName returns nothing here, and the tip opens with the text it had
    // before.
    offerui::showItemTip(m_root, item, recharge::tipName(item->getTag(), recharge::TipTable::RechargeScreen));
}
