/*
 * Reads the system wall clock as fractional seconds since its epoch, and turns whole epoch seconds
 * into calendar fields in the machine's time zone.
 */
#include "engine/services/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

double SystemClock::now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

LocalTime SystemClock::toLocal(std::int64_t t) const {
    const std::time_t time = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&time, &tm);
    return fromCalendar(tm);
}

}  // namespace engine
