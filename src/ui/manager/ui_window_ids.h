#pragma once
// The window ids: for each id the class, whether the manager keeps a slot for
// it, its size, its default place, its layout entry and how opening treats
// it. This table is the one place that says so; the window libraries only
// register a constructor for their ids (ui_window_registry.h). The ids'
// names are in window_id.h.
#include <cstdint>

#include "ui/manager/window_id.h"

namespace window_ids {

inline constexpr int kMaxOpenId = 284;   // ids above make no window
inline constexpr int kMaxCloseId = 275;

// How the manager keeps an id: in a slot it reads itself (Find), in a slot
// only (Slot), or only under the id (None).
enum class SlotKind : uint8_t { None, Slot, Find };

// One coordinate of a default place; W is the screen's width or height,
// size the window's, base 640 or 480.
enum class Axis : uint8_t {
    Fixed,    // a
    Centre,   // a + (W - base) / 2
    Scale,    // a * W / base
    FromEnd,  // W - a
    Half,     // W / 2 + a
    Middle,   // (W - size) / 2
    Far,      // W - size
};

struct Place {
    Axis kind = Axis::Fixed;
    int a = 0;
};

enum Flags : uint32_t {
    kNewEveryCall = 1 << 0,    // never reuses a window of the id
    kNoSetShow = 1 << 1,       // keeps the shown state its constructor gave
    kCreatedHidden = 1 << 2,
    kAtBottom = 1 << 3,        // inserted under the others, then sorted by layer
    kLookupFirst = 1 << 4,     // an existing window found by id is reused
    kNullWhenPresent = 1 << 5, // only made when absent; null otherwise
    kScreenSized = 1 << 6,
    kLayoutNoRecord = 1 << 7,  // message 34 with a null record
    kSnapping = 1 << 8,        // attached to the snapping manager
    kShowFlag = 1 << 9,        // opening sets the layout entry's show flag, closing clears it
};

struct WindowIdInfo {
    int id;
    const char* className;
    SlotKind slot;
    int width, height;
    Place x, y;
    const char* layoutEntry;  // null: none
    uint32_t flags;
};

// The entry of the id, or null for an id without a window.
const WindowIdInfo* Find(int id);
// True for ids that opening leaves out of the recently used list.
bool IsTransient(int id);
// True for the basic windows placed by the game data's script.
bool IsBasicWindow(int id);
// Ids the basic set reserves: they answer null.
bool IsReservedBasicWindow(int id);
// The default place of a window of that size on a width x height screen.
void DefaultPlace(const WindowIdInfo& info, int screenWidth, int screenHeight, int width, int height, int* x,
                  int* y);

} // namespace window_ids
