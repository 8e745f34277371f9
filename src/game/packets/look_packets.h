/*
 * Decodes display packets at fixed offsets and passes them to the actor they name, as direct
 * changes or messages. Where a packet names the user's own character, some handlers write the
 * session too. Register must run before packets reach the handlers; those that differ only in
 * layout share a private helper.
 */
#pragma once
// What is drawn on and over actors: looks, state words, titles, others' hit
// points and the party and guild members' minimap marks.
#include <cstdint>

#include "game/packet_context.h"

class CGameActor;

namespace game {

class LookPackets {
public:
    explicit LookPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnLookChange(const uint8_t* packet, int length);
    void OnLookChangeWide(const uint8_t* packet, int length);
    void OnStateWords(const uint8_t* packet, int length);
    void OnStateWordsWide(const uint8_t* packet, int length);
    void OnMonsterClass(const uint8_t* packet, int length);
    void OnMarkValue(const uint8_t* packet, int length);
    void OnGuildInfo(const uint8_t* packet, int length);
    void OnTeam(const uint8_t* packet, int length);
    void OnFont(const uint8_t* packet, int length);
    // The end time is the delay plus the clock: 500 at 10000 gives 10500.
    void OnComboDelay(const uint8_t* packet, int length);
    void OnShopTitle(const uint8_t* packet, int length);
    void OnStoreTitle(const uint8_t* packet, int length);
    void OnShopTitleOff(const uint8_t* packet, int length);
    void OnStoreTitleOff(const uint8_t* packet, int length);
    void OnHitPoints(const uint8_t* packet, int length);
    void OnHitPointsShort(const uint8_t* packet, int length);
    void OnPartyMemberHp(const uint8_t* packet, int length);
    void OnPartyMemberHpWide(const uint8_t* packet, int length);
    void OnPartyMemberCell(const uint8_t* packet, int length);
    void OnGuildMemberCell(const uint8_t* packet, int length);
    void OnGuildMemberMap(const uint8_t* packet, int length);

private:
    // The actor a packet names as a CGameActor, or null.
    CGameActor* LookActor(uint32_t id, bool othersOnly) const;
    // Writes the user's session copy before the actor lookup, so it holds even without an actor. A
    // wide weapon value of 0x00020001 splits into 1 (low half) and 2 (high half).
    void ChangeLook(const uint8_t* packet, int length, bool wide);
    void ChangeStateWords(const uint8_t* packet, int length, bool wide);
    // The text pointer sent is valid only during the call.
    void ShowTitle(const uint8_t* packet, int length, int message);
    void HideTitle(const uint8_t* packet, int length, int message);
    void SetHitPoints(uint32_t id, int32_t hp, int32_t maxHp);
    // The party window is told even when no actor is found.
    void SetMemberHitPoints(uint32_t id, int32_t hp, int32_t maxHp);

    // Held by reference, so the context must outlive this object.
    PacketContext& m_context;
};

} // namespace game
