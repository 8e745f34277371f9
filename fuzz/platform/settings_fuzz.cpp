// The settings file is written by the client but lives in the user's folder,
// where anything can happen to it: parsing arbitrary text must never crash,
// and whatever parses must survive a write and a second read unchanged.
#include "platform/core/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::SettingsStore store("/nonexistent/quorvane-fuzz/settings.reg");
    std::string message;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!store.Parse(text, &message)) return 0;
    const std::string once = store.Serialize();
    platform::SettingsStore again("/nonexistent/quorvane-fuzz/settings.reg");
    if (!again.Parse(once, &message)) std::abort();
    if (again.Serialize() != once) std::abort();
    return 0;
}
