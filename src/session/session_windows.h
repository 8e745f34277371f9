#pragma once
// The session's one way to the windows: the window manager installs an
// implementation; without one the session notifies no window.
#include <cstdint>
#include "shell/neighbour_slot.h"

class ISessionWindows {
public:
    virtual ~ISessionWindows() = default;
    // A numbered UI message to every window that takes it.
    virtual void SendUiMessage(int message, intptr_t a, intptr_t b, intptr_t c) = 0;
    // A message to the window of that id, when it exists.
    virtual void SendWindowMessage(int windowId, int message, intptr_t a, intptr_t b) = 0;
    // Redraws the window of that id, when it exists.
    virtual void InvalidateWindow(int windowId) = 0;
    // Redraws every window that shows the player's values.
    virtual void RedrawPlayerInfoWnds() = 0;

    // --- Chat line parser ---
    // Makes `text` the window manager's current chat message.
    virtual void SetChatMsg(const char* text) = 0;
    // --- end of chat line parser ---
    // --- Notifying setters, status and the HUD windows ---
    // Whether the current mode is the game mode.
    virtual bool IsGameMode() = 0;
    // The game mode's HP display: it redraws its own and tells the party
    // window (message 6 with 34 and the account id).
    virtual void RefreshGameHpDisplay(int32_t accountId) = 0;
    // Re-lays out the basic-information window (id 0) with its current kind.
    virtual void ApplyBasicInfoLayout() = 0;
    // Whether the status is among the active status icons.
    virtual bool HasStatusIcon(int statusId) = 0;
    // --- end of notifying setters ---
    // --- Item and member lookups, list updates and shortcut slots ---
    // The windows that show the inventory's items (the item window, the
    // shortcut bar and the quick-slot window) draw them again.
    virtual void RefreshItemWindows() = 0;
    // The trade window, when open, shows both offers again.
    virtual void RefreshExchangeWindow() = 0;
    // The ammunition's state icon and the player's ammunition effect follow
    // whether ammunition is set.
    virtual void ShowAmmoState(bool set) = 0;
    // --- end of item and member lookups and list updates ---
};
