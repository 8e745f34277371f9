/*
 * Declares packet handlers that share one signature, the raw bytes and their length, and work on a
 * single PacketContext handed in at construction.
 */
#pragma once
// The pet, homunculus, mercenary and kind-10 companion: their values,
// statuses, talk and states.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class CompanionPackets {
public:
    explicit CompanionPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnHomunStatusOld(const uint8_t* packet, int length);
    void OnHomunStatusWide(const uint8_t* packet, int length);
    void OnHomunValue(const uint8_t* packet, int length);
    void OnMercenaryValue(const uint8_t* packet, int length);
    void OnSpiritStatus(const uint8_t* packet, int length);
    void OnSpiritValue(const uint8_t* packet, int length);
    void OnPetValue(const uint8_t* packet, int length);
    void OnPetStatus(const uint8_t* packet, int length);
    void OnPetTalk(const uint8_t* packet, int length);
    void OnHomunState(const uint8_t* packet, int length);

private:
    void OnHomunStatus(const uint8_t* packet, int length, bool wide);
    // Borrowed, not owned: the context must outlive this object, and a reference member also means
    // one CompanionPackets cannot be assigned to another.
    PacketContext& m_context;
};

} // namespace game
