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
