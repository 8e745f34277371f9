#pragma once
// Program-wide chat state the chat commands switch and count.
#include <cstdint>

// "/automsg": whispers are answered with the away message while it is on,
// and the player's own whispers skip the repeat check.
extern int32_t g_isAwayOn;
// Whispers of the friends' greeting whose results are still to stay
// unprinted; "/hi" raises it once per friend up to 40, and while it is above
// 0 a whisper does not count toward the repeat check.
extern int8_t g_silentWhisperCount;
