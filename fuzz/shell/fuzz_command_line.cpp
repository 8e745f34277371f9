// The command line comes from whatever started the client (a launcher, a
// shortcut): reading it must never overrun the hand-over fields, and every
// field must stay terminated within its buffer.
#include "shell/command_line.h"
#include "shell/globals.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
template <size_t N>
void CheckTerminated(const char (&field)[N]) {
    if (std::memchr(field, 0, N) == nullptr) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string commandLine(reinterpret_cast<const char*>(data), size);
    ReadCommandLine(commandLine);
    CheckTerminated(g_handoverTicket);
    CheckTerminated(g_handoverAccount);
    CheckTerminated(g_handoverTag);
    const std::string name = ClientInfoFileName(commandLine);
    if (name.size() > 63) std::abort();
    return 0;
}
