// Test base for the map: the player-model fixture (in-memory store, manual clock, scripted
// loopback server, the game's resources) with the hub's scene running, strict widget lookups,
// bubbles and log lines recorded, and resources that a test may replace (a level table of its
// own, say) in a copy of the resource folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/NodeFinder.h"
#include "engine/ui/widgets/Widget.h"
#include "game/hub/GameScene.h"
#include "game/map/GameMenu.h"
#include "game/shell/LevelManage.h"
#include "tests/shell/userdata_fixture.h"

class MapFixture : public UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        engine::Log::setSink([this](engine::LogLevel, std::string_view line) { m_log.emplace_back(line); });
        markMapGuidesDone();
    }
    void TearDown() override {
        UserDataFixture::TearDown();
        if (!m_root.empty()) std::filesystem::remove_all(m_root);
    }

    // Replaces a resource file (e.g. "xml/guanka.xml") for this test; call before the hub runs.
    void replaceResource(const std::string& name, const std::string& text) {
        if (m_root.empty()) {
            static int copies = 0;
            m_root = std::filesystem::temp_directory_path() /
                     ("huoguo_map_" + std::to_string(::getpid()) + "_" + std::to_string(++copies));
            std::filesystem::remove_all(m_root);
            std::filesystem::copy(sourceDir() + "/res", m_root, std::filesystem::copy_options::recursive);
            engine::FileUtils::getInstance()->setResourceRoot(m_root.string());
        }
        std::ofstream(m_root / name, std::ios::trunc) << text;
    }
    // A level table whose rows have these ids, in this order.
    void useLevelIds(const std::vector<int>& ids) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n";
        for (const int id : ids) xml += "  <RECORD guanka_id=\"" + std::to_string(id) + "\"/>\n";
        replaceResource("xml/guanka.xml", xml + "</RECORDS>\n");
    }
    // A level table of levels 1 to count.
    void useLevelCount(int count) {
        std::vector<int> ids;
        for (int id = 1; id <= count; ++id) ids.push_back(id);
        useLevelIds(ids);
    }

    // Runs the hub's scene, which loads the player model; set the model up after this.
    void runHub() {
        director()->runWithScene(GameScene::createScene());
        ASSERT_TRUE(stepUntil([this] { return answers() >= 1; })) << "the hub's time request";
    }
    // Answers the request service has handed on so far.
    int answers() const {
        int n = 0;
        for (const std::string& line : m_log) n += line.rfind("response code: ", 0) == 0;
        return n;
    }
    // Shows the map through the hub (which must run).
    GameMenu* showMap() {
        hub()->toGameMenu();
        stepFrames(1);
        return hub()->getGameMenu();
    }
    // Takes the map away as a level start does, and shows it again.
    GameMenu* showMapAgain() {
        hub()->removeGameMenu();
        stepFrames(1);
        return showMap();
    }
    static GameScene* hub() { return GameScene::getGameScene(); }
    GameMenu* map() const { return hub() ? hub()->getGameMenu() : nullptr; }

    // The widget called name in the map (null when absent).
    engine::ui::Widget* widget(const std::string& name) const {
        return dynamic_cast<engine::ui::Widget*>(engine::findNodeByName(map(), name));
    }
    // The widget called name under the widget called parent.
    engine::ui::Widget* widgetIn(const std::string& parent, const std::string& name) const {
        return dynamic_cast<engine::ui::Widget*>(engine::findNodeByName(widget(parent), name));
    }
    // A touch that ends on the widget, as a tutorial script or a player would give it.
    static void touchEnded(const std::function<void(engine::Ref*, engine::ui::TouchEventType)>& handler,
                           engine::ui::Widget* sender) {
        ASSERT_NE(sender, nullptr);
        handler(sender, engine::ui::TouchEventType::Ended);
    }

    // Every node under root, root included.
    static int countNodes(const engine::Node* root) {
        int n = 1;
        for (const engine::Node* child : root->getChildren()) n += countNodes(child);
        return n;
    }

    // The text of a words-table key.
    static std::string words(const std::string& key) {
        return Singleton<SXmlManage>::getInstance()->getXmlCCStringForName("xml/words.xml", key, "name");
    }
    // Bubbles shown so far, in order.
    std::vector<std::string> bubbles() const {
        std::vector<std::string> out;
        for (const std::string& line : m_log) {
            if (line.rfind("bubble: ", 0) == 0) out.push_back(line.substr(8));
        }
        return out;
    }
    // Lets the one-a-second bubble gate open again.
    static void waitForBubbleGate() { stepFrames(61); }

    // Sets stars on levels 1..below-1 and the frontier at below, so that the owned stars are known.
    void clearLevelsBelow(int frontier, int starsEach) {
        for (int n = 1; n < frontier; ++n) user().setGuanKa(n, starsEach);
        user().setGuanKaTh(frontier);
    }

private:
    std::filesystem::path m_root;
    std::vector<std::string> m_log;
};
