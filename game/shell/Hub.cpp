/*
 * Keeps the registered hub in one unowned pointer, null until setCurrent runs.
 */
#include "game/shell/Hub.h"

namespace {

Hub* s_current = nullptr;

}  // namespace

Hub* Hub::current() { return s_current; }

void Hub::setCurrent(Hub* hub) { s_current = hub; }

void Hub::forget(const Hub* hub) {
    if (s_current == hub) s_current = nullptr;
}
