// Pages 18, 14 and 4 of the dialog host: the chapter list, the level description with other
// players' results, and the ingredient reminder before a start.
#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/WidgetFinder.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/level/PauseLayer.h"
#include "game/level/PauseLayerHost.h"
#include "game/shell/LevelManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/NetManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

// Number of Panel_18_N cells on page 18. A chapter with more levels than this is cut to the first
// ten.
constexpr int kChapterCells = 10;
constexpr float kCellWidth = 145;
constexpr float kCellHeight = 200;
// Avatar cell i carries tag 1000 + i, so a tap can be turned back into an index into
// m_zhanQianUserID.
constexpr int kFriendCellTag = 1000;
constexpr int kReminderCells = 10;
// With ten cells at most, five columns give two rows.
constexpr int kReminderColumns = 5;

UserData* user() { return Singleton<UserData>::getInstance(); }

// Sets the text of the named atlas label below parent. A label that is not found is skipped, so
// the page variants need not share the same labels.
void setAtlas(engine::ui::Widget* parent, const std::string& name, const std::string& text) {
    if (auto* w = engine::ui::seekWidget<engine::ui::TextAtlas>(parent, name)) w->setString(text);
}

// An id outside the stock table, negative ones included, counts as none in stock. onStart also
// hands this function to reminderList as its stock lookup.
int stockOf(int id) {
    const std::vector<cailiaoData>& stock = user()->getCailiaoData();
    return id >= 0 && id < static_cast<int>(stock.size()) ? stock[static_cast<std::size_t>(id)].num : 0;
}

// The suffix is fixed text: a stamina of 12 gives "12:30".
std::string staminaText() { return std::to_string(user()->getTiLi()) + ":30"; }

// The zero is part of the name and not padding: id 3 gives sj03.png, id 12 gives sj012.png.
std::string ingredientPicture(int id) { return "shouji/sj0" + std::to_string(id) + ".png"; }

// The star images of a chapter-list cell shown for each number of stars (0 shows the locked ones).
constexpr int kStarImages[4][3] = {{7, 8, 9}, {1, 5, 6}, {1, 2, 6}, {1, 2, 3}};

}  // namespace

// Fills page 18 in two passes. The first puts the ten cells back to hidden, untouchable and
// starless, because the same widgets serve whichever chapter is opened; the second fills as many
// cells as the chapter has levels.
void PauseLayer::setGuanKaLayer(int chapter) {
    engine::ui::Widget* list = page(18);
    setAtlas(list, "AtlasLabel_18_tili", staminaText());
    // Forgets the last tapped cell, so the pulse check in guanKaCallBack starts fresh for the new
    // list.
    m_pulsingCell = nullptr;
    for (int k = 1; k <= kChapterCells; ++k) {
        // The result is used unchecked: the page layout must hold Panel_18_1 to Panel_18_10, each
        // with both icons.
        engine::ui::Widget* cell = engine::ui::seekWidgetByName(list, "Panel_18_" + std::to_string(k));
        cell->setVisible(false);
        for (int i = 1; i <= 2; ++i) {
            auto* icon = engine::ui::seekWidget<engine::ui::ImageView>(cell, "Image_18_tubiao_" + std::to_string(i));
            icon->loadTexture("guanka_icon/guanka" + std::to_string(chapter) + "_" + std::to_string(i) + ".png");
            icon->setTouchEnabled(false);
            icon->setVisible(false);
        }
        for (int s = 1; s <= 9; ++s) screenkit::setShown(screenkit::find(cell, "Image_18_xing_" + std::to_string(s)), false);
        screenkit::setShown(screenkit::find(cell, "Image_tl02"), true);
        screenkit::setShown(screenkit::find(cell, "Image_tl01"), false);
    }
    Singleton<LevelManage>::getInstance()->getGuanData(chapter, m_guanKaList);
    // A provisional value, 20 for chapter 2. enterFromChapterList replaces it with the id of the
    // level that was tapped.
    user()->setDangQianGuan(chapter * 10);
    // showChapterCell computes the same n for its scroll position, so the two expressions have to
    // stay alike.
    const int n = std::min(static_cast<int>(m_guanKaList.size()), kChapterCells);
    if (auto* w = engine::ui::seekWidget<engine::ui::ScrollView>(list, "ScrollView_guanka")) {
        // The scrollable width follows the cells in use: seven levels give 7 * 145 = 1015.
        w->setInnerContainerSize(engine::Size(kCellWidth * static_cast<float>(n), kCellHeight));
    }
    for (int k = 0; k < n; ++k) showChapterCell(k, chapter);
}

// Fills cell k (counted from 0) from m_guanKaList, which must already hold the chapter. A level
// with stars is open and one without is locked, except that the player's frontier level is opened
// whatever its stars; that case is handled after the early return below.
void PauseLayer::showChapterCell(int k, int chapter) {
    const int n = std::min(static_cast<int>(m_guanKaList.size()), kChapterCells);
    // The cell's own record gives its level: chapter 0 starts at level 1, not at 0.
    const int id = m_guanKaList[static_cast<std::size_t>(k)].guanka_id;
    engine::ui::Widget* cell = engine::ui::seekWidgetByName(page(18), "Panel_18_" + std::to_string(k + 1));
    cell->setVisible(true);
    // For chapter 2 and k = 3 the label text is "2<4".
    setAtlas(cell, "AtlasLabel_18_guan", std::to_string(chapter) + "<" + std::to_string(k + 1));
    engine::ui::Widget* open = engine::ui::seekWidgetByName(cell, "Image_18_tubiao_1");
    engine::ui::Widget* locked = engine::ui::seekWidgetByName(cell, "Image_18_tubiao_2");
    const auto showStars = [cell](const int (&numbers)[3]) {
        for (const int s : numbers) screenkit::setShown(screenkit::find(cell, "Image_18_xing_" + std::to_string(s)), true);
    };
    // The tag is k + 1, and guanKaCallBack takes the one off again to find the record. The
    // frontier cell may run this twice when it already has stars, which just sets the same values
    // again.
    const auto makeOpen = [this, open, k] {
        open->setVisible(true);
        open->setTag(k + 1);
        open->setTouchEnabled(true);
        open->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { guanKaCallBack(s, t); });
    };
    // The clamp keeps the count inside the four rows of kStarImages; a stored 4 would otherwise
    // read past the table.
    const int stars = std::clamp(user()->getGuanKa(id), 0, 3);
    if (stars > 0) {
        screenkit::setShown(screenkit::find(cell, "Image_tl02"), false);
        screenkit::setShown(screenkit::find(cell, "Image_tl01"), true);
        makeOpen();
    } else {
        locked->setVisible(true);
    }
    showStars(kStarImages[stars]);
    // Cells other than the frontier level are finished here.
    if (id != user()->getGuanKaTh()) return;
    screenkit::setShown(screenkit::find(cell, "Image_tl02"), false);
    screenkit::setShown(screenkit::find(cell, "Image_tl01"), true);
    if (auto* w = engine::ui::seekWidget<engine::ui::ScrollView>(page(18), "ScrollView_guanka")) {
        // Scrolls the frontier cell into view. With ten cells, k = 3 gives 30 percent; the last
        // cell is sent to 100 because 100 * 9 / 10 would stop at 90.
        w->jumpToPercentHorizontal(k == n - 1 ? 100.0f : static_cast<float>(100 * k / n));
    }
    locked->setVisible(false);
    makeOpen();
    // Adds images 4 to 6 to those already shown for the star count; nothing is hidden again here.
    showStars({4, 5, 6});
    // The effect plays when the stored marker names this level. playUnlockEffect moves the marker
    // on.
    if (user()->getGuanKaKaiQiTeXiao() == id) playUnlockEffect(locked, id);
}

void PauseLayer::playUnlockEffect(engine::ui::Widget* lockedIcon, int levelId) {
    // The marker is rewritten before the animation starts, so its new value does not depend on the
    // animation reaching its end.
    user()->setGuanKaKaiQiTeXiao(Singleton<LevelManage>::getInstance()->getGuanKaID(levelId));
    MusicManage::playEffect("shengjianniu");
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/dqita.json");
    engine::Armature* effect = engine::Armature::create("dqita");
    effect->setName("armature_kaiqitexiao");
    effect->setPosition(lockedIcon->getPosition());
    // The effect becomes a sibling of the locked icon, since the icon's position is given in its
    // parent's space and the caller has just hidden the icon itself.
    lockedIcon->getParent()->addChild(effect);
    // The effect removes itself when its movement completes; other movement events are ignored.
    effect->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::Complete) return;
            a->getAnimation()->setMovementEventCallFunc(nullptr);
            a->removeFromParent();
        });
    effect->getAnimation()->play("huankaiqi", 0);
}

// Handles a tap on an open icon: finds the level from the tag, checks and charges stamina, then
// pulses the cell. The level is entered by the pulse's last step, not by this call.
void PauseLayer::guanKaCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    // A second tap while a cell's pulse runs would charge the stamina again.
    if (m_pulsingCell && m_pulsingCell->getNumberOfRunningActions() > 0) return;
    auto* icon = dynamic_cast<engine::ui::Widget*>(sender);
    if (!icon) return;
    const int index = icon->getTag() - 1;
    // Guards the lookup below against a tag that matches no record of the current list.
    if (index < 0 || index >= static_cast<int>(m_guanKaList.size()) || index >= kChapterCells) return;
    // For now this is a cell index. setGuanKaShuoMing later stores the level id in the same field.
    m_guanKaID = index;
    // The limit itself is refused too; the player gets the stamina top-up and nothing is charged.
    if (user()->getTiLi() <= pauserules::kTooLittleStamina) {
        host().createTili();
        return;
    }
    user()->setTiLi(-pauserules::kLevelStamina);
    MusicManage::playMusic("beijing.mp3", true);
    // A copy, because the callback runs after the pulse and m_guanKaList can be refilled by then.
    const LevelData level = m_guanKaList[static_cast<std::size_t>(index)];
    // The tutorials press a copy of the icon: the pulse runs on the list's own cell.
    m_pulsingCell = engine::ui::seekWidgetByName(page(18), "Panel_18_" + std::to_string(index + 1));
    // Shrinks and restores the cell in 0.1 seconds each, so the level is entered about 0.2 seconds
    // after the tap.
    m_pulsingCell->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 0.85f), engine::ScaleTo::create(0.1f, 1.0f),
        engine::CallFunc::create([this, level] { enterFromChapterList(level); })));
}

// The order matters. The current level id is stored first because onStart and start_game read it
// back, and the level screen is shown and prepared before page 14 is filled because showNewDish
// takes its recipe from that screen.
void PauseLayer::enterFromChapterList(const LevelData& level) {
    user()->setDangQianGuan(level.guanka_id);
    host().startLevel("guan_" + std::to_string(level.guanka_id));
    host().hideGameMenu();
    host().showGameLayer();
    host().prepareLevel(level);
    setGuanKaShuoMing(level);
    setLayer(14);
}

// Fills page 14 for a level. The page has two variants, with and without a new dish; the chosen
// one is kept in m_shuoMing, where init_zhanqianData later looks for the avatar list.
void PauseLayer::setGuanKaShuoMing(const LevelData& level) {
    // HttpResponseZhanQian compares this id with the one it asked for to decide whether to draw.
    m_guanKaID = level.guanka_id;
    engine::ui::Widget* description = page(14);
    setAtlas(engine::ui::seekWidgetByName(description, "Image_tili"), "AtlasLabel_17_tili", staminaText());
    engine::ui::Widget* withDish = engine::ui::getChildWidgetByName(description, "Panel_kstj01");
    engine::ui::Widget* withoutDish = engine::ui::getChildWidgetByName(description, "Panel_kstj02");
    // A nonzero kaiqileixing is also the id of the recipe to show.
    const bool newDish = level.kaiqileixing != 0;
    withDish->setVisible(newDish);
    withoutDish->setVisible(!newDish);
    m_shuoMing = newDish ? withDish : withoutDish;
    if (newDish) showNewDish(withDish, level.kaiqileixing);

    engine::ui::Widget* v = m_shuoMing;
    setAtlas(v, "AtlasLabel_14_guanshu", std::to_string(level.guanka_id));
    const int stars = user()->getGuanKa(level.guanka_id);
    screenkit::setShown(screenkit::find(v, "Button_14_sd1"), stars == 3);
    screenkit::setShown(screenkit::find(v, "Button_14_sd2"), stars == 3);
    // Two stars show Image_xx01 and Image_xx02 and hide Image_xx03.
    for (int i = 1; i <= 3; ++i) screenkit::setShown(screenkit::find(v, "Image_xx0" + std::to_string(i)), i <= stars);
    for (int i = 1; i <= 3; ++i) {
        engine::ui::Widget* goal = engine::ui::seekWidgetByName(v, "Image_gamb0" + std::to_string(i));
        // tiaojianType 2 shows Image_gamb02 with its value; a type outside 1 to 3 shows no goal.
        goal->setVisible(i == level.tiaojianType);
        if (i == level.tiaojianType) {
            if (auto* w = engine::ui::seekWidget<engine::ui::Text>(goal, "Label_14_jinbi")) {
                w->setString(std::to_string(level.tiaojianValue));
            }
        }
    }
    setAtlas(v, "AtlasLabel_saodao_cishu", std::to_string(pauserules::saoDangCount(user()->getTiLi())));

    engine::ui::Widget* friends = engine::ui::seekWidgetByName(v, "ScrollView_14_touxiang");
    // These are samples for cloning and measuring, so they stay hidden themselves.
    for (const char* name : {"Image_sztp01", "Image_sztp02", "Image_sztp03"}) {
        engine::ui::getChildWidgetByName(friends, name)->setVisible(false);
    }
    // The old cells and their user ids go together. A cell's tag is its index into
    // m_zhanQianUserID, so keeping one without the other would open the wrong player.
    for (int i = 0; i < pauserules::kMaxFriendCells; ++i) friends->removeChildByTag(kFriendCellTag + i);
    m_zhanQianUserID.clear();
    const std::vector<GuanKaUsers>* cached = pauserules::guanKaUsersOf(*user(), level.guanka_id);
    // The server is asked when this level has a cache entry that is still empty and the player is
    // past the frontier limit. Otherwise the list is drawn at once from what the cache holds.
    if (cached && cached->empty() && user()->getGuanKaTh() > pauserules::kZhanQianFrontier) {
        // The callback holds this reference, so the layer outlives the request even if it is
        // closed meanwhile.
        const engine::RefPtr<PauseLayer> keep(this);
        const int id = level.guanka_id;
        Singleton<NetManage>::getInstance()->sendMessagefunc(
            "user/zhanqian.lua", {{"userID", std::to_string(user()->getuserID())}, {"dangqianguan_id", std::to_string(id)}},
            [keep, id](NetState state, const std::string& body) { keep->HttpResponseZhanQian(id, state, body); }, false);
        return;
    }
    init_zhanqianData();
}

void PauseLayer::showNewDish(engine::ui::Widget* variant, int recipeId) {
    screenkit::setShown(screenkit::find(variant, "Panel_14_xincai"), true);
    const auto image = [variant](int n) {
        return engine::ui::seekWidget<engine::ui::ImageView>(variant, "Image_14_" + std::to_string(n));
    };
    // Hides the side slots first, so a dish with fewer ingredients does not show those of the
    // previous one.
    for (int n = 3; n <= 6; ++n) image(n)->setVisible(false);
    const std::optional<level::Recipe> recipe = host().findRecipe(recipeId);
    if (!recipe) return;
    image(1)->loadTexture("dhuoguo/" + recipe->tupian + ".png", engine::TextureResType::Plist);
    image(2)->loadTexture(ingredientPicture(recipe->guodi));
    // Side ingredients fill images 3 to 6 in order: two of them use 3 and 4, and a fifth is
    // dropped.
    for (std::size_t j = 0; j < recipe->peiliaoList.size() && j < 4; ++j) {
        engine::ui::ImageView* side = image(3 + static_cast<int>(j));
        side->setVisible(true);
        side->loadTexture(ingredientPicture(recipe->peiliaoList[j]));
    }
}

// Stores the players for a level. A failed or unreadable answer leaves the cache as it was, so
// opening the description again can ask again.
void PauseLayer::HttpResponseZhanQian(int levelId, NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    std::optional<std::vector<GuanKaUsers>> players = pauserules::readZhanQian(body);
    if (!players) return;
    // The answer fills the cache of the level it was asked for, whatever page shows meanwhile.
    user()->setGuanKaUsers(levelId, std::move(*players));
    // If the player has moved to another level, the data is kept but not drawn.
    if (m_guanKaID == levelId) init_zhanqianData();
}

// Draws the cached players of level m_guanKaID as avatar cells. It returns quietly when there is
// no cache entry or no page variant has been chosen yet.
void PauseLayer::init_zhanqianData() {
    const std::vector<GuanKaUsers>* cached = pauserules::guanKaUsersOf(*user(), m_guanKaID);
    if (!cached || !m_shuoMing) return;
    auto* friends = engine::ui::seekWidget<engine::ui::ScrollView>(m_shuoMing, "ScrollView_14_touxiang");
    engine::ui::Widget* first = engine::ui::getChildWidgetByName(friends, "Image_sztp01");
    engine::ui::Widget* second = engine::ui::getChildWidgetByName(friends, "Image_sztp02");
    const int m = std::min(static_cast<int>(cached->size()), pauserules::kMaxFriendCells);
    // The spacing is measured from the first two samples, so moving them in the layout moves the
    // cells.
    const int step = static_cast<int>(second->getPositionX() - first->getPositionX());
    friends->setInnerContainerSize(engine::Size(static_cast<float>(step * m), friends->getContentSize().height));
    for (int i = 0; i < m; ++i) {
        // A cell that already exists is reused without adding its user id again, which keeps tags
        // and ids in step when this runs twice.
        auto* cell = dynamic_cast<engine::ui::Widget*>(friends->getChildByTag(kFriendCellTag + i));
        if (!cell) {
            const GuanKaUsers& player = (*cached)[static_cast<std::size_t>(i)];
            auto* copy = static_cast<engine::ui::ImageView*>(first->clone());
            copy->setTag(kFriendCellTag + i);
            m_zhanQianUserID.push_back(player.userID);
            copy->setTouchEnabled(true);
            copy->addTouchEventListener(
                [this](engine::Ref* s, engine::ui::TouchEventType t) { haoyouTouXiangCellCallBack(s, t); });
            copy->loadTexture("touxiang/touxiang_" + std::to_string(player.touxiang) + ".png");
            friends->addChild(copy);
            cell = copy;
        }
        // The clone comes from a hidden sample and has to be shown.
        cell->setVisible(true);
        // With a step of 100 the cells stand at 80, 180 and 280.
        cell->setPositionX(static_cast<float>(step - 20 + i * step));
    }
}

void PauseLayer::haoyouTouXiangCellCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    auto* cell = dynamic_cast<engine::ui::Widget*>(sender);
    if (!cell) return;
    const int index = cell->getTag() - kFriendCellTag;
    if (index < 0 || index >= static_cast<int>(m_zhanQianUserID.size())) return;
    // False asks for another player's restaurant; the id is the one stored when the cell was made.
    host().toShengJiXin(false, m_zhanQianUserID[static_cast<std::size_t>(index)]);
}

// Goes back to the map if the level screen is up, as it is after enterFromChapterList.
void PauseLayer::onCloseEntry(engine::ui::Widget*) {
    hide();
    if (host().isGameLayer()) host().toGameMenu();
}

// Starts the current level, or shows page 4 first when reminderList names ingredients.
void PauseLayer::onStart(engine::ui::Widget*) {
    if (user()->getTiLi() <= pauserules::kTooLittleStamina) {
        host().createTili();
        return;
    }
    const LevelData* level = Singleton<LevelManage>::getInstance()->getDangQianGuanData(user()->getDangQianGuan());
    if (!level) return;
    // Has to come before levelIngredients, which reads the buttons of the prepared level.
    host().prepareLevel(*level);
    const std::vector<int> low = pauserules::reminderList(host().levelIngredients(), stockOf, level->fuhuojinbi);
    if (low.empty()) {
        start_game();
        return;
    }
    setLayer(4);
    init_shicaitixing(low);
}

// Builds the reminder grid on page 4. Three hidden samples give the origin, the column step and
// the row step; new cells are clones of the first.
void PauseLayer::init_shicaitixing(const std::vector<int>& ingredients) {
    engine::ui::Widget* grid = inPage(4, "Image_13");
    for (int tag = 1; tag <= kReminderCells; ++tag) grid->removeChildByTag(tag);
    engine::ui::Widget* first = engine::ui::getChildWidgetByName(grid, "Image_sck01");
    engine::ui::Widget* nextColumn = engine::ui::getChildWidgetByName(grid, "Image_sck02");
    engine::ui::Widget* nextRow = engine::ui::getChildWidgetByName(grid, "Image_sck03");
    for (engine::ui::Widget* t : {first, nextColumn, nextRow}) t->setVisible(false);
    const float dx = nextColumn->getPositionX() - first->getPositionX();
    const float dy = first->getPositionY() - nextRow->getPositionY();
    const std::vector<zhuangyuanData>& manor = user()->getManor().fields;
    bool inManor = false;
    const int n = std::min(static_cast<int>(ingredients.size()), kReminderCells);
    for (int j = 0; j < n; ++j) {
        const int id = ingredients[static_cast<std::size_t>(j)];
        auto* cell = dynamic_cast<engine::ui::Widget*>(grid->getChildByTag(j + 1));
        if (!cell) {
            cell = first->clone();
            cell->setTag(j + 1);
            grid->addChild(cell);
        }
        cell->setVisible(true);
        // For j = 7 the cell is in column 2 of the second row: two steps right and one down.
        cell->setPosition(engine::Vec2(first->getPositionX() + dx * static_cast<float>(j % kReminderColumns),
                                       first->getPositionY() - dy * static_cast<float>(j / kReminderColumns)));
        // The grid has a sample of this name too; the search starts at the cell and so finds the
        // picture inside it.
        static_cast<engine::ui::ImageView*>(engine::ui::getChildWidgetByName(cell, "Image_sck02"))->loadTexture(ingredientPicture(id));
        setAtlas(cell, "AtlasLabel_scsz01", std::to_string(stockOf(id)));
        // One listed ingredient waiting in the manor is enough to offer the manor instead of the
        // shop.
        if (id >= 0 && id < static_cast<int>(manor.size()) && manor[static_cast<std::size_t>(id)].num > 0) inManor = true;
    }
    inPage(4, "Button_4_shouji")->setVisible(inManor);
    inPage(4, "Button_4_shangdian")->setVisible(!inManor);
}

// The reminder does not block: the level starts with the stock as it is.
void PauseLayer::onStartFromReminder(engine::ui::Widget*) { start_game(); }

// Returns to the map before opening the shop, so the shop does not open over the level screen.
void PauseLayer::onShop(engine::ui::Widget* sender) {
    if (host().isGameLayer()) host().toGameMenu();
    host().toShengDian(sender, NavigationHub::kIngredientPage);
    hide();
}

void PauseLayer::onManor(engine::ui::Widget*) {
    if (host().isGameLayer()) host().toGameMenu();
    // While the frontier is still level 1 the manor stays closed and a bubble is shown instead.
    // The dialog hides in both cases.
    if (user()->getGuanKaTh() > 1) {
        host().toZhuangYuan();
    } else {
        host().bubble(pauserules::word("dierguankaiqi"));
    }
    hide();
}

// Shared end of onStart and onStartFromReminder. It relies on the current level id already being
// stored, and it takes the map out of the scene, where the chapter list merely hid it.
void PauseLayer::start_game() {
    host().showGameLayer();
    host().startLevel("guan_" + std::to_string(user()->getDangQianGuan()));
    MusicManage::playMusic("beijing.mp3", true);
    user()->setTiLi(-pauserules::kLevelStamina);
    resume();
    hide();
    host().removeGameMenu();
}
