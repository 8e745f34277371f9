/*
 * Cuts a received name to its bounded part and accepts it only if every remaining byte is on the
 * allowed list. SafeMapStem drops the ending before that check, so its dot does not count against
 * the name.
 */
#include "net/map_file_name.h"

#include <algorithm>

namespace net {
namespace {

bool IsMapNameByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '-';
}

// A name up to its first zero, at most 16 characters.
std::string_view Bounded(std::string_view name) {
    name = name.substr(0, std::min<size_t>(16, name.size()));
    // Without a zero, find gives npos and min keeps the whole view.
    return name.substr(0, std::min(name.size(), name.find('\0')));
}

} // namespace

bool IsSafeMapName(std::string_view name) {
    name = Bounded(name);
    return !name.empty() && std::all_of(name.begin(), name.end(), IsMapNameByte);
}

std::optional<std::string> SafeMapStem(std::string_view fileName) {
    fileName = Bounded(fileName);
    if (fileName.size() <= 4) return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - 4);
    if (!IsSafeMapName(stem)) return std::nullopt;
    return std::string(stem);
}

} // namespace net
