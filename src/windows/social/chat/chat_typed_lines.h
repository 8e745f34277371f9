#pragma once
// What the chat, separate chat and whisper windows share: a typed line read
// as a chat command, the saved-log lines told in the chat window, the sizes
// their corner grips step through and texts cut on a whole character.
#include <cstdint>
#include <string>

#include "login/chat_room_log.h"

class UIChatHisBox;
class UIResizer;
class UIWindow;
class UIWindowMgr;

// The service that takes only the basic alphabet refuses a line with any
// other byte.
bool IsRefusedNonAscii(const std::string& line);

// A typed line that is not a whisper: an emotion (nothing more to do), or a
// chat command with its three arguments; the chat text after the command
// (when there is one) becomes the manager's chat message.
struct TypedCommand {
    bool emotion = false;
    int id = 0;
    std::string args[3];
};
TypedCommand ReadTypedCommand(UIWindowMgr& mgr, const std::string& line);

// A line said to the chat window: brought forward, then shown (display type 0).
class ChatWindowLines final : public IChatRoomLogNeighbours {
public:
    explicit ChatWindowLines(UIWindowMgr& mgr) : m_mgr(mgr) {}
    void ShowChatWindow() override;
    void ShowChatLine(const std::string& text, uint32_t colour) override;

private:
    UIWindowMgr& m_mgr;
};

// A grip drag's request to a size: at most `most`, then `least` plus whole
// steps of `step` (never below `least`).
int SteppedSize(int requested, int least, int most, int step);

// The bottom-right grip of a chat window (its picture keyed out), `size`
// pixels square, at (cx - 15, cy - 15) of `parent`.
UIResizer* AddCornerGrip(UIWindow& parent, int size, int cx, int cy);

// A layout record handed in (null stays null), reset to its default when
// it does not fit a screen of that size.
template <typename Record>
Record* CheckedLayout(intptr_t record, int screenWidth, int screenHeight) {
    auto* layout = reinterpret_cast<Record*>(record);
    if (layout && !layout->IsValid(screenWidth, screenHeight)) layout->SetDefault(screenWidth, screenHeight);
    return layout;
}

// A page back or forward through a history box, when it has a bar to page.
void PageHistory(UIChatHisBox* box, UIWindow* sender, bool back);

// At most `limit` bytes of the text, ending on a whole character.
std::string CutOnCharacter(const std::string& text, size_t limit);
