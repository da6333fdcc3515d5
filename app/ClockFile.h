// The device clock shared with a local server: a seeded run writes the whole seconds of its
// device clock to a file as simulated time passes, and a server started to follow that file
// reads its time there, so that a replayed run sees the same server time at the same frames.
#pragma once

#include <cstdint>
#include <string>

namespace huoguo {

class ClockFile {
public:
    explicit ClockFile(std::string path) : m_path(std::move(path)) {}

    // Writes the whole seconds of t when they differ from the last written, replacing the file
    // at once (a reader never sees half of it); false with a message when it cannot.
    bool write(double t, std::string& error);

private:
    std::string m_path;
    std::int64_t m_written = -1;
};

}  // namespace huoguo
