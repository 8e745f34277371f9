#pragma once
// The key the map tables are sorted and searched by: "xxx_yyy@abc" keeps
// its "@" part but loses the three bytes that begin four bytes before its
// last "@" (when that "@" stands at index 4 or later).
#include <string>

inline std::string MapTableKey(const std::string& name) {
    const size_t at = name.rfind('@');
    if (at == std::string::npos || at < 4) return name;
    std::string key = name;
    key.erase(at - 4, 3);
    return key;
}
