/*
 * Writes a time as whole seconds to a side file and renames that over the real one, doing nothing
 * while the second has not changed.
 */
#include "app/ClockFile.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace huoguo {

bool ClockFile::write(double t, std::string& error) {
    const auto seconds = static_cast<std::int64_t>(std::floor(t));
    if (seconds == m_written) return true;
    const std::string temporary = m_path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << seconds << '\n';
        if (!out.flush()) {
            error = "cannot write the clock file '" + temporary + "'";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        error = "cannot replace the clock file '" + m_path + "'";
        return false;
    }
    // Set only after the rename, so a write that failed is tried again at the next call.
    m_written = seconds;
    return true;
}

}  // namespace huoguo
