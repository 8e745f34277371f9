#pragma once
// Actors coming into sight: the appear packets, each worked by the row of
// its layout (appear_unpack.h).
#include <cstdint>

#include "game/packet_context.h"

namespace game {

struct AppearPacket;
class PacketReader;

class AppearPackets {
public:
    explicit AppearPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    // The classic layouts: standing, spawning and walking, with a 16-bit
    // weapon, a 32-bit one, a 32-bit effect state, and a font.
    void OnActorStanding(const uint8_t* packet, int length);
    void OnActorSpawning(const uint8_t* packet, int length);
    void OnActorWalking(const uint8_t* packet, int length);
    void OnNpcStanding(const uint8_t* packet, int length);
    void OnActorStandingWide(const uint8_t* packet, int length);
    void OnActorSpawningWide(const uint8_t* packet, int length);
    void OnActorWalkingWide(const uint8_t* packet, int length);
    void OnActorStandingWideEffect(const uint8_t* packet, int length);
    void OnActorSpawningWideEffect(const uint8_t* packet, int length);
    void OnActorWalkingWideEffect(const uint8_t* packet, int length);
    void OnActorSpawningWithFont(const uint8_t* packet, int length);
    void OnActorStandingWithFont(const uint8_t* packet, int length);
    // The newer layouts: spawning, idle and walking; the character-id forms
    // (V2) and the older forms, several ids sharing one.
    void OnActorSpawn(const uint8_t* packet, int length);
    void OnActorIdle(const uint8_t* packet, int length);
    void OnActorMoveIn(const uint8_t* packet, int length);
    void OnActorMoveInV2(const uint8_t* packet, int length);
    void OnActorSpawnV2(const uint8_t* packet, int length);
    void OnActorIdleV2(const uint8_t* packet, int length);
    void OnActorMoveInOld(const uint8_t* packet, int length);
    void OnActorSpawnOld(const uint8_t* packet, int length);
    void OnActorIdleOld(const uint8_t* packet, int length);

private:
    // The packet worked by the row of `id`: the actor of its id is found or
    // made and gets its record.
    void Appear(uint16_t id, const uint8_t* packet, int length);
    void StoreAppearName(const AppearPacket& row, const PacketReader& reader);

    PacketContext& m_context;
};

} // namespace game
