/*
 * Checks the nodes underneath the widgets: sprites with their frame and texture caches, particle
 * systems, clipping nodes, labels and colour layers. The caches are shared singletons which the
 * fixture empties around each test, so a test first loads the frames it needs. Time passes only
 * through stepFrames, at 60 frames a second, which also drains the references that newly created
 * nodes start with. No test here takes strict reports, so the failed loads below must stay quiet
 * too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/nodes/ClippingNode.h"
#include "engine/ui/nodes/DrawNode.h"
#include "engine/ui/nodes/Label.h"
#include "engine/ui/nodes/LayerColor.h"
#include "engine/ui/nodes/ParticleSystem.h"
#include "engine/ui/nodes/Sprite.h"
#include "engine/ui/nodes/SpriteFrameCache.h"
#include "engine/ui/nodes/TextureCache.h"
#include "engine/ui/widgets/ImageView.h"
#include "tests/engine/ui_fixture.h"

namespace engine::testing {
namespace {

// Adds nothing to the fixture; the name groups the tests.
class UiNodes : public UiFixture {};

// Follows one frame from the property list to a sprite. Its texture is found next to the list, in
// "ui/frames/", and an unknown frame name gives null.
TEST_F(UiNodes, SpriteFramesComeFromAPropertyListFile) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("ui/frames/atlas.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("ui/frames/atlas.plist"));
    SpriteFrame* pot = cache->getSpriteFrameByName("pot.png");
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->getRect(), Rect(2, 4, 30, 40));
    EXPECT_TRUE(pot->isRotated());
    EXPECT_EQ(pot->getOriginalSize(), Size(32, 44));
    EXPECT_EQ(pot->getTexture()->getFile(), "ui/frames/atlas_pic.png");
    SpriteFrame* bowl = cache->getSpriteFrameByName("bowl.png");
    ASSERT_NE(bowl, nullptr);
    EXPECT_EQ(bowl->getRect(), Rect(40, 0, 20, 10));
    EXPECT_EQ(cache->getSpriteFrameByName("cup.png"), nullptr);

    Sprite* s = Sprite::createWithSpriteFrameName("pot.png");
    EXPECT_EQ(s->getSpriteFrame(), pot);
    // The sprite takes the original size of 32 x 44, not the 30 x 40 rectangle that the frame
    // covers in the atlas.
    EXPECT_EQ(s->getContentSize(), Size(32, 44));
}

// A broken list, a missing one and one without frames all return false and leave the cache as it
// was.
TEST_F(UiNodes, BadSpriteFrameFilesAddNothing) {
    auto* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("ui/frames/broken.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("ui/frames/none.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("ui/frames/sparks.plist"));  // a property list without frames
    EXPECT_EQ(cache->getSpriteFrameByName("pot.png"), nullptr);
    // A sprite of an unknown frame shows nothing, and the game goes on.
    Sprite* s = Sprite::createWithSpriteFrameName("pot.png");
    EXPECT_EQ(s->getSpriteFrame(), nullptr);
    // The sprite remembers the name it was asked for even though no frame was found.
    EXPECT_EQ(s->getImageName(), "pot.png");
}

// Sets up one used and one unused entry for each cache, purges, then lets go of the users and
// purges again. The image holds the frame "pot.png", and that frame in turn holds the atlas
// texture.
TEST_F(UiNodes, OnlyFramesAndTexturesInUseSurviveAPurge) {
    auto* frames = SpriteFrameCache::getInstance();
    auto* textures = TextureCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/frames/atlas.plist"));
    ui::ImageView* image = ui::ImageView::create("pot.png", TextureResType::Plist);
    image->retain();
    Sprite* plain = Sprite::create("plain.png");
    plain->retain();
    textures->addImage("unused.png");

    frames->removeUnusedSpriteFrames();
    EXPECT_NE(frames->getSpriteFrameByName("pot.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("bowl.png"), nullptr);
    // A list counts as loaded while at least one of its frames is left, here "pot.png".
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("ui/frames/atlas.plist"));
    textures->removeUnusedTextures();
    EXPECT_NE(textures->getTextureForKey("ui/frames/atlas_pic.png"), nullptr);  // held by the frame
    EXPECT_NE(textures->getTextureForKey("plain.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("unused.png"), nullptr);

    // Release gives back the reference taken by retain above. The one from creation goes only when
    // a frame has been stepped, so purging before that would still find both nodes in use.
    image->release();
    plain->release();
    stepFrames(1);  // their creation references drain
    // Frames go first: a frame still in the cache would hold the atlas texture, and the count
    // below would not reach zero.
    frames->removeUnusedSpriteFrames();
    textures->removeUnusedTextures();
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("ui/frames/atlas.plist"));
    EXPECT_EQ(textures->getTextureCount(), 0u);
}

// The file sets 0.5 seconds, which is 30 frames. After 29 the system still runs, after 31 it has
// ended and left the scene. The scene held the last reference, so p must not be used from there
// on.
TEST_F(UiNodes, AParticleSystemRunsForItsFilesDurationAndMayRemoveItself) {
    Scene* scene = runScene();
    ParticleSystem* p = ParticleSystem::create("ui/frames/sparks.plist");
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    EXPECT_TRUE(p->isActive());
    p->setAutoRemoveOnFinish(true);
    p->setPosition(10, 20);
    scene->addChild(p);
    stepFrames(29);
    EXPECT_TRUE(p->isActive());
    stepFrames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // Reset starts it again; stop without auto-remove keeps it in place.
    ParticleSystem* q = ParticleSystem::create("ui/frames/sparks.plist");
    scene->addChild(q);
    // 40 frames are past the 30 of the duration, so q has ended by itself before it is reset.
    stepFrames(40);
    EXPECT_FALSE(q->isActive());
    q->resetSystem();
    EXPECT_TRUE(q->isActive());
    q->stopSystem();
    EXPECT_FALSE(q->isActive());
    EXPECT_EQ(q->getParent(), scene);
}

// 600 frames are 10 seconds. Without a file there is no duration to end it, and the name asked for
// is kept.
TEST_F(UiNodes, AParticleSystemWithoutItsFileRunsForEver) {
    Scene* scene = runScene();
    ParticleSystem* p = ParticleSystem::create("ui/frames/missing.plist");
    scene->addChild(p);
    stepFrames(600);
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getFile(), "ui/frames/missing.plist");
}

// The stencil is given to the clipping node at creation and starts and stops running together with
// it.
TEST_F(UiNodes, AClippingNodesStencilEntersAndLeavesTheSceneWithIt) {
    Scene* scene = runScene();
    DrawNode* stencil = DrawNode::create();
    const Vec2 corners[] = {{0, 0}, {0, 50}, {80, 50}, {80, 0}};
    stencil->drawPolygon(corners, Color4F{1, 0, 0, 1}, 1, Color4F{1, 0, 0, 1});
    ASSERT_EQ(stencil->getPolygons().size(), 1u);
    EXPECT_EQ(stencil->getPolygons()[0].corners.size(), 4u);
    EXPECT_FLOAT_EQ(stencil->getPolygons()[0].borderWidth, 1);

    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    EXPECT_FALSE(stencil->isRunning());
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    // The clip is still read after this. No frame is stepped in between, so its creation reference
    // keeps it alive without a parent.
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    stencil->clear();
    EXPECT_TRUE(stencil->getPolygons().empty());
}

// The label's size is the box passed in and not the extent of "Hi". A layer's opacity is the alpha
// of its fill colour, 160.
TEST_F(UiNodes, LabelsAndColourLayersKeepTheirSettings) {
    Label* label = Label::createWithTTF("Hi", "fonts/hei.ttf", 18, Size(100, 30), TextHAlignment::Center,
                                        TextVAlignment::Center);
    EXPECT_EQ(label->getDumpText(), "Hi");
    EXPECT_FALSE(label->isSystemFont());
    EXPECT_EQ(label->getContentSize(), Size(100, 30));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    label->setTextColor(Color4B{1, 2, 3, 4});
    EXPECT_EQ(label->getTextColor(), (Color4B{1, 2, 3, 4}));
    EXPECT_TRUE(Label::createWithSystemFont("x", "Marker Felt", 18)->isSystemFont());

    LayerColor* shade = LayerColor::create(Color4B{0, 0, 0, 160}, 300, 200);
    EXPECT_EQ(shade->getFillColor(), (Color4B{0, 0, 0, 160}));
    EXPECT_EQ(shade->getOpacity(), 160);
    EXPECT_EQ(shade->getContentSize(), Size(300, 200));
}

}  // namespace
}  // namespace engine::testing
