// The screens' kit: lookups and setters that do nothing on a missing widget or one of another
// kind, taps routed only when a touch ends inside, and a screen made only when its init holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/StrictMode.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ImageView.h"
#include "engine/ui/widgets/LoadingBar.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/TextAtlas.h"
#include "game/shell/ScreenKit.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ui::Widget;

// Gives each test a running scene with an empty root widget to build under. The scene holds the
// widgets, and the pointers here and in the tests only refer to them.
class ScreenKitTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        root = Widget::create();
        scene->addChild(root);
    }
    // Returns the widget with its own type, so a test can create, name, attach and keep it in one
    // expression.
    template <class T>
    T* add(engine::Node* parent, T* widget, const std::string& name) {
        widget->setName(name);
        parent->addChild(widget);
        return widget;
    }

    engine::Scene* scene = nullptr;
    // Collects the strict reports (a missing name, a widget of another class) instead of failing.
    void collectReports() {
        engine::ui::setStrictHandler([this](const std::string& report) { reports.push_back(report); });
    }

    Widget* root = nullptr;
    std::vector<std::string> reports;
};

// Label sits under Panel, two levels below root: find goes down to it, while child looks only at
// direct children and misses it.
TEST_F(ScreenKitTest, FindsDeepAndDirectChildrenAndGivesNullOtherwise) {
    Widget* panel = add(root, Widget::create(), "Panel");
    engine::ui::Text* label = add(panel, engine::ui::Text::create(), "Label");
    EXPECT_EQ(screenkit::find<engine::ui::Text>(root, "Label"), label);
    EXPECT_EQ(screenkit::child(root, "Panel"), panel);
    // The two lookups above had to succeed without a report. From here on reports are expected:
    // one for the name that is no direct child, one for the Label that is not a Button.
    collectReports();
    EXPECT_EQ(screenkit::child(root, "Label"), nullptr);
    EXPECT_EQ(screenkit::find<engine::ui::Button>(root, "Label"), nullptr);
    EXPECT_EQ(reports.size(), 2u);
    // A null parent gives null quietly, so the count stays at two.
    EXPECT_EQ(screenkit::find(nullptr, "Label"), nullptr);
    EXPECT_EQ(screenkit::child(nullptr, "Panel"), nullptr);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ScreenKitTest, SettersReachTheirKindsAndLeaveOthersAlone) {
    auto* text = add(root, engine::ui::Text::create(), "Text");
    auto* atlas = add(root, engine::ui::TextAtlas::create(), "Atlas");
    auto* image = add(root, engine::ui::ImageView::create(), "Image");
    auto* button = add(root, engine::ui::Button::create(), "Button");
    auto* bar = add(root, engine::ui::LoadingBar::create(), "Bar");

    screenkit::setText(text, "one");
    screenkit::setText(root, "Atlas", "2");
    // An image has no text, a text has no picture and no percentage. Such calls are ignored
    // without a strict report, which would fail the test here because collecting has not begun.
    screenkit::setText(image, "ignored");
    screenkit::setPicture(root, "Image", "a.png");
    screenkit::setPicture(button, "b.png");
    screenkit::setPicture(text, "c.png");
    screenkit::setPercent(bar, 40);
    screenkit::setPercent(text, 50);
    EXPECT_EQ(text->getString(), "one");
    EXPECT_EQ(atlas->getString(), "2");
    EXPECT_EQ(image->getPictureName(), "a.png");
    EXPECT_EQ(button->getTextureNormal().getName(), "b.png");
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.0f);

    screenkit::setShown(text, false);
    EXPECT_FALSE(text->isVisible());
    screenkit::setShown(nullptr, false);
    screenkit::setText(nullptr, "x");
    collectReports();
    // Setting by name goes through a lookup, so an unknown name is reported once, unlike a null
    // widget passed directly.
    screenkit::setText(root, "Missing", "x");
    EXPECT_EQ(reports.size(), 1u);
    // Nothing is compared after these calls; getting through them without a crash is the check.
    screenkit::setPicture(nullptr, "x.png");
    screenkit::setPercent(nullptr, 1);
    screenkit::onTap(nullptr, [](Widget*) {});
    screenkit::listen(nullptr, 1, nullptr);
}

// The first touch begins and ends at (425, 255) and counts once, at its end. The second begins
// there too but ends at (10, 10), outside the 100 by 100 target, so the count stays at 1.
TEST_F(ScreenKitTest, OnTapRoutesOnlyAnEndedTouchInside) {
    Widget* target = add(root, Widget::create(), "Target");
    target->setContentSize(engine::Size(100, 100));
    target->setPosition(425, 255);
    Widget* tapped = nullptr;
    int taps = 0;
    screenkit::onTap(target, [&](Widget* w) {
        tapped = w;
        ++taps;
    });
    EXPECT_TRUE(target->isTouchEnabled());
    director()->touch(engine::TouchPhase::Began, engine::Vec2(425, 255));
    EXPECT_EQ(taps, 0);
    director()->touch(engine::TouchPhase::Ended, engine::Vec2(425, 255));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(tapped, target);
    director()->touch(engine::TouchPhase::Began, engine::Vec2(425, 255));
    director()->touch(engine::TouchPhase::Moved, engine::Vec2(10, 10));
    director()->touch(engine::TouchPhase::Ended, engine::Vec2(10, 10));
    EXPECT_EQ(taps, 1);
}

// Unlike onTap, listen does not filter: the begin and the end of one touch both arrive, which
// makes two events.
TEST_F(ScreenKitTest, ListenTagsTheWidgetAndPassesEveryEvent) {
    Widget* target = add(root, Widget::create(), "Target");
    target->setContentSize(engine::Size(100, 100));
    target->setPosition(425, 255);
    int events = 0;
    screenkit::listen(target, 7, [&](engine::Ref*, engine::ui::TouchEventType) { ++events; });
    EXPECT_EQ(target->getTag(), 7);
    director()->touch(engine::TouchPhase::Began, engine::Vec2(425, 255));
    director()->touch(engine::TouchPhase::Ended, engine::Vec2(425, 255));
    EXPECT_EQ(events, 2);
}

// Counts its living instances, so a test can see when the engine frees one. Both statics outlive a
// single test, which is why the test sets initHolds itself before each use.
struct Probe : engine::Node {
    static inline bool initHolds = true;
    static inline int alive = 0;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init() override { return initHolds; }
};

TEST_F(ScreenKitTest, MakeGivesAnAutoreleasedScreenOrNullWhenInitFails) {
    Probe::initHolds = false;
    EXPECT_EQ(screenkit::make<Probe>(), nullptr);
    // The screen whose init failed is already gone, without waiting for a frame.
    EXPECT_EQ(Probe::alive, 0);
    Probe::initHolds = true;
    Probe* kept = screenkit::make<Probe>();
    ASSERT_NE(kept, nullptr);
    scene->addChild(kept);
    // This second screen gets no parent. Both are alive until the frame ends; then the autorelease
    // pool drops its references, and only the one held by the scene remains.
    ASSERT_NE(screenkit::make<Probe>(), nullptr);
    EXPECT_EQ(Probe::alive, 2);
    stepFrames(1);
    EXPECT_EQ(Probe::alive, 1);
    // The scene held the last reference, so removal frees the screen at once.
    kept->removeFromParent();
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
