/*
 * Declares a group of packet handlers with one shared signature, a raw packet and its length, all
 * working on the PacketContext given at construction. Building the object and hooking it to a pump
 * are two steps, since Register takes the pump separately. The two private helpers take values
 * already decoded instead of raw bytes.
 */
#pragma once
// The user's statistics and combat values, 32-bit parameters, take-off
// results, ammunition, rental items running out, the shown-equipment
// setting and the shortcut-bar slots.
#include <cstdint>

#include "game/packet_context.h"

namespace game {

class PlayerStatusPackets {
public:
    // Only binds the context; no pump is touched until Register is called.
    explicit PlayerStatusPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnLongParam(const uint8_t* packet, int length);
    void OnStatRaiseAnswer(const uint8_t* packet, int length);
    void OnStatusList(const uint8_t* packet, int length);
    void OnStatRaiseCost(const uint8_t* packet, int length);
    void OnStatBonus(const uint8_t* packet, int length);
    void OnStatusLines(const uint8_t* packet, int length);
    void OnAmmoFailure(const uint8_t* packet, int length);
    void OnAmmoEquipped(const uint8_t* packet, int length);
    void OnItemRemoved(const uint8_t* packet, int length);
    void OnRentalTimeLeft(const uint8_t* packet, int length);
    void OnRentalEnded(const uint8_t* packet, int length);
    void OnShortcutSlots(const uint8_t* packet, int length);
    void OnTakeOffAnswer(const uint8_t* packet, int length);
    void OnTakeOffResult(const uint8_t* packet, int length);
    void OnTakeOffResultWide(const uint8_t* packet, int length);
    void OnEquipShownSetting(const uint8_t* packet, int length);
    void OnEquipShownAnswer(const uint8_t* packet, int length);

private:
    void TakeOff(uint32_t location, int result, bool resultIsSuccess);
    void SetEquipOpenToOthers(int32_t value);

    // Held by reference, so the context must outlive this object, and the class cannot be
    // copy-assigned.
    PacketContext& m_context;
};

} // namespace game
