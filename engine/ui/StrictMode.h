// Strict reporting for the user interface: a widget looked up by a name that its layout does
// not hold, a missing or malformed layout file and similar content faults are logged, and
// passed to a handler that tests install to turn them into test failures.
#pragma once

#include <functional>
#include <string>

namespace engine::ui {

// Installs the handler that receives every strict report (an empty one removes it).
void setStrictHandler(std::function<void(const std::string&)> handler);
// Logs message as a warning and passes it to the strict handler, if one is installed.
void reportStrict(const std::string& message);

}  // namespace engine::ui
