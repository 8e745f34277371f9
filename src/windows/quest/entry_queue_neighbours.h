#pragma once
// What the battleground entry queue asks of the client it runs in: its
// windows, boxes, chat lines and sounds, the connection, and the facts of
// the player (map, statuses, party and guild) its application checks read.
// The client installs one at start; a test installs a fake.
#include <cstdint>
#include <string>

class UIWindow;

class IEntryQueueNeighbours {
public:
    virtual ~IEntryQueueNeighbours() = default;
    virtual UIWindow* OpenWindow(int windowId) = 0;
    virtual UIWindow* FindWindow(int windowId) = 0;
    // True when a window was open and is closed now.
    virtual bool CloseWindow(int windowId) = 0;
    // A plain message box, and a yes/no one that answers true for yes.
    virtual void ErrorBox(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    virtual void ChatLine(const std::string& text, uint32_t colour) = 0;
    virtual void PlayWave(const char* name) = 0;
    virtual int PacketSize(int packetId) = 0;
    virtual void SendPacket(uint8_t* packet, int length) = 0;
    // The current map refuses applications (map property 19).
    virtual bool MapRefusesApply() = 0;
    // The wait before applying again runs (status 668 on the player).
    virtual bool ReapplyWaitRunning() = 0;
    virtual int PartyMemberCount() = 0;
    virtual int OnlinePartyMemberCount() = 0;
    virtual bool IsPartyLeader() = 0;
    virtual int32_t GuildId() = 0;
    virtual bool IsGuildMaster() = 0;
    virtual int GuildMemberCount() = 0;
    // The game clock (the replay's while one plays), for the call's count-down.
    virtual uint32_t NowMs() = 0;
};
