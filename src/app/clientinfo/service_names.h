#pragma once
// The texts of the client-information file that name service and server
// types, and the launcher files that go with a server type.
#include <string_view>

// The service type named by `text` ("korea" 0 ... "uae" 19), or -1. Exact,
// case-sensitive comparison; type 16 has no text.
int ServiceTypeFromText(const char* text);
// The server type named by `text` ("primary" 0, "tirvel" 1, "local" 2,
// "pk" 5), or -1.
int ServerTypeFromText(const char* text);

struct LauncherNames {
    const char* launcher;
    const char* update;
};
// The launcher and its update program for the self-update check, by server
// type and the hand-over tag of the command line.
LauncherNames LauncherNamesFor(int serverType, std::string_view handoverTag);
