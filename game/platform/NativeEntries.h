// What the Java side calls in the game, as plain C++ functions: the exported native functions
// are thin shims over these. Every one may be called from any thread; effects on the game take
// place on the game thread.
#pragma once

#include <string>

namespace natives {

// A channel SDK's login result.
void nativeLogin(int code, const std::string& a, const std::string& b);
// Back to the title screen.
void nativeToBegin();
// The stored account name ("username"; empty when none).
std::string nativeGetUserID();
// The login token.
std::string nativeGetToken();
// Music and sounds on or off.
void nativeSetMusic(bool on);
// Loads the channel-aggregation SDK's plug-ins.
void nativeInitPlugins();
// The game server's base address.
std::string nativeGetNetIP();

}  // namespace natives
