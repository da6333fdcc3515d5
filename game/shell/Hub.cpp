/*
 * Keeps one Hub pointer behind all eight current() functions, so a single setCurrent or forget
 * switches every role at once.
 */
#include "game/shell/Hub.h"

namespace {

Hub* s_current = nullptr;

}  // namespace

Hub* Hub::current() { return s_current; }

void Hub::setCurrent(Hub* hub) { s_current = hub; }

void Hub::forget(const Hub* hub) {
    // A hub that has already been replaced leaves its successor registered.
    if (s_current == hub) s_current = nullptr;
}

LaunchHub* LaunchHub::current() { return s_current; }

NavigationHub* NavigationHub::current() { return s_current; }

OfferHub* OfferHub::current() { return s_current; }

SocialHub* SocialHub::current() { return s_current; }

LevelHub* LevelHub::current() { return s_current; }

NoticeHub* NoticeHub::current() { return s_current; }

GuideHub* GuideHub::current() { return s_current; }
