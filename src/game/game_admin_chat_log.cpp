// The chat log of administrator accounts: one new file per stay on a map
// in the "Chat" folder, each chat line appended as it comes.
#include <cstdio>
#include <string>

#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "platform/core/fs.h"
#include "platform/core/safe_write.h"

namespace {

constexpr int kChatLogRight = 7;

} // namespace

// "Chat.txt", or when that exists the first of "Chat001.txt", "Chat002.txt"
// ... that does not. A link, even a dangling one, takes its name like a file.
void CGameMode::StartAdminChatLog() {
    if (!m_names.HasAdminRight(kChatLogRight)) return;
    m_adminLogLines = 0;
    m_adminLogName.clear();
    const std::string working = m_names.WorkingFolder();
    if (!platform::CreatePrivateFolder(working, "Chat")) return;
    const std::string folder = platform::JoinPath(working, "Chat");
    std::string name = platform::JoinPath(folder, "Chat.txt");
    for (int number = 1; platform::NameTaken(name); ++number) {
        char file[32];
        std::snprintf(file, sizeof file, "Chat%03d.txt", number);
        name = platform::JoinPath(folder, file);
    }
    m_adminLogName = name;
}

// The line is appended with "\r\n"; the file is never read back, and no
// zero byte goes into it. A link put in the log's place is not written through.
void CGameMode::WriteAdminChatLog(const std::string& text) {
    if (!m_names.HasAdminRight(kChatLogRight)) return;
    ++m_adminLogLines;
    if (m_adminLogName.empty()) return;
    std::FILE* file = platform::OpenStreamForWriting(m_adminLogName, platform::WriteMode::kAppend);
    if (!file) return;
    const std::string line = text.substr(0, text.find('\0')) + "\r\n";
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void CGameMode::CloseAdminChatLog() {
    if (!m_names.HasAdminRight(kChatLogRight)) return;
    m_adminLogName.clear();
}
