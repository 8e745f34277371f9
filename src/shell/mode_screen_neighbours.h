#pragma once
// What the modes' shared frame drawing (cursor, fades, tooltip, screen
// sprites, screenshots) asks of its neighbours. The client installs the
// real ones or named placeholders once (client_neighbours.cpp); tests
// install fakes. Until something is installed those operations are skipped,
// and the first lookup says so on the error stream.
#include "platform/core/clock.h"
#include "shell/music_stream.h"
#include "shell/neighbour_slot.h"

#include <cstdint>
#include <string>

class UIWindow;
class IBitmapSource;
class CActRes;
class CSprRes;

// The window manager.
class IModeWindows {
public:
    virtual ~IModeWindows() = default;
    virtual void DispatchUiMessage(int message, intptr_t a, intptr_t b) = 0;
    // Takes the window when it answers true.
    virtual bool AddWindow(UIWindow* window) = 0;
    virtual void BringToTop(UIWindow* window) = 0;
    // The manager deletes the window later.
    virtual void QueueWindowDelete(UIWindow* window) = 0;
    // Draws the named bitmap at a screen position.
    virtual void DrawBitmapAt(int x, int y, const char* bitmapName) = 0;
};

// The session.
class IModeSession {
public:
    virtual ~IModeSession() = default;
    virtual std::string ReplaceUnderscores(const std::string& text) = 0;
    virtual uint32_t AccountId() = 0;
    virtual std::string ServerName() = 0;
    virtual int ServiceType() = 0;
};

// The input state the cursor and the screenshot read.
class IModeInput {
public:
    virtual ~IModeInput() = default;
    virtual int MouseX() = 0;
    virtual int MouseY() = 0;
    // The primary button's state (the right one when buttons are swapped).
    virtual int PrimaryButton() = 0;
    virtual bool IsCtrlHeld() = 0;
};

// The resources the cursor draws.
class IModeResources {
public:
    virtual ~IModeResources() = default;
    virtual CActRes* GetAction(const char* name) = 0;
    virtual CSprRes* GetSprite(const char* name) = 0;
};

// The sound manager's configured music volume (0..127), which a fade-in
// moves the stream to.
class IMusicVolume {
public:
    virtual ~IMusicVolume() = default;
    virtual int GetMusicVolume() = 0;
};

struct LocalTime {
    int year = 0, month = 0, day = 0, weekday = 0;  // weekday 0 is Sunday
    int hour = 0, minute = 0, second = 0;
};

class ILocalClock {
public:
    virtual ~ILocalClock() = default;
    virtual LocalTime Now() = 0;
};

struct ModeScreenNeighbours {
    IModeWindows& windows;
    IModeSession& session;
    IModeInput& input;
    IModeResources& resources;
    IBitmapSource& bitmaps;
    ILocalClock& localTime;
    platform::IClock& clock;
    IMusicVolume& musicVolume;
    IMusicStream* music;  // null: no sound manager (volume 0)
};

// Installed with shell::Install<ModeScreenNeighbours>() (null uninstalls);
// they must outlive their use.
// The installed neighbours, or null: the modes also run without a screen
// (the login and game tests drive modes with no device), and then the
// cursor, fades, tooltip and screenshots are skipped; the log says so once.
const ModeScreenNeighbours* GetModeScreenNeighbours();

// The local time of the machine.
ILocalClock& SystemLocalClock();
