#pragma once
// What the window manager asks of the rest of the client: the game data's
// window placement script, the current map's properties, the replay player
// and the current mode. The client installs one at start.
#include <cstdint>
#include "shell/neighbour_slot.h"

class IWindowMgrNeighbours {
public:
    virtual ~IWindowMgrNeighbours() = default;
    // The Lua function "GetWindowInfo" for a basic window: its size and its
    // place on a 1024 x 768 screen; false when the call fails.
    virtual bool GetWindowInfo(int windowId, int* width, int* height, int* x, int* y) = 0;
    // A property of the map the character stands on (0 when unset).
    virtual int32_t CurrentMapProperty(int32_t key) = 0;
    // True while a recorded game is being played back.
    virtual bool IsReplayPlaying() = 0;
    virtual int ServiceType() = 0;
    // A stored option, or the default when none is stored.
    virtual int GetOptionValue(const char* name, int defaultValue) = 0;
    // The session's flag of an open store search (window 181).
    virtual void SetStoreSearchOpen(bool open) = 0;
    // A mode message to the current mode.
    virtual void SendModeMsg(int message, intptr_t a) = 0;
};

// --- Input neighbours of the mouse pass and the keys ---
// The mouse state of this frame, the held keys, the hot-key script, the
// connection and the modes, as the mouse pass and the key router need them.
struct WindowMgrMouseState {
    int x = 0, y = 0;
    int left = 0, right = 0;  // 1 pressed, 3 released, 4 double-clicked this frame
    int swapped = 0;          // primary and secondary buttons exchanged
    int wheel = 0;            // this frame's wheel delta
    int dx = 0, dy = 0;       // this frame's motion (the login backdrop's drag)
};

class IWindowMgrInputNeighbours {
public:
    virtual ~IWindowMgrInputNeighbours() = default;
    virtual WindowMgrMouseState ReadMouse() = 0;
    // Whether the key (16 Shift, 17 Ctrl, 18 Alt, 9 Tab) is held now.
    virtual bool IsKeyHeld(int vk) = 0;
    // The script's behaviour of a key and modifier, -1 when it names none.
    virtual int GetBehaviorOfHotKey(int key, int modifier) = 0;
    virtual bool SendPacket(uint8_t* packet, int length) = 0;
    virtual uint32_t AccountId() = 0;
    virtual bool HasGameMode() = 0;
    virtual bool HasCurrentMode() = 0;
    // The client is quitting, or its mode loop no longer runs.
    virtual bool IsQuitting() = 0;
    virtual void Disconnect() = 0;
};
// --- end of input neighbours ---

// --- Owners of the windows, actors and replay the manager reaches ---
// Each is answered by its owner; until an owner is built, a named
// placeholder in the owner's folder stands in for it.
#include <string>
#include <vector>

class UIWindow;

enum class Companion { Pet, Homunculus, Mercenary };

// The session's view of the player: companions, groups, chat macros and
// display settings.
class IWindowMgrSessionNeighbours {
public:
    virtual ~IWindowMgrSessionNeighbours() = default;
    virtual bool HasCompanion(Companion which) = 0;
    virtual bool IsGuildMember() = 0;
    virtual bool IsClanMember() = 0;
    virtual bool PartyHasMembers() = 0;
    // 1 party, 2 guild, 3 clan, anything else the nearby players.
    virtual int ChatTarget() = 0;
    // Entry 0..9 of the chat macros; empty outside.
    virtual std::string ChatMacro(int index) = 0;
    virtual bool IsEmotionMessage(const std::string& text) = 0;
    // The command id, its arguments and the offset of the rest of the line
    // (-1 when there is none).
    virtual int ParseChatCommand(const std::string& line, int& id, std::string (&args)[3]) = 0;
    virtual void ToggleDisplaySwitch() = 0;
    virtual void ClearCompanionCommand(Companion which) = 0;
    // The display settings ask for the detail-level window at start.
    virtual bool WantsDetailLevelWindow() = 0;
    virtual std::string PlayerName() = 0;
    // The party booking status window (164) was opened or closed: the
    // booking manager keeps whether it stands, and the game mode opens it
    // again on the next map while it does.
    virtual void SetBookingStatusOpen(bool open) = 0;
    // --- Whispers ---
    // Whisper-window options: open a window for a sender outside the friend
    // list, for a friend, and play the button sound when the new-message
    // sound is missing.
    struct WhisperOptions {
        bool forOthers = false, forFriends = false, buttonSound = false;
    };
    virtual WhisperOptions GetWhisperOptions() = 0;
    // A friend-list entry has exactly this name.
    virtual bool IsInFriendList(const std::string& name) = 0;
    // The name is that of a member of the player's guild.
    virtual bool IsGuildMemberName(const std::string& name) = 0;
    // The name looks like (without being) a friend's or a guild member's.
    virtual bool IsFriendLookAlike(const std::string& name) = 0;
    virtual bool IsGuildMemberLookAlike(const std::string& name) = 0;
    // The code text shown for a whisper partner's number (empty: none).
    virtual std::string GetIdCodeText(uint32_t number) = 0;
    // --- end of whispers ---
};

// The names a whisper went to or came from, newest last, and the one
// selected (-1: none).
struct WhisperNameBox {
    std::vector<std::string> names;
    int selected = -1;
};

// The chat, chat-room and sub-chat windows' own duties.
class IWindowMgrChatWindows {
public:
    virtual ~IWindowMgrChatWindows() = default;
    // The chat window lays out its input bar after m_chatInputShown changed.
    virtual void LayOutInputBar(UIWindow* chat) = 0;
    // Non-zero while the chat window is busy and must not be hidden.
    virtual int ChatWindowState(UIWindow* chat) = 0;
    virtual void SaveChatLog(UIWindow* chat) = 0;
    virtual void SaveChatRoomLog(UIWindow* room) = 0;
    // A new, not yet created sub-chat window of that index, or null.
    virtual UIWindow* NewSubChatWindow(int index) = 0;
    // A new, not yet created whisper window, or null.
    virtual UIWindow* NewWhisperWindow() = 0;
    // The partner's name, the name shown and the code text (null: none).
    virtual void SetWhisperNames(UIWindow* whisper, const std::string& partner, const std::string& shown,
                                 const char* code) = 0;
    // --- Whisper names and the chat input panel ---
    // The chat window's whisper-name box (its history of names and the
    // selected index), or null when the chat window has none.
    virtual WhisperNameBox* WhisperNames(UIWindow* chat) = 0;
    // The panel holding the chat window's input line, or null.
    virtual UIWindow* ChatInputPanel(UIWindow* chat) = 0;
    // --- end of whisper names ---
    // The chat window's two edit controls: its message line and its
    // whisper-name box, or null when it has none.
    virtual UIWindow* MessageLine(UIWindow* chat) = 0;
    virtual UIWindow* WhisperNameEdit(UIWindow* chat) = 0;
};

// What the manager's drawing and closing ask of single windows: the buttons
// of the basic window (182) draw themselves, the navigation window (203)
// and the world map (140) draw their picture layers under their surfaces, the
// cool-down overlay flushes after each window, the item window (8)
// drops its drag state when it closes, and the memorial dungeon window (137)
// forgets its dungeon when it closes.
class IWindowMgrWindowHooks {
public:
    virtual ~IWindowMgrWindowHooks() = default;
    virtual void DrawBasicButtons(UIWindow* window) = 0;
    virtual void DrawNavigationPicture(UIWindow* navigation) = 0;
    virtual void DrawWorldMapLayer(UIWindow* worldMap) = 0;
    virtual void FlushCooltimeOverlay() = 0;
    virtual void DropItemDrag(UIWindow* itemWindow) = 0;
    // The memorial dungeon window (137) closing empties the dungeon's record.
    virtual void ResetMemorialDungeon() = 0;
    // The basic-info window inverts the display flag of hot key 132.
    virtual void ToggleBasicInfoDisplay(UIWindow* basicInfo) = 0;
};

// The game mode and the player's actor.
class IWindowMgrGameNeighbours {
public:
    virtual ~IWindowMgrGameNeighbours() = default;
    virtual bool IsMinimapZoomOn() = 0;
    // Gives the companion's actor AI message 9 when it is in the world and
    // its AI runs.
    virtual void CommandCompanionAi(Companion which) = 0;
    // The player's actor learns that the interface was hidden or is back.
    virtual void TellInterfaceShown(bool shown) = 0;
    // Mode message 42 with a chat command and its arguments.
    virtual void SendChatCommand(int id, const std::string (&args)[3]) = 0;
    // One of the game mode's own windows, which hiding the interface spares.
    virtual bool IsModeOwnWindow(UIWindow* window) = 0;
};

// The replay recorder and player.
class IWindowMgrReplayNeighbours {
public:
    virtual ~IWindowMgrReplayNeighbours() = default;
    static constexpr int kRecording = 2, kPlaying = 6;
    virtual int State() = 0;
    // Display setting 0..8 of the player (5 messenger, 6 chat, 7 shortcut
    // bar); false outside.
    virtual bool DisplayFlag(int index) = 0;
    virtual bool ShowsBasicInfo() = 0;
    virtual void WritePacket(const uint8_t* bytes, int length, int kind) = 0;
};

// --- Sounds ---
// The resources and sound effects the manager plays itself (a new whisper
// window's sound).
class IWindowMgrSounds {
public:
    virtual ~IWindowMgrSounds() = default;
    // The resource exists in an archive or the data folder.
    virtual bool HasResource(const char* name) = 0;
    // Plays a wave at (x, y, z) from the listener: audible up to
    // `maxDistance`, at full volume up to `minDistance`, scaled by `volume`.
    virtual void PlayWave(const char* name, float x, float y, float z, int maxDistance, int minDistance,
                          float volume) = 0;
};
// --- end of sounds ---

struct WindowMgrOwners {
    IWindowMgrSessionNeighbours* session = nullptr;
    IWindowMgrChatWindows* chat = nullptr;
    IWindowMgrWindowHooks* windows = nullptr;
    IWindowMgrGameNeighbours* game = nullptr;
    IWindowMgrReplayNeighbours* replay = nullptr;
    IWindowMgrSounds* sounds = nullptr;
};
// Installs each owner in its slot (null empties it).
void InstallWindowMgrOwners(const WindowMgrOwners& owners);
// --- end of owners ---
