#pragma once
// What the party, booking and messenger windows share: mode messages to the
// game mode, chat lines, the message boxes they ask with, their name edits
// and the session's party state as they read it.
#include <cstdint>
#include <string>

class UIEditCtrl2;
class UIScrollBar;
class UIWindow;
class UIWindowMgr;

namespace social {

// What the party, booking and messenger windows ask of the world, the game
// mode and the connection.
class ISocialWindowNeighbours {
public:
    static constexpr const char* kRole = "social windows' world";
    virtual ~ISocialWindowNeighbours() = default;
    // The HP and maximum HP of the actor of that account id while it is in
    // the world; false when it is not.
    virtual bool ActorHp(int32_t accountId, int* hp, int* maxHp) = 0;
    // While a skill waits for its target, that member's actor becomes it.
    virtual void TargetMemberForSkill(int32_t accountId) = 0;
    // A packet the window built, to the zone server.
    virtual void SendPacket(const uint8_t* bytes, int length) = 0;
};
ISocialWindowNeighbours& Neighbours();

// The caption of the windows' message boxes ("message" in the Korean tables).
inline constexpr char kCaption[] = "\xb8\xde\xbd\xc3\xc1\xf6";
inline constexpr int kBoxWidth = 280, kBoxHeight = 120;
inline constexpr uint32_t kRed = 0x0000FF;  // 0x00BBGGRR
inline constexpr uint32_t kBlack = 0xFF000000;

// A mode message to the current mode.
void PostMode(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
// A chat line in that colour (0x00BBGGRR) on that chat channel; with
// `showChat` the chat window comes forward first.
void ChatLine(UIWindowMgr& mgr, const std::string& text, uint32_t colour, int channel, bool showChat = false);
// The manager's modal OK box, and its Yes/No box (true for Yes).
void OkBox(UIWindowMgr& mgr, const std::string& text);
bool AskYesNo(UIWindowMgr& mgr, const std::string& text);
// An edit control of that size at (x, y) that takes at most `maxBytes`,
// filled in the colour given.
UIEditCtrl2* AddEdit(UIWindow& parent, int x, int y, int w, int h, int maxBytes, int r, int g, int b);
// The edit's text without the blanks a cut on a character boundary leaves.
std::string EditText(UIEditCtrl2* edit);

// A list's scroll bar for `entries` entries, `perRow` a row, `visibleRows`
// rows shown: the first shown row is kept in range (0 while all fit).
// True while the bar has a range.
bool UpdateListScrollBar(UIScrollBar& bar, int entries, int perRow, int visibleRows, int* scrollPos);

// Folds the window to `foldedHeight` (keeping its height for the way back)
// or unfolds it, and redraws it.
void ToggleFolded(UIWindow& window, bool* folded, int* restoreHeight, int foldedHeight);

bool InParty();
bool IsPartyLeader();
bool IsPlayerName(const std::string& name);

} // namespace social
