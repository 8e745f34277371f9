/*
 * Translates between raw packet bytes and the login's own types. Builders start from a zero-filled
 * packet of fixed size with its id in front, then fill fields at fixed offsets, so gaps and short
 * texts are padded with zeros. Numbers are written low byte first, whereas the billing words are
 * read high byte first.
 */
#include "login/char_packets.h"

#include <algorithm>
#include <cstring>

namespace login {
namespace {

void Put16(Packet& p, size_t at, uint16_t v) {
    p[at] = uint8_t(v), p[at + 1] = uint8_t(v >> 8);
}
void Put32(Packet& p, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[at + size_t(i)] = uint8_t(v >> (8 * i));
}
Packet Make(uint16_t id, size_t size) {
    Packet p(size, 0);
    Put16(p, 0, id);
    return p;
}
uint32_t ReadBE32(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}
} // namespace

// The comparison comes first because the unsigned subtraction would wrap to a huge count for a
// short packet.
size_t RecordCount(size_t length, size_t header) { return length < header ? 0 : (length - header) / kCharInfoSize; }

std::vector<CHARACTER_INFO> ReadCharRecords(const uint8_t* data, size_t size, size_t room) {
    const size_t count = std::min(size / kCharInfoSize, room);
    std::vector<CHARACTER_INFO> records(count);
    // Records are copied as raw bytes, so CHARACTER_INFO must match the packet layout exactly; a
    // changed field also changes kCharInfoSize.
    for (size_t i = 0; i < count; ++i) std::memcpy(&records[i], data + i * kCharInfoSize, kCharInfoSize);
    return records;
}

// Reads bytes 1 to 12 without a length, so the caller must supply at least 13 bytes.
BillingInfo ReadBilling(const uint8_t* block) {
    BillingInfo billing;
    billing.kind = ReadBE32(block + 1);
    billing.time1 = ReadBE32(block + 5);
    billing.time2 = ReadBE32(block + 9);
    return billing;
}

void ToWorldFileName(char (&mapName)[16]) {
    const size_t length = strnlen(mapName, sizeof mapName);
    if (length <= 4) return;  // too short to carry an extension: left as it is
    if (!SafeMapStem(std::string_view(mapName, length))) {
        std::memset(mapName, 0, sizeof mapName);
        return;
    }
    // Overwrites the extension in place, so the length stays the same: an accepted "field01.gat"
    // becomes "field01.rsw".
    std::memcpy(mapName + length - 3, "rsw", 3);
}

// Ten bits of x, ten of y and four of direction: the bytes 19 12 C3 in hex give x 100, y 300 and
// direction 3.
EntryPosition UnpackPosition(const uint8_t* b) {
    return {b[0] << 2 | b[1] >> 6, (b[1] & 0x3f) << 4 | b[2] >> 4, b[2] & 0x0f};
}

std::optional<ZoneAddress> ReadZoneAddress(const uint8_t* data, size_t size) {
    // The fields end at 28: id 2, character id 4, map name 16, address 4 and port 2.
    if (size < 28) return std::nullopt;
    ZoneAddress zone;
    zone.charId = ReadU32(data + 2);
    std::memcpy(zone.mapName, data + 6, 16);
    std::memcpy(zone.ip, data + 22, 4);
    zone.port = ReadU16(data + 26);
    return zone;
}

// Bytes 14 and 15 are not written and stay zero.
Packet BuildCharServerEnter(uint32_t accountId, uint32_t loginId1, uint32_t loginId2, uint8_t sex) {
    Packet p = Make(0x65, 17);
    Put32(p, 2, accountId);
    Put32(p, 6, loginId1);
    Put32(p, 10, loginId2);
    p[16] = sex;
    return p;
}

Packet BuildSelectChar(uint8_t slot) {
    Packet p = Make(0x66, 3);
    p[2] = slot;
    return p;
}

Packet BuildMakeChar(const char* name, size_t nameSize, uint8_t slot, uint16_t hairColor, uint16_t hairStyle) {
    Packet p = Make(0x970, 31);
    // At most 23 bytes go into the 24-byte field, so its last byte stays zero.
    std::memcpy(p.data() + 2, name, std::min<size_t>(strnlen(name, nameSize), 23));
    p[26] = slot;
    Put16(p, 27, hairColor);
    Put16(p, 29, hairStyle);
    return p;
}

Packet BuildDeleteChar(uint32_t charId, const char* text, size_t textSize, bool longForm) {
    const size_t field = longForm ? 50 : 6;
    Packet p = Make(longForm ? 0x1fb : 0x829, longForm ? 56 : 12);
    Put32(p, 2, charId);
    // The long form copies at most 49 of its 50 bytes and so keeps a closing zero; the short form
    // may fill all 6 without one.
    std::memcpy(p.data() + 6, text, std::min(strnlen(text, textSize), longForm ? field - 1 : field));
    return p;
}

Packet BuildRenameConfirm(uint32_t charId) {
    Packet p = Make(0x28f, 6);
    Put32(p, 2, charId);
    return p;
}

Packet BuildPageRequest() { return Make(0x9a1, 2); }

Packet BuildMapChoice(uint8_t slot, uint8_t index) {
    Packet p = Make(0x841, 4);
    p[2] = slot, p[3] = index;
    return p;
}

Packet BuildZoneEnter(uint32_t accountId, uint32_t charId, uint32_t loginId1, uint32_t clientTime, uint8_t sex) {
    Packet p = Make(0x958, 19);
    Put32(p, 2, accountId);
    Put32(p, 6, charId);
    Put32(p, 10, loginId1);
    Put32(p, 14, clientTime);
    p[18] = sex;
    return p;
}

} // namespace login
