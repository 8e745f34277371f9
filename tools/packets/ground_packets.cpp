/*
 * Packs ground items and skill units into a PacketWriter field by field; the packet id chooses
 * which fields appear, how wide they are and in what order.
 */
#include "packets/ground_packets.h"

namespace packets {

namespace {
constexpr uint32_t kGraffitiType = 176;
constexpr int kGraffitiBytes = 80;
} // namespace

Bytes GroundItem(uint16_t id, const GroundItemArgs& item)
{
    PacketWriter w(id);
    w.U32(item.objectId).U16(item.itemId);
    if (id == 0x084B) w.U16(item.itemType);
    w.U8(item.identified).I16(item.x).I16(item.y);
    // 0x009D puts the count before subX and subY, the other ids after them.
    if (id == 0x009D) return w.I16(item.count).U8(item.subX).U8(item.subY).Finish();
    return w.U8(item.subX).U8(item.subY).I16(item.count).Finish();
}

Bytes SkillUnit(uint16_t id, const SkillUnitArgs& unit)
{
    PacketWriter w(id);
    const bool fixed = id == 0x011F || id == 0x01C9;
    // The length word comes straight after the id, so the unit id starts at offset 4 here but at 2
    // in the fixed layouts.
    if (!fixed) w.Length();
    w.U32(unit.unitId).U32(unit.creatorId).I16(unit.x).I16(unit.y);
    if (fixed) {
        w.U8(unit.unitType).U8(0);
        if (id == 0x01C9) w.U8(unit.graffitiFlag).Fixed(unit.text, kGraffitiBytes);
        return w.Finish();
    }
    if (id == 0x08C7) w.U8(unit.unitType);
    else w.U32(unit.unitType);
    w.U8(uint8_t(unit.range)).U8(unit.visible);
    if (id == 0x09CA) w.U8(unit.variant);
    if (unit.unitType == kGraffitiType && !unit.text.empty()) w.Raw(unit.text);
    return w.Finish();
}

} // namespace packets
