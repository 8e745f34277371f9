#pragma once
// What people say and are told (chat lines, whispers, message boxes) stays
// out of the client's log. A developer may set QUORVANE_LOG_CHAT to a value
// other than "0" to see those texts on stderr while debugging.
#include <cstdlib>
#include <cstring>

inline bool IsPrivateTextLogOn() {
    const char* asked = std::getenv("QUORVANE_LOG_CHAT");
    return asked && *asked && std::strcmp(asked, "0") != 0;
}
