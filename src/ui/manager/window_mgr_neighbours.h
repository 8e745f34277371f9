#pragma once
// What the window manager asks of the rest of the client: the game data's
// window placement script, the current map's properties, the replay player
// and the current mode. The client installs one at start.
#include <cstdint>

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
