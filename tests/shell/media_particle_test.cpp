// The particle widget, its layout field and its registration.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/ui/layout/LayoutReader.h"
#include "game/shell/CustomManage.h"
#include "game/shell/CustomParticleWidget.h"
#include "tests/shell/media_fixture.h"

namespace {

// Holds just the duration key, which is enough for these tests. std::to_string writes six
// decimals, so 0.5 becomes 0.500000.
std::string plist(float duration) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>duration</key><real>" +
           std::to_string(duration) + "</real></dict></plist>\n";
}

// Writes its own particle files to a temporary folder and points the file service there, so the
// tests do not depend on the game's effects.
class ParticleTest : public MediaFixture {
protected:
    void SetUp() override {
        // The base comes first: it replaces the file service and loads the game's animations, and
        // doing so later would undo the resource root set below.
        MediaFixture::SetUp();
        namespace fs = std::filesystem;
        // One folder per test: CTest runs the tests of this file side by side.
        root = ::testing::TempDir() + "media_particles_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        fs::create_directories(root + "ui/effect");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a widget reads it.
        std::ofstream(root + "ui/effect/a.plist") << plist(0.5f);
        std::ofstream(root + "ui/effect/b.plist") << plist(-1);
        engine::FileUtils::getInstance()->setResourceRoot(root);
    }
    void TearDown() override {
        // The base lets go of the nodes and the file service before the folder is deleted.
        MediaFixture::TearDown();
        std::filesystem::remove_all(root);
    }
    static std::vector<const engine::ParticleSystem*> systems(const CustomParticleWidget* widget) {
        std::vector<const engine::ParticleSystem*> found;
        // The qualified call reads the raw node children. The particle system is kept there, apart
        // from the widget children that removeAllChildren clears.
        for (const engine::Node* child : widget->engine::Node::getChildren()) {
            if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(child)) found.push_back(p);
        }
        return found;
    }

    std::string root;
};

// Setting a second file must replace the system, not add one beside it. The new system starts at
// (0, 0), because the earlier position went to the old one, and it takes the widget's order plus
// one, here 4 + 1 = 5.
TEST_F(ParticleTest, ASecondFileLeavesOneSystem) {
    CustomParticleWidget* widget = CustomParticleWidget::create();
    widget->setLocalZOrder(4);
    widget->setParticlePlist("ui/effect/a.plist");
    widget->setParticlePosition(engine::Vec2(30, 40));
    widget->setParticlePlist("ui/effect/b.plist");
    const auto found = systems(widget);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], widget->getParticleSystem());
    EXPECT_EQ(found[0]->getFile(), "ui/effect/b.plist");
    EXPECT_EQ(found[0]->getLocalZOrder(), 5);
    EXPECT_EQ(found[0]->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(widget->getParticlePlist(), "ui/effect/b.plist");
    // The system belongs to the widget's own drawing: clearing its children keeps it.
    widget->removeAllChildren();
    EXPECT_EQ(systems(widget).size(), 1u);
}

TEST_F(ParticleTest, PlayAndStopRestartOrHoldTheSystem) {
    CustomParticleWidget* widget = CustomParticleWidget::create();
    // Without a file both calls do nothing, and they must not create a system either.
    widget->playParticle();
    widget->stopParticle();
    EXPECT_EQ(widget->getParticleSystem(), nullptr);

    runScene()->addChild(widget);
    widget->setParticlePlist("ui/effect/a.plist");
    // Forty frames are about 0.67 s, past the 0.5 s duration in a.plist, so the system has stopped
    // by itself and playParticle has to restart it.
    stepFrames(40);
    EXPECT_FALSE(widget->getParticleSystem()->isActive());
    widget->playParticle();
    EXPECT_TRUE(widget->getParticleSystem()->isActive());
    widget->stopParticle();
    EXPECT_FALSE(widget->getParticleSystem()->isActive());
}

TEST_F(ParticleTest, LayoutFilesPlaceParticlesRelativeToTheirDirectory) {
    // Called for its side effect: creating the manager registers the widget class with the layout
    // reader, which must happen before the layout is read.
    Singleton<CustomManage>::getInstance();
    engine::ui::LayoutReader* reader = engine::ui::LayoutReader::getInstance();
    ASSERT_TRUE(reader->isWidgetClassRegistered("CustomParticleWidget"));
    const std::string layout = R"({ "type": "Panel", "name": "Panel_root", "width": 850, "height": 510,
        "children": [
          { "type": "CustomParticleWidget", "name": "lizi_1", "x": 100, "y": 80, "PlistFile": "effect/a.plist" },
          { "type": "CustomParticleWidget", "name": "lizi_2" } ] })";
    // The last argument is the layout's directory, put before PlistFile: "ui/" and
    // "effect/a.plist" give "ui/effect/a.plist". The RefPtr keeps the tree alive while its
    // children are checked.
    const engine::RefPtr<engine::ui::Widget> tree = reader->widgetFromText(layout, "lizi.json", "ui/");
    ASSERT_NE(tree.get(), nullptr);
    auto* withFile = dynamic_cast<CustomParticleWidget*>(tree->getChildByName("lizi_1"));
    auto* without = dynamic_cast<CustomParticleWidget*>(tree->getChildByName("lizi_2"));
    ASSERT_NE(withFile, nullptr);
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(withFile->getPosition(), engine::Vec2(100, 80));
    EXPECT_EQ(withFile->getParticlePlist(), "ui/effect/a.plist");
    ASSERT_NE(withFile->getParticleSystem(), nullptr);
    // This value comes from the file itself, so it shows that the file was read and not just its
    // path stored.
    EXPECT_FLOAT_EQ(withFile->getParticleSystem()->getDuration(), 0.5f);
    // A widget without PlistFile gets neither a system nor a path.
    EXPECT_EQ(without->getParticleSystem(), nullptr);
    EXPECT_EQ(without->getParticlePlist(), "");
}

}  // namespace
