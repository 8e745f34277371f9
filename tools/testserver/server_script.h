#pragma once
// What a scripted loopback server does: when to accept, what to send first,
// how to answer each packet id, where to cut its output, and when to close.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testserver/script_rules.h"

namespace testserver {

struct ServerScript {
    // Waits this long after Start before accepting the client.
    uint32_t acceptDelayMs = 0;
    // Received ids are masked by the client's scrambler (a zone server):
    // the server runs its own copy from the start values at accept.
    bool scrambled = false;
    // Sent right after accept (e.g. the bare account id of a character server).
    std::vector<uint8_t> greeting;
    // Bytes to send for each received packet id, in order.
    std::map<uint16_t, std::vector<std::vector<uint8_t>>> replies;
    // The script's at, every and on lines (script_rules.h): after the
    // replies above, and on the clock that starts at accept.
    ScriptRules rules;
    // Output byte offsets (from the start of the connection) at which the
    // output is cut: the bytes up to each offset go out in one write, and
    // the next part waits for the next step.
    std::vector<size_t> splitAt;
    // Closes the connection once this many bytes have been sent.
    std::optional<size_t> closeAfter;
};

// Reads the script's text form, one directive a line ('#' starts a comment):
//   accept-delay <ms>
//   scramble on|off
//   greet <hex bytes>
//   split <offset> [<offset> ...]
//   close-after <bytes>
//   at, every and on lines (script_rules.h), e.g. on 0958 send 7300 ...
// Hex bytes may be written with spaces between them. Nothing and *error
// (with the line number) on a fault.
std::optional<ServerScript> ParseScript(const std::string& text, std::string* error = nullptr);

} // namespace testserver
