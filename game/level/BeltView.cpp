/*
 * Keeps one picture for each simulated pot, matched by pot id. mirror() raises a frame number,
 * show() stamps it on the pictures of pots still present, and pictures left with an older stamp
 * are removed. The pictures hang in the scene tree while m_pots holds plain pointers to them, so
 * both have to be dropped together.
 */
#include "game/level/BeltView.h"

#include <algorithm>

namespace level {
namespace {

constexpr float kPotScale = 0.85f;
constexpr int kPotZ = 2;

// The pot picture's tag: dish × 1,000,000 + its price code for a recognised pot, 0 for an
// unrecognised one, -1 on its last lap.
int potTag(const Pot& pot) {
    // Dish 109 with retail 36 and purchase 12 gives 109036012; the parts stay apart while both
    // prices are below 1000.
    if (pot.dish == 0) return pot.lastLap ? -1 : 0;
    return pot.dish * 1000000 + pot.price.retail * 1000 + pot.price.purchase;
}

}  // namespace

void BeltView::reset() {
    for (const Picture& p : m_pots) p.image->removeFromParent();
    m_pots.clear();
}

void BeltView::mirror() {
    const LevelState& st = m_view.st();
    m_view.widgets.beltA->setPositionX(st.beltPanelA);
    m_view.widgets.beltB->setPositionX(st.beltPanelB);
    ++m_frame;
    const float entry = m_view.sim.setup().geometry.screenWidth / 13.0f * 14.0f;
    for (const Pot& pot : st.cookingPot) show(pot, entry);
    for (const Pot& pot : st.entering) show(pot, entry);
    for (const Pot& pot : st.belt) show(pot, pot.x);
    // Pots delivered, thrown away or replaced leave the screen.
    const auto gone = std::remove_if(m_pots.begin(), m_pots.end(), [this](const Picture& p) {
        if (p.seen == m_frame) return false;
        p.image->removeFromParent();
        return true;
    });
    m_pots.erase(gone, m_pots.end());
}

void BeltView::show(const Pot& pot, float x) {
    Picture& picture = pictureOf(pot);
    picture.seen = m_frame;
    picture.image->setPositionX(x);
    // The tag depends on lastLap, so it is rewritten when an unrecognised pot starts its extra
    // round.
    if (picture.lastLap != pot.lastLap) {
        picture.lastLap = pot.lastLap;
        picture.image->setTag(potTag(pot));
    }
}

// The reference points into m_pots and is valid until the next picture is added or removed.
BeltView::Picture& BeltView::pictureOf(const Pot& pot) {
    for (Picture& p : m_pots)
        if (p.id == pot.id) return p;
    auto* image = engine::ui::ImageView::create(dishPicture(m_view.sim.recipes(), pot.dish),
                                                engine::TextureResType::Plist);
    image->setScale(kPotScale);
    image->setPosition(m_view.sim.setup().geometry.screenWidth / 13.0f * 14.0f,
                       m_view.widgets.beltHeight->getPositionY());
    m_view.widgets.pots->addChild(image, kPotZ, potTag(pot));
    m_pots.push_back({pot.id, image, pot.lastLap, m_frame});
    return m_pots.back();
}

}  // namespace level
