// Names of resource files as the user interface handles them.
#pragma once

#include <string>

namespace engine::ui {

// The folder part of a resource name, ending with "/" ("" for a name without a folder).
inline std::string directoryOf(const std::string& file) {
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace engine::ui
