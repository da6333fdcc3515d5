// The events hub: the red dots of its first five buttons from the hub's flags, and each button
// opening its activity and closing the hub; the close button only closes.
#include "engine/base/RefPtr.h"
#include "game/festival/HuodongLayer.h"
#include "tests/festival/FestivalFixture.h"
#include "tests/support/RecordingHub.h"

namespace {

// The tests add the screen to the hub's scene themselves and use a RecordingHub to supply the
// flags and to note which activity was called.
class HuodongScreen : public FestivalFixture {
protected:
    HuodongLayer* open(engine::Node* parent) {
        HuodongLayer* events = HuodongLayer::create();
        EXPECT_NE(events, nullptr);
        parent->addChild(events);
        stepFrames(1);
        return events;
    }
};

TEST_F(HuodongScreen, RedDotsFollowTheHubsFlags) {
    support::RecordingHub recorder;
    // The flags are set before the screen is opened. Buttons 1, 4 and 5 are lit and 2 and 3 are
    // not, so a shifted index would show.
    recorder.hongDian = {true, false, false, true, true};
    HuodongLayer* events = open(hub);
    for (int n = 1; n <= 5; ++n) {
        const bool expected = recorder.hongDian[static_cast<std::size_t>(n - 1)];
        // Every button has a child of this same name, so the search starts from the button and not
        // from the screen.
        EXPECT_EQ(find(find(events, "Button_hd0" + std::to_string(n)), "Image_hongdian")->isVisible(), expected) << n;
    }
    EXPECT_FALSE(find(find(events, "Button_hd06"), "Image_hongdian")->isVisible()) << "the sixth has no flag";
}

TEST_F(HuodongScreen, EachButtonOpensItsActivityAndClosesTheHub) {
    const std::pair<const char*, const char*> cases[] = {
        {"Button_hd01", "toMeiriChongzhi"}, {"Button_hd02", "toShouChong"}, {"Button_hd03", "toChaoZhi"},
        {"Button_hd04", "toQianDao"},       {"Button_hd05", "toZhuFuShu"},  {"Button_hd06", "toLianLianKan"},
        {"Button_guanbi", nullptr},
    };
    for (const auto& [button, call] : cases) {
        // A fresh recorder for each button keeps earlier calls out of the comparison.
        support::RecordingHub recorder;
        // The tap detaches the screen from the hub. This reference keeps it alive, so that
        // getParent can still be asked afterwards.
        const engine::RefPtr<HuodongLayer> events(open(hub));
        tap(find(events.get(), button));
        EXPECT_EQ(events->getParent(), nullptr) << button;
        EXPECT_EQ(recorder.calls, call ? std::vector<std::string>{call} : std::vector<std::string>{}) << button;
    }
}

}  // namespace
