#pragma once
// What the main menu bar asks of its neighbours: the battle-field icon
// option, the replay recorder and player, the guild, the entry queue, the
// connection and the window manager. The client installs one at start.
#include <cstdint>

class UIWindow;

class IMenuBarNeighbours {
public:
    // The replay player's permissions during playback.
    enum class ReplayPermission { BasicWindows, Equipment, Items, Skills, Party, Status };

    virtual ~IMenuBarNeighbours() = default;
    // The option "ShowBattleFieldIcon".
    virtual bool ShowBattleFieldIcon() = 0;
    // True while a replay plays back, and what its viewer may open then.
    virtual bool IsReplayPlaying() = 0;
    virtual bool ReplayAllows(ReplayPermission which) = 0;
    // The replay recorder's state (1 idle).
    virtual int ReplayRecorderState() = 0;
    // The player's guild id (at least 1 in a guild).
    virtual int GuildId() = 0;
    // The entry queue stands by for the battle field, and its queue request.
    virtual bool EntryQueueStandby() = 0;
    virtual void ResendEntryQueueRequest() = 0;
    // The player's account id; one packet to the zone server (its first word
    // the id) of the length the packet length table gives its id.
    virtual uint32_t AccountId() = 0;
    virtual int PacketSize(int packetId) = 0;
    virtual void SendPacket(uint8_t* packet, int length) = 0;
    // Top-level windows by id; closing answers false when nothing closed.
    virtual UIWindow* OpenWindowById(int windowId) = 0;
    virtual UIWindow* FindWindowById(int windowId) = 0;
    virtual bool CloseWindowById(int windowId) = 0;
    // The window manager's modal OK box.
    virtual void ErrorMsg(const char* text, const char* caption, int width, int height) = 0;
};
