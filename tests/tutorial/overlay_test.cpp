// The shade overlay: its touch gate, its shade shapes, and the story-dialog layer's panels.
#include "engine/core/Scene.h"
#include "engine/ui/nodes/ClippingNode.h"
#include "engine/ui/nodes/DrawNode.h"
#include "engine/ui/nodes/LayerColor.h"
#include "engine/ui/widgets/RichText.h"
#include "engine/ui/widgets/Text.h"
#include "game/shell/Guide.h"
#include "engine/core/NodeFinder.h"
#include "tests/tutorial/tutorial_fixture.h"

namespace tutorial::testing {
namespace {

// A manager that only counts advances.
class CountingGuide : public Guide {
public:
    // Registers the object as the current Guide for as long as it lives, so a test only has to
    // declare one on its stack for the advances a touch causes to be counted here.
    CountingGuide() { Guide::setCurrent(this); }
    // Withdraws by its own address before the object dies, since the registered pointer would
    // otherwise outlive a test's local variable.
    ~CountingGuide() override { Guide::forget(this); }
    void beginGuide(int) override {}
    void mapGuide(int) override {}
    void nextGuide() override { ++nexts; }
    void nextGuideIf(int, int) override {}
    void endGuideIf(int, int) override {}
    void clear() override {}
    // The getters give fixed answers (active, guide -1, step 0), so the state a caller reads stays
    // the same however many advances are counted.
    int getGuidelevel() const override { return -1; }
    int getStep() const override { return 0; }
    bool isActive() const override { return true; }
    void setActive(bool) override {}
    int getShiCaiID() const override { return 0; }
    void setShiCaiID(int) override {}
    int nexts = 0;
};

class Overlay : public TutorialFixture {
protected:
    // Builds a separate layer instead of taking the manager's through overlay(), and hangs it on
    // the hub at the guides' z-order so that touches sent through the director can reach it.
    GuideLayer* addOverlay() {
        GuideLayer* layer = GuideLayer::create();
        hub->addChild(layer, GuideManage::kZOverlay);
        return layer;
    }
};

TEST_F(Overlay, ATouchCountsOnlyHalfASecondAfterTheTargetWasSetAndOnlyInsideIt) {
    CountingGuide counting;
    GuideLayer* layer = addOverlay();
    // Covers 100 to 150 on both axes, so (120, 120) lies inside and (10, 10) outside.
    const engine::Rect target(100, 100, 50, 50);
    layer->setTouchNext();
    layer->setTouchRect(target);
    run(0.4f);
    touchAt(engine::Vec2(120, 120));
    EXPECT_EQ(counting.nexts, 0) << "0.4 s: the gate is still closed";
    run(0.2f);
    // Sent 0.6 s after the target was set, when the gate is already open, so only the position can
    // be the reason this touch is refused.
    touchAt(engine::Vec2(10, 10));
    EXPECT_EQ(counting.nexts, 0) << "outside the target";
    EXPECT_TRUE(layer->isTouchNext()) << "a touch outside leaves the step armed";
    touchAt(engine::Vec2(120, 120));
    EXPECT_EQ(counting.nexts, 1) << "0.6 s, inside";
    touchAt(engine::Vec2(120, 120));
    EXPECT_EQ(counting.nexts, 1) << "the advance is armed once";

    // The counted touch used up the arming, so the step has to be armed again before the timing
    // can be tested a second time.
    layer->setTouchNext();
    layer->setTouchRect(target);
    run(0.3f);
    // Sets the same target again at 0.3 s. The touch after the next 0.3 s comes 0.6 s after the
    // first call but only 0.3 s after this one, so it must not count; another 0.3 s later it does,
    // which also shows that the refused touch left the step armed.
    layer->setTouchRect(target);
    run(0.3f);
    touchAt(engine::Vec2(120, 120));
    EXPECT_EQ(counting.nexts, 1) << "each setTouchRect restarts the half second";
    run(0.3f);
    touchAt(engine::Vec2(120, 120));
    EXPECT_EQ(counting.nexts, 2);
}

TEST_F(Overlay, TheShadeIsFullForTheZeroOrWholeWindowHoleAndCutElsewhere) {
    GuideLayer* layer = addOverlay();
    const engine::Size window = director()->getVisibleSize();
    // An empty rectangle and one equal to the window both mean no hole, and both must give a plain
    // colour layer rather than a clipped one.
    for (const engine::Rect& full : {engine::Rect(), engine::Rect(0, 0, window.width, window.height)}) {
        layer->setGuide(full);
        auto* shade = dynamic_cast<engine::LayerColor*>(layer->getChildByTag(GuideLayer::kTagShade));
        ASSERT_NE(shade, nullptr) << "a plain colour layer";
        EXPECT_EQ(shade->getFillColor(), (engine::Color4B{0, 0, 0, 120}));
        EXPECT_EQ(shade->getContentSize(), window);
    }
    struct Case {
        engine::Rect hole;
        const char* what;
    };
    // The blocker has the window's size but starts at (1, 1), so it is not equal to the
    // whole-window rectangle and takes the clipped form like an ordinary hole.
    for (const Case& c : {Case{{30, 40, 60, 20}, "a hole"}, Case{{1, 1, window.width, window.height}, "the blocker"}}) {
        layer->setGuide(c.hole);
        // setGuide replaces the shade instead of stacking another: the first round removes the
        // plain layer left by the loop above, the second the clipping node of the first.
        EXPECT_EQ(layer->getChildren().size(), 1u) << c.what << ": the old shade went";
        auto* clip = dynamic_cast<engine::ClippingNode*>(layer->getChildByTag(GuideLayer::kTagShade));
        ASSERT_NE(clip, nullptr) << c.what;
        // Inverted clipping draws the shade outside the stencil, which leaves the hole clear.
        EXPECT_TRUE(clip->isInverted());
        auto* stencil = dynamic_cast<engine::DrawNode*>(clip->getStencil());
        ASSERT_NE(stencil, nullptr);
        EXPECT_EQ(stencil->getPosition(), c.hole.origin);
        ASSERT_EQ(stencil->getPolygons().size(), 1u);
        const auto& corners = stencil->getPolygons()[0].corners;
        ASSERT_EQ(corners.size(), 4u);
        // The corners are relative to the stencil's position, so for the hole at (30, 40) the far
        // corner is (60, 20) and not (90, 60).
        EXPECT_EQ(corners[2], engine::Vec2(c.hole.size.width, c.hole.size.height)) << c.what;
        EXPECT_EQ(stencil->getPolygons()[0].fill, (engine::Color4F{1, 0, 0, 1}));
    }
}

TEST_F(Overlay, ThePanelsShowTheirTextsPlainOrRich) {
    GuideHub::current()->toPauseDuiHuaKuang(true, "普通", "高亮", "结尾", 4, engine::Vec2(150, 0));
    ASSERT_TRUE(dialogShows(4));
    EXPECT_EQ(dialog()->getLocalZOrder(), YinDaoLayer::kZDialog);
    EXPECT_EQ(dialog()->getPosition(), engine::Vec2(150, 0));
    auto* label = engine::ui::seekWidget<engine::ui::Text>(dialog(), "Label_dhk_str_4");
    engine::Node* holder = engine::findNodeByName(dialog(), "dhk_str_4");
    ASSERT_NE(holder, nullptr);
    auto* rich = dynamic_cast<engine::ui::RichText*>(holder->getChildByName("_richText"));
    ASSERT_NE(rich, nullptr);
    ASSERT_EQ(rich->getElements().size(), 3u);
    EXPECT_EQ(rich->getElements()[1].text, "高亮");
    EXPECT_EQ(rich->getElements()[1].color, (engine::Color3B{255, 69, 19}));
    EXPECT_EQ(rich->getElements()[0].color, (engine::Color3B{110, 77, 77}));
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(engine::ui::seekWidgetByName(dialog(), "Image_4_renyijian")->isVisible()) << "the arrow";

    // Reuses panel 4 straight after the rich form, so whatever that form left behind (the rich
    // text, the hidden label, the arrow) has to be undone.
    GuideHub::current()->toPauseDuiHuaKuang(false, "只有字", 4);
    EXPECT_EQ(holder->getChildByName("_richText"), nullptr) << "plain text replaces the rich text";
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "只有字");
    EXPECT_FALSE(engine::ui::seekWidgetByName(dialog(), "Image_4_renyijian")->isVisible());

    // The upgrade reminder leaves the layer at z-order 4; the next form raises it above the
    // overlay again.
    dialog()->setPosition(engine::Vec2(30, 40));
    hub->toYinDaoShengJi();
    EXPECT_TRUE(dialogShows(3));
    EXPECT_EQ(dialog()->getLocalZOrder(), GameScene::kZReminder);
    EXPECT_EQ(dialog()->getPosition(), engine::Vec2(30, 40)) << "the reminder does not move the layer";
    GuideHub::current()->toZuoPauseDuiHuaKuang(true, "tangseng01", "角色", "", "");
    EXPECT_TRUE(dialogShows(6));
    EXPECT_EQ(dialog()->getLocalZOrder(), YinDaoLayer::kZDialog);

    // Takes the layer off its parent and hides it, yet the hub still hands it out through
    // dialog(), so the next form can show the same layer.
    GuideHub::current()->removeYinDao();
    EXPECT_EQ(dialog()->getParent(), nullptr);
    EXPECT_FALSE(dialog()->isVisible());

    hub->toYinDaoShengJi();
    run(0.2f);
    tap(engine::ui::seekWidgetByName(dialog(), "Button_3_guanbi"));
    EXPECT_FALSE(dialog()->isVisible()) << "closed";
    // Closing also undoes the lowered z-order the reminder had set.
    EXPECT_EQ(dialog()->getLocalZOrder(), YinDaoLayer::kZDialog);
}

TEST_F(Overlay, TheNewspaperShowsItsTapMarkWhenItsAnimationEnds) {
    GuideHub::current()->toPauseDuiHuaKuang(true, "", 2);
    engine::ui::Widget* mark = engine::ui::seekWidgetByName(dialog(), "Image_2_renyijian");
    EXPECT_FALSE(engine::ui::seekWidgetByName(dialog(), "Image_2_baozhi")->isVisible());
    EXPECT_TRUE(mark->isVisible()) << "the arrow flag shows it at once";
    // Hidden by hand because the arrow flag has already shown it; seeing it again after 1.2 s can
    // then only come from the end of the animation.
    mark->setVisible(false);
    run(1.2f);
    EXPECT_TRUE(mark->isVisible()) << "shown again as the newspaper animation ends";
}

}  // namespace
}  // namespace tutorial::testing
