#pragma once
// Map names the servers send become file names the client opens. Only a
// plain name is taken: letters, digits, '_', '@' and '-', never a path or
// anything a file layer could read as one. Shared by the login (character
// and zone addresses, replays) and the game (map changes).
#include <optional>
#include <string>
#include <string_view>

namespace net {

// A map file name of a server or a replay without its last 4 characters
// (".gat"), terminated at 16 characters; nothing when that leaves it empty
// or it holds any byte other than A-Z, a-z, 0-9, '_', '@' and '-'.
std::optional<std::string> SafeMapStem(std::string_view fileName);
// A whole map name (up to a zero, at most 16 characters) of those bytes only, not empty.
bool IsSafeMapName(std::string_view name);

} // namespace net
