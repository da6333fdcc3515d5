// Launch: the login route of each channel name, the edition values with and without the Java
// side, and the screen geometry.
#include <string>

#include "engine/services/Audio.h"
#include "engine/ui/layout/LayoutReader.h"
#include "engine/services/PhoneStandIns.h"
#include "engine/services/Settings.h"
#include "game/hub/AppDelegate.h"
#include "game/shell/VersionManager.h"
#include "tests/hub/HubFixture.h"

namespace {

using Route = VersionManager::LoginRoute;

// Each launch test starts AppDelegate::launch() and then reads what it left in VersionManager's
// statics, the director and the hub. Those statics outlive a test, so the login flag is cleared on
// both sides: a launch on a channel such as "huawei" sets it, and a later test expecting false
// would otherwise still see true.
class HubLaunchTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        VersionManager::isAnysdkLogin = false;
    }
    void TearDown() override {
        VersionManager::isAnysdkLogin = false;
        HubFixture::TearDown();
    }
};

// Needs no fixture because the route depends on the name alone. The match is exact: "UC" differs
// from "uc" by case and "qq " from "qq" by a trailing space, so both fall to Plugins, as the empty
// name does.
TEST(LoginRouteTest, NineNamedChannelsAnyOtherAndTheEmptyName) {
    const struct {
        const char* channel;
        Route route;
    } cases[] = {
        {"uc", Route::ChannelSdk},     {"kupai", Route::ChannelSdk}, {"16wifi", Route::ChannelSdk},
        {"huawei", Route::ChannelSdk}, {"xianzai", Route::ChannelSdk}, {"yijie", Route::ChannelSdk},
        {"vivo", Route::ChannelSdk},   {"qq", Route::Account},       {"anysdk", Route::Account},
        {"oppo", Route::Plugins},      {"appstore", Route::Plugins}, {"", Route::Plugins},
        {"UC", Route::Plugins},        {"qq ", Route::Plugins},
    };
    for (const auto& c : cases) {
        // The quotes in the message make a trailing space or an empty name visible when a case
        // fails.
        EXPECT_EQ(VersionManager::loginRouteFor(c.channel), c.route) << '"' << c.channel << '"';
    }
}

TEST_F(HubLaunchTest, WithoutTheJavaSideTheDefaultsHoldAndTheHubRuns) {
    ASSERT_TRUE(AppDelegate::launch());
    EXPECT_TRUE(engine::ui::LayoutReader::getInstance()->isWidgetClassRegistered("CustomParticleWidget"));
    EXPECT_EQ(VersionManager::ChannelName, "");
    // The version code is the one text here whose default is not empty: without the Java side it
    // reads "1".
    EXPECT_EQ(VersionManager::ClientVersionCode, "1");
    EXPECT_EQ(VersionManager::ClientVersionName, "");
    EXPECT_EQ(VersionManager::GameName, "");
    EXPECT_EQ(VersionManager::UMChannel, "");
    EXPECT_FALSE(VersionManager::isAnysdkLogin);
    EXPECT_FALSE(VersionManager::isweixin);
    EXPECT_FALSE(VersionManager::isDrovane);

    EXPECT_EQ(director()->getDesignResolutionSize(), engine::Size(850, 510));
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(850, 510));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    ASSERT_NE(GameScene::getGameScene(), nullptr);
    // The hub is a child of the running scene, not the scene itself, so the two pointers must not
    // be compared directly.
    EXPECT_EQ(GameScene::getGameScene()->getParent(), director()->getRunningScene());
}

TEST_F(HubLaunchTest, TheJavaSideSuppliesTheEditionAndAChannelSdkChannelSetsItsFlag) {
    engine::PhoneSettings phone;
    phone.channelName = "huawei";
    // The phone supplies the version code as a number, and it is kept as text: 27 is read back as
    // "27".
    phone.versionCode = 27;
    phone.versionName = "2.7.0";
    phone.applicationName = "huoguo";
    phone.manifest["UMENG_CHANNEL"] = "qq";
    engine::registerPhoneStandIns(phone);

    ASSERT_TRUE(AppDelegate::launch());
    EXPECT_EQ(VersionManager::ChannelName, "huawei");
    EXPECT_EQ(VersionManager::ClientVersionCode, "27");
    EXPECT_EQ(VersionManager::ClientVersionName, "2.7.0");
    EXPECT_EQ(VersionManager::GameName, "huoguo");
    EXPECT_EQ(VersionManager::UMChannel, "qq");
    // The flag follows the channel name "huawei", whose route is ChannelSdk. The analytics channel
    // "qq" is a separate value and does not turn the route into Account.
    EXPECT_TRUE(VersionManager::isAnysdkLogin);
}

TEST_F(HubLaunchTest, AManifestWithoutTheAnalyticsChannelGivesTheDefaultNull) {
    engine::PhoneSettings phone;
    phone.channelName = "qq";
    engine::registerPhoneStandIns(phone);
    ASSERT_TRUE(AppDelegate::launch());
    // The text "null" means that the Java side answered but the manifest has no such key. With no
    // Java side at all the value is the empty string, so the two cases can be told apart.
    EXPECT_EQ(VersionManager::UMChannel, "null");
    EXPECT_FALSE(VersionManager::isAnysdkLogin);
}

TEST_F(HubLaunchTest, TheForegroundAsksForTheTimeOnlyOnceTheHubHasLoadedTheModel) {
    AppDelegate::willEnterForeground();
    EXPECT_TRUE(held.empty()) << "no hub, no model loaded: nothing is asked";

    ASSERT_TRUE(AppDelegate::launch());
    // Requests made during the launch are dropped here, so the count of one below belongs to the
    // foreground call alone.
    held.clear();
    AppDelegate::willEnterForeground();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(held[0].request.url.ends_with("time_60.lua")) << held[0].request.url;
}

TEST_F(HubLaunchTest, TheBackgroundHoldsTheFrameLoopAndTheMusicAndTheForegroundResumesThem) {
    ASSERT_TRUE(AppDelegate::launch());
    // Music has to be playing before the switch to the background, or the checks for it stopping
    // and resuming would show nothing.
    engine::Audio::getInstance()->playBackgroundMusic("beijing2.mp3", true);
    AppDelegate::didEnterBackground();
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    AppDelegate::willEnterForeground();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    // The player is a shared instance, so the looping track is stopped before the test ends.
    engine::Audio::getInstance()->stopBackgroundMusic();
}

}  // namespace
