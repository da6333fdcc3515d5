// The clock a replayed run's server follows: the seconds written in a file, read at each call.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "devserver/Clock.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
}

TEST(FollowedClock, ReadsTheFileAtEachCallAndKeepsTheLastTimeWhileItHoldsNone) {
    const fs::path file = fs::temp_directory_path() / ("followed_clock_" + std::to_string(::getpid()));
    fs::remove(file);
    const devserver::Clock clock = devserver::followFile(file.string(), 1735689600);
    EXPECT_EQ(clock(), 1735689600) << "before the file is written: the start";
    write(file, "1735689605\n");
    EXPECT_EQ(clock(), 1735689605);
    write(file, "1735690000");
    EXPECT_EQ(clock(), 1735690000);
    // What is not a whole number of seconds since the epoch leaves the time where it was.
    for (const char* bad : {"", "soon", "-5\n", "17356 90001", "1735690001.5", "99999999999999999999999"}) {
        SCOPED_TRACE(bad);
        write(file, bad);
        EXPECT_EQ(clock(), 1735690000);
    }
    fs::remove(file);
    EXPECT_EQ(clock(), 1735690000) << "a file taken away";
}

}  // namespace
