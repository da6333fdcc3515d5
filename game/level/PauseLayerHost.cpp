/*
 * Connects the dialog host to the rest of the game. Each call on the default host looks up the
 * current hub, or the level screen through it, and forwards the request; nothing is cached between
 * calls, so a screen that has been replaced is not used by mistake. When the hub or screen is
 * absent, commands do nothing and queries give a neutral answer such as false, an empty list or no
 * recipe. Video and analytics go straight to the platform classes. The host itself sits in a
 * service slot, through which another implementation can take its place.
 */
#include "game/level/PauseLayerHost.h"

#include "engine/base/Log.h"
#include "engine/services/ServiceSlot.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "game/level/GameLayer.h"
#include "game/platform/SPlatformMethod.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/LaunchHub.h"
#include "game/shell/LevelData.h"
#include "game/shell/LevelHub.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/OfferHub.h"

namespace {

constexpr int kSparkleTag = 123;
constexpr float kSparkleScale = 0.7f;
constexpr int kSparkleZ = 5;

// The hub's level screen, or null.
GameLayer* levelScreen() {
    // The cast also gives null when the hub holds a layer of another type, so callers need a
    // single check.
    const LevelHub* hub = LevelHub::current();
    return hub ? dynamic_cast<GameLayer*>(hub->getGameLayer()) : nullptr;
}

// The sparkle over an ingredient's picture on the level screen once it is restocked.
void restockSparkle(GameLayer& screen, int id) {
    // The zero is a fixed part of the name: id 12 looks for Image_shicaizd_012.
    engine::ui::Widget* picture = screen.getKuang("Image_shicaizd_0" + std::to_string(id));
    engine::Node* parent = picture ? picture->getParent() : nullptr;
    // A missing picture or parent leads to a null sparkle, so the one check below covers each way
    // this can fail.
    engine::Armature* sparkle = parent ? engine::Armature::create("dqita") : nullptr;
    if (!sparkle) return;
    sparkle->setTag(kSparkleTag);
    sparkle->setScale(kSparkleScale);
    sparkle->setPosition(picture->getPosition());
    // Added beside the picture and not inside it, because the copied position is in the parent's
    // space.
    parent->addChild(sparkle, kSparkleZ);
    // The sparkle takes itself off the screen once its movement completes, so nobody has to keep a
    // pointer to it.
    sparkle->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::Complete) return;
            a->getAnimation()->setMovementEventCallFunc(nullptr);
            a->removeFromParent();
        });
    sparkle->getAnimation()->play("shicaibm");
}

// The hub's side of the dialog host. Idle mode, which no level switches on, is only logged;
// without a level screen there is none to show, prepare or resume.
class HubHost final : public PauseLayerHost {
public:
    void toGameMenu() override {
        if (NavigationHub* hub = NavigationHub::current()) hub->toGameMenu();
    }
    void removeGameMenu() override {
        if (NavigationHub* hub = NavigationHub::current()) hub->removeGameMenu();
    }
    void hideGameMenu() override {
        if (NavigationHub* hub = NavigationHub::current()) hub->hideGameMenu();
    }
    void toGameShuoMing(int level) override {
        if (LevelHub* hub = LevelHub::current()) hub->toGameShuoMing(level);
    }
    void refreshMenuAvatar() override {
        if (NavigationHub* hub = NavigationHub::current()) hub->refreshMenuAvatar();
    }
    void toBegin() override {
        if (LaunchHub* hub = LaunchHub::current()) hub->toBegin();
    }
    void createTili() override {
        if (OfferHub* hub = OfferHub::current()) hub->createTili();
    }
    void createLiBao(const LiBaoOffer& offer) override {
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(offer);
    }
    void toShop(engine::Node* widget) override {
        if (OfferHub* hub = OfferHub::current()) hub->toShop(widget);
    }
    void toShengDian(engine::Node* widget, bool toTab) override {
        if (NavigationHub* hub = NavigationHub::current()) hub->toShengDian(widget, toTab);
    }
    void toZhuangYuan() override {
        if (NavigationHub* hub = NavigationHub::current()) hub->toZhuangYuan();
    }
    void toShengJiXin(bool own, int userId) override {
        // The hub also takes a widget here, which the dialog host does not supply.
        if (NavigationHub* hub = NavigationHub::current()) hub->toShengJiXin(nullptr, own, userId);
    }
    void toShibai(const std::array<int, 5>& f) override {
        // The five figures are passed on in array order, after a leading 0: gold, served, unhappy,
        // level id, failure type.
        if (LevelHub* hub = LevelHub::current()) hub->toShibai(0, f[0], f[1], f[2], f[3], f[4]);
    }
    void isGuaJi(bool on) override { engine::Log::info("dialog host: idle mode ", on); }
    void bubble(const std::string& text) override {
        if (NoticeHub* hub = NoticeHub::current()) hub->qiPao(text);
    }

    bool isGameLayer() override {
        const LevelHub* hub = LevelHub::current();
        // Without a hub the level screen counts as not visible, so callers such as onCloseEntry
        // skip the return to the map.
        return hub && hub->isGameLayer();
    }
    void showGameLayer() override {
        if (LevelHub* hub = LevelHub::current()) hub->showGameLayer();
    }
    void setGamePause(bool paused) override {
        if (LevelHub* hub = LevelHub::current()) hub->setGamePause(paused);
    }
    // Does nothing without a level screen, and the caller is not told; levelIngredients then
    // returns an empty list as well.
    void prepareLevel(const LevelData& level) override {
        GameLayer* screen = levelScreen();
        if (!screen) return;
        screen->initlayer();
        screen->setGameCanShu(level);
    }
    std::vector<int> levelIngredients() override {
        const GameLayer* screen = levelScreen();
        return screen ? screen->sim().recipes().buttons() : std::vector<int>{};
    }
    std::optional<level::Recipe> findRecipe(int id) override {
        const GameLayer* screen = levelScreen();
        if (!screen) return std::nullopt;
        // A linear search in which the first recipe with the id wins. The caller gets its own
        // copy, which stays valid if the screen's list changes.
        for (const level::Recipe& recipe : screen->getAllCaiPu())
            if (recipe.id == id) return recipe;
        return std::nullopt;
    }
    void fuhuo() override {
        if (GameLayer* screen = levelScreen()) screen->fuhuo();
    }
    // The counter and button follow the player model's new stock; the sparkle marks the
    // ingredient (the amount is already in the stock).
    void restocked(int id, int) override {
        GameLayer* screen = levelScreen();
        // Ids outside 1 to 12 are ignored, so neither the counter nor the sparkle is touched for
        // them.
        if (!screen || id < 1 || id > 12) return;
        screen->setShiCaiHuiBu(id);
        restockSparkle(*screen, id);
    }
    void dropClosedSign(std::function<void()> done) override {
        if (GameLayer* screen = levelScreen()) {
            screen->dropClosedSign(std::move(done));
        } else {
            // The caller's next step hangs on done, so it runs at once when there is no screen for
            // the sign to land on. It must hold a function, since calling an empty one throws.
            done();
        }
    }
    void refreshData() override {
        if (LevelHub* hub = LevelHub::current()) hub->refresh_data();
    }

    void showVideo(std::function<void(bool)> done) override { SPlatformMethod::showVideo(std::move(done)); }
    void startLevel(const std::string& label) override { UMClickAgent::UMstartLevel(label); }
    void onEvent(const std::string& event, const std::string& label) override { UMClickAgent::onEvent(event, label); }
};

engine::ServiceSlot<PauseLayerHost>& slot() {
    // Made on first use, which avoids depending on the start-up order of other globals. The
    // function given here builds the hub's host.
    static engine::ServiceSlot<PauseLayerHost> s([] { return std::make_unique<HubHost>(); });
    return s;
}

}  // namespace

PauseLayerHost* PauseLayerHost::get() { return slot().get(); }

// Ownership passes to the slot.
void PauseLayerHost::set(std::unique_ptr<PauseLayerHost> host) { slot().replace(std::move(host)); }
