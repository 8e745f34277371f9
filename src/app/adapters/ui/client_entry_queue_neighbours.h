#pragma once
// The battleground entry queue in the client: the window manager's windows,
// boxes and chat lines, the wave player, the zone connection, and the
// session's, game mode's and guild record's facts about the player.
#include "windows/quest/entry_queue_neighbours.h"

class ClientEntryQueueNeighbours final : public IEntryQueueNeighbours {
public:
    UIWindow* OpenWindow(int windowId) override;
    UIWindow* FindWindow(int windowId) override;
    bool CloseWindow(int windowId) override;
    void ErrorBox(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void ChatLine(const std::string& text, uint32_t colour) override;
    void PlayWave(const char* name) override;
    int PacketSize(int packetId) override;
    void SendPacket(uint8_t* packet, int length) override;
    bool MapRefusesApply() override;
    bool ReapplyWaitRunning() override;
    int PartyMemberCount() override;
    int OnlinePartyMemberCount() override;
    bool IsPartyLeader() override;
    int32_t GuildId() override;
    bool IsGuildMaster() override;
    int GuildMemberCount() override;
    uint32_t NowMs() override;
};
