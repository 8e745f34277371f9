/*
 * Copies a quest window's read-only packet into a mutable buffer and sends that; null or empty
 * packets are dropped.
 */
#include "app/adapters/ui/client_quest_wnd_neighbours.h"

#include <vector>

#include "net/qvn_connection.h"

void ClientQuestWndNeighbours::SendPacket(const uint8_t* packet, int length) {
    if (!packet || length <= 0) return;
    std::vector<uint8_t> bytes(packet, packet + length);
    CQvnConnection::Instance().SendPacket(length, bytes.data());
}
