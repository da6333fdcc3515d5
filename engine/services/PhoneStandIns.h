// The values a phone's Java side reports (network state, version, application name, manifest
// values, channel name), registered on the Java bridge from the settings, for the runner.
#pragma once

#include "engine/services/Settings.h"

namespace engine {

// Registers the stand-ins on JavaBridge::getInstance(), answering from phone.
void registerPhoneStandIns(const PhoneSettings& phone);

}  // namespace engine
