// The level screen: the restaurant service in which customers sit down, order pots and pay
// when a pot reaches them on the belt. It keeps the level's named operations, forwards every
// tap, coin touch and the Back key to the level simulation, and mirrors the simulation into the
// widgets of "VesmoUI_gamelayer_1.json" each frame. One instance lives for the process: the hub
// makes it at its first preload step, the dialog host prepares and shows it for a level.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/widgets/Widget.h"
#include "game/level/BeltView.h"
#include "game/level/CoinView.h"
#include "game/level/EndView.h"
#include "game/level/GameLayerHost.h"
#include "game/level/HelpsView.h"
#include "game/level/HudView.h"
#include "game/level/KitchenView.h"
#include "game/level/LevelSim.h"
#include "game/level/LevelView.h"
#include "game/level/LevelWidgets.h"
#include "game/level/SeatView.h"
#include "game/level/ShellTutorial.h"
#include "game/shell/LevelData.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/ScreenKit.h"

class GameLayer : public MenuLayer {
public:
    // Builds the screen (hidden level 1, paused); null when its layout cannot be used.
    static GameLayer* create();
    bool init() override;

    // The spawn timer: seconds since the last customer arrived.
    virtual float getGameTime();
    virtual void setGameTime(float seconds);
    // The pause flag: while set the level's frame does nothing. Clearing it takes the stock and
    // items again from the player model (a dialog may have changed them).
    virtual bool getIsPause();
    virtual void setIsPause(bool pause);

    // Resets the screen for a new level and starts the frame job; setGameCanShu follows.
    void initlayer();
    // Applies a level's record: clock, caption, goal and star marks, tables, customers.
    void setGameCanShu(const LevelData& level);
    // The frame job: one frame of the level, then the widgets follow.
    void updateGame(float dt);
    // The handler of every button of the screen (acts on touch ended; tutorials call it too).
    void buttonCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The handler of the coins' touch images.
    void menuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The Back key: closes the download page's web view, else pauses the level.
    void onKeyReleased(engine::KeyCode key) override;

    // The widget of that name in the layout.
    engine::ui::Widget* getKuang(const std::string& name);
    // Redraws the head-up display.
    void refresh();
    // Shows the seats and the level's ingredient buttons again and redraws the display.
    void refresh_shengji();
    // The diamond counter shows the player's diamonds.
    void refreshDiamonds();
    // Applies the restaurant's looks (facilities and decorations).
    void initShengJiTuPian();
    // Puts an ingredient on the board (0 only redraws the board).
    void selectAnBanShiCai(int id);
    // Takes ingredient id's stock again from the player model and redraws its button.
    void setShiCaiHuiBu(int id);
    // Shows the hint (force: even with little patience left).
    void shoushitishi(bool force);
    // Takes in-level item n's count again from the player model (a tutorial granted one).
    void setDaoJuHuiBu(int n);
    // Coins of leaving customers collected at once (level 7's opening crowd; 0 ends it).
    void setInstantCoins(int on) { m_sim.setInstantCoins(on); }
    // Seconds from the last arrival until the next customer comes.
    void setSpawnInterval(float seconds) { m_sim.setSpawnInterval(seconds); }
    // The revive after the time-up page charged it: 20 more seconds.
    void fuhuo();
    // The closing sign drops onto the screen after a level given up; done runs as it lands.
    void dropClosedSign(std::function<void()> done);
    // Restarts the clock with 20 seconds.
    void jiaShiJian();
    // The end test: pauses the level and starts the win or loss sequence.
    void isChengGong();
    // Every recipe in table order (the recipe book and the level description read it).
    const std::vector<level::Recipe>& getAllCaiPu() const;

    // The level as simulated (tests and the dialogs read it; the dialogs change stock through
    // the player model and setShiCaiHuiBu).
    const level::LevelSim& sim() const { return m_sim; }

protected:
    GameLayer();
    friend struct screenkit::Maker;

private:
    void bindHandlers();
    void prepare(const LevelData& level);
    void resetViews();
    void mirror();
    void takePlayerValues();
    level::LevelGeometry geometry() const;

    level::GameLayerHost m_host;
    level::ShellTutorial m_tutorial;
    level::LevelSim m_sim;
    level::LevelWidgets m_widgets;
    level::LevelView m_view;
    level::SeatView m_seats;
    level::BeltView m_belt;
    level::KitchenView m_kitchen;
    level::CoinView m_coins;
    level::HudView m_hud;
    level::HelpsView m_helps;
    level::EndView m_end;
    level::LevelTimeline m_timeline;
    level::LevelGeometry m_geometry;
};
