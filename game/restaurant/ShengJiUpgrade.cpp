// The upgrade screen's upgrades: starting one with coins, finishing it at once with diamonds,
// the per-second countdown and the completion with its effect and result panel.
#include "engine/base/Log.h"
#include "engine/ui/armature/Armature.h"
#include "game/platform/UMClickAgent.h"
#include "game/restaurant/ShengJi.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/OfferHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::TouchEventType;
using engine::ui::Widget;
using screenkit::child;
using screenkit::find;
using screenkit::setPicture;
using screenkit::setShown;
using screenkit::setText;

namespace {

constexpr int kResultStars = 5;

UserData* user() { return Singleton<UserData>::getInstance(); }

void event(const std::string& name, const std::string& label) { UMClickAgent::onEvent(name, label); }

}  // namespace

// The tag carries both the action and the facility: a plain id up to kTagJinJie starts an upgrade,
// an id added to kTagWanCheng finishes one with diamonds, and an id added to kTagZhuangShi opens
// the decorations. The bases must keep this order, since each one bounds the range before it. Only
// the end of a touch counts, and only while m_own is set.
void ShengJi::shengjiCallBack(engine::Ref* sender, TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != TouchEventType::Ended || !widget || !m_own) return;
    const int tag = widget->getTag();
    if (tag >= 1 && tag <= kTagJinJie) {
        startUpgrade(tag);
    } else if (tag > kTagWanCheng && tag <= kTagZhuangShi) {
        finishNow(tag - kTagWanCheng);
    } else if (tag > kTagZhuangShi && tag <= kTagZhuangShi + shengji::kCount) {
        MusicManage::playAnJianEffect();
        const int id = tag - kTagZhuangShi;
        // Slot 0 means the facility takes no decoration; the tap then makes its sound and nothing
        // more.
        if (shengji::decorationSlot(id) != 0) openZhuangShi(id, widget);
    }
}

// Nothing is charged until the checks have passed: the id, an upgrade already running, the highest
// level, then the coins. Price, start time and duration go to startShengJi in one call, and the
// countdown kept here is set only when that call accepts.
void ShengJi::startUpgrade(int id) {
    if (id > shengji::kCount) return;
    event("shengjicishu", words::text("shengjidaojucishu"));
    const ShengJiData& d = data(id);
    // A second tap while the upgrade runs (or has run out and waits to complete) never charges
    // again nor restarts the timer.
    if (user()->getShengJiIndex(id) == 1) {
        shengjihou(id);
        return;
    }
    if (d.level >= shengji::maxLevel(id)) return;
    if (user()->getJinBi() < d.jinbi) {
        if (OfferHub* hub = OfferHub::current()) hub->GouMaijinbi(OfferHub::kWithBubble);
        return;
    }
    MusicManage::playEffect("shengjianniu");
    // A refusal leaves m_remaining and the guide flag as they were, so no countdown starts for an
    // upgrade that was not booked.
    if (!user()->startShengJi(id, d.jinbi, GameTools::secondNow(), d.shijian)) return;
    m_remaining[static_cast<std::size_t>(id)] = d.shijian;
    // Cleared for the new run; otherwise updateTime would take the guide as already advanced when
    // this upgrade runs out.
    m_guideAdvanced[static_cast<std::size_t>(id)] = false;
    shengjihou(id);
    screenkit::say("kaishijianzao");
    event("shengjicishu", words::fill(words::text("tongjidaojushengjizongcishu"), {std::to_string(id)}));
}

void ShengJi::finishNow(int id) {
    if (id < 1 || id > shengji::kCount) return;
    event("shengjicishu", words::text("shengjichenggongcishu"));
    // Only a running upgrade (state 1) can be finished, so a tap on an idle facility costs
    // nothing.
    if (user()->getShengJiIndex(id) != 1) return;
    const int price = data(id).zuanshi;
    // A balance equal to the price is enough. The diamonds are not taken here but handed to
    // beginShengJi, which passes them on with the completion.
    if (user()->getZuanShi() < price) {
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
        return;
    }
    event("shengjicishu", words::text("shengjikouzuanshichenggongcishu"));
    event("zuanshiuse", "zhuangshi_kuaisuwancheng");
    beginShengJi(id, price);
}

// Takes one from every running upgrade per call and ignores the time passed in, so it has to be
// called once a second. An upgrade that has run out stays in state 1 until beginShengJi completes
// it, so the checks below are repeated on each tick while it waits.
void ShengJi::updateTime(float) {
    if (m_shown > 0) {
        const int slot = shengji::decorationSlot(m_shown);
        const int decoration = slot != 0 ? decorationOf(slot) : 0;
        const int left = decoration != 0 ? std::max(user()->getZhuangshiTime(decoration), 0) : 0;
        char life[32];
        // 3725 seconds gives 1:02:05.
        std::snprintf(life, sizeof life, "%d:%.2d:%.2d", left / 3600, left % 3600 / 60, left % 60);
        setText(find(m_details, "Label_djdjs01"), life);
    }
    for (int id = 1; id <= shengji::kCount; ++id) {
        if (user()->getShengJiIndex(id) != 1) continue;
        int& left = m_remaining[static_cast<std::size_t>(id)];
        const int before = left;
        left = before - 1;
        // A count of 2 drops to 1 and goes on; a count of 1 drops to 0 and is done on this tick.
        // The count of a waiting upgrade keeps falling below 0, so anything under 2 is treated as
        // run out.
        if (before >= 2) {
            updateJinDu(id);
            continue;
        }
        updateJinDu(id);
        // With the screen hidden or another result pending the upgrade is held back and only the
        // reminder is raised; the hub is told once, because the flag is then 1. When two run out
        // on the same tick, the first sets m_resultPending and the second waits here.
        if (!isVisible() || m_resultPending) {
            if (user()->getShengJiGanTanHao() == 0) {
                user()->setShengJiGanTanHao(1);
                if (NavigationHub* hub = NavigationHub::current()) hub->showShengJiGanTanHao();
            }
            continue;
        }
        setShown(m_detailsPanel, false);
        if (!guideRunning()) {
            beginShengJi(id);
        } else if (!m_guideAdvanced[static_cast<std::size_t>(id)]) {
            // The guide is advanced once for this run-out; the upgrade waits for the guide's end.
            m_guideAdvanced[static_cast<std::size_t>(id)] = true;
            advanceGuide();
        }
    }
}

// Starts the effects, books the completion and redraws; the result panel follows later, from
// effectEnded. The countdown passes no price, finishNow passes the diamonds to charge.
void ShengJi::beginShengJi(int id, int diamonds) {
    if (!m_own || id < 1 || id > shengji::kCount || user()->getShengJiIndex(id) != 1) return;
    m_resultPending = true;
    m_lastId = id;
    // Saved before finishShengJi and initData bring in the new level, because the result panel
    // shows the old value beside the new one.
    m_lastBaifenbi = data(id).baifenbi;
    event("shengjicishu", words::text("shengjichenggongcishu"));
    MusicManage::playEffect("xx1");
    Widget* small = child(facilityPanel(id), "Panel_xiaodj");
    // Touches stay off until the effect marked as last ends. Only the small panel's effect carries
    // that mark, so the larger one in the details cannot trigger the result a second time.
    GameTools::nodeTouchAll(this, false);
    playEffect(small, child(small, "Image_301"), "armature_shengjizhong_" + std::to_string(id), 0, true);
    if (isSelected(id)) {
        playEffect(m_details, find(m_details, "Image_xq_tu"), "armature_shengjizhong_0_" + std::to_string(id), 10,
                   false);
    }
    user()->finishShengJi(id, diamonds);
    initData();
    init_jiemian();
    init_image();
    setShown(m_detailsPanel, false);
}

void ShengJi::playEffect(engine::Node* parent, engine::Node* anchor, const std::string& name, int z, bool last) {
    // With nowhere to play, the last effect counts as ended at once; otherwise touches would stay
    // off and no result would appear.
    if (!parent) {
        if (last) effectEnded();
        return;
    }
    parent->removeChildByName(name);
    engine::Armature* effect = engine::Armature::create("dqita");
    effect->setName(name);
    if (anchor) effect->setPosition(anchor->getPosition());
    parent->addChild(effect, z);
    effect->getAnimation()->setMovementEventCallFunc(
        [this, last](engine::Armature* a, engine::MovementEventType type, const std::string&) {
            // The start event is ignored; the next event of any other type ends the effect.
            if (type == engine::MovementEventType::Start) return;
            a->getAnimation()->setMovementEventCallFunc({});
            if (last) effectEnded();
            a->removeFromParent();
        });
    effect->getAnimation()->play("shengji01");
}

void ShengJi::effectEnded() {
    GameTools::nodeTouchAll(this, true);
    if (user()->getGameYinDao()) advanceGuide();
    shengji_jiemian();
}

void ShengJi::shengji_jiemian() {
    if (!m_result || m_lastId < 1) return;
    setShown(m_result, true);
    const ShengJiData& d = data(m_lastId);
    const int quality = user()->getDaoJuPinZhi(m_lastId);
    setPicture(find(m_result, "Image_xq_biaoti"), m_lastId < shengji::kFirstChair
                                                      ? "shengji2/sj019_" + std::to_string(d.tupian) + ".png"
                                                      : "shengji2/sj019.png");
    // Quality counts from 0 and the pictures from 01, so quality 2 takes the picture ending in 03.
    setPicture(find(m_result, "Image_ptgc01"), "daojushengji/icon/" + d.image + "0" + std::to_string(quality + 1) + ".png");
    Widget* stars = find(m_result, "Panel_zsx01_0");
    for (int k = 1; k <= kResultStars; ++k) setShown(child(stars, "Image_xing" + std::to_string(k)), k <= quality);
    Widget* levels = find(m_result, "Image_dj01");
    // The data already hold the new level here, so the old one is a step below: after reaching
    // level 4 the panel shows 3 and 4.
    setText(child(levels, "AtlasLabel_sjs1"), std::to_string(d.level - 1));
    setText(child(levels, "AtlasLabel_sjs2"), std::to_string(d.level));
    Widget* effect = find(m_result, "Image_dj02");
    setText(child(effect, "Label_sjsx01"), d.miaoshu);
    setText(child(effect, "AtlasLabel_sjs1"), std::to_string(m_lastBaifenbi) + ":");
    setText(child(effect, "AtlasLabel_sjs2"), GameTools::numberText(";", d.baifenbi, ":"));
    setShown(find(m_result, "Image_dj03"), false);
}
