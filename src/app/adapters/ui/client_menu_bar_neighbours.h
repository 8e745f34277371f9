#pragma once
// The main menu bar's neighbours in the client: the session's option and
// account id, the replay manager's recorder state, the guild, the window
// manager and the connection, the entry queue's waiting state and its status
// query.
#include "windows/hud/menu_bar_neighbours.h"

class ClientMenuBarNeighbours final : public IMenuBarNeighbours {
public:
    bool ShowBattleFieldIcon() override;
    bool IsReplayPlaying() override;
    bool ReplayAllows(ReplayPermission which) override;
    int ReplayRecorderState() override;
    int GuildId() override;
    bool EntryQueueStandby() override;
    void ResendEntryQueueRequest() override;
    uint32_t AccountId() override;
    int PacketSize(int packetId) override;
    void SendPacket(uint8_t* packet, int length) override;
    UIWindow* OpenWindowById(int windowId) override;
    UIWindow* FindWindowById(int windowId) override;
    bool CloseWindowById(int windowId) override;
    void ErrorMsg(const char* text, const char* caption, int width, int height) override;
};
