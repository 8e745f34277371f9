/*
 * Stands in for the windows and turns the session's requests into text lines in one shared list,
 * so a test can compare both what was asked and in which order. The two questions, IsGameMode and
 * HasStatusIcon, leave no line; they answer from fields the test sets beforehand. The list grows
 * until the test empties it.
 */
#pragma once
// Records what the session asks of the windows, one line per call
// ("invalidate 0", "message 10 60", "redraw players", "layout", "game hp 7",
// "items", "ui 1 <chat line>").
#include <string>
#include <vector>

#include "session/session_windows.h"

class RecordingSessionWindows final : public ISessionWindows {
public:
    // A chat line (message 1) is recorded with its text.
    void SendUiMessage(int message, intptr_t a, intptr_t, intptr_t) override
    {
        std::string call = "ui " + std::to_string(message);
        // For message 1 the argument is a pointer to zero-terminated text. It is copied here, so
        // the caller's buffer may go afterwards; a null leaves plain "ui 1".
        if (message == 1 && a)
            call += std::string(" ") + reinterpret_cast<const char*>(a);
        calls.push_back(call);
    }
    void SendWindowMessage(int windowId, int message, intptr_t, intptr_t) override
    {
        calls.push_back("message " + std::to_string(windowId) + " " + std::to_string(message));
    }
    void InvalidateWindow(int windowId) override { calls.push_back("invalidate " + std::to_string(windowId)); }
    void RedrawPlayerInfoWnds() override { calls.push_back("redraw players"); }
    bool IsGameMode() override { return gameMode; }
    void RefreshGameHpDisplay(int32_t accountId) override
    {
        calls.push_back("game hp " + std::to_string(accountId));
    }
    void ApplyBasicInfoLayout() override { calls.push_back("layout"); }
    bool HasStatusIcon(int statusId) override { return statusId == activeStatus; }
    void SetChatMsg(const char* text) override { calls.push_back(std::string("chat ") + text); }
    void RefreshItemWindows() override { calls.push_back("items"); }
    void RefreshExchangeWindow() override { calls.push_back("exchange"); }
    void ShowAmmoState(bool set) override { calls.push_back(set ? "ammo on" : "ammo off"); }

    bool gameMode = true;
    // With -1 no status id from 0 up has an icon.
    int activeStatus = -1;
    std::vector<std::string> calls;
};
