// Pages 13, 11, 19 and 15 of the dialog host: the sweep of a three-star level with its reveal,
// the VIP notice of the multiple sweep, the restock of an ingredient that ran out, and the
// time-up page with its revive.
#include <algorithm>
#include <span>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/level/PauseLayer.h"
#include "game/level/PauseLayerHost.h"
#include "game/shell/GameTools.h"
#include "game/shell/LevelManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"

namespace {

// Names the per-frame update of the sweep reveal. setSaoDangJieGuo schedules under it and
// update_saodang unschedules under it, so both must use this one key.
constexpr const char* kSweepKey = "update_saodang";
// Rows from this one on scroll the list as they appear.
constexpr int kScrollFromRow = 4;

UserData* user() { return Singleton<UserData>::getInstance(); }

engine::ui::TextAtlas* atlasChild(engine::ui::Widget* parent, const std::string& name) {
    return dynamic_cast<engine::ui::TextAtlas*>(engine::ui::getChildWidgetByName(parent, name));
}

}  // namespace

void PauseLayer::onSweepOnce(engine::ui::Widget*) {
    const LevelData* level = Singleton<LevelManage>::getInstance()->getDangQianGuanData(m_guanKaID);
    if (!level) return;
    // More than 4 means at least the 5 stamina that one run costs: 5 sweeps once, 4 opens the
    // stamina top-up instead.
    if (user()->getTiLi() > pauserules::kTooLittleStamina) {
        setSaoDangJieGuo(*level, 1);
    } else {
        host().createTili();
    }
}

void PauseLayer::onSweepMany(engine::ui::Widget*) {
    if (user()->getVIP() < 1) {
        // Page 11 is switched on by visibility alone, and onVipCancel and onVipConfirm switch it
        // off the same way.
        page(11)->setVisible(true);
        return;
    }
    const LevelData* level = Singleton<LevelManage>::getInstance()->getDangQianGuanData(m_guanKaID);
    if (!level) return;
    if (user()->getTiLi() > pauserules::kTooLittleStamina) {
        // Stamina is at least 5 here, so the count is at least 1: 17 stamina gives 3 runs, and 40
        // gives 6 rather than 8.
        setSaoDangJieGuo(*level, pauserules::saoDangCount(user()->getTiLi()));
    } else {
        host().createTili();
    }
}

void PauseLayer::onVipCancel(engine::ui::Widget*) { page(11)->setVisible(false); }

void PauseLayer::onVipConfirm(engine::ui::Widget* sender) {
    page(11)->setVisible(false);
    hide();
    host().toShop(sender);
}

// Works in two halves. First all runs are drawn into m_saoDangRuns and booked as one purchase,
// then the rows are built and the timed reveal is scheduled. The reveal only plays back the stored
// runs, so skipping or closing it changes nothing in what the player gets.
void PauseLayer::setSaoDangJieGuo(const LevelData& level, int count) {
    // Keeps the index into m_saoDangRuns and the row tags within 1 to 6, whatever count the caller
    // passes.
    count = std::clamp(count, 1, pauserules::kMaxSweepRuns);
    const auto [least, most] = pauserules::saoDangRange(Singleton<SXmlManage>::getInstance()->getXmlCCStringForName(
        "xml/saodang.xml", std::to_string(level.guanka_id), "shicaishuliang"));
    for (int j = 0; j < count; ++j) {
        m_saoDangRuns[static_cast<std::size_t>(j)] = pauserules::drawSaoDangRun(level.pingjia1, level.pingjia2, least, most);
    }
    // Credited with the stamina taken, so no closing or leaving may lose a run.
    user()->purchase(pauserules::sweepPurchase(std::span(m_saoDangRuns).first(static_cast<std::size_t>(count))));
    m_saoDangCount = count;
    setLayer(13);

    auto* list = engine::ui::seekWidget<engine::ui::ScrollView>(page(13), "ScrollView_sd01");
    // Rows of an earlier sweep are dropped for every possible tag, not just up to count; otherwise
    // a sweep of 6 followed by one of 2 would leave rows 3 to 6 in the list.
    for (int tag = 1; tag <= pauserules::kMaxSweepRuns; ++tag) list->removeChildByTag(tag);
    engine::ui::Widget* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = engine::ui::getChildWidgetByName(list, "Image_sdk0" + std::to_string(i + 1));
        rows[i]->setVisible(false);
    }
    // The row pitch is measured from the first two rows of the layout, which serve as hidden
    // templates. The inner height is pitch times runs cut to a whole number: a pitch of 120.5 and
    // 3 runs give 361.
    const float h = rows[0]->getPositionY() - rows[1]->getPositionY();
    list->setInnerContainerSize(engine::Size(list->getContentSize().width, static_cast<float>(static_cast<int>(h * count))));
    list->jumpToPercentVertical(0);
    // Read back from the list instead of reusing the sum above, so that the rows are placed
    // against the height the list really has.
    const float innerHeight = list->getInnerContainerSize().height;
    for (int j = 1; j <= count; ++j) drawSweepRow(list, j, h, innerHeight, m_saoDangRuns[static_cast<std::size_t>(j - 1)]);
    // At step 0 update_saodang touches no row, so the reveal waits until the step becomes 1 and
    // the running flag is set.
    m_saoDangStep = 0;
    m_saoDangTime = 0;
    m_saoDangRunning = false;
    m_saoDangSkip = false;
    schedule([this](float dt) { update_saodang(dt); }, 0, kSweepKey);
}

void PauseLayer::drawSweepRow(engine::ui::Widget* list, int j, float rowHeight, float innerHeight,
                              const pauserules::SaoDangRun& run) {
    // A row is found by its run number as tag; when there is none, a copy of the first template is
    // added under that tag, which update_saodang later uses to find it.
    auto* row = dynamic_cast<engine::ui::Widget*>(list->getChildByTag(j));
    if (!row) {
        row = engine::ui::getChildWidgetByName(list, "Image_sdk01")->clone();
        row->setTag(j);
        list->addChild(row);
    }
    // Counts down from the top of the inner container: with a height of 600 and a pitch of 100,
    // row 1 sits at 500 and row 6 at 0.
    row->setPositionY(innerHeight - static_cast<float>(j) * rowHeight);
    // Stays hidden until revealSweepRow reaches it.
    row->setVisible(false);
    engine::ui::Widget* content = engine::ui::getChildWidgetByName(row, "Image_sdsc01");
    static_cast<engine::ui::ImageView*>(engine::ui::getChildWidgetByName(content, "Image_sdsc03"))
        ->loadTexture("shouji/sj0" + std::to_string(run.shiCaiID) + ".png");
    engine::ui::getChildWidgetByName(content, "Image_sdsc02")->setVisible(run.bonusItem);
    static_cast<engine::ui::Text*>(engine::ui::getChildWidgetByName(content, "Label_sds01"))
        ->setString(words::fill(pauserules::word("dijizhan"), {std::to_string(j)}));
}

// Steps through the rows one after another. m_saoDangStep is the 1-based row being shown, or -1
// once the last is done; m_saoDangTime is the seconds spent on that row, where 0 marks its first
// frame.
void PauseLayer::update_saodang(float dt) {
    if (!m_saoDangRunning) return;
    const bool firstFrame = m_saoDangTime == 0;
    m_saoDangTime += dt;
    if (m_saoDangStep == 0) return;
    // Reached on the tick after the last row, when the step is -1. Clearing the flag here is what
    // lets onCloseSweep close the page instead of asking for a skip.
    if (m_saoDangStep < 0 || m_saoDangStep > m_saoDangCount) {
        m_saoDangRunning = false;
        unschedule(kSweepKey);
        return;
    }
    engine::ui::Widget* list = inPage(13, "ScrollView_sd01");
    auto* row = dynamic_cast<engine::ui::Widget*>(list->getChildByTag(m_saoDangStep));
    if (!row) return;
    // Without a skip this clears the running flag, so the following ticks return at the top and
    // the count-up pauses until the row has popped in.
    if (firstFrame) revealSweepRow(row);

    const pauserules::SaoDangRun& run = m_saoDangRuns[static_cast<std::size_t>(m_saoDangStep - 1)];
    engine::ui::Widget* content = engine::ui::getChildWidgetByName(row, "Image_sdsc01");
    engine::ui::TextAtlas* gold = atlasChild(content, "AtlasLabel_sl01");
    engine::ui::TextAtlas* amount = atlasChild(engine::ui::getChildWidgetByName(content, "Image_sdsc03"), "AtlasLabel_sl01");
    // After a skip the count-up lasts 0 seconds, so each remaining row shows its final figures as
    // soon as time has moved and the step goes on.
    const float countUp = m_saoDangSkip ? 0.0f : kSweepCountUp;
    if (m_saoDangTime <= countUp) {
        // The figure grows with the seconds elapsed and is cut to a whole number: 200 coins show
        // as 100 after half a second.
        gold->setString(GameTools::numberText(";", static_cast<int>(static_cast<float>(run.gold) * m_saoDangTime)));
        amount->setString(GameTools::numberText(";", static_cast<int>(static_cast<float>(run.amount) * m_saoDangTime)));
        return;
    }
    // The exact values are written once more at the end, because the last counted frame rarely
    // lands on them.
    gold->setString(GameTools::numberText(";", run.gold));
    amount->setString(GameTools::numberText(";", run.amount));
    // With 3 runs the step goes 1, 2, 3, -1.
    m_saoDangStep = m_saoDangStep < m_saoDangCount ? m_saoDangStep + 1 : -1;
    m_saoDangTime = 0;
}

void PauseLayer::revealSweepRow(engine::ui::Widget* row) {
    engine::ui::Widget* content = engine::ui::getChildWidgetByName(row, "Image_sdsc01");
    content->setScale(0.1f);
    row->setVisible(true);
    // Must come before the pop-in starts; the flag is set again by the action's last step, or at
    // once when skipping.
    m_saoDangRunning = false;
    if (m_saoDangStep >= kScrollFromRow) {
        auto* list = engine::ui::seekWidget<engine::ui::ScrollView>(page(13), "ScrollView_sd01");
        // Only the part of the list that exceeds the view can scroll; when nothing does, the
        // division below is left out.
        const float scrollable = list->getInnerContainerSize().height - list->getContentSize().height;
        if (scrollable > 0) {
            const float half = engine::Director::getInstance()->getWinSize().height / 2;
            // Brings the row towards mid-screen: with half the screen at 320, the row at 100 and
            // 400 scrollable, it jumps to 55 percent. The clamp holds the first and last rows at
            // the ends of the list.
            list->jumpToPercentVertical(std::clamp((half - row->getPositionY()) / scrollable * 100, 0.0f, 100.0f));
        }
    }
    if (m_saoDangSkip) {
        m_saoDangRunning = true;
        content->setScale(1.0f);
        return;
    }
    content->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.1f, 1.0f),
                                                engine::CallFunc::create([this] {
                                                    m_saoDangRunning = true;
                                                    MusicManage::playEffect("suanfen1");
                                                })));
}

void PauseLayer::onCloseSweep(engine::ui::Widget*) {
    // While figures are counting, a tap only asks for the skip and the page stays open; a tap with
    // the flag clear closes it.
    if (m_saoDangRunning) {
        m_saoDangSkip = true;
        return;
    }
    hide();
    if (host().isGameLayer()) host().toGameMenu();
}

void PauseLayer::setQuShaoShiCai(int id) {
    // Remembered so that onRestock buys the ingredient whose picture is shown here.
    m_buZuShiCaiID = id;
    auto* picture = engine::ui::seekWidget<engine::ui::ImageView>(page(19), "Image_shicai_tupian");
    picture->setVisible(true);
    picture->loadTexture("shouji/sj0" + std::to_string(id) + ".png");
    if (auto* w = engine::ui::seekWidget<engine::ui::TextAtlas>(page(19), "AtlasLabel_shicai_num")) {
        w->setString(std::to_string(pauserules::kRestockUnits));
    }
}

void PauseLayer::onRestock(engine::ui::Widget*) {
    // Any result but Bought opens the diamond offer and leaves this page open, with nothing
    // reported or resumed.
    if (user()->purchase(pauserules::restockPurchase(m_buZuShiCaiID)) != PurchaseResult::Bought) {
        host().createLiBao(kDiamondsShortOffer);
        return;
    }
    host().onEvent("shengjicishu", pauserules::word("tongjicgbcsccishu"));
    host().onEvent("zuanshiuse", "daoju_buchongshicai");
    // Hands the running level the same ingredient and units that the purchase credited to the
    // player.
    host().restocked(m_buZuShiCaiID, pauserules::kRestockUnits);
    host().refreshData();
    resume();
    hide();
}

void PauseLayer::setShiJianDao(int gold, int served, int unhappy, int levelId, int failureType) {
    MusicManage::stopMusic();
    MusicManage::playEffect("fuhuo");
    // Kept while the page is open, because onGiveUp passes these results on to the failure page.
    m_shiJianDaoData = {gold, served, unhappy, levelId, failureType};
    pulseRevive();
    if (auto* w = engine::ui::seekWidget<engine::ui::TextAtlas>(page(15), "AtlasLabel_15_zuanshi")) {
        w->setString(std::to_string(user()->getZuanShi()));
    }
}

// There are two ways to pay for a revive: a fully watched video on the appstore channel, diamonds
// elsewhere. Both end in reviveNow.
void PauseLayer::onRevive(engine::ui::Widget*) {
    if (VersionManager::ChannelName == "appstore") {
        // The answer arrives later, so the callback holds a reference that keeps the layer alive
        // until then.
        const engine::RefPtr<PauseLayer> keep(this);
        host().showVideo([keep](bool watched) {
            if (watched) {
                keep->reviveNow();
            } else {
                keep->host().bubble(pauserules::word("shipinshibai"));
            }
        });
        return;
    }
    // Exactly 38 diamonds are enough; 37 open the offer and take nothing.
    if (user()->getZuanShi() < pauserules::kReviveDiamonds) {
        host().createLiBao(kDiamondsShortOffer);
        return;
    }
    user()->setJiaZuanShi(-pauserules::kReviveDiamonds);
    host().onEvent("zuanshiuse", "fuhuo");
    reviveNow();
}

void PauseLayer::reviveNow() {
    hide();
    host().fuhuo();
}

void PauseLayer::onGiveUp(engine::ui::Widget*) {
    MusicManage::stopEffect();
    MusicManage::playEffect("dayang");
    hide();
    // The closed sign drops first and the failure page follows in its callback, so the layer and
    // its stored results must outlive this call.
    const engine::RefPtr<PauseLayer> keep(this);
    host().dropClosedSign([keep] { keep->host().toShibai(keep->m_shiJianDaoData); });
}
