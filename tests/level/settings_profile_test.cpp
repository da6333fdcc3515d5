// The settings page: game number, avatar chooser, nickname rule with the blocked words, the
// redeem code and the about page's version.
#include <gmock/gmock.h>

#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/Text.h"
#include "tests/level/pause_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Checks the name rule first on its own, with the blocked words passed in, and then through the
// opened settings page, where a refused name must leave both the player model and the field at the
// old one. The page tests share a player with number 42 and avatar 3, and the calls made while
// opening are thrown away, so a later takeCalls shows only what the tested action caused. Redeem
// requests wait in held until a test answers them by index, which lets it look at the request
// before the reply arrives.
TEST(SettingsNickname, LengthIsCountedInBytes) {
    const std::vector<std::string> none;
    EXPECT_EQ(pauserules::checkNickname("abcd", none), pauserules::NameCheck::Accepted);
    EXPECT_EQ(pauserules::checkNickname("abcdefghijklmn", none), pauserules::NameCheck::Accepted);
    EXPECT_EQ(pauserules::checkNickname("火锅店老板", none), pauserules::NameCheck::WrongLength);  // 15 bytes
    EXPECT_EQ(pauserules::checkNickname("abc", none), pauserules::NameCheck::WrongLength);
    EXPECT_EQ(pauserules::checkNickname("火锅a", none), pauserules::NameCheck::Accepted);  // 7 bytes
}

TEST(SettingsNickname, ABlockedWordAnywhereRefusesButAnEmptyWordIsSkipped) {
    EXPECT_EQ(pauserules::checkNickname("x管理员y", {"管理员"}), pauserules::NameCheck::Blocked);
    // An empty string is found in every string, so an empty entry in the word list would refuse
    // all names if it were not skipped.
    EXPECT_EQ(pauserules::checkNickname("Chef", {"", "GM"}), pauserules::NameCheck::Accepted);
}

TEST(SettingsNickname, WhatTheServerRefusesIsRefusedHere) {
    const std::vector<std::string> none;
    // Each name here is 4 to 14 bytes long, so the length rule passes and the result depends on
    // the characters alone.
    struct Case {
        std::string name;
        pauserules::NameCheck expected;
    };
    // The name with a zero byte is given its length of 5, because the constructor would otherwise
    // stop at the zero and see just "ab". Some literals are split in two since a hex escape takes
    // in all hex digits that follow: without the split, the "cd" after \xAF would become part of
    // the escape.
    const std::vector<Case> cases = {
        {std::string("ab\tcd"), pauserules::NameCheck::Blocked},
        {std::string("abc\x7F"), pauserules::NameCheck::Blocked},
        {std::string("ab\0cd", 5), pauserules::NameCheck::Blocked},
        {std::string("abc\xC3"), pauserules::NameCheck::Blocked},          // cut short
        {std::string("ab\xC0\xAF" "cd"), pauserules::NameCheck::Blocked},     // overlong "/"
        {std::string("ab\xED\xA0\x80" "c"), pauserules::NameCheck::Blocked}, // a surrogate
        {std::string("ab\xF4\x90\x80\x80"), pauserules::NameCheck::Blocked},  // past U+10FFFF
        {std::string("ab\x80" "cd"), pauserules::NameCheck::Blocked},          // a stray continuation
        {std::string("ab\xF0\x9F\x8D\xB2"), pauserules::NameCheck::Accepted},  // a four-byte character
        {std::string("老王 a"), pauserules::NameCheck::Accepted},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(pauserules::checkNickname(cases[i].name, none), cases[i].expected) << "case " << i;
    }
}

class SettingsPage : public PauseFixture {
protected:
    // The player's values are set before the page opens, because opening copies them into the
    // widgets.
    void SetUp() override {
        PauseFixture::SetUp();
        user()->setUserID(42);
        user()->setUserName("老王");
        user()->setUserTouXiang(3);
        hub->toPause(2);
        run(0.4f);
        takeCalls();
    }
    // The search starts at page 2, since other pages may hold widgets of the same name.
    engine::ui::TextField* field(const std::string& name) const {
        return engine::ui::seekWidget<engine::ui::TextField>(pause->page(2), name);
    }
    // Types a name into the name field and closes the keyboard.
    void typeName(const std::string& name) {
        engine::ui::TextField* f = field("TextField_wzmz01");
        // The text is set between attaching and detaching, so the keyboard closes with the new
        // name already in the field, as it does for a player.
        f->attachWithIME();
        f->setString(name);
        f->detachWithIME();
    }
    // The twelve choices carry their avatar number as tag. A missing one gives null, which the
    // opening test checks before using it.
    engine::ui::Widget* avatar(int i) const {
        return static_cast<engine::ui::Widget*>(w(2, "ScrollView_454")->getChildByTag(i));
    }
    // Looks only below parent, because every avatar box has a picture widget of the same name.
    std::string picture(engine::ui::Widget* parent, const std::string& name) const {
        return engine::ui::seekWidget<engine::ui::ImageView>(parent, name)->getTexture().getName();
    }
};

// One typed name, the name expected in the model and the field afterwards, and the calls expected
// on the way. A refused case keeps "老王", the name from the set-up.
struct NameCase {
    const char* typed;
    const char* stored;
    std::vector<std::string> calls;
};

class SettingsNames : public SettingsPage, public ::testing::WithParamInterface<NameCase> {};

// The accepted "火锅店老1" has 4 × 3 + 1 = 13 bytes, while "火锅店老板" has 15 and is too long. "是管理员" has
// 12 bytes, so it passes the length rule and is refused for the blocked word inside it.
TEST_P(SettingsNames, TypedNameIsStoredOrRefusedWithItsBubble) {
    typeName(GetParam().typed);
    EXPECT_EQ(user()->getUserName(), GetParam().stored);
    EXPECT_EQ(field("TextField_wzmz01")->getString(), GetParam().stored);
    EXPECT_EQ(takeCalls(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SettingsNames,
    ::testing::Values(NameCase{"abcd", "abcd", {}}, NameCase{"火锅店老1", "火锅店老1", {}},
                      NameCase{"火锅店老板", "老王", {"bubble 昵称长度不符合要求"}},
                      NameCase{"abc", "老王", {"bubble 昵称长度不符合要求"}},
                      NameCase{"是管理员", "老王", {"bubble 含有非法字符"}},
                      NameCase{"xxGMxx", "老王", {"bubble 含有非法字符"}}));

TEST_F(SettingsPage, OpeningFillsTheGameNumberAvatarAndTwelveChoices) {
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::Text>(pause->page(2), "Label_szyxh01")->getString(), "游戏号：42");
    EXPECT_EQ(picture(pause->page(2), "Image_sztp01"), "touxiang/touxiang_3.png");
    // Page 14 holds a widget of the same name; it is left alone.
    EXPECT_EQ(picture(w(14, "Panel_kstj01"), "Image_sztp01"), "touxiang/touxiang_1.png");
    EXPECT_FALSE(w(2, "Image_scroll_454")->isVisible());
    engine::ui::Widget* list = w(2, "ScrollView_454");
    const float x1 = engine::ui::getChildWidgetByName(list, "CheckBox_sztx01")->getPositionX();
    const float x2 = engine::ui::getChildWidgetByName(list, "CheckBox_sztx02")->getPositionX();
    const float y1 = engine::ui::getChildWidgetByName(list, "CheckBox_sztx01")->getPositionY();
    const float y2 = engine::ui::getChildWidgetByName(list, "CheckBox_sztx03")->getPositionY();
    for (int i = 1; i <= 12; ++i) {
        ASSERT_NE(avatar(i), nullptr) << i;
        EXPECT_TRUE(avatar(i)->isVisible());
        EXPECT_EQ(picture(avatar(i), "Image_sztxtp01"), "touxiang/touxiang_" + std::to_string(i) + ".png");
        // Only the box of the player's current avatar, 3, shows the selection mark.
        EXPECT_EQ(engine::ui::seekWidgetByName(avatar(i), "Image_sztxxz01")->isVisible(), i == 3) << i;
    }
    // The boxes form three columns and four rows, spaced by the distances between the first boxes.
    // Number 12 is two columns and three rows from number 1: with x1 = 100 and x2 = 200 it stands
    // at 300, and with y1 = 400 and y2 = 300 it stands at 100.
    EXPECT_FLOAT_EQ(avatar(12)->getPositionX(), 2 * x2 - x1);
    EXPECT_FLOAT_EQ(avatar(12)->getPositionY(), 3 * y2 - 2 * y1);
    // Opening again replaces the twelve rather than adding more.
    hub->toPause(2);
    int boxes = 0;
    // Each child with a tag from 1 to 12 adds one, so boxes left over from the first opening would
    // bring the sum to 24.
    for (engine::Node* child : list->getChildren()) boxes += child->getTag() >= 1 && child->getTag() <= 12;
    EXPECT_EQ(boxes, 12);
}

TEST_F(SettingsPage, PickingAnAvatarStoresItAndClosesTheChooser) {
    tap(2, "Button_szxtan01");
    EXPECT_TRUE(w(2, "Image_scroll_454")->isVisible());
    // The handler is called directly with the start of a touch, and that alone makes the choice.
    // The mark has to leave avatar 3 as well as appear on 8.
    pause->touxiang_shezhi(avatar(8), engine::ui::TouchEventType::Began);
    EXPECT_EQ(user()->getUserTouXiang(), 8);
    EXPECT_FALSE(w(2, "Image_scroll_454")->isVisible());
    EXPECT_TRUE(engine::ui::seekWidgetByName(avatar(8), "Image_sztxxz01")->isVisible());
    EXPECT_FALSE(engine::ui::seekWidgetByName(avatar(3), "Image_sztxxz01")->isVisible());
    EXPECT_EQ(picture(pause->page(2), "Image_sztp01"), "touxiang/touxiang_8.png");
}

TEST_F(SettingsPage, AnEmptyRedeemCodeSendsNothing) {
    tap(2, "Button_dhm03");
    EXPECT_THAT(held, IsEmpty());
    EXPECT_THAT(takeCalls(), ElementsAre("bubble 兑换码不能为空"));
}

TEST_F(SettingsPage, TheRedeemCodeIsSentAsAnEncodedValue) {
    field("TextField_dhm04")->setString("a b&c=d");
    tap(2, "Button_dhm03");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(held[0].request.url.ends_with("user/duihuanma.lua"));
    // The space, "&" and "=" are percent-encoded. Sent as they are, "&" and "=" would split the
    // code into further form fields.
    EXPECT_EQ(held[0].request.body, "userID=42&duihuama=a%20b%26c%3Dd");
}

TEST_F(SettingsPage, AnyAnswerWithAStatusShowsItsMessageAndSetsTheMailFlag) {
    field("TextField_dhm04")->setString("CODE1");
    tap(2, "Button_dhm03");
    takeCalls();
    // A status of 0 is enough to count as an answer: the message is shown, the field is emptied
    // and the mail flag is set.
    answer(0, R"({"result":{"status":0,"message":"兑换码已使用"}})");
    EXPECT_THAT(takeCalls(), ElementsAre("bubble 兑换码已使用"));
    EXPECT_EQ(field("TextField_dhm04")->getString(), "");
    EXPECT_TRUE(user()->getIsEmail());
}

TEST_F(SettingsPage, AnAnswerOfAnotherShapeChangesNothing) {
    field("TextField_dhm04")->setString("CODE1");
    tap(2, "Button_dhm03");
    takeCalls();
    // Without a status the message is ignored, and the typed code stays in the field so that it
    // can be sent again.
    answer(0, R"({"result":{"message":"x"}})");
    EXPECT_EQ(field("TextField_dhm04")->getString(), "CODE1");
    EXPECT_FALSE(user()->getIsEmail());
    EXPECT_THAT(takeCalls(), IsEmpty());
}

TEST_F(SettingsPage, AboutShowsTheVersion) {
    // Only page 2 has been opened by the set-up, yet the version on page 3 must already be filled
    // in.
    EXPECT_EQ(engine::ui::seekWidget<engine::ui::Text>(pause->page(3), "Label_1_4_0_1_2")->getString(), "版本号：2.3.1");
    EXPECT_TRUE(w(2, "Image_dhm01")->isVisible());
}

}  // namespace
