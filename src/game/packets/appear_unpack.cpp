// The appear packets' rows and the filling of the appear records.
#include "game/packets/appear_unpack.h"

#include <iterator>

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

constexpr AppearPacket Spawn(AppearPacket row, uint16_t id, int level) {
    row.id = id;
    row.posture = -1;
    row.level = level;
    row.secondPar = 2;
    row.spawn = true;
    return row;
}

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
        AppearPacket row = WithFont(Spawn(k022A, 0x02ED, 55), 0x02ED, 57);
        row.levelBeforeMsg = true;
        return row;
    }(),
    WithFont(k022A, 0x02EE, 58),
};

// Unsigned fields and those whose width a row chooses; 0 for a field the
// packet lacks.
int32_t Byte(const PacketReader& r, int offset) { return offset < 0 ? 0 : r.U8(offset); }
int32_t Short(const PacketReader& r, int offset) { return offset < 0 ? 0 : r.I16(offset); }
int32_t Word(const PacketReader& r, int offset) { return offset < 0 ? 0 : r.I32(offset); }
int32_t ShortOrWord(const PacketReader& r, int offset, bool wide) { return wide ? Word(r, offset) : Short(r, offset); }

// The fields both records share, under the same names.
template <class Record> void FillCommon(const AppearPacket& row, const PacketReader& r, Record& info) {
    info.id = Word(r, row.actorId);
    info.job = Short(r, row.job);
    info.sex = SexForJob(info.job, Byte(r, row.sex));
    info.moveSpeed = Short(r, row.speed);
    info.head = Short(r, row.head);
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
    info.secondMarkValue = ShortOrWord(r, row.effectFlags, row.wideEffect);
}

AppearExtras Extras(const AppearPacket& row, const PacketReader& r) {
    return {Byte(r, row.objectType), Short(r, row.level), Short(r, row.font)};
}

} // namespace

PackedCell DecodePackedCell(uint8_t b0, uint8_t b1, uint8_t b2) {
    return {b0 << 2 | b1 >> 6, (b1 & 0x3F) << 4 | b2 >> 4, b2 & 0x0F};
}

PackedMove DecodePackedMove(const uint8_t b[6]) {
    return {b[0] << 2 | b[1] >> 6, (b[1] & 0x3F) << 4 | b[2] >> 4, (b[2] & 0x0F) << 6 | b[3] >> 2,
            (b[3] & 0x03) << 8 | b[4], b[5] >> 4, b[5] & 0x0F};
}

int32_t SexForJob(int32_t job, int32_t sex) {
    for (int32_t male : {19, 4020, 4042, 4068, 4075, 4104})
        if (job == male) return 1;
    for (int32_t female : {20, 4021, 4043, 4069, 4076, 4105})
        if (job == female) return 0;
    return sex;
}

const AppearPacket* FindAppearPacket(uint16_t id) {
    for (const AppearPacket& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

const AppearPacket* AppearPackets(int& count) {
    count = int(std::size(kRows));
    return kRows;
}

ACTOR_APPEAR_INFO UnpackStanding(const AppearPacket& row, const PacketReader& r, AppearExtras& extras) {
    ACTOR_APPEAR_INFO info{};
    FillCommon(row, r, info);
    const PackedCell cell = DecodePackedCell(r.U8(row.position), r.U8(row.position + 1), r.U8(row.position + 2));
    info.cellX = cell.x;
    info.cellY = cell.y;
    info.direction = cell.dir;
    info.xSize = Byte(r, row.xSize);
    info.ySize = Byte(r, row.ySize);
    info.stance = Byte(r, row.posture);
    info.playerData = Short(r, row.headDir);
    extras = Extras(row, r);
    return info;
}

ACTOR_APPEAR_MOVE_INFO UnpackMoving(const AppearPacket& row, const PacketReader& r, AppearExtras& extras) {
    ACTOR_APPEAR_MOVE_INFO info{};
    FillCommon(row, r, info);
    info.pathStartTime = Word(r, row.moveStartTime);
    uint8_t bytes[6];
    for (int i = 0; i < 6; ++i) bytes[i] = r.U8(row.position + i);
    const PackedMove move = DecodePackedMove(bytes);
    info.srcCellX = move.srcX;
    info.srcCellY = move.srcY;
    info.srcSubX = move.subX;
    info.srcSubY = move.subY;
    info.destCellX = move.dstX;
    info.destCellY = move.dstY;
    info.headDir = Short(r, row.headDir);
    extras = Extras(row, r);
    return info;
}

} // namespace game
