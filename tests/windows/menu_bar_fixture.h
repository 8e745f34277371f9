/*
 * Stands in for what the menu bar asks of the client, so a test can click a button and read back
 * what the bar did. A test sets plain fields on the neighbours; the bar reads them through the
 * overridden methods, and its requests end up in lists, a counter or the recorded connection. The
 * fixture installs those neighbours before it creates the bar, and a click goes in as a command
 * message.
 */
#pragma once
// The main menu bar over recording neighbours: which windows are open, the
// message boxes, packets and entry-queue requests, and the replay and
// option state a test sets.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/packet_framer.h"
#include "net/packet_len_table.h"
#include "shell/neighbour_slot.h"
#include "windows/hud/buttons_of_basic_wnd.h"
#include "windows/hud/menu_bar_neighbours.h"
#include "windows/window_harness.h"

namespace windows_test {

// A window that records the commands it is sent.
class CommandProbe : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        // The first argument is the command id; other messages leave no trace.
        if (message == kMsgCommand) commands.push_back(static_cast<int>(a));
        return 0;
    }
    std::vector<int> commands;
};

struct RecordingMenuBarNeighbours final : IMenuBarNeighbours {
    bool battleIcon = true;
    bool playing = false;
    std::map<ReplayPermission, bool> permissions;  // absent: refused
    int recorderState = 1;
    int guildId = 0;
    bool standby = false;
    int queueRequests = 0;
    uint32_t aid = 2000001;
    CaptureConnection connection;
    std::set<int> open;                   // ids of open windows
    std::vector<int> opened, closed;      // in order
    std::map<int, UIWindow*> windows;     // what FindWindowById answers
    struct Box {
        std::string text, caption;
        int width, height;
        bool operator==(const Box&) const = default;
    };
    std::vector<Box> boxes;

    bool ShowBattleFieldIcon() override { return battleIcon; }
    bool IsReplayPlaying() override { return playing; }
    bool ReplayAllows(ReplayPermission which) override {
        auto it = permissions.find(which);
        return it != permissions.end() && it->second;
    }
    int ReplayRecorderState() override { return recorderState; }
    int GuildId() override { return guildId; }
    bool EntryQueueStandby() override { return standby; }
    void ResendEntryQueueRequest() override { ++queueRequests; }
    uint32_t AccountId() override { return aid; }
    int PacketSize(int packetId) override { return PacketSizeFor(GetPacketLenTable(), packetId); }
    void SendPacket(uint8_t* packet, int length) override { connection.Send(packet, length); }
    UIWindow* OpenWindowById(int id) override {
        // Opening doesn't fill windows, so FindWindowById keeps answering null until a test adds
        // an entry itself.
        opened.push_back(id);
        open.insert(id);
        return nullptr;
    }
    UIWindow* FindWindowById(int id) override {
        auto it = windows.find(id);
        return it == windows.end() ? nullptr : it->second;
    }
    bool CloseWindowById(int id) override {
        // A window that isn't open gives false and leaves closed alone, which lets a caller
        // toggle: try to close, and open if that failed.
        if (!open.erase(id)) return false;
        closed.push_back(id);
        return true;
    }
    void ErrorMsg(const char* text, const char* caption, int width, int height) override {
        boxes.push_back({text, caption, width, height});
    }
};

// A bar of `width` x 24 made as the window manager makes it.
class MenuBarFixture {
public:
    explicit MenuBarFixture(int width = 120, bool battleIcon = true) {
        // Set before Create, which already lays out the buttons and leaves battle out when the
        // option is off.
        neighbours.battleIcon = battleIcon;
        bar.m_id = UIButtonsOfBasicWnd::kWindowId;
        bar.Create(width, 24);
    }
    void Click(int controlId) { bar.SendMsg(nullptr, UIWindow::kMsgCommand, controlId); }

    // Order matters: members are built downwards and destroyed upwards, so the bar goes first,
    // while the installed neighbours and the harness still exist.
    WindowHarness harness;
    RecordingMenuBarNeighbours neighbours;
    shell::ScopedInstall<IMenuBarNeighbours> installed{&neighbours};
    UIButtonsOfBasicWnd bar;
};

} // namespace windows_test
