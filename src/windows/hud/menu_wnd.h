#pragma once
// The pop-up menu (window 18): the client's one context menu. Its opener
// fills it with entries and separators, fits it, and places it at the mouse;
// a click on an entry tells the target window message 48 with the entry's
// number among the entries (the current mode message 24 when the target is
// the mode itself, id 287), then the menu closes. A window of which several
// are open at once (a whisper window per partner) is the target itself:
// message 83 with kTargetSender names the sender, and the sender takes it
// back with kForgetSender before it goes.
#include <string>
#include <vector>

#include "game/mode_messages.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIMenuWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kMenuWnd;
    // The target id that stands for the current mode.
    static constexpr int kModeTarget = 287;
    // Message 83 values that name the sending window rather than an id.
    static constexpr intptr_t kTargetSender = -1, kForgetSender = -2;
    static constexpr int kMsgSetTarget = 83, kMsgAddEntry = 31, kMsgAddSeparator = 72, kMsgFit = 30;
    static constexpr int kMsgChoice = 48, kModeMsgChoice = mode_msg::kMenuChoice;
    static constexpr int kLineHeight = 14;  // an entry; a separator is half as high
    static constexpr int kStringHeight = kLineHeight / 2;
    static constexpr const char* kSeparator = "-";

    UIMenuWnd() { m_id = kWindowId; }

    // Flips to the left of and above the point when the menu would leave
    // the screen; no snapping.
    void Move(int x, int y) override;
    void OnCreate(int, int) override {}
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The string index at a point of the window (at most the last one), -1
    // outside it.
    int StringAt(int x, int y) const;
    // The choice number of the item a string belongs to (items counted from
    // 0, separators not counted); -1 for a separator or no string.
    int ChoiceAt(int index) const;

    int m_targetWindowId = kModeTarget;
    // The target named as a sender (kTargetSender), or none.
    UIWindow* m_targetWindow = nullptr;
    int m_hoverIndex = -1;
    int m_lineHeight = kLineHeight;
    // An item is two equal strings, a separator one "-".
    std::vector<std::string> m_entries;

private:
    void Fit();
    // Calls `item` with (first string, choice number) for each item and
    // `separator` with the string index of each separator, in order.
    template <class Item, class Separator>
    void ForEachEntry(Item item, Separator separator) const;
};

// Registers window 18's class with the window manager's registry.
void RegisterMenuWnd();
void UnregisterMenuWnd();
