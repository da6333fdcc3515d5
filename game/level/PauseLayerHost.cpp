#include "game/level/PauseLayerHost.h"

#include "engine/base/Log.h"
#include "engine/core/NodeFinder.h"
#include "engine/services/ServiceSlot.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "game/map/GameMenu.h"
#include "game/shell/GameScene.h"
#include "game/shell/LevelData.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"

namespace {

GameMenu* map() {
    GameScene* hub = GameScene::getGameScene();
    return hub ? hub->getGameMenu() : nullptr;
}

// The map's widget of a name under root, when it has one.
template <class T>
T* mapWidget(engine::Node* root, const char* name) {
    return root ? dynamic_cast<T*>(engine::findNodeByName(root, name)) : nullptr;
}

// The hub's side of the dialog host. Screens the hub does not raise yet (the offers, the shops,
// the manor, friends' restaurants) and the level screen are logged where they would open, so a
// session shows where the player went; without a level screen there is none to show, prepare
// or resume.
class HubHost final : public PauseLayerHost {
public:
    void toGameMenu() override {
        if (GameScene* hub = GameScene::getGameScene()) hub->toGameMenu();
    }
    void removeGameMenu() override {
        if (GameScene* hub = GameScene::getGameScene()) hub->removeGameMenu();
    }
    void hideGameMenu() override {
        if (GameMenu* m = map()) m->setVisible(false);
    }
    void toGameShuoMing(int level) override {
        if (GameScene* hub = GameScene::getGameScene()) hub->toGameShuoMing(level);
    }
    void refreshMenuAvatar() override {
        GameMenu* m = map();
        if (!m) return;
        const UserData* user = Singleton<UserData>::getInstance();
        const std::string picture = "touxiang/touxiang_" + std::to_string(user->getUserTouXiang()) + ".png";
        if (auto* avatar = mapWidget<engine::ui::ImageView>(mapWidget<engine::Node>(m, "Panel_ddtcd02"), "Image_tx01")) {
            avatar->loadTexture(picture);
        }
        if (auto* avatar = mapWidget<engine::ui::ImageView>(m, "Image_txtp01")) avatar->loadTexture(picture);
        if (auto* name = mapWidget<engine::ui::Text>(m, "Label_wjcdm01")) name->setString(user->getUserName());
    }
    void toBegin() override {
        if (GameScene* hub = GameScene::getGameScene()) hub->toBegin();
    }
    void createTili() override { engine::Log::info("dialog host: stamina top-up"); }
    void createLiBao(int kind, bool, bool) override { engine::Log::info("dialog host: shortage offer ", kind); }
    void toShop(engine::Node*) override { engine::Log::info("dialog host: recharge screen"); }
    void toShengDian(engine::Node*, bool) override { engine::Log::info("dialog host: item shop"); }
    void toZhuangYuan() override { engine::Log::info("dialog host: manor"); }
    void toShengJiXin(bool, int userId) override { engine::Log::info("dialog host: visit ", userId); }
    void toShibai(const std::array<int, 5>& f) override {
        if (GameScene* hub = GameScene::getGameScene()) hub->toShibai(0, f[0], f[1], f[2], f[3], f[4]);
    }
    void isGuaJi(bool on) override { engine::Log::info("dialog host: idle mode ", on); }
    void bubble(const std::string& text) override {
        if (GameScene* hub = GameScene::getGameScene()) hub->qiPao(text);
    }

    bool isGameLayer() override { return false; }
    void showGameLayer() override { engine::Log::info("dialog host: level screen shown"); }
    void setGamePause(bool paused) override { engine::Log::info("dialog host: level paused ", paused); }
    void prepareLevel(const LevelData& level) override {
        engine::Log::info("dialog host: level ", level.guanka_id, " prepared");
    }
    std::vector<int> levelIngredients() override { return {}; }
    std::optional<level::Recipe> findRecipe(int) override { return std::nullopt; }
    void fuhuo() override { engine::Log::info("dialog host: revive"); }
    void restocked(int id, int amount) override { engine::Log::info("dialog host: restocked ", id, " by ", amount); }
    void dropClosedSign(std::function<void()> done) override { done(); }
    void refreshData() override {}

    // The phone's video offer never reports an end here, so done is never called.
    void showVideo(std::function<void(bool)>) override { engine::Log::info("dialog host: video offer"); }
    void startLevel(const std::string& label) override { engine::Log::info("analytics: startLevel ", label); }
    void onEvent(const std::string& event, const std::string& label) override {
        engine::Log::info("analytics: ", event, " ", label);
    }
};

engine::ServiceSlot<PauseLayerHost>& slot() {
    static engine::ServiceSlot<PauseLayerHost> s([] { return std::make_unique<HubHost>(); });
    return s;
}

}  // namespace

PauseLayerHost* PauseLayerHost::get() { return slot().get(); }

void PauseLayerHost::set(std::unique_ptr<PauseLayerHost> host) { slot().replace(std::move(host)); }
