/*
 * Keeps the item buttons, cups and flying drink in step with the simulation by comparing its state
 * with the values last drawn. mirror touches a widget only when its value has changed, so
 * animations are not restarted on each frame. reset redraws the counts and brings the remembered
 * values into line for a new level. The simulation decides when a drink starts and ends; the view
 * only follows its seat number.
 */
#include "game/level/HelpsView.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace level {
namespace {

constexpr int kDrinkZ = 50;
constexpr float kDrinkFlight = 0.5f;
const engine::Size kDrinkSize(40, 60);

}  // namespace

void HelpsView::reset() {
    LevelWidgets& w = m_view.widgets;
    refreshItems();
    for (int n = 1; n <= 4; ++n) w.items[n].note->setVisible(false);
    // Zero stands for no bubble, so the first item used in the level shows up as a change.
    m_note = m_noteText = 0;
    for (int k = 0; k < 3; ++k) {
        m_cups[k] = m_view.st().cupShown[k];
        if (m_cups[k]) w.cups[k]->setVisible(true);
    }
    pulse(false);
    // A drink still in the air from the last level is taken away, and the pointer cleared so it is
    // not removed again.
    if (m_drink) m_drink->removeFromParent();
    m_drink = nullptr;
    m_drinkSeat = -1;
}

void HelpsView::refreshItems() {
    const LevelPlayer& player = m_view.sim.setup().player;
    for (int n = 1; n <= 4; ++n) {
        m_items[n] = player.items[n];
        m_view.widgets.items[n].count->setString(std::to_string(player.items[n]));
    }
}

void HelpsView::mirror() {
    const LevelState& st = m_view.st();
    const LevelPlayer& player = m_view.sim.setup().player;
    for (int n = 1; n <= 4; ++n) {
        // One changed count redraws all four, so the loop can stop at the first.
        if (player.items[n] == m_items[n]) continue;
        refreshItems();
        break;
    }
    if (st.itemNote != m_note || st.itemNoteText != m_noteText) {
        LevelWidgets& w = m_view.widgets;
        // All bubbles are hidden first, so only one item's bubble shows at a time; a note of 0
        // leaves them all hidden.
        for (int n = 1; n <= 4; ++n) w.items[n].note->setVisible(false);
        m_note = st.itemNote;
        m_noteText = st.itemNoteText;
        if (m_note >= 1 && m_note <= 4) {
            w.items[m_note].noteText->setString(m_itemText(m_note, m_noteText));
            w.items[m_note].note->setVisible(true);
        }
        if (m_note == 4) showRestock();
    }
    // Cups come before drinks: mirrorCups records which cup was just hidden, and mirrorDrink
    // starts the flight from it.
    mirrorCups();
    mirrorDrink();
}

void HelpsView::mirrorCups() {
    const LevelState& st = m_view.st();
    for (int k = 0; k < 3; ++k) {
        if (st.cupShown[k] == m_cups[k]) continue;
        m_cups[k] = st.cupShown[k];
        m_view.widgets.cups[k]->setVisible(m_cups[k]);
        if (!m_cups[k]) m_lastCup = k;
    }
    if (st.cupsPulsing != m_pulsing) pulse(st.cupsPulsing);
}

// A "+5" rises over the stock label of each of the level's side ingredients and fades away.
void HelpsView::showRestock() {
    for (const int i : m_view.sim.recipes().buttons()) {
        // A restock raises ingredients 1 to 12 in the simulation, but the sign appears only for
        // those from 3 up that have a button in this level.
        if (i < 3 || i > 12) continue;
        engine::ui::TextAtlas* label = m_view.widgets.ingredients[i].stock;
        auto* plus = engine::ui::ImageView::create("daojushengji/jia5.png");
        // The anchor at the middle of the lower edge makes the picture grow upwards from the
        // label's position.
        plus->setAnchorPoint(engine::Vec2(0.5f, 0));
        plus->setPosition(label->getPosition());
        plus->setScale(0.1f);
        label->getParent()->addChild(plus, 0, i);
        plus->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, 1.3f), engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(1.0f),
            engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    }
}

// The cups grow and shrink for ever while someone is losing patience.
void HelpsView::pulse(bool on) {
    m_pulsing = on;
    for (engine::ui::Button* cup : m_view.widgets.cups) {
        // Stopping the old loop and restoring the scale keeps loops from piling up and a cup from
        // staying at a size in between.
        cup->stopAllActions();
        cup->setScale(1);
        if (!on) continue;
        cup->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1.1f)),
            engine::EaseSineIn::create(engine::ScaleTo::create(0.3f, 1.0f)))));
    }
}

// The drink flies from the cup just used to the customer it calms, and goes when it has landed.
void HelpsView::mirrorDrink() {
    const int seat = m_view.st().drinkSeat;
    // The same seat means the same flight, which must not start again.
    if (seat == m_drinkSeat) return;
    m_drinkSeat = seat;
    if (m_drink) m_drink->removeFromParent();
    m_drink = nullptr;
    // Seat -1 means the drink has landed; its picture is already gone at this point.
    if (seat < 0 || seat >= kSeats) return;
    engine::Node& screen = m_view.screen;
    m_drink = engine::ui::ImageView::create(m_drinkPicture);
    m_drink->setContentSize(kDrinkSize);
    // Cup and seat positions are turned from world space into the screen's own, because the drink
    // is a child of the screen.
    m_drink->setPosition(screen.convertToNodeSpace(worldPosition(m_view.widgets.cups[m_lastCup])));
    screen.addChild(m_drink, kDrinkZ);
    const engine::Vec2 to = screen.convertToNodeSpace(worldPosition(m_view.widgets.seats[seat].anchor));
    m_drink->runAction(engine::MoveTo::create(kDrinkFlight, to));
}

}  // namespace level
