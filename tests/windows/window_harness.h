#pragma once
// What the window tests share: the window services with the writers'
// pictures at their real sizes, a mode recording the mode messages it is
// sent, a connection capturing the packets a window sends byte by byte,
// a settings store in a private folder, a clock that moves when told, Lua
// functions defined by a test, and the built-in message texts.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../files/temp_dir.h"
#include "../ui/fake_window_services.h"
#include "data/lua/neighbours.h"
#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "shell/mode.h"

class CLuaBridge;

namespace windows_test {

using Bytes = std::vector<uint8_t>;

// --- The current mode ---
// One mode message as the mode received it.
struct ModeCall {
    int message;
    intptr_t p1, p2, p3, p4;
    bool operator==(const ModeCall&) const = default;
};

// A mode that records every message sent to it and answers the values a
// test sets (0 otherwise). While it lives it is the current mode.
class RecordingMode final : public CMode {
public:
    RecordingMode();
    ~RecordingMode() override;
    intptr_t SendMsg(int message, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0) override;

    // The ids of the messages received, in order.
    std::vector<int> Messages() const;

    std::vector<ModeCall> calls;
    std::map<int, intptr_t> answers;  // by message id

private:
    CMode* m_previous = nullptr;
};
// --- end of the current mode ---

// --- Packets ---
// Takes the packets a window sends, each as the bytes handed over.
class CaptureConnection {
public:
    // Always accepts; `length` bytes of `packet` are kept.
    bool Send(const uint8_t* packet, int length);
    // The bytes of one packet in hex, two digits a byte, space-separated.
    static std::string Hex(const Bytes& bytes);

    std::vector<Bytes> sent;
};
// --- end of packets ---

// --- Settings ---
// Points the process-wide settings store at a private folder for the test's
// life, and back at the previous one afterwards.
class TempSettings {
public:
    TempSettings();
    ~TempSettings();
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    // The process-wide store, as the client reads it.
    platform::SettingsStore& Store();
    // Saves the store and forgets it, so the next Store() reads the file
    // again (as after a restart).
    bool Restart();
    const std::string& Folder() const { return m_dir.Path(); }

private:
    TempDir m_dir;
    std::optional<std::string> m_previous;
};
// --- end of settings ---

// --- Lua ---
// Opens a bridge and defines global functions in it from Lua source.
class LuaStubs {
public:
    // The session's bridge.
    LuaStubs();
    explicit LuaStubs(CLuaBridge& bridge);
    // Runs the chunk in the bridge's state; false (with the error added to
    // the test's failures) when it does not run.
    bool Define(const char* chunk);
    // A global number the stubs set (0 when it is not one).
    int Global(const char* name);

    CLuaBridge& bridge;
};
// --- end of Lua ---

// --- Message texts ---
// The built-in message table for the test's life; every id reads "NO MSG"
// again afterwards.
class BuiltInMessages {
public:
    BuiltInMessages();
    ~BuiltInMessages();
    // True when the id has a text of its own in the table.
    static bool HasText(int id);
};
// --- end of message texts ---

// --- Item names ---
// What the item names' look-ups read: the message table as it is loaded,
// the default service and its code page. Install it for a test that draws
// or names items.
class ItemNameTexts final : public IDataText {
public:
    std::string MsgStr(int id) override;
    int ServiceType() override { return 0; }
    unsigned CodePage() override { return 949; }
};
// --- end of item names ---

// --- The windows' neighbours ---
// The fake window services, installed for the test's life, with every
// writer picture (the controls', the frame bars', the system and menu
// buttons') at its real size in its one colour; a manual clock the services'
// fade clock follows.
class WindowHarness {
public:
    WindowHarness();
    ~WindowHarness();
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    // Moves both clocks on.
    void AdvanceMs(uint32_t ms);
    void SetNowMs(uint32_t ms);

    // The colour (0xRRGGBB) and size of a writer picture by its name under
    // the interface folder, e.g. "basic_interface\\sys_close_on.bmp".
    static uint32_t ColourOf(const std::string& name);
    static int WidthOf(const std::string& name);
    static int HeightOf(const std::string& name);
    // The fake services' path of such a picture.
    static std::string PathOf(const std::string& name);
    // Removes a picture, so windows find it missing.
    void RemovePicture(const std::string& name);

    // A mouse drag on a window through its own handlers: press at (x, y)
    // (in the coordinates the handlers take), move to (x + dx, y + dy) and
    // release there.
    // Records the window's position before and after.
    struct Drag {
        int fromX, fromY, toX, toY;
    };
    Drag DragWindow(UIWindow& window, int x, int y, int dx, int dy);

    FakeWindowServices services;
    platform::ManualClock clock{1000};
    std::vector<Drag> drags;
};
// --- end of the windows' neighbours ---

} // namespace windows_test
