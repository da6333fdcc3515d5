#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/services/SqliteStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;

constexpr int kKeys = 6;

std::string keyOf(std::int64_t step) { return "key" + std::to_string(step % kKeys); }

// Keys rotate over the three kinds of value, so each kind is written while the child dies.
void writeStep(SqliteStore& store, std::int64_t step) {
    switch (step % 3) {
        case 0: store.setInt(keyOf(step), static_cast<int>(step)); break;
        case 1: store.setString(keyOf(step), std::string("v").append(std::to_string(step))); break;
        default: store.setDouble(keyOf(step), static_cast<double>(step) + 0.5); break;
    }
}

// The step whose value key j holds now, or -1 when it holds none.
std::int64_t readStep(const SqliteStore& store, int j) {
    const std::string key = "key" + std::to_string(j);
    switch (j % 3) {
        case 0: return store.getInt(key, -1);
        case 1: {
            const std::string text = store.getString(key, "");
            return text.empty() ? -1 : std::stoll(text.substr(1));
        }
        default: {
            const double d = store.getDouble(key, -1);
            return d < 0 ? -1 : static_cast<std::int64_t>(d);
        }
    }
}

// A child writes steps base, base+1, ... reporting each on the pipe once its set returned;
// it is killed at a random moment. Every key must then hold the last value reported for it,
// or the value of the one step that was set but not yet reported.
TEST(StoreCrash, KilledWritersNeverLoseOrTearACommittedValue) {
    const fs::path dir = support::freshTempDir("huoguo-crash");
    std::mt19937 rng(20240601);
    std::array<std::int64_t, kKeys> known;
    known.fill(-1);
    int reportedTotal = 0;

    for (int run = 0; run < 50; ++run) {
        const std::int64_t base = static_cast<std::int64_t>(run) * 1000000;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto store = SqliteStore::open(dir.string());
            for (std::int64_t step = base;; ++step) {
                writeStep(*store, step);
                if (write(fds[1], &step, sizeof step) != sizeof step) _exit(1);
            }
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the writer stopped by itself";

        std::int64_t step = 0;
        std::int64_t last = base - 1;
        while (read(fds[0], &step, sizeof step) == sizeof step) {
            ASSERT_EQ(step, last + 1);
            known[static_cast<std::size_t>(step % kKeys)] = step;
            last = step;
            ++reportedTotal;
        }
        close(fds[0]);

        const auto store = SqliteStore::open(dir.string());
        const std::int64_t inFlight = last + 1;
        for (int j = 0; j < kKeys; ++j) {
            const std::int64_t held = readStep(*store, j);
            const bool inFlightHere = inFlight % kKeys == j;
            EXPECT_TRUE(held == known[static_cast<std::size_t>(j)] || (inFlightHere && held == inFlight))
                << "run " << run << " key" << j << " holds step " << held << ", last committed "
                << known[static_cast<std::size_t>(j)];
            known[static_cast<std::size_t>(j)] = held;
        }
    }
    EXPECT_GT(reportedTotal, 50);  // the children did get to write
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
    }
    fs::remove_all(dir);
}

}  // namespace
