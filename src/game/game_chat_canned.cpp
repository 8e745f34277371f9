// Mode message 166: a random line of the scream or the joke file goes out
// as normal speech, without the repeat check or flood control.
#include <cstdlib>

#include "game/canned_lines.h"
#include "game/game_chat_text.h"
#include "game/game_mode.h"
#include "platform/core/log.h"
#include "session/session.h"
#include "shell/log_once.h"

namespace {
constexpr size_t kLineBytes = 246;
constexpr int kEnglishService = 10, kEncipheredService = 0;
constexpr int kScreamLines = 114, kJokeLines = 117;
constexpr int kScreams = 0, kJokes = 1;

// A file that cannot be read, or has no text on the line picked, says
// nothing: one log line per kind of file and fault.
void ReportSilentFile(int which, const std::string& file, bool missing) {
    static LogOnce reported(4);
    if (!reported.First(which * 2 + (missing ? 1 : 0))) return;
    platform::LogLine("quorvane: " + file + (missing ? " cannot be read" : " has no text on the line picked") +
                      "; no line is said");
}
} // namespace

void CGameMode::SendCannedLine(int which) {
    // Only the two files have lines; another kind names none.
    if (which != kScreams && which != kJokes) return;
    const bool joke = which == kJokes;
    std::string file = joke ? "JX_dolfupada.txt" : "KQ_narfef.txt";
    if (m_client.ServiceType() == kEnglishService) file = "english\\" + file;
    const auto bytes = m_chat.ReadDataFile(file);
    if (!bytes) return ReportSilentFile(which, file, true);
    const int n = std::rand() % (joke ? kJokeLines : kScreamLines) + 1;
    std::string line = game::CannedLine(*bytes, n);
    if (line.empty()) return ReportSilentFile(which, file, false);
    if (m_client.ServiceType() == kEncipheredService) line = game::DecipherCannedLine(line);
    const std::string text = game::CutChatText(std::string(g_session.GetPlayerName()) + " : " + line, kLineBytes);
    m_chat.ClearChatMsg();
    SendChatPacket(game::ChatTextPacket(0x00F3, text));
}
