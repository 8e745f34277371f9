// The chat room's log file.
#include "login/chat_room_log.h"

#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

constexpr uint32_t kSavedColour = 0x00FF00;
// Far more files of one room than anyone keeps; past it nothing is saved.
constexpr int kMaxCounter = 99999;


// The first free name: "<name>.txt", then "<name>001.txt" and on. The file is
// made here, so a file that appears meanwhile is never overwritten.
std::FILE* CreateFreshFile(const std::filesystem::path& folder, const std::string& name,
                           std::filesystem::path& path) {
    for (int counter = 0; counter <= kMaxCounter; ++counter) {
        char suffix[16] = "";
        if (counter > 0) std::snprintf(suffix, sizeof suffix, "%03d", counter);
        path = folder / (name + suffix + ".txt");
        if (std::FILE* file = std::fopen(path.c_str(), "wx")) return file;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return nullptr;  // not taken, just not writable
    }
    return nullptr;
}

} // namespace

void SanitizeFileName(std::string& name) {
    for (char& c : name)
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) c = '_';
}

std::filesystem::path SaveChatLog(const std::filesystem::path& clientFolder, const std::string& title,
                                  const std::vector<std::string>& lines, IChatRoomLogNeighbours& chat) {
    const std::filesystem::path folder = clientFolder / "Chat";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) return {};

    std::string name = title;
    SanitizeFileName(name);  // no separator is left: the file stays in the folder
    std::filesystem::path path;
    std::FILE* opened = CreateFreshFile(folder, name, path);
    if (!opened) return {};

    bool written = true;
    for (const std::string& line : lines)
        written = written && std::fwrite(line.data(), 1, line.size(), opened) == line.size() &&
                  std::fputc('\n', opened) != EOF;
    written = std::fclose(opened) == 0 && written;
    if (!written) return {};

    chat.ShowChatWindow();
    chat.ShowChatLine(path.string() + " is Saved.", kSavedColour);
    return path;
}
