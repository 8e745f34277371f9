/*
 * Turns script lines into packets ready to send. ReadUnitLine picks the skill unit layout from the
 * words after the cell and appends the packet to the list, while ReadDropLine builds a removal and
 * a drop of the same ground object as one block of bytes. Both check numbers before narrowing
 * them, and on a fault they return its text and leave the output as it was.
 */
#include "testserver/zone_units.h"

#include <optional>

#include "packets/ground_packets.h"
#include "packets/move_packets.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {
constexpr uint32_t kGraffitiType = 176;
constexpr size_t kMostText = 80;
constexpr uint32_t kMostCell = 1023;
constexpr uint32_t kMostRange = 127;
constexpr uint16_t kRangedUnit = 0x099F;  // the layout that carries the range
constexpr uint16_t kVariedUnit = 0x09CA;  // ... and the variant
constexpr uint16_t kItemGone = 0x00A1, kItemDropped = 0x009E;
} // namespace

std::string ReadUnitLine(const std::vector<std::string>& w, std::vector<ZoneUnit>& units)
{
    constexpr const char* kUsage =
        "expected: unit <id> <type> <x> <y> [\"text\" | range <cells> [variant <n>]]";
    // A variant (a trap's size, say) comes in the layout that carries it.
    const bool varied = w.size() == 9 && w[5] == "range" && w[7] == "variant";
    // Seven words with a range alone, nine with a variant as well; a line of six words has a text
    // instead.
    const bool ranged = (w.size() == 7 && w[5] == "range") || varied;
    if (w.size() != 5 && w.size() != 6 && !ranged) return kUsage;
    const auto id = Number(w[1]), type = Number(w[2]), x = Number(w[3]), y = Number(w[4]);
    // The ranged layouts carry the type in four bytes, the others in one.
    const uint32_t mostType = ranged ? 0xffff : 0xff;
    if (!id || *id == 0 || !type || *type > mostType || !x || *x > kMostCell || !y || *y > kMostCell) return kUsage;
    if (w.size() == 6 && w[5].size() > kMostText) return "a unit's text takes at most 80 bytes";
    std::optional<uint32_t> range;
    // The range is read inside the condition, so only for ranged lines; the limit of 127 is what
    // an int8_t can hold.
    if (ranged && (!(range = Number(w[6])) || *range > kMostRange)) return "a unit's range is 0 to 127 cells";
    packets::SkillUnitArgs unit;
    unit.unitId = *id;
    unit.unitType = *type;
    unit.x = int16_t(*x);
    unit.y = int16_t(*y);
    if (ranged) {
        unit.range = int8_t(*range);
        if (varied) {
            const auto variant = Number(w[8]);
            if (!variant || *variant > 0xff) return "a unit's variant is 0 to 255";
            unit.variant = uint8_t(*variant);
        }
        units.push_back({packets::SkillUnit(varied ? kVariedUnit : kRangedUnit, unit), {}});
        return {};
    }
    if (w.size() == 6) {
        unit.graffitiFlag = 1;
        // With a text the type on the line is still checked, but this one is sent in its place.
        unit.unitType = kGraffitiType;
        unit.text = w[5];
    }
    units.push_back({packets::SkillUnit(w.size() == 6 ? 0x01C9 : 0x011F, unit), {}});
    return {};
}

std::string ReadDropLine(const std::vector<std::string>& w, size_t from, packets::Bytes& out)
{
    constexpr const char* kUsage = "expected: drop <object id> <item id> <x> <y>";
    // `from` is the position of the word "drop", so other words may stand before it: with from 2,
    // the line needs exactly 7 words and the object id is w[3].
    if (w.size() != from + 5) return kUsage;
    const auto object = Number(w[from + 1]), item = Number(w[from + 2]), x = Number(w[from + 3]),
               y = Number(w[from + 4]);
    if (!object || *object == 0 || !item || *item > 0xffff || !x || *x > kMostCell || !y || *y > kMostCell)
        return kUsage;
    packets::GroundItemArgs drop;
    drop.objectId = *object;
    drop.itemId = uint16_t(*item);
    drop.x = int16_t(*x);
    drop.y = int16_t(*y);
    // The removal must come first: both packets name the same object id, so the other order would
    // take away the item just dropped.
    out = packets::Join({packets::IdNotice(kItemGone, *object), packets::GroundItem(kItemDropped, drop)});
    return {};
}

} // namespace testserver
