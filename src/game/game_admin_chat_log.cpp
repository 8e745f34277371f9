// The chat log of administrator accounts: one new file per stay on a map
// in the "Chat" folder, each chat line appended as it comes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "game/game_mode.h"
#include "game/game_name_services.h"

namespace {

constexpr int kChatLogRight = 7;

} // namespace

// "Chat.txt", or when that exists the first of "Chat001.txt", "Chat002.txt"
// ... that does not.
void CGameMode::StartAdminChatLog() {
    if (!m_names.HasAdminRight(kChatLogRight)) return;
    m_adminLogLines = 0;
    m_adminLogName.clear();
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(m_names.WorkingFolder()) / "Chat";
    std::error_code error;
    if (!fs::is_directory(folder, error) && !fs::create_directory(folder, error)) return;
    fs::path name = folder / "Chat.txt";
    for (int number = 1; fs::exists(name, error); ++number) {
        char file[32];
        std::snprintf(file, sizeof file, "Chat%03d.txt", number);
        name = folder / file;
    }
    m_adminLogName = name.string();
}

// The line is appended with "\r\n"; the file is never read back, and no
// zero byte goes into it.
void CGameMode::WriteAdminChatLog(const std::string& text) {
    if (!m_names.HasAdminRight(kChatLogRight)) return;
    ++m_adminLogLines;
    if (m_adminLogName.empty()) return;
    std::ofstream file(m_adminLogName, std::ios::binary | std::ios::app);
    const std::string line = text.substr(0, text.find('\0'));
    file << line << "\r\n";
}

void CGameMode::CloseAdminChatLog() {
    if (!m_names.HasAdminRight(kChatLogRight)) return;
    m_adminLogName.clear();
}
