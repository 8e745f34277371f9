/*
 * Turns map and memorial dungeon packets into changes of the session, the world and the windows.
 * Register binds the public handlers to the pump; three of them only unpack fields and pass them
 * to the private methods.
 */
#pragma once
// Map kinds and properties, ground cells and the memorial dungeon.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

// Keeps no state of its own beyond the context reference, so the context must outlive it.
class MapPropertyPackets {
public:
    explicit MapPropertyPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnMapKindNoticePacket(const uint8_t* packet, int length);
    void OnMapKindPacket(const uint8_t* packet, int length);
    void OnCellKind(const uint8_t* packet, int length);
    void OnMemorialPriority(const uint8_t* packet, int length);
    void OnMemorialResultPacket(const uint8_t* packet, int length);
    void OnMemorialGone(const uint8_t* packet, int length);
    void OnMapProperties(const uint8_t* packet, int length);

private:
    void OnMapKindNotice(int kind);
    void OnMapKind(int mapType);
    void OnMemorialResult(int32_t result, uint32_t time);
    // Asked anew on each call and may be null, so callers test it before use.
    CWorld* World() const { return m_context.mode.World(); }
    PacketContext& m_context;
};

} // namespace game
