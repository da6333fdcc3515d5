/*
 * Runs the reward chest as a chain of timed steps. bind must come first, because it finds the
 * widgets the later steps use; drop and open are then started from outside. open fixes the number
 * of prizes and their places, reveal draws and shows them, and lidOpened brings up the two
 * buttons. A successful take or doubling ends in closeAfter, which reports back through
 * m_finished. m_prizeCount selects the set of pictures throughout, and m_taken lets the prizes be
 * handed over only once.
 */
#include "game/level/GameOverLayerChest.h"

#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/services/Random.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/level/GameOverLayerHost.h"
#include "game/shell/GameTools.h"
#include "game/shell/MusicManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/VersionManager.h"
#include "game/shell/Words.h"

namespace {

using engine::ui::Widget;

constexpr const char* kChestFile = "animation/dbaoxiang.json";
constexpr float kFlyInDelay = 1.0f;
constexpr float kFlyInSeconds = 0.2f;
constexpr float kPrizeDelay = 0.5f;
constexpr float kPrizeMove = 0.3f;
constexpr float kTurnSeconds = 0.2f;
// Flight time of a taken prize. The delays passed to closeAfter are plain numbers that cover this
// flight, so a longer flight needs longer delays there.
constexpr float kToWarehouse = 0.5f;

bool isAppStore() { return VersionManager::ChannelName == "appstore"; }

UserData* user() { return Singleton<UserData>::getInstance(); }

const SXml& prizeTable() { return Singleton<SXmlManage>::getInstance()->createXml(GameOverLayerPrize::kTable); }

// Goes through world space, so the node and the target space need no common parent.
engine::Vec2 positionIn(const engine::Node* node, const engine::Node* space) {
    return space->convertToNodeSpace(node->convertToWorldSpace(node->getAnchorPointInPoints()));
}

// The chest armature, with a callback for the end (complete or loop complete) of movement.
engine::Armature* chestArmature() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kChestFile);
    return engine::Armature::create("dbaoxiang");
}

// Any event of the named movement other than its start counts as its end, and events of other
// movements are ignored. The callback is in place before play begins.
void onEnd(engine::Armature* armature, const std::string& movement, std::function<void()> then) {
    armature->getAnimation()->setMovementEventCallFunc(
        [movement, then = std::move(then)](engine::Armature* a, engine::MovementEventType type,
                                           const std::string& id) {
            if (type == engine::MovementEventType::Start || id != movement) return;
            a->getAnimation()->setMovementEventCallFunc(nullptr);
            then();
        });
    armature->getAnimation()->play(movement);
}

// The amount label scales up, shows its tag and scales back.
engine::FiniteTimeAction* showTaggedAmount(engine::ui::TextAtlas* label) {
    using namespace engine;
    // The tag is read when the middle step runs, 0.2 s in, not when the action is built, so a
    // caller may set it just before or in an earlier step of the same sequence.
    return Sequence::create(ScaleTo::create(0.2f, 1.5f), CallFunc::create([label] {
                                label->setString(GameTools::numberText(":", label->getTag()));
                            }),
                            ScaleTo::create(0.21f, 1.0f));
}

engine::FiniteTimeAction* turnOver() {
    using namespace engine;
    return Sequence::create(ScaleTo::create(kTurnSeconds, 0.0f, 1.0f), ScaleTo::create(kTurnSeconds, 1.0f, 1.0f));
}

}  // namespace

void GameOverLayerChest::bind(Widget* root, Widget::TouchCallback handler, std::function<void()> finished,
                              std::weak_ptr<const void> life) {
    using engine::ui::seekWidgetByName;
    m_root = root;
    m_handler = std::move(handler);
    m_finished = std::move(finished);
    m_life = std::move(life);
    m_panel = seekWidgetByName(root, "Panel_zedang");
    m_checkBox = engine::ui::seekWidget<engine::ui::CheckBox>(root, "CheckBox_bxzb");
    m_warehouse = seekWidgetByName(root, "Button_ck011");
    m_take = seekWidgetByName(m_panel, "Button_lingqu");
    m_double = seekWidgetByName(m_panel, "Button_fanbei");
    m_landingMark = seekWidgetByName(m_panel, "Image_zuobiao");
    for (int i = 0; i < kMaxPrizes; ++i) {
        m_threeSpots[i] = seekWidgetByName(m_panel, "Image_prizewenli_" + std::to_string(i));
        m_twoSpots[i] = seekWidgetByName(m_panel, "Image_erzuobiao" + std::to_string(i));
    }
}

void GameOverLayerChest::drop(std::function<void()> landed) {
    prizeTable();
    // No method of this class shows the check box again, so a landed callback that wants it
    // visible must do so.
    m_checkBox->setVisible(false);
    m_checkBox->setSelected(false);
    engine::Armature* fall = chestArmature();
    fall->setPosition(m_checkBox->getPosition());
    m_checkBox->getParent()->addChild(fall);
    onEnd(fall, "bx04", std::move(landed));
}

void GameOverLayerChest::open() {
    using namespace engine;
    m_prizeCount = GameOverLayerPrize::prizeCount(Random::next());
    m_landing = m_landingMark->getPosition();
    m_landingMark->setVisible(false);
    for (int i = 0; i < kMaxPrizes; ++i) {
        m_threeSpots[i]->setVisible(false);
        m_twoSpots[i]->setVisible(false);
        // The slot is read before the picture is moved to the landing point below; the other way
        // round, three prizes would all stay at the chest. With two prizes the third slot is
        // filled but not used.
        m_slots[i] = (m_prizeCount == 2 ? m_twoSpots[i] : m_threeSpots[i])->getPosition();
        m_threeSpots[i]->setPosition(m_landing);
    }
    for (Widget* button : {m_take, m_double}) {
        button->setVisible(false);
        button->addTouchEventListener(m_handler);
    }
    m_warehouse->addTouchEventListener(m_handler);

    m_chest = chestArmature();
    m_chest->setScale(0.5f);
    m_chest->setPosition(positionIn(m_checkBox, m_panel));
    m_panel->addChild(m_chest);
    m_chest->getAnimation()->play("bx01");
    // The chest is a child of the panel, so it depends on the panel being made visible 1 s in. It
    // then grows and moves for 0.2 s, and reveal runs 1.2 s after open.
    m_chest->runAction(Sequence::create(
        DelayTime::create(kFlyInDelay), CallFunc::create([this] {
            m_checkBox->setBright(false);
            m_panel->setVisible(true);
        }),
        Spawn::create(ScaleTo::create(kFlyInSeconds, 1.0f), MoveTo::create(kFlyInSeconds, m_landing)),
        CallFunc::create([this] { reveal(); })));
}

void GameOverLayerChest::reveal() {
    using namespace engine;
    drawPrizes();
    for (int j = 0; j < static_cast<int>(m_prizes.size()); ++j) showPrize(j);
    m_chest->runAction(Sequence::create(DelayTime::create(kPrizeDelay),
                                        CallFunc::create([] { MusicManage::playEffect("baoxiang"); })));
    onEnd(m_chest, "bx02", [this] { lidOpened(); });
}

void GameOverLayerChest::drawPrizes() {
    const SXml& table = prizeTable();
    m_prizes.clear();
    for (int j = 0; j < m_prizeCount; ++j) {
        const int row = GameOverLayerPrize::drawRow(table, engine::Random::next());
        m_prizes.push_back(GameOverLayerPrize::ofRow(table, row));
    }
    m_firstChest = user()->isFirstChest();
    // The first draw is made and then overwritten; index 0 exists because at least two prizes are
    // drawn. The flag is kept so that taking can put it on the purchase later.
    if (m_firstChest) {
        m_prizes[0] = GameOverLayerPrize::ofRow(table, GameOverLayerPrize::kFirstChestRow);
    }
}

void GameOverLayerChest::showPrize(int j) {
    using namespace engine;
    const GameOverLayerPrize& prize = m_prizes[j];
    // An empty prize keeps its index, and its picture stays hidden as open left it, so prize j and
    // picture j still match.
    if (!prize.isValid()) return;
    auto* image = static_cast<ui::ImageView*>(prizeImage(j));
    ui::TextAtlas* label = static_cast<ui::TextAtlas*>(amountLabel(j));
    image->loadTexture(GameTools::numberText("jishi/js0", prize.type, ".png"));
    image->setPosition(m_landing);
    image->setTag(j);
    label->setString(GameTools::numberText(":", prize.amount));
    image->runAction(Sequence::create(DelayTime::create(kPrizeDelay), Show::create(),
                                      MoveTo::create(kPrizeMove, m_slots[j])));
    if (user()->getVIP() <= 2) return;
    // Above VIP 2 the prize turns over at 1 s and shows twice its amount.
    const float turnAt = 1.0f;
    image->runAction(Sequence::create(DelayTime::create(turnAt), turnOver()));
    // Only the label changes here; m_prizes keeps the single amount and take applies the factor
    // itself. For an amount of 5 the tag becomes 10 at 1 s and the text follows at 1.2 s, when the
    // picture is at its narrowest.
    const int doubled = prize.amountTimes(2);
    label->runAction(Sequence::create(DelayTime::create(turnAt), CallFunc::create([label, doubled] {
                                          label->setTag(doubled);
                                      }),
                                      showTaggedAmount(label)));
}

void GameOverLayerChest::lidOpened() {
    m_chest->getAnimation()->play("bx03");
    m_take->setVisible(true);
    m_double->setVisible(true);
    if (!isAppStore()) return;
    screenkit::setShown(screenkit::find(m_double, "Image_bofang"), true);
    screenkit::setShown(screenkit::find(m_double, "Label_xiaofei8"), false);
}

bool GameOverLayerChest::beginTake() {
    if (m_taken) return false;
    m_taken = true;
    m_take->setVisible(false);
    m_double->setVisible(false);
    return true;
}

void GameOverLayerChest::take() {
    using namespace engine;
    if (!beginTake()) return;
    // The same limit as in showPrize, so the amounts credited are the ones already displayed.
    const int factor = user()->getVIP() > 2 ? 2 : 1;
    user()->purchase(taking(factor, 0));
    for (int j = 0; j < static_cast<int>(m_prizes.size()); ++j) {
        if (!m_prizes[j].isValid()) continue;
        prizeImage(j)->runAction(Sequence::create(MoveTo::create(kToWarehouse, warehouse()), RemoveSelf::create()));
    }
    m_warehouse->setVisible(true);
    closeAfter(0.5f);
}

void GameOverLayerChest::fanbei() {
    // takeDoubled also returns false for prizes already taken, and without this check that would
    // open the diamond offer.
    if (m_taken) return;
    if (isAppStore()) {
        // The answer may come after the screen has gone, so life is copied into the callback and
        // tested before this is used.
        GameOverLayerHost::get()->showVideo([this, life = m_life](bool watched) {
            if (life.expired()) return;
            if (watched) {
                takeDoubled(0);
            } else {
                GameOverLayerHost::get()->bubble(words::text("shipinshibai"));
            }
        });
        return;
    }
    if (!takeDoubled(kDoublePrice)) {
        GameOverLayerHost::get()->openDiamondOffer();
        return;
    }
    GameOverLayerHost::get()->onEvent("zuanshiuse", "gameover_fanbei");
}

Purchase GameOverLayerChest::taking(int factor, int diamonds) const {
    Purchase p = GameOverLayerPrize::taking(m_prizes, factor, diamonds);
    p.firstChest = m_firstChest;
    return p;
}

bool GameOverLayerChest::takeDoubled(int diamonds) {
    using namespace engine;
    // Checked again because the prizes may be taken while a video is pending.
    if (m_taken) return false;
    // From VIP 3 the label already shows twice the prize, so doubling that means four times: a
    // prize of 5 gives 20, or 10 below VIP 3. The price is the same either way.
    const int factor = user()->getVIP() >= 3 ? 4 : 2;
    // The purchase comes before any change on screen, so a refusal leaves the buttons and prizes
    // as they were for another try.
    if (user()->purchase(taking(factor, diamonds)) != PurchaseResult::Bought) return false;
    beginTake();
    m_warehouse->setVisible(true);
    for (int j = 0; j < static_cast<int>(m_prizes.size()); ++j) {
        if (!m_prizes[j].isValid()) continue;
        auto* label = static_cast<ui::TextAtlas*>(amountLabel(j));
        label->setTag(m_prizes[j].amountTimes(factor));
        label->runAction(showTaggedAmount(label));
        prizeImage(j)->runAction(Sequence::create(turnOver(), DelayTime::create(0.5f),
                                                  MoveTo::create(kToWarehouse, warehouse()), RemoveSelf::create()));
    }
    // Turn 0.4 s, pause 0.5 s and flight 0.5 s add up to 1.4 s, so the pulse starts after the
    // pictures have arrived.
    closeAfter(1.5f);
    return true;
}

void GameOverLayerChest::closeAfter(float delay) {
    using namespace engine;
    // The pulse takes 0.4 s after the delay. m_finished comes last, once the panel and the
    // warehouse button are hidden.
    m_warehouse->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0.2f, 1.5f),
                                            ScaleTo::create(0.2f, 1.0f), CallFunc::create([this] {
                                                m_panel->setVisible(false);
                                                m_warehouse->setVisible(false);
                                                if (m_finished) m_finished();
                                            })));
}

// Must test the count the same way as open does for m_slots, or a picture would head for a place
// of the other layout.
Widget* GameOverLayerChest::prizeImage(int j) const { return m_prizeCount == 2 ? m_twoSpots[j] : m_threeSpots[j]; }

Widget* GameOverLayerChest::amountLabel(int j) const {
    return engine::ui::getChildWidgetByName(prizeImage(j), "AtlasLabel_num");
}

engine::Vec2 GameOverLayerChest::warehouse() const { return positionIn(m_warehouse, m_panel); }
