// The server's clock: seconds since the epoch from a replaceable source, and the local calendar
// day that daily limits count in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace devserver {

// Returns the current time in whole seconds since the epoch.
using Clock = std::function<std::int64_t()>;

// The system clock.
std::int64_t systemSeconds();
// A clock that reads the whole seconds written in the file at path on every call, so that a
// replayed run's simulated time drives the server; while the file is missing or holds no number
// it keeps the last time read, start before the first. Safe to call from several threads.
Clock followFile(std::string path, std::int64_t start);
// A number that names the local calendar day of t (equal for every second of that day).
std::int64_t localDay(std::int64_t t);
// Seconds since local midnight at t (0 to 86399, more on a day with a leap second).
std::int64_t secondsSinceMidnight(std::int64_t t);

}  // namespace devserver
