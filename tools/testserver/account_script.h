#pragma once
// The text form of an account server's script, one directive a line ('#'
// starts a comment; a text in double quotes may hold blanks):
//   version <n>                        the version a log-in must carry (1)
//   client-type <n>                    the client type byte it must carry (0)
//   account <name> password <text>     an account for 0x64 and the challenge
//   account <name> token <text>        an account for 0x825
//     either may end in id <n>: the account id its accepted log-in carries
//   challenge-key <hex bytes>          the key of 0x1dc
//   server <a.b.c.d> <port> "<name>" [users <n>] [type <n>] [new]
//   answer accept [sex <n>]            0x69 with the servers above
//   answer refuse 0x6a|0x83e|0x9a5 <code> ["<text>"]
//   answer disconnect <code>           0x81
//   answer question                    0x1be (a Yes comes back as 0x1bf)
//   answer notice "<text>"             0x1f1
//   answer play-time <minutes> <seconds>   0x1b5
// Exactly one answer. Nothing and *error (with the line number) on a fault.
#include <optional>
#include <string>

#include "testserver/account_server.h"

namespace testserver {

std::optional<AccountScript> ParseAccountScript(const std::string& text, std::string* error = nullptr);

} // namespace testserver
