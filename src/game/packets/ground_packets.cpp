// Objects lying on the ground coming into sight: items (0x009D lying there,
// 0x009E and 0x084B just dropped) and skill units (0x011F, 0x01C9, 0x08C7,
// 0x099F, 0x09CA), among them the graffiti units that carry a text.
#include <cstdio>
#include <cstring>
#include <string>

#include "actors/ground_item.h"
#include "actors/skills/graffi_skill.h"
#include "actors/skills/skill.h"
#include "game/packets/ground_packets.h"

#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "world/world.h"

namespace {

constexpr int kNone = -1;

// Where an item packet keeps its fields.
struct ItemLayout {
    uint16_t id;
    int itemId, identified, x, y, count, subX, subY, type;
    int32_t dropping;
};
constexpr ItemLayout kItemLayouts[] = {
    {0x009D, 6, 8, 9, 11, 13, 15, 16, kNone, 0},
    {0x009E, 6, 8, 9, 11, 15, 13, 14, kNone, 1},
    {0x084B, 6, 10, 11, 13, 17, 15, 16, 8, 1},
};

// Which units of a packet are graffiti.
enum class Graffiti { Never, ByFlag, ByType };
// Where a unit packet keeps its fields; the others follow the unit id at
// fixed distances.
struct UnitLayout {
    uint16_t id;
    int unitId;
    int typeWidth;        // the unit type: 1 or 4 bytes
    int range, visible;   // kNone: range 0, always visible
    int variant;          // kNone: 0
    Graffiti graffiti;
    int flag;             // the graffiti flag (Graffiti::ByFlag)
    int text;             // where a graffiti's text starts
    int textBytes;        // kNone: to the packet's end
    int32_t highestType;  // kNone: no upper limit
};
constexpr UnitLayout kUnitLayouts[] = {
    {0x011F, 2, 1, kNone, kNone, kNone, Graffiti::Never, kNone, kNone, kNone, kNone},
    {0x01C9, 2, 1, kNone, kNone, kNone, Graffiti::ByFlag, 16, 17, 80, kNone},
    {0x08C7, 4, 1, 17, 18, kNone, Graffiti::ByType, kNone, 19, kNone, kNone},
    {0x099F, 4, 4, 20, 21, kNone, Graffiti::ByType, kNone, 22, kNone, 4000},
    {0x09CA, 4, 4, 20, 21, 22, Graffiti::ByType, kNone, 23, kNone, 4000},
};
constexpr int32_t kGraffitiType = 176, kLowestType = 45;

template <class Layout, size_t N> const Layout* FindLayout(const Layout (&layouts)[N], uint16_t id)
{
    for (const Layout& layout : layouts)
        if (layout.id == id) return &layout;
    return nullptr;
}

} // namespace

namespace game {

// The ids of kItemLayouts and kUnitLayouts above, each with its layout.
void GroundPackets::Register(CPacketPump& pump)
{
    for (const ItemLayout& layout : kItemLayouts) {
        const uint16_t id = layout.id;
        pump.On(id, [&context = m_context, id](const uint8_t* p, int n) { GroundPackets(context).OnGroundItem(id, p, n); });
    }
    for (const UnitLayout& layout : kUnitLayouts) {
        const uint16_t id = layout.id;
        pump.On(id, [&context = m_context, id](const uint8_t* p, int n) { GroundPackets(context).OnSkillUnit(id, p, n); });
    }
}

void GroundPackets::OnGroundItem(uint16_t id, const uint8_t* packet, int length)
{
    const ItemLayout* layout = FindLayout(kItemLayouts, id);
    if (!layout || !World()) return;
    const game::PacketReader r(packet, length);
    ITEM_APPEAR_INFO info;
    std::memset(&info, 0, sizeof info);
    std::snprintf(info.idText, sizeof info.idText, "%u", unsigned(r.U16(layout->itemId)));
    info.objectId = r.I32(2);
    info.cellX = r.I16(layout->x);
    info.cellY = r.I16(layout->y);
    info.subX = r.U8(layout->subX);
    info.subY = r.U8(layout->subY);
    info.dropped = layout->dropping;
    info.amount = r.I16(layout->count);
    info.identified = r.U8(layout->identified);
    if (layout->type != kNone) info.extraValue = int16_t(r.U16(layout->type));

    CItem* item = World()->GetItemById(info.objectId);
    if (!item) {
        item = new CItem;
        item->m_id = uint32_t(info.objectId);
        World()->AddItem(item);
    }
    item->SendMsg(nullptr, CItem::kMsgAppear, reinterpret_cast<intptr_t>(&info));
}

void GroundPackets::OnSkillUnit(uint16_t id, const uint8_t* packet, int length)
{
    const UnitLayout* layout = FindLayout(kUnitLayouts, id);
    if (!layout || !World()) return;
    const game::PacketReader r(packet, length);
    const int at = layout->unitId;
    const int typeAt = at + 12;
    SKILL_UNIT_INFO info{};
    info.m_id = r.I32(at);
    info.m_creatorId = r.I32(at + 4);
    info.m_x = r.I16(at + 8);
    info.m_y = r.I16(at + 10);
    info.m_unitJob = layout->typeWidth == 4 ? r.I32(typeAt) : int32_t(r.U8(typeAt));
    info.m_visible = layout->visible == kNone ? 1 : r.U8(layout->visible);
    info.m_range = layout->range == kNone ? 0
                   : layout->typeWidth == 4 ? int32_t(r.U8(layout->range))
                                            : int32_t(int8_t(r.U8(layout->range)));
    info.m_variant = layout->variant == kNone ? 0 : r.U8(layout->variant);

    // A graffiti unit of a packet too short for its text is ignored.
    const bool graffiti = layout->graffiti == Graffiti::ByFlag ? r.U8(layout->flag) == 1
                          : layout->graffiti == Graffiti::ByType && info.m_unitJob == kGraffitiType;
    if (graffiti) {
        if (length <= layout->text) return;
        const int textBytes = layout->textBytes != kNone ? layout->textBytes : length - layout->text;
        PlaceGraffiti(info.m_id, r.Text(layout->text, textBytes), info.m_x, info.m_y);
        return;
    }

    CSkill* unit = World()->GetSkillById(info.m_id);
    if (!unit) {
        if (info.m_unitJob < kLowestType) return;
        if (layout->highestType != kNone && info.m_unitJob > layout->highestType) return;
        unit = new CSkill(info.m_id);
        unit->m_id = uint32_t(info.m_id);
        World()->AddSkill(unit);
    }
    unit->m_creatorId = info.m_creatorId;
    unit->SendMsg(nullptr, CSkill::kMsgAppear, reinterpret_cast<intptr_t>(&info));
}

// The graffiti of an id already lying there takes the new text; a unit of
// that id of another kind gives way to it.
void GroundPackets::PlaceGraffiti(int32_t unitId, const std::string& text, int32_t x, int32_t y)
{
    auto* graffiti = dynamic_cast<CGraffiSkill*>(World()->GetSkillById(unitId));
    if (!graffiti) {
        World()->RemoveSkill(unitId);
        graffiti = new CGraffiSkill;
        graffiti->m_id = uint32_t(unitId);
        World()->AddSkill(graffiti);
    }
    graffiti->SendGraffitiMsg(nullptr, CGraffiSkill::kMsgKey, unitId, 0, 0);
    graffiti->SendGraffitiMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>(text.c_str()), x, y);
}

} // namespace game
