/*
 * Drives the UI widgets through simulated touches and direct setter calls, then checks the events,
 * states and pictures that result. Touches enter through the director at world positions, so hit
 * testing, swallowing and clipping run as they do in a game; the widgets' listeners append to a
 * log or bump a counter, which the test compares with the exact sequence it expects. The fixture's
 * log is shared by the widgets it places, so it also shows the order of delivery between them. A
 * test that taps in several stages clears the log or counts on from the earlier total.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/CheckBox.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/TextField.h"
#include "engine/ui/nodes/Sprite.h"
#include "tests/engine/ui_fixture.h"

namespace engine::testing {
namespace {

using namespace engine::ui;

const char* eventName(TouchEventType t) {
    switch (t) {
        case TouchEventType::Began: return "began";
        case TouchEventType::Moved: return "moved";
        case TouchEventType::Ended: return "ended";
        case TouchEventType::Cancelled: return "cancelled";
    }
    // Reached for a value outside the four enumerators, so a bad event shows up as a readable
    // mismatch in the log.
    return "?";
}

// A widget that records its state hooks, as a game's own button class would override them.
class HookedWidget : public Widget {
public:
    // The log pointer is set before init(), so a hook that fired during initialisation would
    // already find it. The vector is borrowed, not owned. The widget comes back autoreleased: a
    // caller that wants it past the next pool drain must add it to a parent.
    static HookedWidget* create(std::vector<std::string>* log) {
        auto* w = new HookedWidget();
        w->m_log = log;
        w->init();
        w->autorelease();
        return w;
    }

protected:
    // The three hooks write to one vector, so a test can compare the order of the changes and not
    // just their number.
    void onPressStateChangedToNormal() override { m_log->push_back("normal"); }
    void onPressStateChangedToPressed() override { m_log->push_back("pressed"); }
    void onPressStateChangedToDisabled() override { m_log->push_back("disabled"); }

private:
    std::vector<std::string>* m_log = nullptr;
};

class UiWidget : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scene = runScene();
    }
    // A 100 x 100 widget centred on (x, y), recording its touch events under its name.
    template <class W>
    W* place(W* w, const std::string& name, float x, float y) {
        // The default anchor centres the box, so a widget placed at (100, 100) covers 50..150 on
        // both axes. The tests choose their touch points from these edges.
        w->setName(name);
        w->setContentSize(Size(100, 100));
        w->setPosition(x, y);
        w->setTouchEnabled(true);
        // The name is captured by value, so the log keeps the name given here. A widget holds one
        // touch listener: a test that adds its own replaces this one, and that widget then stops
        // writing to the log.
        w->addTouchEventListener([this, name](Ref*, TouchEventType t) { log.push_back(name + " " + eventName(t)); });
        scene->addChild(w);
        return w;
    }
    // Began and Ended fall on the same point with no Moved and no frame between them, so a tap
    // that lands gives exactly two touch events.
    void tap(float x, float y) {
        director()->touch(TouchPhase::Began, Vec2(x, y));
        director()->touch(TouchPhase::Ended, Vec2(x, y));
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

// The box covers 50..150, so (120, 130) is inside and x = 151 is one unit past the right edge. The
// second tap must log nothing at all, not a cancelled touch.
TEST_F(UiWidget, ATapInsideReportsBeganThenEnded) {
    place(Button::create(), "Button_a", 100, 100);
    tap(120, 130);
    EXPECT_EQ(log, (std::vector<std::string>{"Button_a began", "Button_a ended"}));
    log.clear();
    tap(151, 100);  // just outside the 100-wide box centred on x = 100
    EXPECT_TRUE(log.empty());
}

// The widget that took the Began keeps the touch after it leaves the box: the move to x = 300 is
// still reported, and the release out there becomes cancelled instead of ended.
TEST_F(UiWidget, ReleasingOutsideCancels) {
    place(Button::create(), "Button_a", 100, 100);
    director()->touch(TouchPhase::Began, Vec2(100, 100));
    director()->touch(TouchPhase::Moved, Vec2(300, 100));
    director()->touch(TouchPhase::Ended, Vec2(300, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"Button_a began", "Button_a moved", "Button_a cancelled"}));
}

TEST_F(UiWidget, OnlyTouchEnabledEnabledVisibleWidgetsTakeTouches) {
    // The change is a plain function pointer, which the lambdas convert to because they capture
    // nothing. They take both the button and its parent so that one signature also serves the case
    // that hides the parent.
    const struct {
        const char* what;
        void (*change)(Widget*, Panel*);
    } cases[] = {
        {"touch off", [](Widget* w, Panel*) { w->setTouchEnabled(false); }},
        {"disabled", [](Widget* w, Panel*) { w->setEnabled(false); }},
        {"hidden", [](Widget* w, Panel*) { w->setVisible(false); }},
        {"hidden parent", [](Widget*, Panel* p) { p->setVisible(false); }},
    };
    for (const auto& c : cases) {
        // A fresh panel and button per case keep one case's change from reaching the next. The
        // button is not switched on for touches here; buttons accept them from creation, as the
        // clipping test below shows by tapping one, so the zero count comes from the change.
        Panel* parent = Panel::create();
        scene->addChild(parent);
        Button* b = Button::create();
        b->setContentSize(Size(100, 100));
        b->setPosition(100, 100);
        int calls = 0;
        b->addTouchEventListener([&](Ref*, TouchEventType) { ++calls; });
        parent->addChild(b);
        c.change(b, parent);
        tap(100, 100);
        EXPECT_EQ(calls, 0) << c.what;
        // The listener refers to this round's counter, so the button leaves the scene before the
        // counter goes out of scope.
        parent->removeFromParent();
    }
}

// Both buttons cover the same box, and the one added later lies on top. With swallowing on, the
// touch stops there; with it off, both take the touch, and each phase reaches the upper button
// before the lower one.
TEST_F(UiWidget, SwallowingDecidesWhetherTheWidgetBelowGetsTheTouch) {
    place(Button::create(), "Button_below", 100, 100);
    Button* above = place(Button::create(), "Button_above", 100, 100);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"Button_above began", "Button_above ended"}));
    log.clear();
    above->setSwallowTouches(false);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"Button_above began", "Button_below began", "Button_above ended",
                                             "Button_below ended"}));
}

TEST_F(UiWidget, AClippingPanelHidesTheTouchesOfChildrenOutsideIt) {
    Panel* clip = Panel::create();
    clip->setContentSize(Size(100, 100));
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    Button* b = Button::create();
    b->setContentSize(Size(100, 100));
    // The button covers x 50..150 and the panel 0..100, so x = 75 lies in both and x = 125 in the
    // button alone.
    b->setPosition(100, 50);  // half outside the panel
    int calls = 0;
    b->addTouchEventListener([&](Ref*, TouchEventType) { ++calls; });
    clip->addChild(b);
    tap(75, 50);
    // The counter runs on through the test: the first tap adds Began and Ended (2), the clipped
    // one adds nothing (still 2), and the same point with clipping off adds two more (4).
    EXPECT_EQ(calls, 2);
    tap(125, 50);
    EXPECT_EQ(calls, 2);
    clip->setClippingEnabled(false);
    tap(125, 50);
    EXPECT_EQ(calls, 4);
}

TEST_F(UiWidget, HitTestingFollowsTheWorldTransform) {
    Panel* parent = Panel::create();
    parent->setPosition(200, 0);
    parent->setScale(2);
    scene->addChild(parent);
    Button* b = Button::create();
    b->setContentSize(Size(10, 10));
    // The local box is 5..15 on both axes. The parent doubles it and shifts x by 200: 200 + 2 * 5
    // = 210 up to 200 + 2 * 15 = 230.
    b->setPosition(10, 10);  // world box 210..230 x 10..30
    parent->addChild(b);
    EXPECT_TRUE(b->hitTest(Vec2(228, 28)));
    // This point touches the box just in the parent's own coordinates, so a hit test that left out
    // the parent's position and scale would be caught here.
    EXPECT_FALSE(b->hitTest(Vec2(15, 15)));
}

TEST_F(UiWidget, PressStateHooksFollowTheTouchAndTheBrightFlag) {
    std::vector<std::string> hooks;
    HookedWidget* w = place(HookedWidget::create(&hooks), "Widget_h", 100, 100);
    director()->touch(TouchPhase::Began, Vec2(100, 100));
    EXPECT_TRUE(w->isHighlighted());
    director()->touch(TouchPhase::Moved, Vec2(300, 100));
    director()->touch(TouchPhase::Moved, Vec2(100, 100));
    director()->touch(TouchPhase::Ended, Vec2(100, 100));
    // Leaving the box while the finger is down drops the pressed look and coming back restores it,
    // hence two pairs: Began, move out, move in, Ended.
    EXPECT_EQ(hooks, (std::vector<std::string>{"pressed", "normal", "pressed", "normal"}));
    hooks.clear();
    w->setBright(false);
    w->setHighlighted(true);
    w->setBright(true);
    // The bright flag outranks the highlight. Highlighting a widget that is not bright runs the
    // disabled hook again, but the highlight is remembered, so turning bright back on goes
    // straight to pressed and not to normal.
    EXPECT_EQ(hooks, (std::vector<std::string>{"disabled", "disabled", "pressed"}));
}

TEST_F(UiWidget, AButtonShowsThePictureOfItsState) {
    Button* b = place(Button::create("n.png", "p.png", "d.png"), "Button_a", 100, 100);
    EXPECT_EQ(b->getDisplayedTexture().getName(), "n.png");
    director()->touch(TouchPhase::Began, Vec2(100, 100));
    EXPECT_EQ(b->getDisplayedTexture().getName(), "p.png");
    director()->touch(TouchPhase::Ended, Vec2(100, 100));
    b->setBright(false);
    EXPECT_EQ(b->getDisplayedTexture().getName(), "d.png");
    // An empty path takes the disabled picture away. The button stays not bright from here on, so
    // the next two checks both go through the fallback, and the second shows that a new normal
    // picture appears there at once.
    b->loadTextureDisabled("");
    EXPECT_EQ(b->getDisplayedTexture().getName(), "n.png");  // no disabled picture: the normal one
    b->loadTextureNormal("n2.png");
    EXPECT_EQ(b->getDisplayedTexture().getName(), "n2.png");
}

// On a tap the touch listener gets Ended first, then the check box event fires, and the stored
// state flips after both. Starting unselected, the handlers see "ended, selected no" and
// "selected, selected no", yet the box reads selected once the tap is over.
TEST_F(UiWidget, CheckBoxCallbacksSeeTheStateBeforeTheTap) {
    for (const bool before : {false, true}) {
        CheckBox* box = place(CheckBox::create(), "CheckBox_a", 100, 100);
        box->setSelected(before);
        std::vector<std::string> seen;
        box->addTouchEventListener([&](Ref* sender, TouchEventType t) {
            if (t == TouchEventType::Ended) {
                seen.push_back(std::string("ended, selected ") + (static_cast<CheckBox*>(sender)->isSelected() ? "yes" : "no"));
            }
        });
        box->addEventListener([&](Ref* sender, CheckBoxEventType t) {
            seen.push_back(std::string(t == CheckBoxEventType::Selected ? "selected" : "unselected") + ", selected " +
                           (static_cast<CheckBox*>(sender)->isSelected() ? "yes" : "no"));
        });
        tap(100, 100);
        const std::string was = before ? "yes" : "no";
        EXPECT_EQ(seen, (std::vector<std::string>{"ended, selected " + was,
                                                  std::string(before ? "unselected" : "selected") + ", selected " + was}));
        EXPECT_EQ(box->isSelected(), !before);
        // The handlers refer to this round's vector, and the next round puts another box on the
        // same spot, so this one has to go first.
        box->removeFromParent();
    }
}

TEST_F(UiWidget, SetSelectedFiresNothingAndACheckBoxSetInItsHandlerStaysSo) {
    CheckBox* box = place(CheckBox::create(), "CheckBox_a", 100, 100);
    int events = 0;
    box->addEventListener([&](Ref*, CheckBoxEventType) { ++events; });
    box->setSelected(true);
    box->setSelected(false);
    EXPECT_EQ(events, 0);
    // A handler that shows the box selected on the tap that selects it keeps it selected.
    box->addTouchEventListener([&](Ref*, TouchEventType t) {
        // The box is unselected before this tap. The handler selects it before the box's own
        // switch, and the result must still be selected: a switch that read the state only
        // afterwards would turn it back off.
        if (t == TouchEventType::Ended) box->setSelected(true);
    });
    tap(100, 100);
    EXPECT_TRUE(box->isSelected());
    // A tap released outside switches nothing.
    director()->touch(TouchPhase::Began, Vec2(100, 100));
    director()->touch(TouchPhase::Moved, Vec2(400, 100));
    director()->touch(TouchPhase::Ended, Vec2(400, 100));
    EXPECT_TRUE(box->isSelected());
    // The one event belongs to the completed tap. Neither the setSelected() inside the handler nor
    // the cancelled touch adds another.
    EXPECT_EQ(events, 1);
}

TEST_F(UiWidget, AWidgetMayRemoveItselfFromItsOwnHandler) {
    Button* b = place(Button::create(), "Button_close", 100, 100);
    b->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        // The scene lets go of the button while its own handler is still running, so the touch
        // code has to keep it alive until the dispatch returns.
        if (t == TouchEventType::Ended) static_cast<Widget*>(sender)->removeFromParent();
    });
    tap(100, 100);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    stepFrames(1);  // the pool drains: no use after free under the sanitizers
}

TEST_F(UiWidget, AHandlerMayReplaceItselfWhileItRuns) {
    Button* b = place(Button::create(), "Button_a", 100, 100);
    int first = 0;
    int second = 0;
    b->addTouchEventListener([&](Ref*, TouchEventType t) {
        ++first;
        // Setting a listener replaces the one that is executing at that moment. The old one counts
        // the Began, the new one receives the Ended of the same touch, so both end at 1.
        if (t == TouchEventType::Began) b->addTouchEventListener([&](Ref*, TouchEventType) { ++second; });
    });
    tap(100, 100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(UiWidget, ATextFieldOpensTheKeyboardOnATapAndKeepsToItsLength) {
    TextField* field = place(TextField::create("name", "Arial", 16), "TextField_a", 100, 100);
    TextField* other = place(TextField::create(), "TextField_b", 300, 100);
    // The limit counts characters, not bytes: the two Chinese characters take six bytes in UTF-8
    // but use two of the four places.
    field->setMaxLength(4);
    std::vector<TextFieldEventType> events;
    field->addEventListener([&](Ref*, TextFieldEventType t) { events.push_back(t); });
    field->insertText("x");  // no keyboard yet: ignored
    EXPECT_EQ(field->getString(), "");
    // The placeholder is displayed while the string is empty; getString() does not return it.
    EXPECT_EQ(field->getDisplayedText(), "name");
    tap(100, 100);
    EXPECT_TRUE(field->isAttachedWithIME());
    field->insertText("火锅");
    field->insertText("ab");
    field->insertText("c");  // beyond four characters
    EXPECT_EQ(field->getString(), "火锅ab");
    field->deleteBackward();
    field->deleteBackward();
    field->deleteBackward();
    // The three deletions remove "b", "a" and then one whole Chinese character, not a single byte
    // of it.
    EXPECT_EQ(field->getString(), "火");
    tap(300, 100);  // the keyboard moves to the other field
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_TRUE(other->isAttachedWithIME());
    using E = TextFieldEventType;
    // Ignored input fires no event: neither the "x" typed before the keyboard opened nor the "c"
    // over the limit appears. Moving to the other field gives this one its detach event.
    EXPECT_EQ(events, (std::vector<E>{E::AttachWithIme, E::InsertText, E::InsertText, E::DeleteBackward,
                                      E::DeleteBackward, E::DeleteBackward, E::DetachWithIme}));
    // The limit also holds for text set from code, which needs no keyboard: eight characters are
    // cut to the first four.
    field->setString("abcdefgh");
    EXPECT_EQ(field->getString(), "abcd");
    other->detachWithIME();
    EXPECT_FALSE(other->isAttachedWithIME());
}

TEST_F(UiWidget, PasswordFieldsShowOneMarkPerCharacter) {
    TextField* field = TextField::create();
    field->setPasswordEnabled(true);
    field->setString("密码12");
    // Four characters give four marks, although the text is eight bytes long in UTF-8. The dump
    // text is masked too, so the password does not show there, while getString() still returns the
    // real text.
    EXPECT_EQ(field->getDisplayedText(), "****");
    EXPECT_EQ(field->getDumpText(), "****");
    EXPECT_EQ(field->getString(), "密码12");
}

TEST_F(UiWidget, ALoadingBarKeepsItsPercentInRange) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The starting 50 is not among the expected results, so a first call that did nothing would
    // fail.
    LoadingBar* bar = LoadingBar::create("bar.png", 50);
    const struct {
        // NaN needs its own case: comparisons with it are false, so a plain clamp between two
        // bounds can let it through. Here it must become 0, while infinity clamps to 100 like any
        // value above the range.
        float in, out;
    } cases[] = {{-5, 0}, {0, 0}, {33.3f, 33.3f}, {100, 100}, {250, 100}, {kInf, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        bar->setPercent(c.in);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.out) << c.in;
    }
}

TEST_F(UiWidget, ProtectedChildrenAreNeitherClonedNorRemovedWithTheOthers) {
    Widget* w = Widget::create();
    Sprite* look = Sprite::create("look.png");
    // A protected child sits in the ordinary child list but is passed over by clone() and
    // removeAllChildren(). That is why the copy has one child and the original keeps one.
    w->addProtectedChild(look, 1);
    Widget* child = Widget::create();
    child->setName("Widget_child");
    w->addChild(child);
    EXPECT_TRUE(w->isProtectedChild(look));
    Widget* copy = w->clone();
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_EQ(copy->getChildren()[0]->getName(), "Widget_child");
    w->removeAllChildren();
    ASSERT_EQ(w->getChildrenCount(), 1u);
    EXPECT_EQ(w->getChildren()[0], look);
    // Removing the child directly does work, and it must also clear the protected mark so that no
    // stale entry for the pointer remains.
    look->removeFromParent();
    EXPECT_FALSE(w->isProtectedChild(look));
}

}  // namespace
}  // namespace engine::testing
