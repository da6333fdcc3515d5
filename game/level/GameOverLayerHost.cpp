#include "game/level/GameOverLayerHost.h"

#include "engine/base/Log.h"
#include "engine/services/ServiceSlot.h"
#include "game/shell/Hub.h"

namespace {

// The hub's side of the result screen. The diamond offer, the download popup, the video offer
// and analytics are not raised by the hub yet; they are logged where they would open, so a
// session shows where the player went.
class HubHost final : public GameOverLayerHost {
public:
    void toGameMenu() override {
        if (Hub* hub = Hub::current()) hub->toGameMenu();
    }
    void toGameShuoMing(int level) override {
        if (Hub* hub = Hub::current()) hub->toGameShuoMing(level);
    }
    void openDiamondOffer() override {
        if (Hub* hub = Hub::current()) hub->createLiBao(2, true, false);
    }
    void openDownloadPopup(int xiaZaiState) override {
        engine::Log::info("result: download popup ", xiaZaiState);
    }
    void bubble(const std::string& text) override {
        if (Hub* hub = Hub::current()) hub->qiPao(text);
    }
    // The phone's video offer never reports an end here, so done is never called.
    void showVideo(std::function<void(bool)>) override { engine::Log::info("result: video offer"); }
    void finishLevel(const std::string& label) override { engine::Log::info("analytics: finishLevel ", label); }
    void failLevel(const std::string& label) override { engine::Log::info("analytics: failLevel ", label); }
    void onEvent(const std::string& event, const std::string& label) override {
        engine::Log::info("analytics: ", event, " ", label);
    }
};

engine::ServiceSlot<GameOverLayerHost>& slot() {
    static engine::ServiceSlot<GameOverLayerHost> s([] { return std::make_unique<HubHost>(); });
    return s;
}

}  // namespace

GameOverLayerHost* GameOverLayerHost::get() { return slot().get(); }

void GameOverLayerHost::set(std::unique_ptr<GameOverLayerHost> host) { slot().replace(std::move(host)); }
