/*
 * Reads the system clock and splits times into calendar parts in the server's local time zone.
 */
#include "devserver/Clock.h"

#include <chrono>
#include <ctime>

namespace devserver {
namespace {

std::tm localTime(std::int64_t t) {
    const std::time_t seconds = static_cast<std::time_t>(t);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

std::int64_t systemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t localDay(std::int64_t t) {
    const std::tm parts = localTime(t);
    // tm_yday is at most 365, so the factor 1000 keeps years apart: 1 February 2024 gives 124 *
    // 1000 + 31 = 124031.
    return static_cast<std::int64_t>(parts.tm_year) * 1000 + parts.tm_yday;
}

std::int64_t secondsSinceMidnight(std::int64_t t) {
    const std::tm parts = localTime(t);
    return parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
}

}  // namespace devserver
