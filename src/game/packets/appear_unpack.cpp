// The appear packets' rows and the filling of the appear records.
#include "game/packets/appear_unpack.h"

#include "game/packet_reader.h"

namespace game {

namespace {

// Standing with object type, posture and level.
constexpr AppearPacket k0078{.id = 0x0078, .secondPar = 0, .objectType = 2, .actorId = 3, .speed = 7,
                             .bodyState = 9, .healthState = 11, .effectState = 13, .job = 15, .head = 17,
                             .weapon = 19, .accessory = 21, .shield = 23, .accessory2 = 25, .accessory3 = 27,
                             .headPalette = 29, .bodyPalette = 31, .headDir = 33, .guildId = 35,
                             .emblemVersion = 39, .markValue = 41, .effectFlags = 43, .flag = 45, .sex = 46,
                             .position = 47, .xSize = 50, .ySize = 51, .posture = 52, .level = 53,
                             .keepsObjectType = true, .type9IsNpc = true};

// Turns a standing row into the spawning row of the same layout. A spawning packet has no posture
// byte, so the level moves up into its place: k01D8 has posture at 51 and level at 52, and 0x01D9
// therefore passes 51. The row is taken by value, so the base row stays as it was. Fields after
// the level are not shifted, so a base row that has any needs them set again.
constexpr AppearPacket Spawn(AppearPacket row, uint16_t id, int level) {
    row.id = id;
    row.posture = -1;
    row.level = level;
    row.secondPar = 2;
    row.spawn = true;
    return row;
}

// Adds a font to a finished row. The font follows the 16-bit level, so its offset is the level's
// plus 2: level 56 gives font 58 for 0x02EE, level 55 gives 57 for 0x02ED.
constexpr AppearPacket WithFont(AppearPacket row, uint16_t id, int font) {
    row.id = id;
    row.font = font;
    return row;
}

// 32-bit weapon at 18 holding weapon and shield: no shield field.
constexpr AppearPacket k01D8{.id = 0x01D8, .foundMsg = 124, .newMsg = 121, .actorId = 2, .speed = 6,
                             .bodyState = 8, .healthState = 10, .effectState = 12, .job = 14, .head = 16,
                             .weapon = 18, .accessory = 22, .accessory2 = 24, .accessory3 = 26, .headPalette = 28,
                             .bodyPalette = 30, .headDir = 32, .guildId = 34, .emblemVersion = 38, .markValue = 40,
                             .effectFlags = 42, .flag = 44, .sex = 45, .position = 46, .xSize = 49, .ySize = 50,
                             .posture = 51, .level = 52, .wide = true};

// 32-bit effect state at 12 and weapon at 20, 32-bit extra effect bits.
constexpr AppearPacket k022A{.id = 0x022A, .foundMsg = 124, .newMsg = 121, .actorId = 2, .speed = 6,
                             .bodyState = 8, .healthState = 10, .effectState = 12, .job = 16, .head = 18,
                             .weapon = 20, .accessory = 24, .accessory2 = 26, .accessory3 = 28, .headPalette = 30,
                             .bodyPalette = 32, .headDir = 34, .guildId = 36, .emblemVersion = 40,
                             .markValue = 42, .effectFlags = 44, .flag = 48, .sex = 49, .position = 50,
                             .xSize = 53, .ySize = 54, .posture = 55, .level = 56, .wide = true,
                             .wideEffect = true};

// Every field offset of a row, for the layouts that insert a field.
constexpr int AppearPacket::*kOffsets[] = {
    &AppearPacket::objectType, &AppearPacket::actorId, &AppearPacket::speed, &AppearPacket::bodyState,
    &AppearPacket::healthState, &AppearPacket::effectState, &AppearPacket::job, &AppearPacket::head,
    &AppearPacket::weapon, &AppearPacket::accessory, &AppearPacket::moveStartTime, &AppearPacket::shield,
    &AppearPacket::accessory2, &AppearPacket::accessory3, &AppearPacket::headPalette, &AppearPacket::bodyPalette,
    &AppearPacket::headDir, &AppearPacket::guildId, &AppearPacket::emblemVersion, &AppearPacket::markValue,
    &AppearPacket::effectFlags, &AppearPacket::flag, &AppearPacket::sex, &AppearPacket::position,
    &AppearPacket::xSize, &AppearPacket::ySize, &AppearPacket::posture, &AppearPacket::level, &AppearPacket::font,
    &AppearPacket::charId, &AppearPacket::robe, &AppearPacket::maxHp, &AppearPacket::hp, &AppearPacket::gaugeSize,
    &AppearPacket::nameFrom};

// `by` bytes inserted at `at`: every field from there on moves.
constexpr AppearPacket Inserted(AppearPacket row, int at, int by) {
    // Fields the row lacks hold -1 and stay absent, because `at` is a positive offset and -1 never
    // reaches it. The loop sees just what kOffsets lists, so a new offset member of AppearPacket
    // must be added there too, or the derived rows would keep its old place.
    for (int AppearPacket::*field : kOffsets)
        if (row.*field >= at) row.*field += by;
    return row;
}

// The standing form that spawns (0x090F).
constexpr AppearPacket kNewerStanding{
    .id = 0x090F, .objectType = 4, .actorId = 5, .speed = 9, .bodyState = 11, .healthState = 13,
    .effectState = 15, .job = 19, .head = 21, .weapon = 23, .accessory = 27, .shield = 45, .accessory2 = 29,
    .accessory3 = 31, .headPalette = 33, .bodyPalette = 35, .headDir = 37, .guildId = 41, .emblemVersion = 45,
    .markValue = 47, .effectFlags = 49, .flag = 53, .sex = 54, .position = 55, .xSize = 58, .ySize = 59,
    .level = 60, .font = 62, .wide = true, .wideEffect = true, .spawn = true, .keepsObjectType = true,
    .typed = true, .champion = true, .shieldIsEmblem = true, .robe = 39, .maxHp = 64, .hp = 68, .gaugeSize = 72,
    .names = AppearPacket::Names::Actor, .nameFrom = 73};

// The walking form (0x0914).
constexpr AppearPacket kNewerWalking{
    .id = 0x0914, .moving = true, .foundMsg = 123, .newMsg = 122, .objectType = 4, .actorId = 5, .speed = 9,
    .bodyState = 11, .healthState = 13, .effectState = 15, .job = 19, .head = 21, .weapon = 23, .accessory = 27,
    .moveStartTime = 29, .accessory2 = 33, .accessory3 = 35, .headPalette = 37, .bodyPalette = 39, .headDir = 41,
    .guildId = 45, .emblemVersion = 49, .markValue = 51, .effectFlags = 53, .flag = 57, .sex = 58,
    .position = 59, .level = 67, .font = 69, .wide = true, .wideEffect = true, .keepsObjectType = true,
    .typed = true, .champion = true, .robe = 43, .maxHp = 71, .hp = 75, .gaugeSize = 79,
    .names = AppearPacket::Names::ActorIfEmpty, .nameFrom = 80};

// The idle form: a state byte before the level; it spawns nothing.
constexpr AppearPacket WithState(AppearPacket row, uint16_t id) {
    // The level and all after it move by one, and the posture then takes the byte the level left.
    // From kNewerStanding the level goes from 60 to 61, the font from 62 to 63 and the name from
    // 73 to 74, and the posture becomes 60. The posture is worked out from the moved level, so it
    // must be set after the insertion.
    row = Inserted(row, row.level, 1);
    row.id = id;
    row.posture = row.level - 1;
    row.spawn = false;
    return row;
}

// A character id after the actor's id; the name goes to both name maps.
constexpr AppearPacket WithCharId(AppearPacket row, uint16_t id) {
    // The actor's id takes four bytes, so the new field starts right behind it. With the id at 5,
    // the bytes go in at 9: the speed moves from 9 to 13, while the object type at 4 and the id
    // itself stay.
    row = Inserted(row, row.actorId + 4, 4);
    row.id = id;
    // Set after the insertion, since an offset of 9 set before it would itself be moved to 13.
    row.charId = row.actorId + 4;
    // The walking form fills in a name only where there is none yet, the standing forms set it
    // outright; the same split as between the names of the two base rows.
    row.names = row.moving ? AppearPacket::Names::CharAndActorIfEmpty : AppearPacket::Names::CharAndActor;
    return row;
}

// The older standing forms: no hit points, the name after the font.
constexpr AppearPacket Older(AppearPacket row, uint16_t id) {
    row.id = id;
    row.older = true;
    row.champion = false;
    // Without hit points and gauge the name begins where the hit points did: 64 for a row made
    // from kNewerStanding, 65 when WithState came first. This must be read before the next line
    // sets maxHp to -1, or the row would lose its name.
    row.nameFrom = row.maxHp;
    row.maxHp = row.hp = row.gaugeSize = -1;
    return row;
}

// The older walking forms take the classic steps of a walking actor of
// the 32-bit layouts, with a font and a name; no hit points.
constexpr AppearPacket OlderWalking(uint16_t id) {
    AppearPacket row = kNewerWalking;
    row.id = id;
    // Turning `typed` off leaves the choice between player and non-player to type9IsNpc, set on
    // the next line, and the level then goes to the actor before the message. The object type is
    // still read from offset 4, as the base row says.
    row.typed = row.champion = false;
    row.type9IsNpc = row.levelBeforeMsg = true;
    // As in Older, the name moves up to the place of the hit points, here 71, and has to be taken
    // before they are cleared.
    row.nameFrom = row.maxHp;
    row.maxHp = row.hp = row.gaugeSize = -1;
    return row;
}

// One row for each packet id, built at compile time. Nested helpers apply from the inside out and
// the outermost id stands: 0x09DD first gets the state byte, which puts posture at 60 and level at
// 61, then the character id, which moves them to 64 and 65.
constexpr AppearPacket kRows[] = {
    k0078,
    // Spawning, without object type.
    {.id = 0x0079, .secondPar = 2, .actorId = 2, .speed = 6, .bodyState = 8, .healthState = 10, .effectState = 12,
     .job = 14, .head = 16, .weapon = 18, .accessory = 20, .shield = 22, .accessory2 = 24, .accessory3 = 26,
     .headPalette = 28, .bodyPalette = 30, .headDir = 32, .guildId = 34, .emblemVersion = 38, .markValue = 40,
     .effectFlags = 42, .flag = 44, .sex = 45, .position = 46, .xSize = 49, .ySize = 50, .level = 51,
     .spawn = true},
    // Walking, 16-bit weapon.
    {.id = 0x007B, .moving = true, .foundMsg = 5, .newMsg = 6, .actorId = 2, .speed = 6, .bodyState = 8,
     .healthState = 10, .effectState = 12, .job = 14, .head = 16, .weapon = 18, .accessory = 20,
     .moveStartTime = 22, .shield = 26, .accessory2 = 28, .accessory3 = 30, .headPalette = 32, .bodyPalette = 34,
     .headDir = 36, .guildId = 38, .emblemVersion = 42, .markValue = 44, .effectFlags = 46, .flag = 48, .sex = 49,
     .position = 50, .level = 58},
    // The short standing form: the job after the accessory, no guild,
    // marks or posture; always a non-player actor.
    {.id = 0x007C, .secondPar = 1, .objectType = 2, .actorId = 3, .speed = 7, .bodyState = 9, .healthState = 11,
     .effectState = 13, .job = 21, .head = 15, .weapon = 17, .accessory = 19, .shield = 23, .accessory2 = 25,
     .accessory3 = 27, .headPalette = 29, .bodyPalette = 31, .headDir = 33, .flag = 35, .sex = 36, .position = 37,
     .xSize = 40, .ySize = 41, .level = 42, .npcOnly = true, .keepsObjectType = true, .levelAfterMsg = true},
    k01D8,
    Spawn(k01D8, 0x01D9, 51),
    // Walking, 32-bit weapon.
    {.id = 0x01DA, .moving = true, .foundMsg = 123, .newMsg = 122, .actorId = 2, .speed = 6, .bodyState = 8,
     .healthState = 10, .effectState = 12, .job = 14, .head = 16, .weapon = 18, .accessory = 22,
     .moveStartTime = 24, .accessory2 = 28, .accessory3 = 30, .headPalette = 32, .bodyPalette = 34, .headDir = 36,
     .guildId = 38, .emblemVersion = 42, .markValue = 44, .effectFlags = 46, .flag = 48, .sex = 49, .position = 50,
     .level = 58, .wide = true},
    k022A,
    [] {
        // Spawn returns a whole row, so a flag that differs is set on a local copy inside a lambda
        // that is called on the spot; the result is still a constant.
        AppearPacket row = Spawn(k022A, 0x022B, 55);
        row.levelBeforeMsg = true;
        return row;
    }(),
    // Walking, with object type, 32-bit effect state and weapon.
    {.id = 0x022C, .moving = true, .foundMsg = 123, .newMsg = 122, .objectType = 2, .actorId = 3, .speed = 7,
     .bodyState = 9, .healthState = 11, .effectState = 13, .job = 17, .head = 19, .weapon = 21, .accessory = 25,
     .moveStartTime = 27, .accessory2 = 31, .accessory3 = 33, .headPalette = 35, .bodyPalette = 37, .headDir = 39,
     .guildId = 41, .emblemVersion = 45, .markValue = 47, .effectFlags = 49, .flag = 53, .sex = 54, .position = 55,
     .level = 63, .wide = true, .wideEffect = true, .keepsObjectType = true, .levelBeforeMsg = true},
    [] {
        // The base has no font, so Spawn first drops the posture and puts the level at 55, then
        // WithFont adds the font at 57.
        AppearPacket row = WithFont(Spawn(k022A, 0x02ED, 55), 0x02ED, 57);
        row.levelBeforeMsg = true;
        return row;
    }(),
    WithFont(k022A, 0x02EE, 58),
    // The newer layouts: 16-bit total length, object type, 32-bit option,
    // weapon and effect flags, robe; the standing ones with level, font, hit
    // points and gauge size (0x0915, 0x09DD and 0x07F9 also a state byte),
    // the character-id forms a character id after the actor's id.
    kNewerStanding,
    WithState(kNewerStanding, 0x0915),
    WithCharId(kNewerStanding, 0x09DC),
    WithCharId(WithState(kNewerStanding, 0x0915), 0x09DD),
    kNewerWalking,
    WithCharId(kNewerWalking, 0x09DB),
    Older(kNewerStanding, 0x07F8),
    Older(kNewerStanding, 0x0858),
    Older(WithState(kNewerStanding, 0x07F9), 0x07F9),
    Older(WithState(kNewerStanding, 0x0857), 0x0857),
    OlderWalking(0x02EC),
    OlderWalking(0x07F7),
    OlderWalking(0x0856),
};

// Unsigned fields and those whose width a row chooses; 0 for a field the
// packet lacks.
int32_t Byte(const PacketReader& r, int offset) { return offset < 0 ? 0 : r.U8(offset); }
int32_t Short(const PacketReader& r, int offset) { return offset < 0 ? 0 : r.I16(offset); }
int32_t Word(const PacketReader& r, int offset) { return offset < 0 ? 0 : r.I32(offset); }
// The width decides how far the read goes, and must agree with the next offset in the row: the
// weapon at 18 ends before an accessory at 20 in 0x0079, but before one at 22 in k01D8. An absent
// field gives 0 in either width, as both readers test the offset.
int32_t ShortOrWord(const PacketReader& r, int offset, bool wide) { return wide ? Word(r, offset) : Short(r, offset); }

// The fields both records share, under the same names.
template <class Record> void FillCommon(const AppearPacket& row, const PacketReader& r, Record& info) {
    info.id = Word(r, row.actorId);
    info.job = Short(r, row.job);
    // Needs info.job, so the job has to be filled first.
    info.sex = SexForJob(info.job, Byte(r, row.sex));
    info.moveSpeed = Short(r, row.speed);
    info.head = Short(r, row.head);
    // In a wide row the upper half of this value is part of the same field, and the separate
    // shield below stays 0 unless the row gives a shield offset as well.
    info.weapon = ShortOrWord(r, row.weapon, row.wide);
    info.accessory1 = Short(r, row.accessory);
    info.bodyState = Short(r, row.bodyState);
    info.healthState = Short(r, row.healthState);
    info.effectState = ShortOrWord(r, row.effectState, row.wideEffect);
    info.pickTag = Byte(r, row.flag);
    info.shield = Short(r, row.shield);
    info.accessory2 = Short(r, row.accessory2);
    info.accessory3 = Short(r, row.accessory3);
    info.headPalette = Short(r, row.headPalette);
    info.bodyPalette = Short(r, row.bodyPalette);
    info.guildId = Word(r, row.guildId);
    info.emblemVersion = Short(r, row.emblemVersion);
    info.markValue = Short(r, row.markValue);
    // Follows wideEffect and not wide: k01D8 has a 32-bit weapon but 16-bit flags at 42, with the
    // next field at 44, while k022A has 32 bits at 44, with the next field at 48.
    info.secondMarkValue = ShortOrWord(r, row.effectFlags, row.wideEffect);
}

// The values are given by position, so their order must match the members of AppearExtras. What a
// row lacks comes out as 0, which a reader of the extras cannot tell from a 0 that was sent.
AppearExtras Extras(const AppearPacket& row, const PacketReader& r) {
    return {Byte(r, row.objectType), Short(r, row.level), Short(r, row.font),
            Word(r, row.maxHp),      Word(r, row.hp),     Byte(r, row.gaugeSize)};
}

} // namespace

// Three bytes hold 10 bits of x, 10 of y and 4 of facing, highest bits first. For 0x25 0x86 0x44:
// x is 37 * 4 + 2 = 150, y is 6 * 16 + 4 = 100 and the facing is 4. Cells thus range from 0 to
// 1023.
PackedCell DecodePackedCell(uint8_t b0, uint8_t b1, uint8_t b2) {
    return {b0 << 2 | b1 >> 6, (b1 & 0x3F) << 4 | b2 >> 4, b2 & 0x0F};
}

// Six bytes hold four 10-bit cells and two 4-bit parts, highest bits first, and start just like a
// packed standing cell. For 0x25 0x86 0x42 0x64 0x69 0x88 the walk goes from (150, 100) to (153,
// 105), and both inner positions are 8, half a cell.
PackedMove DecodePackedMove(const uint8_t b[6]) {
    return {b[0] << 2 | b[1] >> 6, (b[1] & 0x3F) << 4 | b[2] >> 4, (b[2] & 0x0F) << 6 | b[3] >> 2,
            (b[3] & 0x03) << 8 | b[4], b[5] >> 4, b[5] & 0x0F};
}

int32_t SexForJob(int32_t job, int32_t sex) {
    // These jobs give 1 whatever the packet says: job 19 sent with sex 0 still yields 1.
    for (int32_t male : {19, 4020, 4042, 4068, 4075, 4104})
        if (job == male) return 1;
    // The counterparts of the list above, giving 0. A job in neither list passes the packet's byte
    // through unchecked.
    for (int32_t female : {20, 4021, 4043, 4069, 4076, 4105})
        if (job == female) return 0;
    return sex;
}

// A plain search through the rows by id. The pointer leads into the constant table, so it stays
// valid for the whole run and the caller must not free it.
const AppearPacket* FindAppearPacket(uint16_t id) {
    for (const AppearPacket& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

std::string AppearName(const AppearPacket& row, const PacketReader& r) {
    // Also keeps the length below from being zero or negative. With nameFrom at 80, a packet of 80
    // bytes has no name and one of 104 bytes offers 24.
    if (row.nameFrom < 0 || r.Length() <= row.nameFrom) return {};
    return r.Text(row.nameFrom, r.Length() - row.nameFrom);
}

ACTOR_APPEAR_INFO UnpackStanding(const AppearPacket& row, const PacketReader& r, AppearExtras& extras) {
    // Zeroes the whole record first, so members that no row fills do not hold leftovers.
    ACTOR_APPEAR_INFO info{};
    FillCommon(row, r, info);
    // Read without the test for -1 that the other fields get, so each standing row must give a
    // position.
    const PackedCell cell = DecodePackedCell(r.U8(row.position), r.U8(row.position + 1), r.U8(row.position + 2));
    info.cellX = cell.x;
    info.cellY = cell.y;
    info.direction = cell.dir;
    info.xSize = Byte(r, row.xSize);
    info.ySize = Byte(r, row.ySize);
    // 0 for rows without a posture, which includes those made by Spawn.
    info.stance = Byte(r, row.posture);
    info.playerData = Short(r, row.headDir);
    // This record has no members of their own for the robe and the character id, so they travel in
    // the unused slots; whoever reads the record must use the same indexes. The walking record has
    // named members for both.
    info.unused[0] = Short(r, row.robe);
    info.unused[1] = Word(r, row.charId);
    extras = Extras(row, r);
    // In these rows shield and emblemVersion share one offset, so FillCommon has already put the
    // emblem version into the shield. It stays there for a non-player, and for object type 0 it is
    // cleared. The test needs the extras, so it comes after they are filled.
    if (row.shieldIsEmblem && extras.objectType == 0) info.shield = 0;
    return info;
}

ACTOR_APPEAR_MOVE_INFO UnpackMoving(const AppearPacket& row, const PacketReader& r, AppearExtras& extras) {
    ACTOR_APPEAR_MOVE_INFO info{};
    FillCommon(row, r, info);
    info.pathStartTime = Word(r, row.moveStartTime);
    uint8_t bytes[6];
    // The walk takes six bytes from the position on, 59 to 64 in 0x0914, and is also read without
    // a test for -1, so each walking row must have a position.
    for (int i = 0; i < 6; ++i) bytes[i] = r.U8(row.position + i);
    const PackedMove move = DecodePackedMove(bytes);
    info.srcCellX = move.srcX;
    info.srcCellY = move.srcY;
    info.srcSubX = move.subX;
    info.srcSubY = move.subY;
    info.destCellX = move.dstX;
    info.destCellY = move.dstY;
    info.headDir = Short(r, row.headDir);
    info.robe = Short(r, row.robe);
    info.characterId = Word(r, row.charId);
    extras = Extras(row, r);
    return info;
}

} // namespace game
