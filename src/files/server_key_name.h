#pragma once
// A server's name turned into one safe settings path component: the name
// comes from the account server and must not reach another key.
#include <string>
#include <string_view>

namespace login {

// The fixed name (CP949, four syllables) that marks a test server: every
// server whose name holds it shares the settings of this one name.
extern const char kTestServerName[];

// Bytes up to the first zero; "\", "/", ":" and control bytes become "_";
// an empty result, "." and ".." become "_" (never empty, never a step up).
std::string SafeServerKeyName(std::string_view serverName);

// The settings component of a server: the test-server name when the name
// holds it, otherwise the sanitised name.
std::string ServerSettingsPart(std::string_view serverName);

} // namespace login
