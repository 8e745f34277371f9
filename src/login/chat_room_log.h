#pragma once
// The chat room's log: its lines written to a text file named after the
// room in the client's Chat folder, the saved path then told in the chat.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the log asks of the chat: show the chat window, then a line in it.
class IChatRoomLogNeighbours {
public:
    virtual ~IChatRoomLogNeighbours() = default;
    virtual void ShowChatWindow() = 0;
    // Colour 0x00BBGGRR.
    virtual void ShowChatLine(const std::string& text, uint32_t colour) = 0;
};

// How a log's file is named inside its folder: "<prefix><name>.txt", and
// while that exists "<prefix><name><separator><counter>.txt" with a
// three-digit counter from 001.
struct LogFileNaming {
    std::string folder;     // under the client folder: "Chat" or "Whisper"
    std::string prefix;     // before the name ("Chat_" for a chat tab's log)
    std::string separator;  // before the counter ("_" for a chat tab's log)
};

// The one writer of the chat, whisper and room logs: the name is made a
// file name (SanitizeFileName; "." and ".." refused), the folder made when
// missing, the first free name taken without ever overwriting a file, the
// lines written each with a newline, and the path followed by " is Saved."
// told in green. Answers the path written, or an empty path (nothing told)
// when the folder cannot be made or the file not fully written.
std::filesystem::path SaveLogLines(const std::filesystem::path& clientFolder, const LogFileNaming& naming,
                                   const std::string& name, const std::vector<std::string>& lines,
                                   IChatRoomLogNeighbours& chat);

// Writes the lines, each ending in a newline, to "<folder>/Chat/<title>.txt"
// (the title made a file name; "<title>001.txt", "002" ... when that file
// exists) and tells the path followed by " is Saved." in green. Nothing is
// told when the folder cannot be made or the file not fully written.
// Answers the path written, or an empty path.
std::filesystem::path SaveChatLog(const std::filesystem::path& clientFolder, const std::string& title,
                                  const std::vector<std::string>& lines, IChatRoomLogNeighbours& chat);
