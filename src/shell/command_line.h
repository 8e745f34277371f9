#pragma once
// Reading the client's command line (one text, the arguments joined by
// blanks): replay mode, the launcher's hand-over fields, the PC-client
// switch and the client-information file.
#include <string>
#include <vector>

// Joins argv[1..] with single blanks, as the client reads its command line.
std::string JoinCommandLine(int argc, const char* const* argv);

// Sets g_replayFromCommandLine, g_hasHandover with g_handoverTicket, g_handoverAccount
// and g_handoverTag (each cut to its buffer), and g_isPcClient.
void ReadCommandLine(const std::string& commandLine);

// The client-information file: "clientinfo.xml", or the text behind
// "/account:" up to the first zero, tab or blank (at most 63 characters).
std::string ClientInfoFileName(const std::string& commandLine);

// The login mode's first sub-mode for a service and server type.
int LoginStartSubMode(int serviceType, int serverType, bool replayMode);
