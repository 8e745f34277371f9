// The chat room's log file.
#include "login/chat_room_log.h"

#include "files/sanitize_file_name.h"
#include "platform/core/safe_write.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr uint32_t kSavedColour = 0x00FF00;
// Far more files of one room than anyone keeps; past it nothing is saved.
constexpr int kMaxCounter = 99999;


// The first free name: "<name>.txt", then "<name>001.txt" and on. The file is
// made here, so a file that appears meanwhile is never overwritten, and a
// link standing at a name takes it like a file.
std::FILE* CreateFreshFile(const std::filesystem::path& folder, const LogFileNaming& naming, const std::string& name,
                           std::filesystem::path& path) {
    for (int counter = 0; counter <= kMaxCounter; ++counter) {
        char suffix[16] = "";
        if (counter > 0) std::snprintf(suffix, sizeof suffix, "%03d", counter);
        path = folder / (naming.prefix + name + (counter > 0 ? naming.separator + suffix : std::string()) + ".txt");
        if (std::FILE* file = platform::OpenStreamForWriting(path.string(), platform::WriteMode::kNew)) return file;
        if (errno != EEXIST) return nullptr;  // not taken, just not writable
    }
    return nullptr;
}

} // namespace

std::filesystem::path SaveLogLines(const std::filesystem::path& clientFolder, const LogFileNaming& naming,
                                   const std::string& title, const std::vector<std::string>& lines,
                                   IChatRoomLogNeighbours& chat) {
    std::string name = title;
    SanitizeFileName(name);  // no separator is left: the file stays in the folder
    if (naming.folder.empty() || (naming.prefix.empty() && (name == "." || name == ".."))) return {};
    const std::filesystem::path folder = clientFolder / naming.folder;
    if (!platform::CreatePrivateFolder(clientFolder.string(), naming.folder)) return {};

    std::filesystem::path path;
    std::FILE* opened = CreateFreshFile(folder, naming, name, path);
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

std::filesystem::path SaveChatLog(const std::filesystem::path& clientFolder, const std::string& title,
                                  const std::vector<std::string>& lines, IChatRoomLogNeighbours& chat) {
    return SaveLogLines(clientFolder, {.folder = "Chat", .prefix = "", .separator = ""}, title, lines, chat);
}
