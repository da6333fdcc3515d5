/*
 * Compares every simulation seat with the Shown record of what that seat last displayed and
 * changes the widgets only where the two differ. A new figure serial starts a movement, a walk-in
 * or a fade; a new dish swaps the bubble's picture; the order flag and the patience bar follow.
 * makeFigures has to run before the first mirror, since the movements play on those figures. Code
 * that changes a bubble or bar outside mirror must also bring Shown up to date, or the next
 * comparison works from a wrong value.
 */
#include "game/level/SeatView.h"

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/armature/ArmatureAnimation.h"
#include "game/level/FigureNames.h"

namespace level {
namespace {

constexpr float kFigureBelowAnchor = 60.0f;
constexpr float kWalkInFrom = 160.0f;
constexpr float kWalkInTime = 0.5f;
constexpr float kFadeTime = 0.5f;
// The figure stands behind its seat's order bubble.
constexpr int kFigureZ = -1;

}  // namespace

void SeatView::makeFigures() {
    for (auto& figure : m_figures) figure = engine::Armature::create("rwdongzuo");
}

void SeatView::reset() {
    for (int s = 0; s < kSeats; ++s) {
        if (engine::Armature* figure = m_figures[s].get()) {
            figure->stopAllActions();
            figure->getAnimation()->setMovementEventCallFunc(nullptr);
            // The figure outlives its removal because m_figures holds a reference, so one figure
            // serves one customer after another.
            figure->removeFromParent();
        }
        m_view.widgets.seats[s].bubble->setVisible(false);
        // Dish 0 lets the first order appear without a fade, and percent -1 differs from any real
        // bar value by at least 1, so the bar is sure to be drawn.
        m_shown[s] = Shown{};
    }
}

void SeatView::showSeats(int count) {
    for (int s = 0; s < kSeats; ++s) {
        const SeatWidgets& seat = m_view.widgets.seats[s];
        seat.anchor->setVisible(false);
        seat.bubble->setVisible(false);
        seat.panel->setVisible(s < count);
        // Matches the bubble hidden above, so that mirror shows it again if the seat's orderShown
        // is set.
        m_shown[s].order = false;
    }
}

void SeatView::mirror() {
    const LevelState& st = m_view.st();
    for (int s = 0; s < kSeats; ++s) {
        const Seat& seat = st.seats[s];
        Shown& shown = m_shown[s];
        // A new serial starts the figure's movement even when the figure value is the same as
        // before.
        if (seat.figureSerial != shown.serial) {
            shown.serial = seat.figureSerial;
            playFigure(s);
        }
        if (seat.orderedDish != shown.dish && seat.orderedDish != 0) {
            // A three-course customer's next dish fades in; a new customer's order shows at once.
            showDish(s, seat.orderedDish, shown.dish != 0 && seat.figure != Figure::Arrive);
            shown.dish = seat.orderedDish;
        }
        if (seat.orderShown != shown.order) {
            m_view.widgets.seats[s].bubble->setVisible(seat.orderShown);
            shown.order = seat.orderShown;
        }
        mirrorPatience(s);
    }
}

void SeatView::playFigure(int s) {
    const Seat& seat = m_view.st().seats[s];
    switch (seat.figure) {
    case Figure::None: return;
    case Figure::Arrive: arrive(s); return;
    case Figure::Leave: leave(s); return;
    default: break;
    }
    engine::ArmatureAnimation* animation = m_figures[s]->getAnimation();
    // Drops a callback left by an earlier course, which would otherwise react to the end of this
    // movement.
    animation->setMovementEventCallFunc(nullptr);
    animation->play(movementName(seat, seat.figure));
    const Customer* customer = m_view.st().customerAt(s);
    if (seat.figure != Figure::Eat || !customer || !customer->threeCourse() || customer->course > 2)
        return;
    // Between courses the special customer waits for the next dish in the pose of that course.
    Seat next = seat;
    // Set on a copy, because the simulation's own seat must keep its course.
    next.figureCourse = customer->course;
    const std::string rest = movementName(next, Figure::Content);
    animation->setMovementEventCallFunc(
        [rest](engine::Armature* figure, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::Complete) return;
            figure->getAnimation()->setMovementEventCallFunc(nullptr);
            figure->getAnimation()->play(rest, 1);
        });
}

void SeatView::arrive(int s) {
    const SeatWidgets& widgets = m_view.widgets.seats[s];
    engine::Armature* figure = m_figures[s].get();
    // The previous customer's fade may still be running, or may have left the figure at opacity 0;
    // both are undone before the figure is used again.
    figure->stopAllActions();
    figure->removeFromParent();
    figure->getAnimation()->setMovementEventCallFunc(nullptr);
    figure->setOpacity(255);
    figure->setTag(s);
    const engine::Vec2 place(widgets.anchor->getPositionX(),
                             widgets.anchor->getPositionY() - kFigureBelowAnchor);
    // With the anchor at y 300 the place is y 240 and the walk starts at y 80, rising 160 in half
    // a second.
    figure->setPosition(place - engine::Vec2(0, kWalkInFrom));
    widgets.panel->addChild(figure, kFigureZ);
    figure->getAnimation()->play(movementName(m_view.st().seats[s], Figure::Arrive));
    figure->runAction(engine::MoveTo::create(kWalkInTime, place));
    widgets.patience->setPercent(100);
    m_shown[s].percent = 100.0f;
}

void SeatView::leave(int s) {
    engine::Armature* figure = m_figures[s].get();
    figure->getAnimation()->setMovementEventCallFunc(nullptr);
    // A figure that is off the panel has nothing to fade.
    if (!figure->getParent()) return;
    figure->stopAllActions();
    figure->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeTime), engine::RemoveSelf::create()));
}

void SeatView::showDish(int s, int dish, bool fade) {
    engine::ui::ImageView* picture = m_view.widgets.seats[s].dish;
    picture->setTag(dish);
    const std::string file = dishPicture(m_view.sim.recipes(), dish);
    // Ends a fade still in progress, whose callback would later load the earlier dish over this
    // one.
    picture->stopAllActions();
    if (!fade) {
        picture->setOpacity(255);
        picture->loadTexture(file, engine::TextureResType::Plist);
        return;
    }
    // The picture is swapped while fully transparent, half a second in, and is opaque again after
    // one second.
    picture->runAction(engine::Sequence::create(
        engine::FadeOut::create(kFadeTime),
        engine::CallFunc::create([picture, file] { picture->loadTexture(file, engine::TextureResType::Plist); }),
        engine::FadeIn::create(kFadeTime)));
}

void SeatView::mirrorPatience(int s) {
    const Seat& seat = m_view.st().seats[s];
    if (!seat.taken || seat.state == 3 || seat.patience == 0.0f) return;
    // Patience 20 with 5 waited gives 15 * 100 / 20 = 75 percent; the check above keeps a patience
    // of 0 out of the division.
    const float percent = (seat.patience - seat.waited) * 100.0f / seat.patience;
    // Compared with the last drawn value, so small steps add up: after 75, a frame at 74.96 is
    // skipped and one at 74.92 is drawn.
    if (std::fabs(percent - m_shown[s].percent) < 0.05f) return;
    m_view.widgets.seats[s].patience->setPercent(percent);
    m_shown[s].percent = percent;
}

}  // namespace level
