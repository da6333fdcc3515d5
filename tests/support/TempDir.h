#pragma once
// A new, empty directory under the system's temporary directory, for a test's files.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace support {

// Makes a directory no one else has used ("PREFIX-XXXXXX" under the temporary directory), so a
// test never opens files an earlier, killed run of a process with the same id left behind.
inline std::filesystem::path freshTempDir(const std::string& prefix) {
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + name);
    return name;
}

}  // namespace support
