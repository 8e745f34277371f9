/*
 * Reduces a server name to one path component; the test marker is searched for after sanitising,
 * so one behind a zero byte does not count.
 */
#include "files/server_key_name.h"

namespace login {

const char kTestServerName[] = "\xbd\xc3\xc7\xe8\xbc\xad\xb9\xf6";

std::string SafeServerKeyName(std::string_view serverName) {
    std::string out;
    for (const char ch : serverName) {
        if (ch == '\0') break;
        const auto byte = static_cast<unsigned char>(ch);
        const bool unsafe = ch == '\\' || ch == '/' || ch == ':' || byte < 0x20 || byte == 0x7f;
        out.push_back(unsafe ? '_' : ch);
    }
    // Only a whole result of dots is replaced: "../a" becomes ".._a" and stays.
    if (out.empty() || out == "." || out == "..") return "_";
    return out;
}

std::string ServerSettingsPart(std::string_view serverName) {
    const std::string safe = SafeServerKeyName(serverName);
    if (safe.find(kTestServerName) != std::string::npos) return kTestServerName;
    return safe;
}

} // namespace login
