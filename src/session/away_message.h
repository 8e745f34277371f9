#pragma once
// The away message: the text that answers whispers while the away mode is
// on. It is kept in the settings file under the product key, so that it
// outlives the client; until one is set it is message 940.
#include <cstddef>
#include <string>

namespace platform {
class SettingsStore;
}

namespace away_message {

// A stored message holds at most this many bytes (whole characters).
inline constexpr size_t kMostBytes = 100;

// The message, read from the process-wide settings on first use.
const std::string& Text();
// Keeps the message (cut to kMostBytes) and saves it in the settings; false
// when the settings could not be saved (the message is kept all the same).
bool SetText(const std::string& text);
// Forgets the message read, so the next Text() reads the settings again.
void Forget();

} // namespace away_message
