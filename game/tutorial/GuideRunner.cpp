/*
 * Carries out one step of a guide's script and finds the widgets it points at. runStep pauses the
 * level, runs the step's effect, then either finishes the guide or places the overlay and shows
 * the dialog. Areas become rectangles through findWidget and worldRect, with names filled in by
 * widgetName from the manager's and the level's state. A failed effect or a missing widget ends
 * the guide through endGuide, which also lifts the pause, so the player is not left behind the
 * overlay.
 */
#include "game/tutorial/GuideRunner.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/widgets/Widget.h"
#include "game/level/GameLayer.h"
#include "game/level/PauseLayer.h"
#include "game/map/GameMenu.h"
#include "game/restaurant/ShengJiData.h"
#include "game/shell/GuideHub.h"
#include "game/shell/LevelHub.h"
#include "game/shell/SXmlManage.h"
#include "game/shell/UserData.h"
#include "game/tutorial/GuideLayer.h"
#include "game/tutorial/GuideManage.h"
#include "game/tutorial/GuideScreens.h"

namespace guide {
namespace {

constexpr const char* kTable = "xml/yindao.xml";

void replaceAll(std::string& text, const std::string& token, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the token is not
    // replaced again. With "{i}" and 12, "a{i}b{i}" becomes "a12b12". The token must not be empty.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
}

// While alive, every ancestor still running its entrance stands as it will when the entrance
// ends: a pop-up at scale 1, the dialog host's sliding restock page at its home.
class SettledScale {
public:
    // Walks from the node itself up to the root and saves each node with running actions before
    // changing it. A pop-up caught at scale 0.3 is thus measured at scale 1, and the target fits
    // where it comes to rest.
    explicit SettledScale(engine::Node* node) {
        LevelHub* hub = LevelHub::current();
        // Null without a hub or when the dialog host is of another type; then only scales are
        // settled.
        const auto* host = dynamic_cast<const PauseLayer*>(hub ? hub->getDialogHost() : nullptr);
        for (engine::Node* n = node; n; n = n->getParent()) {
            if (n->getNumberOfRunningActions() == 0) continue;
            m_saved.push_back({n, engine::Vec2(n->getScaleX(), n->getScaleY()), n->getPosition()});
            n->setScale(1);
            if (host && n == host->page(kSlidingPage)) n->setPosition(host->pageHome(kSlidingPage));
        }
    }
    // Puts the saved values back so that the running entrance is not disturbed. The nodes are held
    // by plain pointer, so they must outlive this object: keep it to a short scope that only
    // measures.
    ~SettledScale() {
        for (const Saved& s : m_saved) {
            s.node->setScaleX(s.scale.x);
            s.node->setScaleY(s.scale.y);
            s.node->setPosition(s.position);
        }
    }
    SettledScale(const SettledScale&) = delete;
    SettledScale& operator=(const SettledScale&) = delete;

private:
    static constexpr int kSlidingPage = 19;
    struct Saved {
        engine::Node* node;
        engine::Vec2 scale;
        engine::Vec2 position;
    };
    std::vector<Saved> m_saved;
};

struct Texts {
    std::string word, word1, word2;
    // Text::Empty takes the default branch; the static string keeps the returned reference valid
    // after the call.
    const std::string& operator[](Text t) const {
        static const std::string empty;
        switch (t) {
        case Text::Word: return word;
        case Text::Word1: return word1;
        case Text::Word2: return word2;
        default: return empty;
        }
    }
};

// The upgrade panel's facility that holds the decoration slot of the chest guide's decoration
// (the walls when it drew none).
std::string_view decoratedFacility(int zhuangShiID) {
    const int type =
        Singleton<SXmlManage>::getInstance()->createXml("xml/zhuangshi.xml").getIntFoyID(zhuangShiID, "type", 0);
    // The lowest facility id whose slot equals the decoration's type wins; the fallback below
    // serves a type that no facility has.
    for (int id = 1; id <= shengji::kCount; ++id) {
        if (shengji::decorationSlot(id) == type) return shengji::imageKey(id);
    }
    return shengji::imageKey(shengji::kZhuangXiu);
}

Texts readTexts(int id, int step) {
    SXmlManage* table = Singleton<SXmlManage>::getInstance();
    const std::string key = rowKey(id, step);
    return {table->getXmlCCStringForName(kTable, key, "word"), table->getXmlCCStringForName(kTable, key, "word1"),
            table->getXmlCCStringForName(kTable, key, "word2")};
}

engine::Rect windowRect() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return {0, 0, size.width, size.height};
}

// The area's rectangle; false when its widget cannot be found.
bool areaRect(const GuideManage& manager, const Area& area, engine::Rect& out) {
    if (area.kind == Area::Kind::Window) {
        out = windowRect();
        return true;
    }
    engine::ui::Widget* w = findWidget(manager, area);
    if (!w) return false;
    out = worldRect(w, area.kind == Area::Kind::Centred);
    // The adjustment is added, not substituted: Rect(0, -20, 0, 0) lowers the rectangle by 20 and
    // keeps its size.
    out.origin = out.origin + area.adjust.origin;
    out.size.width += area.adjust.size.width;
    out.size.height += area.adjust.size.height;
    // Applied after the adjustment, so it overrides the adjusted x and width while y and height
    // stay.
    if (area.fullWidth) {
        out.origin.x = 0;
        out.size.width = windowRect().size.width;
    }
    return true;
}

void showDialog(const Dialog& d, const Texts& t) {
    GuideHub* hub = GuideHub::current();
    if (!hub) return;
    switch (d.form) {
    case Dialog::Form::Keep: break;
    case Dialog::Form::Remove: hub->removeYinDao(); break;
    case Dialog::Form::One: hub->toPauseDuiHuaKuang(d.arrow, t[d.texts[0]], d.panel); break;
    case Dialog::Form::Two: hub->toPauseDuiHuaKuang(d.arrow, t[d.texts[0]], t[d.texts[1]], d.offset); break;
    case Dialog::Form::Three:
        hub->toPauseDuiHuaKuang(d.arrow, t[d.texts[0]], t[d.texts[1]], t[d.texts[2]], d.panel, d.offset);
        break;
    case Dialog::Form::Character:
        hub->toZuoPauseDuiHuaKuang(d.arrow, d.animation, t[d.texts[0]], t[d.texts[1]], t[d.texts[2]]);
        break;
    }
    // Fetched after the switch, so the shift applies to the layer that stands now. With Form::Keep
    // that is the earlier dialog, which moves by moveX from its present place.
    engine::Node* layer = hub->getYinDaoLayer();
    if (d.moveX != 0 && layer) layer->setPosition(layer->getPosition() + engine::Vec2(d.moveX, 0));
}

// Shade, raised copies, finger and target; false when a widget is missing.
bool placeOverlay(GuideManage& m, const Step& s) {
    engine::Rect hole;
    if (s.shade == Step::Shade::Hole && !areaRect(m, s.hole, hole)) return false;
    // A tap step without a target area has its target set by its place hook.
    const bool targeted = s.advance == Step::Advance::Tap && s.target.kind != Area::Kind::None;
    engine::Rect target;
    if (targeted && !areaRect(m, s.target, target)) return false;
    const engine::Rect whole = windowRect();
    // Starting at (1, 1) keeps this hole from equalling the whole window, which setGuide would
    // shade fully. The cut leaves the screen undarkened but for a thin edge, while the overlay
    // still takes the touches.
    const engine::Rect blocker(1, 1, whole.size.width, whole.size.height);
    switch (s.shade) {
    case Step::Shade::Keep: break;
    case Step::Shade::Full: m.addGuideShade(engine::Rect(), target); break;
    case Step::Shade::Blocker: m.addGuideShade(blocker, target); break;
    case Step::Shade::Hole: m.addGuideShade(hole, target); break;
    case Step::Shade::Remove: break;
    }
    if (s.raise == Step::Raise::CookAndBoard) m.tuqi_zhizuo();
    if (s.raise == Step::Raise::RemoveAll) {
        m.tuqi_zhizuo_remove();
        m.tuqi_texiao_remove();
    }
    // The hook runs once the shade has been handled, because it may need the overlay that
    // addGuideShade creates. It may also raise copies or set its own finger and target.
    if (s.place && !s.place(m)) return false;
    if (engine::Armature* finger = m.getFinger(); finger && s.finger.mode != Finger::Mode::Keep) {
        finger->setVisible(s.finger.mode == Finger::Mode::Show);
        if (s.finger.mode == Finger::Mode::Show) {
            engine::ui::Widget* w = findWidget(m, s.finger.at);
            if (!w) return false;
            finger->setAnchorPoint(s.finger.anchor);
            finger->setRotation(s.finger.rotation);
            // A centred area puts the finger at the widget's position, another at its lower left
            // corner; the anchor then shifts the finger's picture against that point.
            finger->setPosition(s.finger.at.kind == Area::Kind::Centred ? worldPosition(w)
                                                                         : worldRect(w, false).origin);
        }
    }
    // Set last, so the touch gate's delay counts from the finished overlay. With Shade::Keep this
    // is also the only place where the step's target reaches the overlay.
    if (targeted && m.getGuideLayer()) {
        GuideLayer* overlay = m.getGuideLayer();
        overlay->setTouchNext();
        overlay->setTouchRect(target);
    }
    return true;
}

}  // namespace

// Guide 10010 at step 3 reads the row "levelyingdao_10010_3".
std::string rowKey(int id, int step) { return "levelyingdao_" + std::to_string(id) + "_" + std::to_string(step); }

// Fills the placeholders of a pattern: with ingredient 7, "Image_{i}" gives "Image_7". The seat is
// 0 when no level is open. The slot needs a table lookup, so it is worked out only for patterns
// that hold it.
std::string widgetName(const GuideManage& manager, const std::string& pattern) {
    std::string name = pattern;
    const GameLayer* level = manager.getGameLayer();
    replaceAll(name, "{seat}", std::to_string(level ? level->sim().state().scriptSeat : 0));
    replaceAll(name, "{i}", std::to_string(manager.getShiCaiID()));
    if (name.find("{slot}") != std::string::npos) {
        replaceAll(name, "{slot}", std::string(decoratedFacility(manager.getZhuangShiID())));
    }
    return name;
}

engine::ui::Widget* findWidget(const GuideManage& manager, const Area& area) {
    const std::string name = widgetName(manager, area.widget);
    engine::Node* root = nullptr;
    switch (area.screen) {
    case Area::Screen::Level: {
        GameLayer* level = manager.getGameLayer();
        // Without a container the level looks the name up itself; with one, the common search
        // below runs inside that container.
        if (area.within.empty()) return level ? level->getKuang(name) : nullptr;
        root = level;
        break;
    }
    case Area::Screen::Map: root = manager.getGameMenu(); break;
    case Area::Screen::DialogHost: {
        LevelHub* hub = LevelHub::current();
        // A page may hold a name twice (in its variants): the one shown counts.
        root = hub ? hub->getDialogHost() : nullptr;
        break;
    }
    default: root = screenRoot(manager, area.screen); break;
    }
    // Narrows the search first, for names that could occur in several panels: "Button_hz01" is
    // looked for inside "Panel_{slot}".
    if (!area.within.empty()) root = findIn(root, widgetName(manager, area.within));
    return findIn(root, name);
}

engine::Rect worldRect(engine::ui::Widget* widget, bool centred) {
    // Must stand before the conversions below; it restores the tree only after the result has been
    // computed.
    const SettledScale settled(widget);
    const engine::Size size = widget->getContentSize();
    if (centred) {
        const engine::Vec2 at = widget->getParent() ? widget->getParent()->convertToWorldSpace(widget->getPosition())
                                                    : widget->getPosition();
        // Treats the position as the middle: an 80 by 40 widget at (200, 100) gives a rectangle
        // from (160, 80).
        return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
    }
    const engine::Vec2 corner = widget->convertToWorldSpace(engine::Vec2(0, 0));
    return {corner.x, corner.y, size.width, size.height};
}

engine::Vec2 worldPosition(engine::ui::Widget* widget) {
    const SettledScale settled(widget);
    return widget->getParent() ? widget->getParent()->convertToWorldSpace(widget->getPosition())
                               : widget->getPosition();
}

// Takes down the dialog, lifts the pause and clears the manager, for finished and broken-off
// guides alike. After it the guide id is -1 and the overlay is gone.
void endGuide(GuideManage& manager) {
    if (GuideHub* hub = GuideHub::current()) hub->removeYinDao();
    if (LevelHub* hub = LevelHub::current()) hub->setGamePause(false);
    manager.clear();
}

void finishGuide(GuideManage& manager) {
    engine::Log::info("guide ", manager.getGuidelevel(), " finished");
    endGuide(manager);
}

void runStep(GuideManage& m, const Step& s) {
    LevelHub* hub = LevelHub::current();
    if (hub) hub->setGamePause(true);
    // Kept from before the effect, which may start another guide or end this one; the comparison
    // after it then stops this step from drawing over the new state.
    const int id = m.getGuidelevel();
    const int number = m.getStep();
    const Texts texts = readTexts(id, number);
    // Runs before anything is placed, because it often opens the very screen whose widgets the
    // step points at. Returning false ends the guide.
    if (s.effect && !s.effect(m)) {
        engine::Log::warn("guide ", id, " step ", number, ": its action failed; the guide ends");
        endGuide(m);
        return;
    }
    // The effect may have ended the guide or moved it on.
    if (m.getGuidelevel() != id || m.getStep() != number) return;
    if (s.advance == Step::Advance::End) {
        if (s.milestone > 0) Singleton<UserData>::getInstance()->setYinDaoDaBu(s.milestone);
        finishGuide(m);
        // Set after finishGuide, since its clear switches the active flag off.
        if (s.keepActive) m.setActive(true);
        return;
    }
    if (!placeOverlay(m, s)) {
        engine::Log::warn("guide ", id, " step ", number, ": a widget it points at is missing; the guide ends");
        endGuide(m);
        return;
    }
    showDialog(s.dialog, texts);
    // The pause set on entry holds until the overlay and dialog are up; such a step then lets the
    // level run on beneath them.
    if (s.releasePause && hub) hub->setGamePause(false);
    if (s.advance == Step::Advance::Timer) {
        // With interval and repeat at 0 it fires once, s.timer seconds from now. The key must
        // match the one GuideManage unschedules, or clear could not cancel it.
        engine::Director::getInstance()->getScheduler()->schedule([&m](float dt) { m.update_once(dt); }, &m, 0, 0,
                                                                 s.timer, false, "update_once");
    }
}

}  // namespace guide
