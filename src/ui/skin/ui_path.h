#pragma once
// The file to load for a user-interface picture whose path begins with the
// default UI folder "유저인터페이스\" (15 bytes in CP949): the selected skin's
// copy (game mode only), the language folder's copy, the default file, the
// copy under "UI\", or the path unchanged. The result stays valid until the
// next call.
const char* ResolveUIPath(const char* path);
