// PLACEHOLDER for the whisper result (packet 0x09DF) until the received
// whispers' handlers are built: only the friends' greeting's count is kept.
// A delivered or unanswered whisper of the greeting (results 0 and 1) takes
// one off the count; the lines a result shows come with those handlers.
#include "game/game_chat_globals.h"
#include "game/game_mode.h"

void CGameMode::OnWhisperResult(int32_t result, uint32_t) {
    if ((result == 0 || result == 1) && g_silentWhisperCount > 0) --g_silentWhisperCount;
}
