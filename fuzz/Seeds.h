// The check every fuzz target makes before it fuzzes: its reader must accept some of its seeds,
// or the run would only mutate inputs the reader refuses and reach nothing behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fuzz {

// Reads one input; true when the reader accepted it (parsed it into something it goes on with).
using Reader = bool (*)(const std::uint8_t* data, std::size_t size);

// Runs each seed of the target (fuzz/corpus/TARGET in the source tree) through read and reports
// how many it accepted; ends the process with a failure when there are none or it accepted none.
inline void requireSeeds(const char* target, Reader read) {
    const std::filesystem::path dir = std::filesystem::path(HUOGUO_SOURCE_DIR) / "fuzz" / "corpus" / target;
    int seeds = 0;
    int accepted = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ++seeds;
        if (read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) ++accepted;
    }
    std::fprintf(stderr, "fuzz_%s: the reader accepted %d of %d seeds\n", target, accepted, seeds);
    if (accepted == 0) {
        std::fprintf(stderr, "fuzz_%s: no seed reaches the reader (%s): the run would test nothing\n", target,
                     dir.c_str());
        std::exit(1);
    }
}

}  // namespace fuzz

// Defines the libFuzzer entry points of a target whose reader is read: the seed check at start,
// then each input through the reader.
#define HUOGUO_FUZZ_TARGET(target, read)                                                   \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                   \
        fuzz::requireSeeds(target, read);                                                  \
        return 0;                                                                          \
    }                                                                                      \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {    \
        read(data, size);                                                                  \
        return 0;                                                                          \
    }
