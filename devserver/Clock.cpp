#include "devserver/Clock.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>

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

Clock followFile(std::string path, std::int64_t start) {
    auto last = std::make_shared<std::atomic<std::int64_t>>(start);
    return [path = std::move(path), last] {
        std::ifstream file(path);
        std::string text;
        if (file && std::getline(file, text)) {
            std::int64_t seconds = 0;
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
            if (ec == std::errc() && ptr == end && seconds >= 0) last->store(seconds);
        }
        return last->load();
    };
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
