// What the fuzz targets share: an input cut into several texts, a scratch resource directory
// that readers of files are pointed at, and a quiet log.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace fuzz {

// The line that separates the texts of one input ("\n%%\n"), so that seeds stay readable.
inline constexpr std::string_view kSeparator = "\n%%\n";

// The input cut at its first N-1 separators; missing texts are empty.
template <std::size_t N>
std::array<std::string_view, N> split(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::array<std::string_view, N> parts{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t at = i + 1 < N ? rest.find(kSeparator) : std::string_view::npos;
        parts[i] = rest.substr(0, at);
        rest = at == std::string_view::npos ? std::string_view{} : rest.substr(at + kSeparator.size());
    }
    return parts;
}

// Only errors are logged: readers warn about every malformed input.
inline void quietLog() { engine::Log::setMinLevel(engine::LogLevel::Error); }

// A directory of this process under /tmp, made on first use (libFuzzer may run several jobs).
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        std::string name = "/tmp/huoguo-fuzz-" + std::to_string(getpid()) + "-XXXXXX";
        if (!mkdtemp(name.data())) abort();
        return name + "/";
    }();
    return dir;
}

// Writes text to name inside the scratch directory.
inline void writeScratch(const std::string& name, std::string_view text) {
    std::ofstream(scratchDir() + name, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

}  // namespace fuzz
