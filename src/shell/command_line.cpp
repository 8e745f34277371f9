/*
 * Turns the program's arguments into one line and reads start-up settings from it by searching for
 * marker texts. ReadCommandLine writes its results to globals and resets each of them first, so a
 * repeated call leaves nothing of the previous line.
 */
#include "shell/command_line.h"

#include "shell/globals.h"

#include <algorithm>
#include <cstring>

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    // Starts at 1 to leave out the program name; without further arguments the line is empty.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

namespace {

// Copies at most size - 1 characters of `text` and ends the copy with a zero.
template <size_t N>
void CopyField(char (&to)[N], std::string_view text) {
    // Stopping at N - 1 leaves the last zero from the memset as the terminator.
    size_t n = std::min(text.size(), N - 1);
    std::memset(to, 0, N);
    std::memcpy(to, text.data(), n);
}

} // namespace

void ReadCommandLine(const std::string& commandLine) {
    const std::string_view line = commandLine;
    g_replayFromCommandLine = line.find("Replay") != std::string_view::npos;

    g_hasHandover = false;
    CopyField(g_handoverTicket, "");
    CopyField(g_handoverAccount, "");
    CopyField(g_handoverTag, "");
    size_t t = line.find("-t:");
    // Replay mode wins: with "Replay" in the line the hand-over fields stay empty.
    if (t != std::string_view::npos && !g_replayFromCommandLine) {
        g_hasHandover = true;
        std::string_view rest = line.substr(t + 3);
        size_t space = rest.find(' ');
        // For "-t:abc user 1 tag" the ticket is "abc", the account "user", and after skipping "1 "
        // the tag is "tag". The tag runs to the end of the line, blanks included. If no blank
        // follows, substr takes all that is left and the later fields stay empty.
        CopyField(g_handoverTicket, rest.substr(0, space));
        if (space != std::string_view::npos) {
            rest.remove_prefix(space + 1);
            size_t second = rest.find(' ');
            CopyField(g_handoverAccount, rest.substr(0, second));
            if (second != std::string_view::npos) {
                rest.remove_prefix(second + 1);
                // Two characters (a digit and its blank) stand before the tag.
                rest.remove_prefix(std::min<size_t>(2, rest.size()));
                CopyField(g_handoverTag, rest);
            }
        }
    }

    g_isPcClient = line.find("pc") != std::string_view::npos;
}

std::string ClientInfoFileName(const std::string& commandLine) {
    size_t at = commandLine.find("/account:");
    if (at == std::string::npos) return "clientinfo.xml";
    std::string name;
    // The 9 is the length of "/account:". A marker with nothing behind it gives an empty name, not
    // the default file.
    for (size_t i = at + 9; i < commandLine.size() && name.size() < 63; ++i) {
        char c = commandLine[i];
        if (c == '\0' || c == '\t' || c == ' ') break;
        name += c;
    }
    return name;
}

int LoginStartSubMode(int serviceType, int serverType, bool replayMode) {
    // Replay mode overrides both types.
    if (replayMode) return 29;
    switch (serviceType) {
    case 0: return 0;
    case 4: case 8: case 9: case 12: return 1;
    case 6: return serverType == 0 ? 1 : serverType == 5 ? 2 : 0;
    case 2: case 3: case 19: return 2;
    default: return (serverType == 0 || serverType == 5) ? 2 : 0;
    }
}
