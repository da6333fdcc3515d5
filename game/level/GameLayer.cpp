/*
 * Connects the level simulation to the player model on one side and to the screen's widgets on the
 * other. A level record goes through prepare, which loads the simulation and then resets the
 * views; from then on the frame job advances the simulation and lets the views copy its state. The
 * simulation works on its own copies of stock and item counts, so a change in the player model has
 * to be brought over, by setShiCaiHuiBu, setDaoJuHuiBu or the clearing of the pause. init binds
 * the widgets and fills the timeline and geometry before the first prepare.
 */
#include "game/level/GameLayer.h"

#include "engine/base/Log.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/ui/nodes/SpriteFrameCache.h"
#include "engine/ui/nodes/TextureCache.h"
#include "game/level/AnimationTimeline.h"
#include "game/level/LevelSetupReader.h"
#include "game/level/RestaurantLooks.h"
#include "game/shell/LevelManage.h"
#include "game/shell/NPCManage.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

constexpr const char* kLayout = "VesmoUI_gamelayer_1.json";
constexpr const char* kAnimationFiles[] = {"animation/dhuoguo_02.json", "animation/rwdongzuo.json",
                                           "animation/dqita.json"};
constexpr const char* kDishAtlas = "animation/dhuoguo_010.plist";
constexpr const char* kFrameJob = "updateGame";

UserData* user() { return Singleton<UserData>::getInstance(); }

// The bubble text of an item: column "tishi1".."tishi3" of its row of the item table.
std::string itemText(int item, int column) {
    return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName(
        "xml/daojubiao.xml", std::to_string(item), "tishi" + std::to_string(column));
}

// What the screen prepares when the level table holds no level: level 0 with no time.
LevelData noLevel() {
    LevelData none;
    none.guanka_id = 0;
    none.shijian = 0;
    return none;
}

}  // namespace

// Members are built in the header's order, not this list's: m_view must precede the views that
// take it, and m_seats must precede m_coins. The diamond callback is only stored here, since m_hud
// does not exist yet when m_host is built.
GameLayer::GameLayer()
    : m_host([this] { refreshDiamonds(); }),
      m_sim(m_host, m_tutorial),
      m_view{m_sim, m_widgets, *this},
      m_seats(m_view),
      m_belt(m_view),
      m_kitchen(m_view),
      m_coins(m_view, m_seats),
      m_hud(m_view),
      m_helps(m_view, itemText),
      m_end(m_view) {}

GameLayer* GameLayer::create() { return screenkit::make<GameLayer>(); }

bool GameLayer::init() {
    if (!MenuLayer::init()) return false;
    setKeyboardEnabled(true);
    for (const char* file : kAnimationFiles) engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kDishAtlas);
    m_seats.makeFigures();
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromFile(kLayout);
    if (!root) return false;
    addChild(root);
    // The geometry and the view resets below read m_widgets, so a layout that does not bind ends
    // init here.
    if (!m_widgets.bind(root)) {
        engine::Log::warn("level screen: ", kLayout, " lacks widgets the screen needs");
        return false;
    }
    // Both are kept as members because every prepare hands them to the level setup; they must be
    // filled before initlayer, which prepares the first level.
    m_timeline = level::readTimeline();
    m_geometry = geometry();
    m_kitchen.build();
    m_hud.build();
    m_end.build();
    m_coins.setTapHandler([this](engine::Ref* sender, engine::ui::TouchEventType type) { menuCallBack(sender, type); });
    bindHandlers();
    initlayer();
    initShengJiTuPian();
    return true;
}

float GameLayer::getGameTime() { return m_sim.getGameTime(); }

void GameLayer::setGameTime(float seconds) { m_sim.setGameTime(seconds); }

bool GameLayer::getIsPause() { return m_sim.paused(); }

void GameLayer::setIsPause(bool pause) {
    // The counts are copied before the flag clears, so the first running frame already works with
    // them; setting the pause copies nothing.
    if (!pause) takePlayerValues();
    m_sim.setPaused(pause);
}

void GameLayer::initlayer() {
    // Drops the job left from an earlier level, so that scheduling it again under the same key
    // cannot leave two running.
    unschedule(kFrameJob);
    const LevelData* first = Singleton<LevelManage>::getInstance()->getDangQianGuanData(1);
    prepare(first ? *first : noLevel());
    Singleton<NPCManage>::getInstance()->init();
    schedule([this](float dt) { updateGame(dt); }, 0, kFrameJob);
}

void GameLayer::setGameCanShu(const LevelData& level) {
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // The record's customer values go into the player model first, because prepare builds the
    // setup from that same model.
    user()->setDaWeiWangGaiLv(level.daweiwang);
    user()->setChuXianShiJian(level.gukesuduList);
    Singleton<NPCManage>::getInstance()->setNPCData(level.npcList);
    prepare(level);
    m_hud.applyLevel(m_sim.setup().level, level::wordsText("guankastr") + std::to_string(level.guanka_id));
    refresh_shengji();
}

// The simulation starts the level afresh from the record and the player model; the widgets
// start over with it.
void GameLayer::prepare(const LevelData& level) {
    m_sim.prepare(level::readLevelSetup(level, *user(), m_geometry, m_timeline));
    const std::string drink = Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/daoju.xml", "1006", "image");
    // The picture number is pz(6) plus one after a fixed zero: a pz(6) of 0 gives a name ending in
    // 01_b.png, 2 gives 03_b.png.
    m_helps.setDrinkPicture("daojushengji/" + drink + "0" + std::to_string(m_sim.setup().player.pz(6) + 1) + "_b.png");
    resetViews();
}

void GameLayer::resetViews() {
    m_coins.reset();
    m_seats.reset();
    m_belt.reset();
    m_hud.reset();
    m_kitchen.reset();
    m_helps.reset();
    m_end.reset();
    m_seats.showSeats(user()->getZuoWei());
    m_kitchen.showButtons();
    const bool best = m_sim.setup().player.storedQuality == 200;
    if (best) m_kitchen.showQualityPrices(200);
    m_widgets.quality1->setSelected(!best);
    m_widgets.quality2->setSelected(best);
    refresh();
    setTouchEnabled(false);
}

void GameLayer::updateGame(float dt) {
    // Advancing first lets the widgets show the state of this frame instead of the last one.
    m_sim.advance(dt);
    mirror();
}

void GameLayer::mirror() {
    m_seats.mirror();
    m_belt.mirror();
    m_kitchen.mirror();
    m_coins.mirror();
    m_hud.mirror();
    m_helps.mirror();
    m_end.mirror();
}

engine::ui::Widget* GameLayer::getKuang(const std::string& name) { return engine::ui::seekWidgetByName(m_widgets.root, name); }

void GameLayer::refresh() { m_hud.refresh(); }

void GameLayer::refresh_shengji() {
    Singleton<NPCManage>::getInstance()->init();
    m_seats.showSeats(user()->getZuoWei());
    m_kitchen.showButtons();
    refresh();
    refreshDiamonds();
}

void GameLayer::refreshDiamonds() { m_hud.showDiamonds(user()->getZuanShi()); }

void GameLayer::initShengJiTuPian() { level::applyRestaurantLooks(m_widgets, *user()); }

void GameLayer::selectAnBanShiCai(int id) { m_sim.selectAnBanShiCai(id); }

void GameLayer::setShiCaiHuiBu(int id) {
    if (id < 1 || id > 12) return;
    const auto& stock = user()->getCailiaoData();
    // Index 0 is skipped, so ingredient 12 needs a table of at least 13 entries; with a shorter
    // one the simulation keeps its count and the button is still redrawn.
    if (id < int(stock.size())) m_sim.player().stock[id] = stock[id].num;
    m_kitchen.setShiCaiHuiBu(id);
}

void GameLayer::shoushitishi(bool force) { m_sim.shoushitishi(force); }

void GameLayer::setDaoJuHuiBu(int n) {
    if (n >= 1 && n <= 4) m_sim.player().items[n] = user()->getGameDaoJuNum(n);
}

void GameLayer::fuhuo() {
    m_sim.fuhuo();
    refreshDiamonds();
}

void GameLayer::dropClosedSign(std::function<void()> done) { m_end.dropClosedSign(std::move(done)); }

void GameLayer::jiaShiJian() { m_sim.jiaShiJian(); }

void GameLayer::isChengGong() { m_sim.isChengGong(); }

const std::vector<level::Recipe>& GameLayer::getAllCaiPu() const { return m_sim.recipes().all(); }

// Stock and items as the player model holds them now.
void GameLayer::takePlayerValues() {
    level::LevelPlayer& player = m_sim.player();
    const auto& stock = user()->getCailiaoData();
    for (int i = 1; i <= 12 && i < int(stock.size()); ++i) player.stock[i] = stock[i].num;
    for (int n = 1; n <= 4; ++n) player.items[n] = user()->getGameDaoJuNum(n);
}

// Where the belt lies as laid out: pots stand in front of a seat when their point, taken into the
// seat's dish picture, lies at that picture's x.
level::LevelGeometry GameLayer::geometry() const {
    level::LevelGeometry g;
    g.screenWidth = m_visibleSize.width;
    const engine::Node* pots = m_widgets.pots;
    for (int s = 0; s < level::kSeats; ++s) {
        const engine::ui::ImageView* dish = m_widgets.seats[s].dish;
        // Works backwards from the delivery rule: the point whose x inside the dish picture equals
        // the picture's own position is taken to the world and then into the pots' node. With no
        // scaling, a dish at x 80 whose origin lies at world 300 gives 380, and pots starting at
        // world 50 make that 330.
        const engine::Vec2 world = dish->convertToWorldSpace(engine::Vec2(dish->getPositionX(), 0));
        g.deliveryX[s] = pots->convertToNodeSpace(world).x;
    }
    // The cast drops the fraction, so a panel at 639.6 counts as 639.
    g.beltPanelAX = float(int(m_widgets.beltA->getPositionX()));
    g.beltPanelBX = float(int(m_widgets.beltB->getPositionX()));
    return g;
}
