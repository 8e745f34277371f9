/*
 * Encodes the same actor description into many packet layouts that differ in field widths, order
 * and optional fields. Shared helpers write the common runs of fields, and the public encoders
 * mostly just choose a packet id and options. Older layouts go through Standing or Walking, newer
 * ones through NewerStanding or NewerWalking, and NpcStanding spells out its own order. Appear
 * picks the encoder from an id. Since fields are appended in call order, changing a helper changes
 * every layout built on it.
 */
#include "packets/appear_packets.h"

namespace packets {

namespace {

// These choose field widths. A Word weapon also drops the separate shield field, because the
// 32-bit value covers both.
enum class Weapon { Short, Word };
enum class Effect { Short, Word };

// The id, speed and the three status words every layout starts with.
PacketWriter& Head(PacketWriter& w, const AppearArgs& a, Effect effect) {
    w.U32(a.id).I16(a.speed).I16(a.bodyState).I16(a.healthState);
    // The wide form keeps all 32 bits of the effect state; the older one has a 16-bit field. The
    // writer is returned so that callers can go on chaining.
    return effect == Effect::Word ? w.U32(a.effectState) : w.I16(int32_t(a.effectState));
}

// From the second accessory to the extra effect bits.
PacketWriter& Middle(PacketWriter& w, const AppearArgs& a, Effect effect) {
    w.I16(a.accessory2).I16(a.accessory3).I16(a.headPalette).I16(a.bodyPalette).I16(a.headDir);
    w.U32(a.guildId).I16(a.emblemVersion).I16(a.markValue);
    return effect == Effect::Word ? w.U32(a.effectFlags) : w.I16(int32_t(a.effectFlags));
}

// A standing layout after the optional object type byte.
Bytes Standing(PacketWriter w, const AppearArgs& a, Weapon weapon, Effect effect, bool posture, bool font) {
    // The writer arrives already holding the packet id and, where the layout has one, the object
    // type byte. Posture and font are optional, and the level sits between them.
    Head(w, a, effect).I16(a.job).I16(a.head);
    if (weapon == Weapon::Word) w.U32(a.weapon).I16(a.accessory);
    else w.I16(int32_t(a.weapon)).I16(a.accessory).I16(a.shield);
    Middle(w, a, effect).U8(uint32_t(a.flag)).U8(uint32_t(a.sex)).Cell(a.x, a.y, a.dir);
    w.U8(uint32_t(a.xSize)).U8(uint32_t(a.ySize));
    if (posture) w.U8(uint32_t(a.posture));
    w.I16(a.level);
    if (font) w.I16(a.font);
    return w.Finish();
}

Bytes Walking(PacketWriter w, const AppearArgs& a, Weapon weapon, Effect effect) {
    Head(w, a, effect).I16(a.job).I16(a.head);
    // The move start time follows the first accessory, so in the 16-bit form it separates the
    // accessory from the shield.
    if (weapon == Weapon::Word) w.U32(a.weapon).I16(a.accessory).U32(a.moveStartTime);
    else w.I16(int32_t(a.weapon)).I16(a.accessory).U32(a.moveStartTime).I16(a.shield);
    Middle(w, a, effect).U8(uint32_t(a.flag)).U8(uint32_t(a.sex));
    // A walking actor has a packed start and goal in place of the cell and facing, and no posture
    // byte.
    w.Move(a.x, a.y, a.dstX, a.dstY, a.subX, a.subY).U8(uint32_t(a.xSize)).U8(uint32_t(a.ySize)).I16(a.level);
    return w.Finish();
}

// For the older layouts that put an object type between the packet id and the actor id.
PacketWriter WithType(uint16_t id, const AppearArgs& a) {
    PacketWriter w(id);
    w.U8(uint32_t(a.objectType));
    return w;
}

// What varies between the newer layouts.
struct Newer {
    // Adds the character id directly after the actor id.
    bool charId = false;
    bool state = false;      // the idle forms' state byte
    bool hitPoints = true;   // max HP, HP and gauge size
    bool levelFont = true;   // 0x02EC ends before its level
};

// The newer layouts up to the weapon: length, object type, id (and
// character id), speed, status words, job, head and weapon.
PacketWriter NewerHead(uint16_t id, const AppearArgs& a, Newer form) {
    PacketWriter w(id);
    // These layouts carry a length because most of them end in a name of variable size.
    w.Length().U8(uint32_t(a.objectType)).U32(a.id);
    if (form.charId) w.U32(a.charId);
    w.I16(a.speed).I16(a.bodyState).I16(a.healthState).U32(a.effectState).I16(a.job).I16(a.head).U32(a.weapon);
    return w;
}

// Unlike Middle, this adds the robe after the head direction, uses 32-bit effect flags throughout,
// and includes the flag and sex bytes.
PacketWriter& NewerMiddle(PacketWriter& w, const AppearArgs& a) {
    w.I16(a.accessory2).I16(a.accessory3).I16(a.headPalette).I16(a.bodyPalette).I16(a.headDir).I16(a.robe);
    return w.U32(a.guildId).I16(a.emblemVersion).I16(a.markValue).U32(a.effectFlags).U8(uint32_t(a.flag))
        .U8(uint32_t(a.sex));
}

Bytes NewerTail(PacketWriter& w, const AppearArgs& a, Newer form) {
    // Level and font come before the hit points and the name after them, so levelFont is tested
    // twice. Turning it off drops the name too.
    if (form.levelFont) w.I16(a.level).I16(a.font);
    if (form.hitPoints) w.I32(a.maxHp).I32(a.hp).U8(uint32_t(a.gaugeSize));
    // The name has to stay last: it has no terminator, so its end is the end of the packet.
    if (form.levelFont) w.Raw(a.name);
    return w.Finish();
}

Bytes NewerStanding(uint16_t id, const AppearArgs& a, Newer form) {
    PacketWriter w = NewerHead(id, a, form);
    w.I16(a.accessory);
    NewerMiddle(w, a).Cell(a.x, a.y, a.dir).U8(uint32_t(a.xSize)).U8(uint32_t(a.ySize));
    // The state byte falls between the sizes and the level, as posture does in the older standing
    // layouts.
    if (form.state) w.U8(uint32_t(a.posture));
    return NewerTail(w, a, form);
}

Bytes NewerWalking(uint16_t id, const AppearArgs& a, Newer form) {
    PacketWriter w = NewerHead(id, a, form);
    // The move start time comes between the first accessory and the rest, as in Walking.
    w.I16(a.accessory).U32(a.moveStartTime);
    NewerMiddle(w, a).Move(a.x, a.y, a.dstX, a.dstY, a.subX, a.subY).U8(uint32_t(a.xSize)).U8(uint32_t(a.ySize));
    return NewerTail(w, a, form);
}

} // namespace

// Empty braces keep the defaults: no character id or state byte, but hit points, level, font and
// name.
Bytes ActorSpawnedNewer(const AppearArgs& a) { return NewerStanding(0x090F, a, {}); }
Bytes ActorIdleNewer(const AppearArgs& a) { return NewerStanding(0x0915, a, {.state = true}); }
Bytes ActorSpawnedCharId(const AppearArgs& a) { return NewerStanding(0x09DC, a, {.charId = true}); }
Bytes ActorIdleCharId(const AppearArgs& a) { return NewerStanding(0x09DD, a, {.charId = true, .state = true}); }
Bytes ActorWalkingNewer(const AppearArgs& a) { return NewerWalking(0x0914, a, {}); }
Bytes ActorWalkingCharId(const AppearArgs& a) { return NewerWalking(0x09DB, a, {.charId = true}); }

Bytes ActorStandingOlder(uint16_t id, const AppearArgs& a) {
    // Only the two idle ids get the state byte; any other id passed here is encoded as a spawn.
    return NewerStanding(id, a, {.state = id == 0x07F9 || id == 0x0857, .hitPoints = false});
}

Bytes ActorWalkingOlder(uint16_t id, const AppearArgs& a) {
    // For 0x02EC both tail options are off, so NewerTail adds nothing and the packet ends after
    // the two size bytes. That is 27 bytes through the weapon, 6 for accessory and start time, 26
    // for the middle, 6 for the move and 2 for the sizes: 67.
    return NewerWalking(id, a, {.hitPoints = false, .levelFont = id != 0x02EC});
}

Bytes ActorStanding(const AppearArgs& a) { return Standing(WithType(0x0078, a), a, Weapon::Short, Effect::Short, true, false); }
Bytes ActorSpawned(const AppearArgs& a) { return Standing(PacketWriter(0x0079), a, Weapon::Short, Effect::Short, false, false); }
Bytes ActorWalking(const AppearArgs& a) { return Walking(PacketWriter(0x007B), a, Weapon::Short, Effect::Short); }

Bytes NpcStanding(const AppearArgs& a) {
    PacketWriter w = WithType(0x007C, a);
    // The order differs from Standing: the job comes after the accessory instead of before the
    // head. There are no guild, emblem, effect flag or posture fields, so Middle cannot be used.
    Head(w, a, Effect::Short).I16(a.head).I16(int32_t(a.weapon)).I16(a.accessory).I16(a.job).I16(a.shield);
    w.I16(a.accessory2).I16(a.accessory3).I16(a.headPalette).I16(a.bodyPalette).I16(a.headDir);
    w.U8(uint32_t(a.flag)).U8(uint32_t(a.sex)).Cell(a.x, a.y, a.dir).U8(uint32_t(a.xSize)).U8(uint32_t(a.ySize));
    return w.I16(a.level).Finish();
}

// Unlike 0x0078, this layout has no object type byte, hence the plain writer.
Bytes ActorStanding32(const AppearArgs& a) { return Standing(PacketWriter(0x01D8), a, Weapon::Word, Effect::Short, true, false); }
Bytes ActorSpawned32(const AppearArgs& a) { return Standing(PacketWriter(0x01D9), a, Weapon::Word, Effect::Short, false, false); }
Bytes ActorWalking32(const AppearArgs& a) { return Walking(PacketWriter(0x01DA), a, Weapon::Word, Effect::Short); }
Bytes ActorStandingWide(const AppearArgs& a) { return Standing(PacketWriter(0x022A), a, Weapon::Word, Effect::Word, true, false); }
Bytes ActorSpawnedWide(const AppearArgs& a) { return Standing(PacketWriter(0x022B), a, Weapon::Word, Effect::Word, false, false); }
// Among the 32-bit weapon layouts built by Standing and Walking, only this one starts with the
// object type.
Bytes ActorWalkingWide(const AppearArgs& a) { return Walking(WithType(0x022C, a), a, Weapon::Word, Effect::Word); }
Bytes ActorSpawnedFont(const AppearArgs& a) { return Standing(PacketWriter(0x02ED), a, Weapon::Word, Effect::Word, false, true); }
Bytes ActorStandingFont(const AppearArgs& a) { return Standing(PacketWriter(0x02EE), a, Weapon::Word, Effect::Word, true, true); }

// Keep the cases in step with kAppearIds: an id listed there without a case here would give empty
// bytes.
Bytes Appear(uint16_t id, const AppearArgs& a) {
    switch (id) {
    case 0x0078: return ActorStanding(a);
    case 0x0079: return ActorSpawned(a);
    case 0x007B: return ActorWalking(a);
    case 0x007C: return NpcStanding(a);
    case 0x01D8: return ActorStanding32(a);
    case 0x01D9: return ActorSpawned32(a);
    case 0x01DA: return ActorWalking32(a);
    case 0x022A: return ActorStandingWide(a);
    case 0x022B: return ActorSpawnedWide(a);
    case 0x022C: return ActorWalkingWide(a);
    case 0x02ED: return ActorSpawnedFont(a);
    case 0x02EE: return ActorStandingFont(a);
    case 0x090F: return ActorSpawnedNewer(a);
    case 0x0915: return ActorIdleNewer(a);
    case 0x09DC: return ActorSpawnedCharId(a);
    case 0x09DD: return ActorIdleCharId(a);
    case 0x0914: return ActorWalkingNewer(a);
    case 0x09DB: return ActorWalkingCharId(a);
    // These ids share an encoder, so the id is passed on to select the variant and to be written
    // into the packet.
    case 0x07F8: case 0x0858: case 0x07F9: case 0x0857: return ActorStandingOlder(id, a);
    case 0x02EC: case 0x07F7: case 0x0856: return ActorWalkingOlder(id, a);
    default: return {};
    }
}

} // namespace packets
