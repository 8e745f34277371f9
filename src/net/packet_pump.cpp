/*
 * Moves packets from the connection to the handlers registered by id. Pump polls, takes the bare
 * account id first if one is expected, then lets DispatchWaiting cut packets into the one shared
 * buffer and pass each to the recorder and Dispatch. The buffer is reused for the next packet, so
 * a handler must copy what it wants to keep.
 */
#include "net/packet_pump.h"

#include <cstdio>
#include <utility>

#include "net/net_alerts.h"
#include "shell/pending_routes.h"

CPacketPump::CPacketPump(CQvnConnection& connection)
    : m_connection(&connection) {}

void CPacketPump::On(uint16_t id, Handler handler) {
    // The high byte picks the page and the low byte the entry: id 0x0283 is entry 0x83 of page 2.
    std::unique_ptr<uint32_t[]>& page = m_table.slotPages[id >> kPageBits];
    if (!page) page = std::make_unique<uint32_t[]>(size_t(1) << kPageBits);
    uint32_t& slot = page[id & ((1u << kPageBits) - 1)];
    if (slot != 0) {
        m_table.handlers[slot - 1] = std::move(handler);
        return;
    }
    m_table.handlers.push_back(std::move(handler));
    // Taken after the push, so the size is the new index plus one and 0 stays free to mean no
    // handler.
    slot = static_cast<uint32_t>(m_table.handlers.size());
}

CPacketPump::HandlerTable CPacketPump::TakeHandlers() { return std::exchange(m_table, HandlerTable{}); }

void CPacketPump::AdoptHandlers(HandlerTable table) { m_table = std::move(table); }

std::optional<uint32_t> CPacketPump::TakeAccountId() {
    auto id = m_accountId;
    m_accountId.reset();
    return id;
}

bool CPacketPump::Pump() {
    if (!m_connection->Poll()) return false;

    if (m_expectAccountId) {
        uint8_t bytes[4];
        // Until all four bytes are there nothing is dispatched, or the account id would be read as
        // a packet header.
        if (m_connection->ReadBytes(bytes, 4, true) != 4) return true;
        m_accountId = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                      (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
        m_expectAccountId = false;
    }

    DispatchWaiting();
    // A broken stream closed the connection: report it in this frame.
    if (m_connection->LossPending()) return m_connection->Poll();
    return true;
}

bool CPacketPump::DispatchWaiting() {
    uint16_t length = 0;
    m_stopped = false;
    // Tick values wrap: the budget is compared by difference.
    const uint32_t start = m_connection->Now();
    // RecvPacket comes last because it removes the packet: a stop or a spent budget must leave it
    // queued. Time is checked between packets only, so a slow handler can overrun the budget.
    while (!m_stopped && m_connection->Now() - start < kDispatchBudgetMs &&
           m_connection->RecvPacket(m_buffer.get(), &length)) {
        if (m_recorder) m_recorder(m_buffer.get(), length);
        Dispatch(m_buffer.get(), length);
    }
    return m_connection->LossPending();
}

bool CPacketPump::Dispatch(const uint8_t* packet, int length) {
    const uint16_t id = ReadPacketId(packet);
    const uint32_t slot = SlotOf(id);
    if (slot == 0) {
        ++m_skipped;
        // When Reach returns true the pending list has dealt with the id, and the general log line
        // is left out.
        if (m_pending && m_pending->Reach(id)) return false;
        if (m_reportedIds.First(id)) {
            char line[80];
            std::snprintf(line, sizeof line, "no handler for packet 0x%04X (%u bytes); skipped", id,
                          static_cast<unsigned>(length));
            NetLog(line);
        }
        return false;
    }
    m_table.handlers[slot - 1](packet, length);
    return true;
}
