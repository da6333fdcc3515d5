/*
 * Runs the planting and harvesting screen as a loop between the player model, a per-frame redraw
 * and one server request. Each frame the blessing time and the game clock give a stage, which is
 * stored in the check box's tag; a tap reads that tag and sends the matching request. The answer
 * writes new times into the model, and the next frame derives the next stage from them. A flag
 * raised on sending and lowered by the answer keeps a second request from starting in between. A
 * harvest answer leads on to the reward draw, its popup and the credit.
 */
#include "game/festival/ZhuFuShu.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "game/shell/GameTools.h"
#include "game/shell/JsonReader.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/Words.h"

using engine::ui::Widget;
using screenkit::bubble;
using screenkit::find;
using screenkit::setShown;
using zhufurules::Stage;

namespace {

constexpr const char* kLayout = "VesmoUI_smzz.json";
constexpr const char* kRewardLayout = "VesmoUI_crbb.json";
constexpr const char* kTable = "xml/zhufujiangli.xml";
constexpr const char* kPath = "caipu/zhufushu.lua";
// Both popup animations share these two values: opening grows the panel from 0.1 to full size,
// closing shrinks it back to 0.1, each in 0.2 seconds.
constexpr float kPopSeconds = 0.2f;
constexpr float kPopFrom = 0.1f;

UserData& user() { return *Singleton<UserData>::getInstance(); }

}  // namespace

ZhuFuShu* ZhuFuShu::create() { return screenkit::make<ZhuFuShu>(); }

bool ZhuFuShu::init() {
    if (!MenuLayer::init()) return false;
    setName(kName);
    m_root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!m_root) return false;
    addChild(m_root);
    m_rewards = zhufurules::readRewards(Singleton<SXmlManage>::getInstance()->createXml(kTable));
    // The table always has its 18 rows, missing ones being empty, so there is a first row to take.
    m_lastReward = m_rewards.front();
    if (Widget* close = find(m_root, "Button_guanbi")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
    }
    m_box = find<engine::ui::CheckBox>(m_root, "CheckBox_zzan01");
    if (m_box) m_box->addEventListener([this](engine::Ref* s, engine::ui::CheckBoxEventType t) { checkBoxCallBack(s, t); });
    // Run once by hand so that the box carries a valid stage tag before the first tap; interval 0
    // then repeats it every frame.
    updateStage(0);
    schedule([this](float dt) { updateStage(dt); }, 0.0f, "updateStage");
    return true;
}

// Derives everything from the model on each call and caches no stage, so times set by an answer
// show up on the next frame without a further call.
void ZhuFuShu::updateStage(float) {
    if (auto* seeds = find<engine::ui::Text>(m_root, "Label_smzzs01")) {
        seeds->setString(std::to_string(user().getGameDaoJuNum(zhufurules::kSeedItem)));
    }
    const int t = user().getZhuFuTime();
    const int now = user().getNow();
    const Stage stage = zhufurules::stageOf(t, now);
    Widget* timer = find(m_root, "Image_zzsj01");
    setShown(timer, stage == Stage::Growing);
    setShown(find(m_root, "Image_57"), stage == Stage::Ready);
    if (stage == Stage::Growing) {
        if (auto* left = find<engine::ui::Text>(timer, "Label_zzsj02")) {
            // The subtraction is done in 64 bits so that far-apart values cannot overflow in it.
            // With a harvest time of 1000 and a clock of 940, 60 is passed on for display.
            left->setString(UserData::getTime(static_cast<int>(static_cast<long long>(t) - now)));
        }
    }
    if (!m_box) return;
    m_box->setTag(static_cast<int>(stage));
    m_box->setBright(stage != Stage::Growing);
    // A growing tree leaves the selection alone, as the box is dimmed then. The other two stages
    // force it, which also overrides whatever a tap did to it.
    if (stage != Stage::Growing) m_box->setSelected(stage == Stage::Ready);
}

// The event type is ignored: what a tap means depends on the stage in the tag, not on whether the
// box became selected.
void ZhuFuShu::checkBoxCallBack(engine::Ref*, engine::ui::CheckBoxEventType) {
    if (!m_box) return;
    // One request at a time: a tap while one is on its way changes nothing.
    if (m_requesting) {
        // Puts the box back to the look of the current stage at once, since the tap may have
        // changed its selection.
        updateStage(0);
        return;
    }
    switch (static_cast<Stage>(m_box->getTag())) {
        case Stage::Empty:
            // Checked before anything is sent: 9 seeds end here with a bubble, 10 go through.
            if (user().getGameDaoJuNum(zhufurules::kSeedItem) < zhufurules::kSeedsToPlant) {
                bubble(words::text("zhongzibuzu"));
                m_box->setSelected(false);
                return;
            }
            send(zhufurules::kPlant);
            break;
        case Stage::Ready:
            send(zhufurules::kHarvest);
            break;
        case Stage::Growing:
            break;
    }
}

// The flag goes up before the upload starts, so the wait for that upload counts as part of the
// request. The callbacks hold a reference to this layer, so closing the screen before the answer
// comes does not leave them with a destroyed object.
void ZhuFuShu::send(int caozuo) {
    m_requesting = true;
    const engine::RefPtr<ZhuFuShu> self(this);
    const auto ask = [self, caozuo] {
        Singleton<NetManage>::getInstance()->sendMessageUser(
            kPath, {{"caozuo", std::to_string(caozuo)}},
            [self](NetState state, const std::string& body) { self->HttpResponseZhuFuShu(state, body); });
    };
    // The server takes the seeds from its copy: seeds just got on the device go up first.
    if (caozuo == zhufurules::kPlant) {
        user().uploadThen(ask);
    } else {
        ask();
    }
}

void ZhuFuShu::HttpResponseZhuFuShu(NetState state, const std::string& body) {
    // Lowered before the answer is examined, so that a failed request also lets the player tap
    // again.
    m_requesting = false;
    rapidjson::Document doc;
    // The result points into doc, which therefore has to live until the end of this method.
    const rapidjson::Value* result = state == NetState::Success ? json::resultObject(doc, body) : nullptr;
    if (!result) {
        bubble(words::text("huoqushujushibai"));
        return;
    }
    // Only what the answer carries is applied: a missing time would set the clock to 0.
    if (const auto ready = json::getInt(*result, "zhufutime")) user().setZhuFuTime(*ready);
    if (const auto now = json::getInt(*result, "time")) user().setNow(*now);
    const std::string message = json::getString(*result, "message").value_or("");
    switch (zhufurules::outcomeOf(message, words::text("zhongzhichenggong"), words::text("chongfucaozuo"),
                                  words::text("shouhuochenggong"), words::text("shijianweidao"))) {
        case zhufurules::Outcome::Planted:
            // The server takes the seeds from its copy and says so; the device takes them itself
            // only from an answer that does not.
            if (!user().takeServerChanges(*result)) user().setGameDaoJuNum(zhufurules::kSeedItem, -zhufurules::kSeedsToPlant);
            // Dims the box at once; the following frames set it again from the stored times.
            if (m_box) m_box->setBright(false);
            break;
        case zhufurules::Outcome::Repeated:
        case zhufurules::Outcome::NotYet:
            if (m_box) m_box->setBright(false);
            break;
        case zhufurules::Outcome::Harvested:
            // An answer without a row number passes -1, which makes fajiangli draw the row on the
            // device.
            fajiangli(json::getInt(*result, "jiangliid").value_or(-1));
            if (m_box) m_box->setSelected(false);
            break;
        case zhufurules::Outcome::Other:
            break;
    }
    // Set after each answer that could be read, whatever its outcome.
    user().setIsEmail(true);
    bubble(message);
}

void ZhuFuShu::fajiangli(int serverRow) {
    const bool named = serverRow >= 0 && serverRow < static_cast<int>(m_rewards.size());
    // Row numbers outside the table, such as -1 or 18, fall back to the draw. With odds of 30 in
    // row 1 and 20 in row 2, a draw of 29 gives row 1 and a draw of 30 gives row 2.
    const int row = named ? serverRow : zhufurules::drawRow(m_rewards, GameTools::random(0, 100));
    m_lastReward = m_rewards[static_cast<std::size_t>(row)];
    // An earlier popup still on screen is taken down first, because the member can track only one.
    if (m_reward) m_reward->removeFromParent();
    m_reward = engine::ui::LayoutReader::getInstance()->widgetFromFile(kRewardLayout);
    if (m_reward) {
        addChild(m_reward, kZReward);
        if (Widget* panel = find(m_reward, "Image_12")) {
            panel->setScale(kPopFrom);
            panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1.0f)));
        }
        if (Widget* ok = find(m_reward, "Button_crbb")) {
            ok->setTouchEnabled(true);
            ok->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { menuCallBack(s, t); });
        }
        // One harvest gives one reward, so only the first of the layout's item cells stays in use.
        setShown(find(m_reward, "Image_wuping02"), false);
        setShown(find(m_reward, "Image_wuping03"), false);
        Widget* cell = find(m_reward, "Image_wuping01");
        if (auto* label = find<engine::ui::Text>(cell, "Label_name")) label->setString(zhufurules::rewardLabel(m_lastReward));
        const std::string image = zhufurules::rewardImage(m_lastReward);
        if (auto* picture = find<engine::ui::ImageView>(cell, "Image_tubiao"); picture && !image.empty()) picture->loadTexture(image);
    }
    // The credit stands outside the popup block, so a popup layout that fails to load does not
    // cost the player the reward. A row of another type, such as an empty one, credits nothing.
    if (m_lastReward.type == zhufurules::kIngredientReward) {
        user().setCailiaoNum(m_lastReward.prizeid, m_lastReward.num);
    } else if (m_lastReward.type == zhufurules::kPropReward) {
        user().addProp(m_lastReward.prizeid, m_lastReward.num);
    }
}

void ZhuFuShu::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !widget) return;
    MusicManage::playAnJianEffect();
    if (widget->getName() == "Button_crbb") {
        // Stops a second tap from starting the closing animation again while the first one runs.
        widget->setTouchEnabled(false);
        closeReward();
        return;
    }
    if (widget->getName() == "Button_guanbi" && getParent()) {
        // Leaving the parent may drop the last reference; this one keeps the layer alive until the
        // method has returned.
        const engine::RefPtr<ZhuFuShu> keep(this);
        removeFromParent();
    }
}

void ZhuFuShu::closeReward() {
    Widget* popup = m_reward;
    Widget* panel = popup ? find(popup, "Image_12") : nullptr;
    // Without the panel there is nothing to animate, so the popup goes at once.
    if (!panel) {
        if (popup) popup->removeFromParent();
        m_reward = nullptr;
        return;
    }
    panel->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(kPopSeconds, kPopFrom)), engine::CallFunc::create([this, popup] {
            popup->removeFromParent();
            // Cleared only if the member still names the popup this animation was started for.
            if (m_reward == popup) m_reward = nullptr;
        })));
}
