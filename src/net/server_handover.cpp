/*
 * Moves the connection to another server: it disconnects, connects, then sets the scrambler's mode
 * before any packet goes to the new server.
 */
#include "net/server_handover.h"

#include "net/packet_scrambler.h"

namespace {
void SetMasking(int mode) {
    if (g_packetScrambler != nullptr) g_packetScrambler->Next(mode);
}
} // namespace

bool ConnectPlainServer(CQvnConnection& connection, const SERVER_ADDR& addr) {
    connection.Disconnect();
    if (!connection.Connect(&addr)) return false;
    SetMasking(2);
    return true;
}

bool EnterZoneServer(CQvnConnection& connection, const SERVER_ADDR& addr, uint8_t* entryPacket, int length,
                     bool zoneChange) {
    connection.Disconnect();
    if (!connection.Connect(&addr)) return false;
    SetMasking(1);
    if (zoneChange) connection.SetEarliestSendTime(connection.Now() + 1000);
    if (!connection.SendPacket(length, entryPacket)) return false;
    // Set only once the entry packet is queued, so the hold applies to what follows it.
    connection.SetBlock(true);
    return true;
}
