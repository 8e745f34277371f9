/*
 * Turns notices about skills and single actors into effects, messages and state changes. Register
 * binds the handlers to their packet ids; each handler then reads fields at fixed offsets, finds
 * its actor or window through the shared context and acts at once. The class holds nothing but
 * that context, so handlers share state only through the session and the actors.
 */
#pragma once
// Skill hits and the small notices on one actor: recovery, effect kinds and
// numbers, spirit spheres, freezes, raw records, hit points and results.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class SkillNoticePackets {
public:
    explicit SkillNoticePackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnSkillDamage(const uint8_t* packet, int length);
    void OnSkillDamageAt(const uint8_t* packet, int length);
    void OnRecovery(const uint8_t* packet, int length);
    void OnActorEffectKind(const uint8_t* packet, int length);
    void OnActorEffectNumber(const uint8_t* packet, int length);
    void OnSpiritSpheres(const uint8_t* packet, int length);
    void OnSpiritSpheresAdd(const uint8_t* packet, int length);
    void OnSpiritSpheresKeep(const uint8_t* packet, int length);
    void OnActorPairFreeze(const uint8_t* packet, int length);
    void OnActorEffect347(const uint8_t* packet, int length);
    void OnActorRawRecord(const uint8_t* packet, int length);
    void OnActorPosNotice(const uint8_t* packet, int length);
    void OnEnergyOrbs(const uint8_t* packet, int length);
    void OnActorHp(const uint8_t* packet, int length);
    void OnPetTamingResult(const uint8_t* packet, int length);
    void OnWindow196Result(const uint8_t* packet, int length);

private:
    // May be null, so a caller must check it before reaching for the player.
    CWorld* World() const { return m_context.mode.World(); }
    PacketContext& m_context;
};

} // namespace game
