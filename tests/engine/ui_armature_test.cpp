/*
 * Armature animations are checked by the exact frame on which each movement event arrives. The
 * fixture registers the chest file, counts the frames it steps, and records every callback as a
 * line such as "22 a complete open". Tests compare the whole list, so a late, missing, extra or
 * misordered event fails in the same way. Frame numbers run on through a test and do not restart
 * with each play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/armature/Armature.h"
#include "engine/ui/armature/ArmatureDataManager.h"
#include "tests/engine/ui_fixture.h"

namespace engine::testing {
namespace {

const char* kChestFile = "ui/animation/chest.json";

// The return after the switch covers a value that matches none of the cases.
const char* typeName(MovementEventType t) {
    switch (t) {
        case MovementEventType::Start: return "start";
        case MovementEventType::Complete: return "complete";
        case MovementEventType::LoopComplete: return "loop";
    }
    return "?";
}

class UiArmature : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scene = runScene();
        // Registration has to come before Armature::create; an unregistered name yields an
        // armature without movements.
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(kChestFile));
    }
    // An armature in the scene whose events are recorded as "frame name event movement".
    Armature* make(const std::string& name, const std::string& tag) {
        // The callback is set before any play, so the start event is recorded too. Nothing plays
        // until the test asks for it.
        Armature* a = Armature::create(name);
        a->getAnimation()->setMovementEventCallFunc(recorder(tag));
        scene->addChild(a);
        return a;
    }
    ArmatureAnimation::MovementCallback recorder(const std::string& tag) {
        // The tag is copied into the lambda, but frame is read through this when the event fires,
        // so each line carries the current frame number.
        return [this, tag](Armature*, MovementEventType t, const std::string& id) {
            events.push_back(std::to_string(frame) + " " + tag + " " + typeName(t) + " " + id);
        };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The count goes up before the step, so callbacks run during the step see the number
            // of their own frame, and the first one is 1.
            ++frame;
            stepFrames(1);
        }
    }

    Scene* scene = nullptr;
    int frame = 0;
    std::vector<std::string> events;
};

TEST_F(UiArmature, AOneShotMovementOfAThirdOfASecondCompletesOnFrame22) {
    Armature* a = make("chest", "a");
    a->getAnimation()->play("open");
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    // The start is reported on frame 1 and completion 21 frames later, on 22, so this stops one
    // frame short of it.
    frames(21);
    EXPECT_EQ(events, (std::vector<std::string>{"1 a start open"}));
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"1 a start open", "22 a complete open"}));
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "open");
    // A finished one-shot stays silent: 40 frames are long enough for another round of 21 to show
    // up.
    frames(40);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(UiArmature, ALoopingMovementReportsEachLoopAcrossFrameBoundaries) {
    Armature* a = make("chest", "a");
    a->getAnimation()->play("idle");
    // Loops are reported every 21 frames: 1 + 21 = 22, then 43, then 64, with no drift from one
    // round to the next.
    frames(64);
    EXPECT_EQ(events, (std::vector<std::string>{"1 a start idle", "22 a loop idle", "43 a loop idle", "64 a loop idle"}));
    // The play's loop argument overrides the data either way.
    events.clear();
    a->getAnimation()->play("idle", 0);
    // This play replaces the one above before a frame has run, so "idle" reports nothing. With
    // loop set to 1, "open" starts on frame 65 and loops on 86 and 107 instead of completing.
    a->getAnimation()->play("open", 1);
    frames(43);
    EXPECT_EQ(events, (std::vector<std::string>{"65 a start open", "86 a loop open", "107 a loop open"}));
}

TEST_F(UiArmature, EventsOfSeveralArmaturesArriveInFrameOrder) {
    // Armatures with events on the same frame report in the order they were added and played here,
    // so c comes before a on frame 1.
    make("coin", "c")->getAnimation()->play("fly");   // 0.1 s: 6 frames after the start
    make("chest", "a")->getAnimation()->play("open");
    frames(22);
    EXPECT_EQ(events, (std::vector<std::string>{"1 c start fly", "1 a start open", "7 c complete fly",
                                                "22 a complete open"}));
}

TEST_F(UiArmature, ZeroLengthMovementsNeverHang) {
    Armature* a = make("chest", "a");
    // "blink" has no length and does not loop, so it starts and completes within one frame. "spin"
    // has no length but loops; it may report just one loop per frame, since catching up on elapsed
    // time would never end.
    a->getAnimation()->play("blink");
    frames(3);
    a->getAnimation()->play("spin");
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"1 a start blink", "1 a complete blink", "4 a start spin",
                                                "4 a loop spin", "5 a loop spin", "6 a loop spin"}));
}

TEST_F(UiArmature, AnUnknownMovementIsLoggedAndCompletesOnItsFirstFrame) {
    Armature* a = make("chest", "a");
    // No start event is sent for an unknown movement, but the completion is, so code that waits
    // for it still moves on.
    a->getAnimation()->play("dance");
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"1 a complete dance"}));
    bool logged = false;
    for (const auto& line : logLines()) logged |= line.find("dance") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(UiArmature, ACallbackMayClearOrReplaceItselfAndPlayTheNextMovement) {
    Armature* a = make("chest", "a");
    ArmatureAnimation* anim = a->getAnimation();
    // The lambda captures locals by reference, so it may be called only while this test is
    // running.
    anim->setMovementEventCallFunc([&](Armature* armature, MovementEventType t, const std::string& id) {
        events.push_back(std::to_string(frame) + " first " + typeName(t) + " " + id);
        if (t != MovementEventType::LoopComplete) return;
        // The handler of the chest button: drop the listener once a loop is done.
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
    });
    anim->play("idle");
    // The next loop would fall on 22 + 21 = 43; running to frame 50 shows that the removed
    // listener no longer hears it.
    frames(50);
    EXPECT_EQ(events, (std::vector<std::string>{"1 first start idle", "22 first loop idle"}));

    events.clear();
    anim->setMovementEventCallFunc([&](Armature* armature, MovementEventType t, const std::string& id) {
        events.push_back(std::to_string(frame) + " old " + typeName(t) + " " + id);
        if (t != MovementEventType::Complete) return;
        // This replaces the callback while it is still running. The old one has heard the
        // completion on 72; the new one hears "blink" from its first frame, 73.
        armature->getAnimation()->setMovementEventCallFunc(recorder("new"));
        armature->getAnimation()->play("blink");
    });
    anim->play("open");
    frames(25);
    EXPECT_EQ(events, (std::vector<std::string>{"51 old start open", "72 old complete open", "73 new start blink",
                                                "73 new complete blink"}));
}

TEST_F(UiArmature, TheTimelineHoldsWhileTheArmatureIsOffTheScene) {
    Armature* a = Armature::create("chest");
    // The armature has no parent to hold it during the next 30 frames, so the test keeps its own
    // reference and gives it back at the end.
    a->retain();
    a->getAnimation()->setMovementEventCallFunc(recorder("a"));
    a->getAnimation()->play("open");
    frames(30);
    EXPECT_TRUE(events.empty());
    scene->addChild(a);
    // The play made off the scene is remembered and begins on the first frame after addChild:
    // start on 31, completion on 31 + 21 = 52.
    frames(22);
    EXPECT_EQ(events, (std::vector<std::string>{"31 a start open", "52 a complete open"}));
    // Stopping reports nothing.
    events.clear();
    a->getAnimation()->play("idle");
    frames(5);
    a->getAnimation()->stop();
    // The loop of "idle" would be due on 53 + 21 = 74; these frames run to 87, so the silence
    // proves the stop.
    frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"53 a start idle"}));
    a->release();
}

TEST_F(UiArmature, TheBoxAndTheBonesComeFromTheData) {
    Armature* a = Armature::create("chest");
    a->setPosition(100, 100);
    // The box moves with the armature: at position (100, 100) a left bottom corner of (40, 80)
    // means an offset of (-60, -20) in the data.
    EXPECT_EQ(a->getBoundingBox(), Rect(40, 80, 120, 100));
    ASSERT_NE(a->getBone("lid"), nullptr);
    // The armature has no parent, so world space is the space its position is given in; the lid
    // sits 40 above that position.
    EXPECT_EQ(a->getBone("lid")->convertToWorldSpace(Vec2()), Vec2(100, 140));
    EXPECT_NE(a->getBone("body"), nullptr);
    EXPECT_EQ(a->getBone("tail"), nullptr);
    Armature* coin = Armature::create("coin");
    EXPECT_EQ(coin->getBoundingBox(), Rect(-20, -20, 40, 40));  // a box without origin is centred
}

TEST_F(UiArmature, UnregisteringForgetsTheFilesArmatures) {
    Armature* kept = Armature::create("chest");
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kChestFile);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("chest"), nullptr);
    // An armature made before keeps its own copy of the data.
    EXPECT_EQ(kept->getArmatureData().movements.size(), 4u);
    Armature* unknown = Armature::create("chest");
    // Creating an unknown armature still returns an object, just one without movements, so callers
    // get no null; the problem goes to the reports instead.
    EXPECT_TRUE(unknown->getArmatureData().movements.empty());
    EXPECT_EQ(takeReports().size(), 1u);
}

TEST_F(UiArmature, BadAnimationFilesAreRefusedAndReported) {
    auto* manager = ArmatureDataManager::getInstance();
    EXPECT_FALSE(manager->addArmatureFileInfo("ui/animation/broken.json"));
    EXPECT_FALSE(manager->addArmatureFileInfo("ui/animation/missing.json"));
    EXPECT_FALSE(manager->addArmatureFileInfo("ui/all_widgets.json"));  // JSON, but no armatures
    // A refused file leaves nothing registered under this name.
    EXPECT_EQ(manager->getArmatureData("bad"), nullptr);
    // Reports arrive in the order of the three calls, so each index below belongs to one file. The
    // first has to name the place of the bad entry inside the JSON.
    const auto reports = takeReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find(R"(/armatures/0/movements/0 "duration")"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("not found"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find("armatures"), std::string::npos) << reports[2];
}

}  // namespace
}  // namespace engine::testing
