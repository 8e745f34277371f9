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

// Writes the lines, each ending in a newline, to "<folder>/Chat/<title>.txt"
// (the title made a file name; "<title>001.txt", "002" ... when that file
// exists) and tells the path followed by " is Saved." in green. Nothing is
// told when the folder cannot be made or the file not fully written.
// Answers the path written, or an empty path.
std::filesystem::path SaveChatLog(const std::filesystem::path& clientFolder, const std::string& title,
                                  const std::vector<std::string>& lines, IChatRoomLogNeighbours& chat);
