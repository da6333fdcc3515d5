/*
 * Drives scroll views and page views with synthetic touches and stepped frames, then checks
 * positions and reported events. The fixtures build views in a running scene, and listeners append
 * what they hear to a vector the test reads. Positions are those of the inner container: at its
 * top, a vertical list sits at view height minus content height, and it rises to 0 at the bottom.
 * Touches act at once, while animated scrolls and page turns advance only as frames are stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/PageView.h"
#include "tests/engine/ui_fixture.h"

namespace engine::testing {
namespace {

using namespace engine::ui;
using E = ScrollViewEventType;

// All views made in one test report into the same events vector, so a test with several views
// cannot tell their events apart.
class UiScroll : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scene = runScene();
    }
    // A 200 x 100 view at the origin with an inner container of inner, recording its events.
    ScrollView* makeView(ScrollView::Direction d, const Size& inner) {
        ScrollView* v = ScrollView::create();
        v->setDirection(d);
        v->setContentSize(Size(200, 100));
        v->setInnerContainerSize(inner);
        v->addEventListener([this](Ref*, E e) { events.push_back(e); });
        scene->addChild(v);
        return v;
    }
    // Sends the whole distance as one move and lifts the finger at the same point. No frame is
    // stepped, so whatever a test sees right afterwards was done by the touch handling itself.
    void drag(Vec2 from, Vec2 to) {
        director()->touch(TouchPhase::Began, from);
        director()->touch(TouchPhase::Moved, to);
        director()->touch(TouchPhase::Ended, to);
    }

    Scene* scene = nullptr;
    std::vector<E> events;
};

TEST_F(UiScroll, PercentagesRunFromTopToBottomAndLeftToRightClampedAtTheEdges) {
    ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(200, 500));
    EXPECT_EQ(v->getInnerContainer()->getPosition(), Vec2(0, -400));  // a new list starts at its top
    // The content is 400 points taller than the view, so y = -400 + 4 * percent: 25 gives -300.
    // Values below 0 or above 100 stop at the nearest edge.
    const struct {
        float percent, y;
    } vertical[] = {{0, -400}, {25, -300}, {100, 0}, {-10, -400}, {180, 0}};
    for (const auto& c : vertical) {
        v->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), c.y) << c.percent;
    }
    ScrollView* h = makeView(ScrollView::Direction::Horizontal, Size(1200, 100));
    // Horizontally the start is at 0 and x falls as the percentage rises. The spare width is 1200
    // - 200 = 1000, so 50 gives -500.
    const struct {
        float percent, x;
    } horizontal[] = {{0, 0}, {50, -500}, {100, -1000}, {-1, 0}, {101, -1000}};
    for (const auto& c : horizontal) {
        h->jumpToPercentHorizontal(c.percent);
        EXPECT_FLOAT_EQ(h->getInnerContainer()->getPositionX(), c.x) << c.percent;
    }
    EXPECT_TRUE(events.empty());  // jumps report nothing
}

TEST_F(UiScroll, AnInnerContainerIsNeverSmallerThanTheView) {
    ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(50, 30));
    // Both sides of the requested 50 x 30 are raised to the view's size. That leaves no distance
    // to scroll, and every percentage below lands on 0.
    EXPECT_EQ(v->getInnerContainerSize(), Size(200, 100));
    for (const float p : {0.f, 50.f, 100.f}) {
        v->jumpToPercentVertical(p);
        EXPECT_EQ(v->getInnerContainer()->getPosition(), Vec2(0, 0)) << p;
    }
    // Growing the content keeps its top edge at the view's top; shrinking the view regrows it.
    v->setInnerContainerSize(Size(200, 300));
    // The top edge stays put, so y = 100 - 300 = -200.
    EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), -200);
    v->setContentSize(Size(200, 400));
    // The view is now taller than the 300 points of content, so the container grows to 400 and y
    // becomes 400 - 400 = 0.
    EXPECT_EQ(v->getInnerContainerSize(), Size(200, 400));
    EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), 0);
}

TEST_F(UiScroll, AnAnimatedScrollReportsScrollingAndTheEdgeItReaches) {
    ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(200, 500));
    // At 60 frames a second the half second takes 30 frames, stepped below as two halves of 15.
    v->scrollToPercentVertical(100, 0.5f, true);
    stepFrames(15);
    const float halfway = v->getInnerContainer()->getPositionY();
    // Only bounds are checked halfway, so the test holds for any easing curve that stays between
    // the edges.
    EXPECT_GT(halfway, -400);
    EXPECT_LT(halfway, 0);
    EXPECT_EQ(events.back(), E::Scrolling);
    stepFrames(15);
    EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), 0);
    EXPECT_EQ(events.back(), E::ScrollToBottom);
    const auto count = events.size();
    stepFrames(5);
    EXPECT_EQ(events.size(), count);  // arrived: nothing more
}

TEST_F(UiScroll, ADragPastTheBottomBouncesBack) {
    ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(200, 300));
    v->setBounceEnabled(true);
    v->jumpToPercentVertical(90);  // y = -20
    // The finger moves up 50 points, which would take y from -20 to 30, past the bottom edge at 0.
    // The bounce is over when the touch ends: y is back at 0 with no frame stepped.
    drag(Vec2(100, 10), Vec2(100, 60));
    EXPECT_EQ(events, (std::vector<E>{E::Scrolling, E::ScrollToBottom, E::BounceBottom}));
    EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), 0);
    // Without bounce the content stops at the edge and nothing bounces.
    events.clear();
    v->setBounceEnabled(false);
    drag(Vec2(100, 60), Vec2(100, 90));
    // The content already rests on the bottom edge, so it cannot follow the finger, and a drag
    // that moves nothing reports nothing, not even Scrolling.
    EXPECT_TRUE(events.empty());
    // The finger goes down 255 points but only 200 are left to the top, so y stops at -200. The
    // drag goes on although the finger leaves the view, because it began inside.
    drag(Vec2(100, 95), Vec2(100, -160));  // towards the top, stopped there
    EXPECT_EQ(events, (std::vector<E>{E::Scrolling, E::ScrollToTop}));
    EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), -200);
}

TEST_F(UiScroll, ContentOutsideTheViewTakesNoTouches) {
    ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(200, 500));
    Button* b = Button::create();
    b->setContentSize(Size(50, 50));
    // The container sits at y = -400, so content height 475 appears at 75 in the view, where the
    // touches below land.
    b->setPosition(100, 475);  // the top row, shown at the top of the view
    int taps = 0;
    // The comparison adds 1 for an Ended event and 0 for any other kind, so taps counts completed
    // presses.
    b->addTouchEventListener([&](Ref*, TouchEventType t) { taps += t == TouchEventType::Ended; });
    v->addChild(b);
    // Children added to the view go into its inner container, and looking up a child searches
    // there too. The button was given no tag, so INVALID_TAG finds it.
    EXPECT_EQ(b->getParent(), v->getInnerContainer());
    EXPECT_EQ(v->getChildByTag(Node::INVALID_TAG), b);
    director()->touch(TouchPhase::Began, Vec2(100, 75));
    director()->touch(TouchPhase::Ended, Vec2(100, 75));
    EXPECT_EQ(taps, 1);
    v->jumpToPercentVertical(100);  // the row is now far above the view
    // With the container at 0 the button spans 450 to 500, far above this point, so the count
    // stays at 1.
    director()->touch(TouchPhase::Began, Vec2(100, 75));
    director()->touch(TouchPhase::Ended, Vec2(100, 75));
    EXPECT_EQ(taps, 1);
}

// A touch a button in the content claims drags the content as well: a tap or a finger that
// stays within a few points presses the button, a longer drag scrolls without pressing it, and
// a list that takes no touches does not move.
TEST_F(UiScroll, AButtonInTheContentPassesItsDragOnToTheView) {
    // The button first spans 10 to 90 in the view. After the forty-point drag it has moved with
    // the content and is still under the finger, so the distance from the start is what cancels
    // the press. The drag there and back shows that the place of the lift decides, not the
    // farthest point reached. On the untouchable list 30 points of movement still press, since no
    // scroll takes the touch over.
    const struct {
        const char* what;
        std::vector<Vec2> moves;  // the finger's way from (100, 50); it is lifted at the last
        bool listTouchable;
        int taps;
        float y;
    } cases[] = {{"a tap", {}, true, 1, -400},
                 {"a slip of five points", {Vec2(100, 55)}, true, 1, -395},
                 {"a drag of forty points", {Vec2(100, 70), Vec2(100, 90)}, true, 0, -360},
                 {"a drag there and back", {Vec2(100, 90), Vec2(100, 50)}, true, 1, -400},
                 {"a drag on a list that takes no touches", {Vec2(100, 80)}, false, 1, -400}};
    for (const auto& c : cases) {
        ScrollView* v = makeView(ScrollView::Direction::Vertical, Size(200, 500));
        v->setTouchEnabled(c.listTouchable);
        Button* b = Button::create();
        b->setContentSize(Size(120, 80));
        b->setPosition(100, 450);  // shown in the middle of the view
        int taps = 0;
        b->addTouchEventListener([&taps](Ref*, TouchEventType t) { taps += t == TouchEventType::Ended; });
        v->addChild(b);
        director()->touch(TouchPhase::Began, Vec2(100, 50));
        for (const Vec2& at : c.moves) director()->touch(TouchPhase::Moved, at);
        // A case without moves lifts the finger where it went down.
        const Vec2 lifted = c.moves.empty() ? Vec2(100, 50) : c.moves.back();
        director()->touch(TouchPhase::Ended, lifted);
        EXPECT_EQ(taps, c.taps) << c.what;
        EXPECT_FLOAT_EQ(v->getInnerContainer()->getPositionY(), c.y) << c.what;
        EXPECT_FALSE(b->isHighlighted()) << c.what;
        // The next case puts its view in the same place, so this one must leave the scene or it
        // could take those touches. It also keeps the listener, which refers to the local taps,
        // from being reached by them.
        v->removeFromParent();
    }
}

// Each reported turn stores the page index current at that moment, so turns shows both how many
// reports came and which page they named.
class UiPageView : public UiScroll {
protected:
    PageView* makePages(int count) {
        PageView* p = PageView::create();
        p->setContentSize(Size(300, 100));
        for (int i = 0; i < count; ++i) {
            Panel* page = Panel::create();
            page->setName("Panel_page" + std::to_string(i));
            p->addPage(page);
        }
        // The listener is added after the pages, so anything reported while they are being added
        // would not be recorded.
        p->addPageEventListener([this](Ref* sender, PageViewEventType) {
            turns.push_back(static_cast<PageView*>(sender)->getCurrentPageIndex());
        });
        scene->addChild(p);
        return p;
    }
    std::vector<std::size_t> turns;
};

TEST_F(UiPageView, PagesLieSideBySideAsLargeAsTheView) {
    PageView* p = makePages(3);
    ASSERT_EQ(p->getPageCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p->getPage(i)->getPosition(), Vec2(300.f * static_cast<float>(i), 0));
        EXPECT_EQ(p->getPage(i)->getContentSize(), Size(300, 100));
    }
    EXPECT_EQ(p->getInnerContainerSize(), Size(900, 100));
    // An index past the last page gives null instead of failing.
    EXPECT_EQ(p->getPage(3), nullptr);
}

TEST_F(UiPageView, TurningAnimatesThenReportsAndClampsAtTheEdges) {
    PageView* p = makePages(3);
    // The cases run in order on one view, each starting from the page the previous one left.
    // Asking for 7 is clamped to 2, which is already shown, and it still takes the full time and
    // reports once.
    const struct {
        int asked;
        std::size_t shown;
    } cases[] = {{2, 2}, {7, 2}, {0, 0}, {-4, 0}, {1, 1}};
    for (const auto& c : cases) {
        turns.clear();
        p->scrollToPage(c.asked);
        // The index changes as soon as the turn is requested. The report comes only when the
        // animation ends, on the 18th frame.
        EXPECT_EQ(p->getCurrentPageIndex(), c.shown) << c.asked;
        stepFrames(17);  // 0.3 s takes 18 frames
        EXPECT_TRUE(turns.empty()) << c.asked;
        stepFrames(1);
        EXPECT_EQ(turns, (std::vector<std::size_t>{c.shown})) << c.asked;
        EXPECT_FLOAT_EQ(p->getInnerContainer()->getPositionX(), -300.f * static_cast<float>(c.shown)) << c.asked;
    }
}

TEST_F(UiPageView, JumpingMovesAtOnceAndReportsNothing) {
    PageView* p = makePages(3);
    p->jumpToPage(2);
    EXPECT_EQ(p->getCurrentPageIndex(), 2u);
    EXPECT_FLOAT_EQ(p->getInnerContainer()->getPositionX(), -600);
    stepFrames(30);
    EXPECT_TRUE(turns.empty());
    // Removing the shown last page shows the new last page.
    p->removePageAtIndex(2);
    // The container follows the index back from -600 to -300, so the view is not left showing an
    // empty place.
    EXPECT_EQ(p->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(p->getInnerContainer()->getPositionX(), -300);
    p->removeAllPages();
    EXPECT_EQ(p->getPageCount(), 0u);
    // The index is unsigned, so an empty view gives 0 and has no separate value for "no page".
    EXPECT_EQ(p->getCurrentPageIndex(), 0u);
    p->scrollToPage(3);  // no pages: nothing happens
    stepFrames(30);
    EXPECT_TRUE(turns.empty());
}

TEST_F(UiPageView, APageViewRemovedDuringATurnEndsOnItsPage) {
    PageView* p = makePages(3);
    // The scene's reference goes away with removeFromParent, so the test holds its own until the
    // release at the end.
    p->retain();
    p->scrollToPage(2);
    stepFrames(5);
    p->removeFromParent();
    // Only 5 of the 18 frames have run, yet removal puts the container on the target page: 2 *
    // -300 = -600. The turn it cut short is never reported, not even once the view is back in the
    // scene.
    EXPECT_FLOAT_EQ(p->getInnerContainer()->getPositionX(), -600);
    scene->addChild(p);
    stepFrames(30);
    EXPECT_TRUE(turns.empty());
    p->scrollToPage(1);  // and it turns again afterwards
    stepFrames(18);
    EXPECT_EQ(turns, (std::vector<std::size_t>{1}));
    p->release();
}

TEST_F(UiPageView, ADragReleasedBetweenPagesTurnsToTheNearest) {
    makePages(3);
    // The drag leaves the container at -200, which is nearer to page 1 at -300 than to page 0 at
    // 0. The rest of the way is animated and then reported.
    drag(Vec2(250, 50), Vec2(50, 50));  // two thirds of a page to the left
    stepFrames(18);
    EXPECT_EQ(turns, (std::vector<std::size_t>{1}));
    turns.clear();
    director()->touch(TouchPhase::Began, Vec2(150, 50));
    director()->touch(TouchPhase::Ended, Vec2(150, 50));  // a tap turns nothing
    stepFrames(18);
    EXPECT_TRUE(turns.empty());
}

}  // namespace
}  // namespace engine::testing
