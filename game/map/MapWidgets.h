// Widget helpers of the map's sources: the shared null-safe lookups.
#pragma once

#include "game/shell/WidgetLookup.h"

namespace mapui {

using widgetlookup::find;
using widgetlookup::setShown;

}  // namespace mapui
