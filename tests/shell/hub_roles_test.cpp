// Each role of the hub finds the hub in use, and none once it has gone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/shell/Hub.h"
#include "tests/support/RecordingHub.h"

namespace {

// Checks that one hub object is found through every role while it lives, that calls made through a
// role arrive at it, and that all roles give null after its end. The optional lets the test end
// that lifetime midway.
TEST(HubRoles, EachRoleReachesTheHubInUseAndNothingOnceItIsGone) {
    std::optional<support::RecordingHub> recorder;
    recorder.emplace();
    Hub* hub = &*recorder;
    EXPECT_EQ(Hub::current(), hub);
    // The cast selects the base part for this role, whose address may differ from that of the
    // whole hub.
    EXPECT_EQ(LaunchHub::current(), static_cast<LaunchHub*>(hub));
    EXPECT_EQ(NavigationHub::current(), static_cast<NavigationHub*>(hub));
    EXPECT_EQ(OfferHub::current(), static_cast<OfferHub*>(hub));
    EXPECT_EQ(SocialHub::current(), static_cast<SocialHub*>(hub));
    EXPECT_EQ(LevelHub::current(), static_cast<LevelHub*>(hub));
    EXPECT_EQ(NoticeHub::current(), static_cast<NoticeHub*>(hub));
    EXPECT_EQ(GuideHub::current(), static_cast<GuideHub*>(hub));

    OfferHub::current()->createLiBao(kDiamondsShortOffer);
    NoticeHub::current()->qiPao("text");
    // The offer constant arrives as the three values 2 1 0, and calls through different roles
    // share one ordered list.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"createLiBao 2 1 0", "qiPao text"}));

    recorder.reset();
    EXPECT_EQ(Hub::current(), nullptr);
    EXPECT_EQ(LaunchHub::current(), nullptr);
    EXPECT_EQ(NavigationHub::current(), nullptr);
    EXPECT_EQ(OfferHub::current(), nullptr);
    EXPECT_EQ(SocialHub::current(), nullptr);
    EXPECT_EQ(LevelHub::current(), nullptr);
    EXPECT_EQ(NoticeHub::current(), nullptr);
    EXPECT_EQ(GuideHub::current(), nullptr);
}

}  // namespace
