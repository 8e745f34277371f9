/*
 * Handlers for movement packets and related actor events, each taking the raw packet and its
 * length, around one shared PacketContext.
 */
#pragma once
// Walking, turning and placing packets of actors and of the user.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class MovePackets {
public:
    explicit MovePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnActorWalk(const uint8_t* packet, int length);
    void OnUserWalk(const uint8_t* packet, int length);
    void OnCellAction(const uint8_t* packet, int length);
    void OnActorTurn(const uint8_t* packet, int length);
    void OnActorPlaced(const uint8_t* packet, int length);
    void OnActorEmotion(const uint8_t* packet, int length);
    void OnActorMsg36(const uint8_t* packet, int length);
    void OnActorRevived(const uint8_t* packet, int length);
    void OnCastCancelled(const uint8_t* packet, int length);
    void OnTargetOutOfRange(const uint8_t* packet, int length);
    void OnGroundItemGone(const uint8_t* packet, int length);

private:
    // Asks the mode on each call instead of keeping the pointer, so no stale copy is held here.
    CWorld* World() const { return m_context.mode.World(); }

    // Held by reference and not owned, so the context must outlive this object.
    PacketContext& m_context;
};

} // namespace game
