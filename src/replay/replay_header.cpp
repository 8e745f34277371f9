/*
 * Turns a ReplayHeader into a list of tagged records and back. Building writes the records in a
 * fixed order and at fixed widths; parsing takes the fields in whatever order they come, finds
 * each one's place through FieldOf and stops at the first fault with a reason in words. Both
 * directions share the tag numbers below, which are stored in the file, so changing one changes
 * the format.
 */
#include "replay/replay_header.h"

#include <cstring>

#include "replay/tagged_record.h"

namespace {

enum : uint16_t {
    kOpen = 950, kClose = 951, kMagicCopy = 960, kServiceType = 961, kServerType = 962, kSex = 963,
    kName = 964, kMap = 965, kMapType = 966, kCellX = 967, kCellY = 968, kDir = 969, kPlayTime = 970,
    kRecordTotal = 971, kDataEnd = 972, kOptions = 973,
};

// Where a tag's data goes: a field of `width` bytes.
struct Field {
    void* at;
    size_t width;
};

// The widths are those of the records, so the two strings get one byte less than their arrays
// hold. The opening and closing tags have no field and come back null like an unknown tag.
Field FieldOf(ReplayHeader& h, uint16_t tag) {
    switch (tag) {
    case kMagicCopy: return {&h.magicCopy, 4};
    case kServiceType: return {&h.serviceType, 4};
    case kServerType: return {&h.serverType, 4};
    case kSex: return {&h.sex, 4};
    case kName: return {h.playerName, ReplayHeader::kNameField};
    case kMap: return {h.mapName, ReplayHeader::kMapField};
    case kMapType: return {&h.mapType, 4};
    case kCellX: return {&h.cellX, 4};
    case kCellY: return {&h.cellY, 4};
    case kDir: return {&h.dir, 4};
    case kPlayTime: return {&h.playTimeMs, 4};
    case kRecordTotal: return {&h.recordTotal, 4};
    case kDataEnd: return {&h.dataEnd, 4};
    case kOptions: return {h.options, ReplayHeader::kOptionCount};
    default: return {nullptr, 0};
    }
}

// Least significant byte first whatever the machine's own order: 0x51564E05 goes out as 05 4E 56
// 51.
void PutI32(std::vector<uint8_t>& list, uint16_t tag, uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    AppendTaggedRecord(list, tag, bytes, 4);
}

uint32_t GetU32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

} // namespace

// Runs after the member initialisers, so it replaces the zeros the class gives the options.
ReplayHeader::ReplayHeader() { std::memset(options, 1, sizeof options); }

std::vector<uint8_t> BuildHeaderRecords(const ReplayHeader& h) {
    std::vector<uint8_t> list;
    // The values take 158 bytes in 16 records, so the total of 254 leaves 6 bytes for each
    // record's head. A new or wider field must change kListSize too.
    list.reserve(ReplayHeader::kListSize);
    AppendTaggedRecord(list, kOpen, nullptr, 0);
    PutI32(list, kServiceType, uint32_t(h.serviceType));
    PutI32(list, kServerType, uint32_t(h.serverType));
    PutI32(list, kSex, uint32_t(h.sex));
    char name[ReplayHeader::kNameField] = {};
    // Copies up to the first zero only, so that leftovers behind a shorter name do not reach the
    // file; the record still has its full width.
    std::memcpy(name, h.playerName, strnlen(h.playerName, sizeof name));
    AppendTaggedRecord(list, kName, name, sizeof name);
    char map[ReplayHeader::kMapField] = {};
    std::memcpy(map, h.mapName, strnlen(h.mapName, sizeof map));
    AppendTaggedRecord(list, kMap, map, sizeof map);
    for (const auto& [tag, value] : {std::pair{kMapType, h.mapType}, {kCellX, h.cellX}, {kCellY, h.cellY},
                                     {kDir, h.dir}, {kPlayTime, h.playTimeMs}, {kRecordTotal, h.recordTotal},
                                     {kDataEnd, h.dataEnd}})
        PutI32(list, tag, uint32_t(value));
    AppendTaggedRecord(list, kOptions, h.options, sizeof h.options);
    PutI32(list, kMagicCopy, h.magicCopy);
    AppendTaggedRecord(list, kClose, nullptr, 0);
    return list;
}

// A refusal part way leaves the fields read so far changed in h.
std::string ParseHeaderRecords(const uint8_t* data, size_t size, ReplayHeader& h) {
    CTaggedRecordHeader record;
    if (!data || !ReadTaggedRecordHeader(data, size, 0, record) || record.tag != kOpen)
        return "the header list does not open with its first record";
    size_t at = kTaggedRecordHeader + record.length;
    if (at > size) return "the header list's opening record runs past the list";
    while (at < size) {
        if (!ReadTaggedRecordHeader(data, size, at, record)) return "a header record is cut short";
        at += kTaggedRecordHeader;
        // Compared with the bytes left instead of added to the offset, so a huge length cannot
        // overflow the sum.
        if (record.length > size - at) return "header record " + std::to_string(record.tag) + " runs past the list";
        const uint8_t* value = data + at;
        // Moved on before the tag is looked at, so that passing over an unknown tag still lands on
        // the next record.
        at += record.length;
        if (record.tag == kClose) break;
        const Field field = FieldOf(h, record.tag);
        if (!field.at) continue;  // a tag of a later version
        if (record.length > field.width)
            return "header record " + std::to_string(record.tag) + " is longer than its field";
        // Zeroed first because a record may be shorter than its field: the rest must not keep an
        // earlier value.
        std::memset(field.at, 0, field.width);
        std::memcpy(field.at, value, record.length);
        // Tested before the comparison below, which would otherwise report an unfinished recording
        // as a mere mismatch.
        if (record.tag == kMagicCopy && record.length == 4 && GetU32(value) == kReplayOpenMagic)
            return "the recording was never closed";
        if (record.tag == kMagicCopy && (record.length != 4 || GetU32(value) != h.magic))
            return "the header's magic copy differs from the file's magic";
    }
    // A name record of all 64 bytes fills indexes 0 to 63 and may hold no zero; index 64 is the
    // spare byte that ends it.
    h.playerName[ReplayHeader::kNameField] = 0;
    h.mapName[ReplayHeader::kMapField] = 0;
    return {};
}
