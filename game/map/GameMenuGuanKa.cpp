// The level map of GameMenu: the pages, the level buttons and cleared markers with their stars,
// the frontier chest with the avatar's walk to a newly unlocked level, and the scroll position.
#include <algorithm>
#include <optional>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Text.h"
#include "game/map/GameMenu.h"
#include "game/shell/ButtonArmature.h"
#include "game/shell/GameTools.h"
#include "game/shell/Guide.h"
#include "game/shell/LevelHub.h"
#include "game/shell/LevelManage.h"
#include "game/shell/MusicManage.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"

using engine::Vec2;
using engine::ui::Widget;
using screenkit::find;
using screenkit::setShown;

namespace {

// Levels 15 and 22 explain their entry page once, as it opens (the popup guides 1015, 1022).
void beginPopupGuide(int level) {
    if (level == 15 || level == 22) Guide::current().beginGuide(1000 + level);
}

// The map has one laid-out page and this many cloned pages to its right.
constexpr int kClonedPages = 12;
// Level buttons laid out on one page; the next levels repeat them a page further right.
constexpr int kLevelTemplates = 51;
// Level buttons, cleared markers and the frontier chest share this scale, so one can take
// another's place at the same size.
constexpr float kLevelScale = 0.8f;
constexpr int kStars = 3;
// Room to the right of the last level button.
constexpr int kMapTail = 450;
constexpr float kMapEndY = 255;
constexpr float kWalkDelay = 0.2f;
constexpr float kWalkSeconds = 0.8f;
constexpr const char* kFrontierIdle = "aqg01";
// Played when the walk ends. The movement callback compares against this name to tell that the
// chest has opened.
constexpr const char* kFrontierOpen = "aqgk01";

UserData* user() { return Singleton<UserData>::getInstance(); }

std::string named(const char* prefix, int n) { return userkeys::key(prefix, n); }

}  // namespace

// Can run again for a later showing, so the pages, buttons, markers and chest are looked up by
// name or kept in members and reused. Levels up to the frontier show a cleared marker instead of
// their button, and the frontier level also gets the chest. Scrolling comes last because it needs
// the width that the loop finds.
void GameMenu::initGuanKa() {
    UserData* u = user();
    const int frontier = u->getGuanKaTh();
    // Zero means no earlier build. Taking the current frontier makes placeFrontier see no change,
    // so the first showing sets the avatar down without a walk.
    if (m_lastFrontier == 0) m_lastFrontier = frontier;
    auto* scroll = find<engine::ui::ScrollView>(m_mapRoot, "ScrollView_dud01");
    Widget* content = find(m_mapRoot, "Panel_ditu1");
    Widget* page = find(m_mapRoot, "Panel_dttp01");
    Widget* mapEnd = find(m_mapRoot, "Image_dty");
    if (!scroll || !content || !page || !mapEnd || !m_buttons) return;
    mapEnd->setPositionY(kMapEndY);
    const float pageWidth = page->getContentSize().width;
    buildPages(content, pageWidth);

    std::vector<Widget*> templates;
    for (int k = 1; k <= kLevelTemplates; ++k) templates.push_back(find(m_buttons, named("gk_", k)));

    if (!m_avatar) {
        if (Widget* model = find(m_mapRoot, "Panel_tzjtx01")) {
            m_avatar = model->clone();
            m_avatar->setVisible(true);
            m_buttons->addChild(m_avatar.get(), kZAvatar);
        }
    }
    // The picture is loaded at each build, not only when the avatar is cloned, so a changed choice
    // shows the next time.
    if (m_avatar) {
        if (auto* picture = find<engine::ui::ImageView>(m_avatar.get(), "Image_txtp01")) {
            picture->loadTexture(userkeys::key("touxiang/touxiang_", u->getUserTouXiang(), ".png"));
        }
    }

    const std::vector<LevelData>& levels = Singleton<LevelManage>::getInstance()->getLevelData();
    const int shown = std::min(static_cast<int>(levels.size()), kMaxLevels);
    float lastX = 0;
    std::optional<float> targetX;
    for (int p = 0; p < shown; ++p) {
        const int n = p + 1;
        const int id = levels[p].guanka_id;
        // Lets initGuanKaHaoYou place a friend here anew. The flags are indexed by the 1-based
        // number, so index kMaxLevels must exist.
        m_haoYouFlags[n] = false;
        Widget* button = levelButton(m_buttons, templates, p, pageWidth);
        if (!button) continue;
        // The button may have been hidden by an earlier build while its level was cleared, so it
        // starts visible and is hidden again below if need be.
        button->setVisible(true);
        button->setScale(kLevelScale);
        lastX = button->getPositionX();
        Widget* cleared = nullptr;
        if (id <= frontier) {
            // The frontier's own level passes this test too: its button gives way to a marker, and
            // placeFrontier then puts the chest at the same spot.
            button->setVisible(false);
            cleared = markCleared(m_buttons, p, id, button->getPosition());
        } else {
            // A marker can remain from an earlier build, when the frontier was further on.
            setShown(m_buttons->getChildByName(named("Image_yigk1_", p)), false);
        }
        // Must follow markCleared, which shows the marker's tap area; placeFrontier hides it
        // again, at once or when the walk ends.
        if (id == frontier) placeFrontier(m_buttons, button->getPosition(), cleared);
        if (maprules::isScrollTarget(id, frontier)) targetX = button->getPositionX();
    }

    // The last button's x is cut to a whole number before the tail is added: 1000.6 gives 1000 +
    // 450 = 1450. Levels without a button do not count.
    const float innerWidth = static_cast<float>(static_cast<int>(lastX) + kMapTail);
    const engine::Size view = scroll->getContentSize();
    scroll->setInnerContainerSize(engine::Size(innerWidth, view.height));
    mapEnd->setPositionX(innerWidth);
    // Without a target the map keeps its scroll position. The percentage refers to the new inner
    // width, so the container is resized first.
    if (targetX) {
        const float window = engine::Director::getInstance()->getWinSize().width;
        scroll->jumpToPercentHorizontal(maprules::scrollPercent(*targetX, window, innerWidth, view.width));
    }
}

// Both layers of the map get their copies at i * pageWidth, so with pages 1000 wide copy 3 stands
// at x 3000. The thirteen pages offer 13 * 51 = 663 level places, enough for the 650 of
// maprules::kMaxLevels.
void GameMenu::buildPages(Widget* content, float pageWidth) {
    // Clones are named after their page, so later showings find them instead of piling up more.
    for (const char* name : {"Panel_dttp01", "Panel_gkjz01"}) {
        Widget* model = find(content, name);
        if (!model) continue;
        for (int i = 1; i <= kClonedPages; ++i) {
            const std::string pageName = std::string(name) + "_" + std::to_string(i);
            if (content->getChildByName(pageName)) continue;
            Widget* copy = model->clone();
            copy->setName(pageName);
            copy->setPositionX(i * pageWidth);
            content->addChild(copy);
        }
    }
}

// Returns the button of row p, cloning it if it is not there yet. Row 50 uses the last template on
// page 0; row 51 wraps to the first template (51 % 51 = 0) and moves one page right (51 / 51 = 1).
// A missing template gives null, and the caller skips that level.
Widget* GameMenu::levelButton(Widget* buttons, const std::vector<Widget*>& templates, int p, float pageWidth) {
    const std::string name = named("gk_", p + 1);
    if (auto* existing = dynamic_cast<Widget*>(buttons->getChildByName(name))) return existing;
    const Widget* model = templates[p % kLevelTemplates];
    if (!model) return nullptr;
    Widget* button = model->clone();
    button->setName(name);
    button->setPositionX(model->getPositionX() + static_cast<float>(p / kLevelTemplates) * pageWidth);
    buttons->addChild(button);
    return button;
}

// Markers are numbered by the 0-based row, buttons by row + 1, so the first level pairs marker 0
// with button 1. Returns null when the marker's template is missing; placeFrontier accepts that.
Widget* GameMenu::markCleared(Widget* buttons, int p, int guankaId, const Vec2& at) {
    const std::string name = named("Image_yigk1_", p);
    auto* marker = dynamic_cast<Widget*>(buttons->getChildByName(name));
    if (!marker) {
        const Widget* model = find(m_mapRoot, "Panel_gklx02");
        if (!model) return nullptr;
        marker = model->clone();
        marker->setScale(kLevelScale);
        marker->setName(name);
        // The listener is attached only on creation, so a reused marker does not answer one tap
        // twice.
        listenForLevel(find(marker, "Image_yigk01"));
        buttons->addChild(marker);
    }
    const int stars = user()->getGuanKa(guankaId);
    marker->setVisible(true);
    marker->setPosition(at);
    if (Widget* tapArea = find(marker, "Image_yigk01")) {
        // The tag is the level's id, as stars and unlocking use it.
        tapArea->setTag(guankaId);
        // While this level was the frontier its tap area was hidden in favour of the chest; once
        // the frontier moves on, it must be tappable again.
        tapArea->setVisible(true);
    }
    // With 2 stars, images 1 and 2 are shown and 3 is hidden, which also corrects a marker reused
    // after a better result.
    for (int k = 1; k <= kStars; ++k) setShown(find(marker, named("Image_xing", k)), stars >= k);
    if (auto* number = find<engine::ui::Text>(marker, "Label_gs01")) number->setString(std::to_string(guankaId));
    return marker;
}

void GameMenu::listenForLevel(Widget* widget) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType t) { guankaCallBack(s, t); });
}

// Serves the cleared markers and the frontier chest alike, reading the level from the sender's
// tag. The tag must therefore be set before the widget can be tapped. The current level is stored
// before the hub opens the entry page.
void GameMenu::guankaCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* widget = dynamic_cast<Widget*>(sender);
    if (type != engine::ui::TouchEventType::Ended || !widget) return;
    MusicManage::playAnJianEffect();
    const int level = widget->getTag();
    user()->setDangQianGuan(level);
    if (LevelHub* hub = LevelHub::current()) hub->toGameShuoMing(level);
    beginPopupGuide(level);
}

// Where an avatar stands relative to its level, read from the marker's template. The player's and
// the friends' avatars both use it; without the layout spot it is zero.
Vec2 GameMenu::avatarOffset() const {
    const Widget* spot = find(find(m_mapRoot, "Panel_gklx02"), "Panel_txcd01");
    return spot ? spot->getPosition() : Vec2();
}

void GameMenu::placeFrontier(Widget* buttons, const Vec2& at, Widget* marker) {
    const int frontier = user()->getGuanKaTh();
    if (!m_frontierButton) {
        m_frontierButton = ButtonArmature::create("dbaoxiang", kFrontierIdle, "", "");
        if (!m_frontierButton) return;
        // Named so that scripts and tests can tap the level to play next.
        m_frontierButton->setName("frontier");
        m_frontierButton->setScale(kLevelScale);
        listenForLevel(m_frontierButton.get());
        buttons->addChild(m_frontierButton.get(), 1);
    }
    // Hidden until its place is settled: the direct branch shows it at once, the walk only when
    // the avatar arrives.
    m_frontierButton->setVisible(false);
    m_frontierButton->setPosition(at);
    m_frontierButton->setTag(frontier);
    Widget* yigk = find(marker, "Image_yigk01");
    const Vec2 target = at + avatarOffset();
    if (m_lastFrontier == frontier) {
        // A walk cut short (its screen cleared from the hub) must not leave the map blocked.
        if (m_walkBlockedTouches) {
            GameTools::nodeTouchAll(this, true);
            m_walkBlockedTouches = false;
        }
        if (m_avatar) m_avatar->setPosition(target);
        m_frontierButton->play(kFrontierIdle);
        m_frontierButton->setVisible(true);
        setShown(yigk, false);
    } else {
        walkToFrontier(target, yigk);
    }
    // Recorded as soon as the walk starts, so a rebuild with the same frontier sets the avatar
    // down instead of walking again.
    m_lastFrontier = frontier;
}

// The avatar waits 0.2 s and moves for 0.8 s, so the chest starts to open after about one second.
// onFrontierOpened finishes the sequence and returns the touches.
void GameMenu::walkToFrontier(const Vec2& target, Widget* yigk) {
    if (!m_avatar) return;
    // Touches stay blocked until the frontier chest has opened, unless a tutorial drives the map.
    if (!user()->getGameYinDao()) {
        GameTools::nodeTouchAll(this, false);
        m_walkBlockedTouches = true;
    }
    m_avatar->setTag(user()->getGuanKaTh());
    // The references keep the chest and the tap area alive until the delayed call, even if the map
    // drops them meanwhile.
    const engine::RefPtr<ButtonArmature> button = m_frontierButton;
    const engine::RefPtr<Widget> tapArea(yigk);
    m_avatar->runAction(engine::Sequence::create(
        engine::DelayTime::create(kWalkDelay), engine::MoveTo::create(kWalkSeconds, target),
        engine::CallFunc::create([this, button, tapArea] {
            setShown(tapArea.get(), false);
            // Set before the movement starts, so its end cannot be missed. Start events and other
            // movements are ignored.
            button->setMovementEventCallFunc(
                [this](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
                    if (type != engine::MovementEventType::Start && movement == kFrontierOpen) onFrontierOpened();
                });
            button->play(kFrontierOpen);
            button->setVisible(true);
        })));
}

// Runs inside the chest's movement callback. The idle movement started here reports to the same
// callback, whose name check ignores it.
void GameMenu::onFrontierOpened() {
    m_frontierButton->play(kFrontierIdle);
    // The new level's entry page opens by itself, unless a tutorial drives the map.
    if (!user()->getGameYinDao()) {
        const int level = m_frontierButton->getTag();
        user()->setDangQianGuan(level);
        if (LevelHub* hub = LevelHub::current()) hub->toGameShuoMing(level);
        beginPopupGuide(level);
    }
    // Only the walk that blocked the touches gives them back, whether or not a tutorial has
    // started since.
    if (m_walkBlockedTouches) {
        GameTools::nodeTouchAll(this, true);
        m_walkBlockedTouches = false;
    }
    // The callback belongs to a single opening; left in place, a later end of the opening movement
    // would raise the entry page again.
    m_frontierButton->setMovementEventCallFunc(nullptr);
}
