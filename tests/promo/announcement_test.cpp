// The announcement: the request for the channel's text, the text of a good answer, the drop
// from the top edge, and the popup leaving only once it is closed and answered.
#include "engine/base/RefPtr.h"
#include "engine/ui/widgets/Text.h"
#include "game/promo/GongGaoLayer.h"
#include "game/shell/VersionManager.h"
#include "tests/promo/PromoFixture.h"

namespace {

class Announcement : public PromoFixture {
protected:
    GongGaoLayer* open() {
        VersionManager::ChannelName = "uc";
        // Read before the popup exists, because creating and showing it adds its request at the
        // end of held. On a second open() in the same test the index moves on, so reply() answers
        // the newest popup and not an old one.
        m_request = held.size();
        m_notice = show(GongGaoLayer::create());
        return m_notice.get();
    }
    // Answers the popup's request.
    void reply(const std::string& body) { answer(m_request, body); }
    void close() { tap(w(m_notice.get(), "Button_guanbi")); }
    bool onHub() const { return m_notice->getParent() != nullptr; }

    // Keeps the popup alive after it leaves the scene, so that onHub() can still ask for its
    // parent.
    engine::RefPtr<GongGaoLayer> m_notice;
    std::size_t m_request = 0;
};

TEST_F(Announcement, AsksForTheChannelsTextAloneWithoutTheWaitingOverlay) {
    open();
    ASSERT_EQ(held.size(), m_request + 1);
    EXPECT_NE(held[m_request].request.url.find("zrelease/user/gonggao.lua"), std::string::npos);
    EXPECT_EQ(held[m_request].request.body, "channel=uc");
    EXPECT_EQ(takeCalls(), std::vector<std::string>{}) << "no waiting overlay";
    EXPECT_EQ(m_notice->getText(), "");
}

TEST_F(Announcement, AGoodAnswerSetsTheTextAndAnyOtherLeavesItEmpty) {
    const struct {
        const char* body;
        // Text is set only when status is 1 and info is a string. The number 7, a missing status,
        // a result that is an array and a body that is no JSON all leave it empty.
        std::string text;
    } cases[] = {
        {R"({"result":{"status":1,"info":"新店开张"}})", "新店开张"},
        {R"({"result":{"status":0,"info":"新店开张","message":"x"}})", ""},
        {R"({"result":{"status":1,"info":7}})", ""},
        {R"({"result":{"info":"新店开张"}})", ""},
        {R"({"result":[1]})", ""},
        {"not json", ""},
    };
    for (const auto& c : cases) {
        open();
        reply(c.body);
        stepFrames(1);
        EXPECT_EQ(m_notice->getText(), c.text) << c.body;
        EXPECT_TRUE(onHub()) << "open until closed: " << c.body;
        // The answer is already in, so this close removes the popup at once; the next test covers
        // the other order.
        close();
        EXPECT_FALSE(onHub()) << c.body;
    }
}

TEST_F(Announcement, ClosedBeforeTheAnswerItWaitsHiddenForIt) {
    open();
    close();
    EXPECT_FALSE(m_notice->isVisible());
    EXPECT_TRUE(onHub());
    reply(R"({"result":{"status":1,"info":"迟到的公告"}})");
    stepFrames(1);
    EXPECT_FALSE(onHub());
}

TEST_F(Announcement, TheFrameDropsFromTheTopEdgeToItsPlace) {
    open();
    engine::ui::Widget* frame = w(m_notice.get(), "Image_wdhy01");
    // The frame starts above y 480 and has settled at 410 within 30 frames, with x at 425.
    EXPECT_GT(frame->getPosition().y, 480.0f);
    stepFrames(30);
    EXPECT_FLOAT_EQ(frame->getPosition().y, 410.0f);
    EXPECT_FLOAT_EQ(frame->getPosition().x, 425.0f);
}

}  // namespace
