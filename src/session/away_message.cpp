/*
 * Holds one process-wide copy of the message in front of the settings store: Text fills it on
 * first use, SetText replaces it and writes it through.
 */
#include "session/away_message.h"

#include <optional>

#include "platform/core/settings.h"
#include "shell/registry_settings.h"
#include "text/msg_str.h"
#include "text/whole_chars.h"

namespace away_message {
namespace {

constexpr int kDefaultMsg = 940;
constexpr const char* kValueName = "AUTOMESSAGE";

// An empty optional means not read yet, which is distinct from a stored empty text.
std::optional<std::string>& Cached() {
    static std::optional<std::string> text;
    return text;
}

std::string Key() { return std::string(kLocalMachineRoot) + "\\" + kDefaultProductRegKey + "\\Chat"; }

} // namespace

const std::string& Text() {
    std::optional<std::string>& cached = Cached();
    if (!cached) {
        const std::optional<std::string> stored = platform::ProcessSettings().GetString(Key(), kValueName);
        cached = stored ? text::CutToWholeChars(*stored, kMostBytes) : std::string(MsgStr(kDefaultMsg));
    }
    return *cached;
}

bool SetText(const std::string& text) {
    Cached() = text::CutToWholeChars(text, kMostBytes);
    platform::SettingsStore& store = platform::ProcessSettings();
    store.CreateKey(Key());
    store.SetString(Key(), kValueName, *Cached());
    return store.Save();
}

// Destroys the string Text returned by reference, so no caller may hold one across this call.
void Forget() { Cached().reset(); }

} // namespace away_message
