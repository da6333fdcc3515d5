// The tutorial manager: keeps which guide runs and at which step, starts guides at their
// triggers ("normalGuide_%d" marks a guide done, "mapGuide_%d" a map guide started), puts the
// shade overlay over the hub, raises copies of the widgets a step points at, places the finger,
// and runs each step of the guide's script (GuideRunner) when the player taps the target, a
// screen reports the awaited event, or the one-shot timer fires. One instance for the process.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "game/shell/Guide.h"
#include "game/shell/Singleton.h"

namespace engine {
class Armature;
class Node;
namespace ui {
class Widget;
}
}  // namespace engine
class GameLayer;
class GameMenu;
class GuideLayer;

class GuideManage : public Guide {
public:
    // Tags of the raised copies on the overlay.
    static constexpr int kTagRaised = 123;
    static constexpr int kTagCook = 124;
    static constexpr int kTagBoard = 125;
    static constexpr int kZOverlay = 6;
    static constexpr int kZRaised = 11;
    static constexpr int kZFinger = 12;
    // Seconds of the one-shot timer advance.
    static constexpr float kOnceSeconds = 2.0f;

    // Starts idle (runs clear once).
    GuideManage();
    ~GuideManage() override;
    GuideManage(const GuideManage&) = delete;
    GuideManage& operator=(const GuideManage&) = delete;

    int getShiCaiID() const override { return m_shiCaiID; }
    void setShiCaiID(int id) override { m_shiCaiID = id; }
    int getGuidelevel() const override { return m_guidelevel; }
    int getStep() const override { return m_step; }
    bool isActive() const override { return m_isActive; }
    void setActive(bool on) override { m_isActive = on; }
    // The level screen, the hub (its node) and the map, stored by the hub as it makes them.
    virtual GameLayer* getGameLayer() const { return m_gameLayer; }
    virtual void setGameLayer(GameLayer* layer) { m_gameLayer = layer; }
    virtual engine::Node* getGameScene() const { return m_gameScene; }
    virtual void setGameScene(engine::Node* hub) { m_gameScene = hub; }
    virtual GameMenu* getGameMenu() const { return m_gameMenu; }
    virtual void setGameMenu(GameMenu* menu) { m_gameMenu = menu; }
    // Set when the friend list arrives with a friend during guide 10020 (reset as it starts).
    bool hasFriends() const { return m_hasFriends; }
    void setHasFriends(bool on) override { m_hasFriends = on; }

    // The decoration the chest guide drew: it equips it in its own slot (0 before the draw).
    int getZhuangShiID() const { return m_zhuangShiID; }
    void setZhuangShiID(int id) { m_zhuangShiID = id; }

    void beginGuide(int id) override;
    void mapGuide(int level) override;
    // Starts guide id at step: the tutorial flag is set and the script runs; an id without a
    // script leaves the flag off and the manager idle (keeping id and step). A guide running
    // already is cleared first.
    void toGuide(int id, int step);
    void nextGuide() override;
    void nextGuideIf(int id, int step) override;
    void endGuideIf(int id, int step) override;
    // The one-shot timer's advance (2 s after a timer step).
    void update_once(float dt);
    void clear() override;

    // Gives the overlay (made on first use after clear, with the finger) its shade and target.
    void addGuideShade(const engine::Rect& hole, const engine::Rect& touch);
    // Raises a copy of widget above the shade (tag 123).
    void tuqi_widget(engine::ui::Widget* widget);
    // Plays a named animation of an armature file at widget's world position (tag 123).
    void tuqi_texiao(engine::ui::Widget* widget, const std::string& file, const std::string& animation);
    // Removes the raised copy or animation of tag 123.
    void tuqi_texiao_remove();
    // Raises the level screen's cook button and chopping board (tags 124, 125).
    void tuqi_zhizuo();
    // Removes the raised cook button and board.
    void tuqi_zhizuo_remove();

    // The overlay (null when none) and its finger.
    GuideLayer* getGuideLayer() const { return m_guideLayer; }
    engine::Armature* getFinger() const { return m_finger; }

private:
    void run();
    void addRaised(engine::ui::Widget* widget, int tag);

    int m_shiCaiID = 0;
    int m_guidelevel = -1;
    bool m_hasFriends = false;
    int m_zhuangShiID = 0;
    GameLayer* m_gameLayer = nullptr;
    engine::Node* m_gameScene = nullptr;
    GameMenu* m_gameMenu = nullptr;
    int m_step = 0;
    bool m_isActive = false;
    GuideLayer* m_guideLayer = nullptr;
    engine::Armature* m_finger = nullptr;
};
