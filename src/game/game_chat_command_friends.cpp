// "/hi": the greeting whispered to every friend at once, and the line that
// tells the user so.
#include <algorithm>

#include "game/game_chat_globals.h"
#include "game/game_mode.h"
#include "session/session.h"

int32_t g_isAwayOn = 0;
int8_t g_silentWhisperCount = 0;

namespace {
constexpr int8_t kMostSilentWhispers = 40;
constexpr uint32_t kGreetingColour = 0x1EFFFF;
const std::string kSmile = "*^_^*";
} // namespace

// Each friend gets the greeting as its own whisper (mode message 11 reads
// it as the stored line).
void CGameMode::GreetFriends(bool withLine) {
    const std::string line = m_chat.GetChatMsg();
    const std::string greeting = "(Hi) " + (withLine ? line : kSmile);
    for (const MEMBER_INFO& friendEntry : g_session.m_friendList) {
        m_chat.SetChatMsg(greeting);
        SendMsg(kMsgWhisper, reinterpret_cast<intptr_t>(friendEntry.m_name.c_str()));
        g_silentWhisperCount = std::min<int8_t>(int8_t(g_silentWhisperCount + 1), kMostSilentWhispers);
    }
    std::string shown = "[ To Friends ] : (Hi) ";
    if (!withLine) shown += kSmile;
    else if (m_client.ServiceType() != 0) shown += m_chat.FontEscape() + line;
    else shown += line;
    ShowChatLine(shown, kGreetingColour, false);
}
