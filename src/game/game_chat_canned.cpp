// Mode message 166: a random line of the scream or the joke file goes out
// as normal speech, without the repeat check or flood control.
#include <cstdlib>

#include "game/canned_lines.h"
#include "game/game_chat_text.h"
#include "game/game_mode.h"
#include "session/session.h"

namespace {
constexpr size_t kLineBytes = 246;
constexpr int kEnglishService = 10, kEncipheredService = 0;
constexpr int kScreamLines = 114, kJokeLines = 117;
} // namespace

void CGameMode::SendCannedLine(int which) {
    const bool joke = which == 1;
    std::string file = joke ? "JX_dolfupada.txt" : "KQ_narfef.txt";
    if (m_client.ServiceType() == kEnglishService) file = "english\\" + file;
    const auto bytes = m_chat.ReadDataFile(file);
    if (!bytes) return;
    const int n = std::rand() % (joke ? kJokeLines : kScreamLines) + 1;
    std::string line = game::CannedLine(*bytes, n);
    if (m_client.ServiceType() == kEncipheredService) line = game::DecipherCannedLine(line);
    const std::string text = game::CutChatText(std::string(g_session.GetPlayerName()) + " : " + line, kLineBytes);
    m_chat.ClearChatMsg();
    SendChatPacket(game::ChatTextPacket(0x00F3, text));
}
