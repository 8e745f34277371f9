#pragma once
// The main menu bar's neighbours in the client: the session's option and
// account id, the replay manager's recorder state, the guild, the window
// manager and the connection. The replay player's viewing permissions and
// the entry queue's standby state are not built: during playback the bar's
// buttons are refused and the battle button always toggles the entry-queue
// window; each says so once.
#include "shell/stand_in.h"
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

private:
    // PLACEHOLDER until the entry queue keeps its standby state.
    struct EntryQueueStandbyState final : StandIn {
        EntryQueueStandbyState() : StandIn("the entry queue's standby state and queue request") {}
        bool Standby() const {
            Reached();
            return false;
        }
        void Request() const { Reached(); }
    } m_entryQueue;
};
