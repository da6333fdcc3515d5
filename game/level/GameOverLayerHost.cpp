/*
 * Gives the result screen one exchangeable way out to the rest of the game. get and set work on a
 * single slot whose factory makes a HubHost, which passes calls on to a hub, the platform or
 * analytics. Callers that ask get anew at each use reach a host that was put in place later.
 */
#include "game/level/GameOverLayerHost.h"

#include "engine/services/ServiceSlot.h"
#include "game/platform/SPlatformMethod.h"
#include "game/platform/UMClickAgent.h"
#include "game/shell/LevelHub.h"
#include "game/shell/NavigationHub.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/OfferHub.h"

namespace {

// The hub's side of the result screen: the screens it leaves to and opens, and bubbles. The video
// offer and analytics go to the phone's side.
class HubHost final : public GameOverLayerHost {
public:
    // The hub is looked up at the time of the call and not kept. With no current hub nothing
    // happens, and the caller is not told.
    void toGameMenu() override {
        if (NavigationHub* hub = NavigationHub::current()) hub->toGameMenu();
    }
    void toGameShuoMing(int level) override {
        if (LevelHub* hub = LevelHub::current()) hub->toGameShuoMing(level);
    }
    void openDiamondOffer() override {
        if (OfferHub* hub = OfferHub::current()) hub->createLiBao(kDiamondsShortOffer);
    }
    void openDownloadPopup(int xiaZaiState) override {
        if (OfferHub* hub = OfferHub::current()) hub->toTuiJianXiaZai(xiaZaiState, false);
    }
    void bubble(const std::string& text) override {
        if (NoticeHub* hub = NoticeHub::current()) hub->qiPao(text);
    }
    void showVideo(std::function<void(bool)> done) override { SPlatformMethod::showVideo(std::move(done)); }
    void finishLevel(const std::string& label) override { UMClickAgent::UMfinishLevel(label); }
    void failLevel(const std::string& label) override { UMClickAgent::UMfailLevel(label); }
    void onEvent(const std::string& event, const std::string& label) override { UMClickAgent::onEvent(event, label); }
};

engine::ServiceSlot<GameOverLayerHost>& slot() {
    // Built on the first call, so the slot does not depend on the initialisation order of other
    // statics.
    static engine::ServiceSlot<GameOverLayerHost> s([] { return std::make_unique<HubHost>(); });
    return s;
}

}  // namespace

GameOverLayerHost* GameOverLayerHost::get() { return slot().get(); }

void GameOverLayerHost::set(std::unique_ptr<GameOverLayerHost> host) { slot().replace(std::move(host)); }
