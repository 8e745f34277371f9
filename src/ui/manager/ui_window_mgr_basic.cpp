// The basic windows, placed by the game data's script, and the PIN windows,
// placed at random in the lower right of the screen.
#include "ui/manager/ui_window_mgr.h"

#include "platform/core/project_rand.h"
#include "session/session.h"
#include "ui/manager/pin_keypad_window.h"
#include "ui/manager/ui_window_ids.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_mgr_neighbours.h"

#include <string>

namespace {

// Opens and closes two families of windows that do not take their place from the id table. A basic
// window gets its size and default place from the neighbours' window info, then prefers the place
// it was last closed at or the stored option. A PIN window has a fixed size and a random place, is
// kept in its slot and is shown again on later calls, with its keypad rebuilt each time.
constexpr int kPinWidth = 540, kPinHeight = 365;
constexpr int kMsgLayout = 34;

const char* BasicLayoutEntry(int id) {
    switch (id) {
    case 159: return "QUICKSLOTWNDINFO";
    case 157: return "BATTLEFIELDWNDINFO";
    case 212: return "GUILDHELPERWNDINFO";
    default: return nullptr;
    }
}

} // namespace

UIWindow* UIWindowMgr::OpenBasicWindow(int id) {
    if (window_ids::IsReservedBasicWindow(id) || !Neighbours()) return nullptr;
    int width = 0, height = 0, luaX = 0, luaY = 0;
    if (!Neighbours()->GetWindowInfo(id, &width, &height, &luaX, &luaY)) return nullptr;
    // The script's places are meant for a 1024x768 screen: x = 512 becomes 640 on a 1280 wide one.
    // Multiplying before dividing keeps the precision.
    const int scaledX = luaX * m_screenWidth / 1024, scaledY = luaY * m_screenHeight / 768;
    // A window already open is returned as it stands, neither moved nor raised.
    if (UIWindow* existing = FindWindowById(id)) return existing;

    UIWindow* window = MakeWindow(id);
    if (!window) return nullptr;
    if (id == window_ids::kHotKeyWnd) m_slots[id] = window;
    if (id == window_ids::kStoreSearchWnd) Neighbours()->SetStoreSearchOpen(true);
    int x = scaledX, y = scaledY;
    // The place remembered at closing comes first, then the stored option, with the scaled script
    // place as its default.
    if (auto it = m_closedWindowRects.find(id); it != m_closedWindowRects.end()) {
        x = it->second.x;
        y = it->second.y;
    } else {
        const std::string prefix = "WINDOW" + std::to_string(id);
        x = Neighbours()->GetOptionValue((prefix + "_X").c_str(), scaledX);
        y = Neighbours()->GetOptionValue((prefix + "_Y").c_str(), scaledY);
    }
    window->m_id = id;
    window->Create(width, height);
    // The whole window must fit, or both coordinates fall back to the script's place. On a 1024
    // wide screen a 300 wide window may start at 724 at most.
    const bool inside = x >= 0 && x <= m_screenWidth - width && y >= 0 && y <= m_screenHeight - height;
    if (!inside) {
        x = scaledX;
        y = scaledY;
    }
    window->Move(x, y);
    AddWindow(window);
    if (const char* entry = BasicLayoutEntry(id))
        window->SendMsg(nullptr, kMsgLayout, reinterpret_cast<intptr_t>(m_layout.Find(entry).record));
    return window;
}

bool UIWindowMgr::CloseBasicWindow(int id) {
    UIWindow* window = id == window_ids::kHotKeyWnd ? m_slots[id] : FindWindowById(id);
    // Emptied now, not at the later purge, so a second close finds nothing and returns false.
    if (id == window_ids::kHotKeyWnd) m_slots[id] = nullptr;
    if (!window) return false;
    QueueWindowDelete(window);
    if (id == window_ids::kStoreSearchWnd && Neighbours()) Neighbours()->SetStoreSearchOpen(false);
    return true;
}

UIWindow* UIWindowMgr::OpenPinWindow(int id) {
    UIWindow* window = m_slots[id];
    if (!window) {
        window = MakeWindow(id);
        if (!window) return nullptr;
        m_slots[id] = window;
        window->Create(kPinWidth, kPinHeight);
        const int rangeX = m_screenWidth - kPinWidth, rangeY = m_screenHeight - kPinHeight;
        int x = 0, y = 0;
        // The loop below needs a whole number strictly between range / 2 and range. A range of 3
        // has one, 2, but a range of 2 has none and the loop would never end. A screen no larger
        // than the window also comes here, which keeps zero out of the remainders.
        if (rangeX <= 2 || rangeY <= 2) {
            // No open interval (range / 2, range) to land in: centred.
            x = rangeX / 2;
            y = rangeY / 2;
        } else {
            // Both coordinates are drawn again until both fall in the upper half of their range.
            // On a 1024x768 screen the ranges are 484 and 403, so x ends in 243..483 and y in
            // 202..402.
            for (;;) {
                x = qv::Rand() % rangeX;
                y = qv::Rand() % rangeY;
                if (x > rangeX / 2 && x < rangeX && y > rangeY / 2 && y < rangeY) break;
                qv::Rand();
                qv::Rand();
            }
        }
        window->Move(x, y);
        AddWindow(window);
    }
    window->SetShow(true);
    // --- The keypad is laid out afresh from the session's seed ---
    if (auto* keypad = dynamic_cast<IPinKeypadWindow*>(window)) {
        keypad->BuildKeypad(g_session.m_keypadSeed);
        keypad->SetKind(id == 199 ? 0 : 1);
    }
    // --- end of the keypad ---
    return window;
}
