/*
 * Gets local time by adding the fixed offset, then splitting the sum as UTC.
 */
#include "engine/services/ManualClock.h"

#include <ctime>

namespace engine {

LocalTime ManualClock::toLocal(std::int64_t t) const {
    const std::time_t shifted = static_cast<std::time_t>(t + m_utcOffset);
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    return fromCalendar(tm);
}

}  // namespace engine
