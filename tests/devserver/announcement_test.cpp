// "user/gonggao.lua": the announcement of a channel, asked for before any login; a channel
// without a text of its own gets the general one; a missing or malformed channel is refused.
#include "devserver/Endpoints.h"
#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

using AnnouncementTest = ServerFixture;

std::string info(const Reply& r) {
    const auto& result = r.result();
    return result.HasMember("info") && result["info"].IsString() ? result["info"].GetString() : "<none>";
}

TEST_F(AnnouncementTest, EachChannelGetsItsTextWithoutALogin) {
    // The literal "null" and the empty channel both expect the general text, while the named
    // channels expect what the table gives for them.
    const struct {
        const char* channel;
        std::string_view expected;
    } cases[] = {
        {"anysdk", announcementFor("anysdk")},
        {"uc", announcementFor("uc")},
        {"null", announcementFor("")},
        {"", announcementFor("")},
    };
    // The loop compares the server with the same table, so it would still pass if "uc" had merely
    // the general text; this check rules that out.
    EXPECT_NE(announcementFor("uc"), announcementFor("")) << "the table holds channel texts";
    for (const auto& c : cases) {
        const Reply r = postExactly("user/gonggao.lua", form({{"channel", c.channel}}));
        EXPECT_EQ(r.httpStatus, 200) << c.channel;
        EXPECT_EQ(r.status(), 1) << c.channel;
        EXPECT_EQ(info(r), c.expected) << c.channel;
        // An empty text in the table would match an empty answer above, so emptiness is checked on
        // its own.
        EXPECT_FALSE(info(r).empty());
    }
}

TEST_F(AnnouncementTest, ATokenOfAnEarlierLoginChangesNothing) {
    registerAndLogin("player01", "secret12", 5);
    const Reply r = post("user/gonggao.lua", form({{"channel", "uc"}}));
    EXPECT_EQ(r.status(), 1);
    EXPECT_EQ(info(r), announcementFor("uc"));
}

TEST_F(AnnouncementTest, AMissingOverlongOrControlCharacterChannelIsRefused) {
    // In turn: no channel field at all, a name of 33 letters, and a name with a newline inside.
    for (const std::string& body : {std::string(""), form({{"channel", std::string(33, 'a')}}), form({{"channel", "u\nc"}})}) {
        const Reply r = postExactly("user/gonggao.lua", body);
        EXPECT_EQ(r.status(), 0) << body;
        EXPECT_FALSE(r.message().empty()) << body;
    }
}

}  // namespace
}  // namespace devserver::test
