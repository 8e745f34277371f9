#pragma once
// The battleground entry queue: the battleground that is current (chosen in
// the list window or applied for), whether the player waits in the queue,
// the names the server's last calls gave; its four requests and the queue
// packets' handling, which open and close the queue windows, play the queue
// sounds and write the queue's chat lines.
#include <cstdint>
#include <string>
#include <vector>

#include "data/lua/entry_queue_info.h"
#include "game/entry_queue_handler.h"

class CEntryQueueList;
class IEntryQueueNeighbours;

namespace entry_queue {

constexpr int kNameBytes = 24;
// Application kinds.
constexpr uint16_t kAlone = 1, kParty = 2, kGuild = 4;
// Answers to the call to enter.
constexpr uint8_t kAccept = 1, kDecline = 2;
// The chat lines' colours (0x00BBGGRR).
constexpr uint32_t kNoticeColour = 0x4763FF, kCancelColour = 0x0000FF, kWaitOthersColour = 0x64FFFF;

} // namespace entry_queue

class CEntryQueueMgr final : public game::IEntryQueueHandler {
public:
    // The manager asks the list's Lua function to fill the list as it is
    // made. Without neighbours of its own it asks for the installed ones
    // when it first needs them (start-up makes it before the windows run).
    explicit CEntryQueueMgr(CEntryQueueList& list, IEntryQueueNeighbours* neighbours = nullptr);
    ~CEntryQueueMgr() override;
    CEntryQueueMgr(const CEntryQueueMgr&) = delete;
    CEntryQueueMgr& operator=(const CEntryQueueMgr&) = delete;

    // The client's one manager over its list and installed neighbours; it
    // serves the queue packets while it lives.
    static bool CreateInstance();
    static void DestroyInstance();
    static CEntryQueueMgr* GetInstance();

    void SendApply(uint16_t kind, const char* name);
    void SendStatusQuery();
    void SendCancel();
    void SendAnswer(uint8_t answer);

    void OnApplyResult(uint8_t result, const std::string& battleName) override;
    void OnWaitStatus(const std::string& battleName, uint32_t queueNumber) override;
    void OnCancelResult(uint8_t result) override;
    void OnQueueError(uint8_t result) override;
    void OnEntryRequest(const std::string& battleName, const std::string& requestName) override;
    void OnEntryProgress(uint8_t value) override;
    void OnReset() override;

    // The log-in screen starts: no battleground is current, nothing waits.
    void ClearCurrentEntry() {
        m_current = nullptr;
        m_isWaiting = false;
    }

    const ENTRY_QUEUE_INFO* Current() const { return m_current; }
    void SetCurrent(const ENTRY_QUEUE_INFO* record) { m_current = record; }
    bool IsWaiting() const { return m_isWaiting; }
    const char* BattleName() const { return m_battleName; }
    const char* RequestName() const { return m_requestName; }
    CEntryQueueList& List() { return m_list; }
    IEntryQueueNeighbours& Neighbours();

    // "[display name]" and the message: a queue chat line's text.
    std::string ChatText(int msgId) const;

    // The replay's snapshot of the queue: the list of records the recorder
    // keeps, and its reader (the position after the last record read, or -1
    // when the chunk is empty or not the queue's). Names longer than their
    // fields are refused.
    std::vector<uint8_t> MakeReplaySnapshot();
    int LoadReplaySnapshot(const std::vector<uint8_t>& chunk);

private:
    void SendNamed(uint16_t packetId, int length);
    void Toggle(int windowId);
    void ErrorBox(int msgId);

    CEntryQueueList& m_list;
    IEntryQueueNeighbours* m_neighbours;
    // Each keeps all 24 bytes of its field (a name that fills the field has
    // no zero) and a zero after them.
    char m_battleName[entry_queue::kNameBytes + 1] = {};
    char m_requestName[entry_queue::kNameBytes + 1] = {};
    const ENTRY_QUEUE_INFO* m_current = nullptr;
    bool m_isWaiting = false;
};
