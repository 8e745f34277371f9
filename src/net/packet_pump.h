#pragma once
// One frame's packet intake for a mode: poll the connection, take every
// whole packet and hand it to the handler registered for its id.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "net/qvn_connection.h"
#include "shell/log_once.h"

class PendingRoutes;

class CPacketPump {
public:
    using Handler = std::function<void(const uint8_t* packet, int length)>;
    using Recorder = std::function<void(const uint8_t* packet, int length)>;

    explicit CPacketPump(CQvnConnection& connection);

    // The handler of one packet id (replacing an earlier one).
    void On(uint16_t id, Handler handler);

    // The registered handlers with the places of their ids. A pump made for
    // an object in the same place as the last one (whose handlers reach it
    // through that place alone) can take over the table instead of
    // registering every handler anew.
    static constexpr int kPageBits = 8;
    class HandlerTable {
        friend class CPacketPump;
        std::vector<Handler> handlers;
        std::array<std::unique_ptr<uint32_t[]>, (65536 >> kPageBits)> slotPages;
    };
    // Hands the table over; this pump is left with no handler.
    HandlerTable TakeHandlers();
    // Replaces every handler with those of the table.
    void AdoptHandlers(HandlerTable table);

    bool Handles(uint16_t id) const { return SlotOf(id) != 0; }
    // Ids known but not handled yet: a packet of one is skipped like any id
    // without a handler, and the list logs it as not built yet.
    void SetPending(PendingRoutes* pending) { m_pending = pending; }
    // Every received packet is shown to the recorder before it is handled.
    void SetRecorder(Recorder recorder) { m_recorder = std::move(recorder); }

    // The next bytes from the server are a bare 4-byte account id, not a
    // packet (right after connecting to a character server).
    void ExpectAccountId() { m_expectAccountId = true; }
    bool ExpectsAccountId() const { return m_expectAccountId; }
    // The account id once it has arrived (taken once).
    std::optional<uint32_t> TakeAccountId();

    // Polls and dispatches; false when the connection was lost (the mode
    // then closes it and tells the player). A packet whose id has no
    // handler is skipped on its own and logged once per id.
    bool Pump();

    // Takes and dispatches the whole packets waiting, without polling, until
    // none is left or kDispatchBudgetMs have passed (the rest waits in the
    // receive queue for the next frame); true when the stream broke on the
    // way (the connection reports the loss at its next Poll).
    bool DispatchWaiting();

    // How long one frame hands packets to their handlers: a burst of a
    // crowded town's packets spreads over a few frames instead of stalling
    // one.
    static constexpr uint32_t kDispatchBudgetMs = 8;

    // Hands one packet to the handler of its id; false when it has none
    // (the packet is skipped and its id logged once).
    bool Dispatch(const uint8_t* packet, int length);

    int SkippedPackets() const { return m_skipped; }

    // Called by a handler: the packets behind this one wait for the next
    // Pump (the mode that reads them may be about to change).
    void StopThisPump() { m_stopped = true; }

private:
    CQvnConnection* m_connection;
    // The handlers in the order of their ids' first registration, and for
    // each id its handler's place plus one (0: none), in pages of 256 ids
    // made as ids in them are registered. A mode registers hundreds of
    // handlers each time it is made: flat tables cost a few allocations for
    // them all and two loads per packet.
    HandlerTable m_table;
    uint32_t SlotOf(uint16_t id) const {
        const uint32_t* page = m_table.slotPages[id >> kPageBits].get();
        return page ? page[id & ((1u << kPageBits) - 1)] : 0;
    }
    Recorder m_recorder;
    PendingRoutes* m_pending = nullptr;
    // Room for the longest packet a 16-bit length allows; only the bytes
    // of the packet taken are written and read, so it is never cleared.
    std::unique_ptr<uint8_t[]> m_buffer = std::make_unique_for_overwrite<uint8_t[]>(65536);
    // An id without a handler is logged once: one flag per 16-bit id.
    LogOnce m_reportedIds{0x10000};
    bool m_expectAccountId = false;
    std::optional<uint32_t> m_accountId;
    int m_skipped = 0;
    bool m_stopped = false;
};
