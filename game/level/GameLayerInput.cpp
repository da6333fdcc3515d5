// The level screen's input: the buttons' tags and handlers, the coins' touches and the Back key,
// each forwarded to the level simulation.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/WebView.h"
#include "game/level/ButtonTag.h"
#include "game/level/GameLayer.h"

namespace {

// Whatever is not Began, Moved or Ended counts as Cancelled, so an unknown type cannot act as a
// tap.
level::TouchEvent eventOf(engine::ui::TouchEventType type) {
    switch (type) {
    case engine::ui::TouchEventType::Began: return level::TouchEvent::Began;
    case engine::ui::TouchEventType::Moved: return level::TouchEvent::Moved;
    case engine::ui::TouchEventType::Ended: return level::TouchEvent::Ended;
    default: return level::TouchEvent::Cancelled;
    }
}

// The web view of an open page in the tree under node (the recommended-download page's), or null.
engine::WebView* findWebView(engine::Node* node) {
    // Tests the node itself, then goes depth first through its children and returns the first
    // match. The node must not be null.
    if (auto* view = dynamic_cast<engine::WebView*>(node)) return view;
    for (engine::Node* child : node->getChildren())
        if (engine::WebView* view = findWebView(child)) return view;
    return nullptr;
}

}  // namespace

void GameLayer::bindHandlers() {
    level::LevelWidgets& w = m_widgets;
    const auto handler = [this](engine::Ref* sender, engine::ui::TouchEventType type) { buttonCallBack(sender, type); };
    // Tag and listener are set together because buttonCallBack() tells the buttons apart by tag
    // alone.
    const auto bind = [&handler](engine::ui::Widget* widget, int tag) {
        widget->setTag(tag);
        widget->addTouchEventListener(handler);
    };
    // An ingredient's index is also its tag, whereas items (counted from 1) and cups (from 0) get
    // theirs from a helper.
    for (int i = level::kIngredientFirst; i <= level::kIngredientLast; ++i) bind(w.ingredients[i].button, i);
    bind(w.pause, level::kPause);
    bind(w.quality1, level::kQuality1);
    bind(w.quality2, level::kQuality2);
    for (int n = 1; n <= 4; ++n) bind(w.items[n].button, level::itemTag(n));
    bind(w.make, level::kMake);
    bind(w.trash, level::kTrash);
    bind(w.recipeBook, level::kRecipeBook);
    for (int k = 0; k < 3; ++k) bind(w.cups[k], level::drinkTag(k));
    bind(w.repeat, level::kRepeat);
}

void GameLayer::buttonCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(sender);
    // A sender that is no widget is ignored. Every touch phase is passed on, so choosing which one
    // acts is left to the simulation.
    if (widget) m_sim.buttonEvent(widget->getTag(), eventOf(type));
}

void GameLayer::menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type) {
    // A result of 0 means the sender belongs to no coin, and the touch is dropped.
    if (const int coin = m_coins.coinOf(sender)) m_sim.coinEvent(coin, eventOf(type));
}

void GameLayer::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The search covers the whole running scene, as the page need not lie under this layer. One
    // press closes only the web view; the level sees the next.
    if (engine::WebView* page = scene ? findWebView(scene) : nullptr) {
        page->removeFromParent();
        return;
    }
    // The layer outlives the levels it shows, so while hidden it must leave the key alone.
    if (isVisible()) m_sim.backKey();
}
