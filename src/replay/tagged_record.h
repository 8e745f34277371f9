#pragma once
// Tagged records, the unit of every replay snapshot: a 16-bit tag and a
// 32-bit length (both little-endian) followed by that many bytes of data.
// A record list is an opening record of tag T and length 0, the content
// records, and a closing record of tag T + 1 and length 0; a record whose
// data is itself a list nests that list.
//
// Only the standard library is used here, so that the item records and the
// windows below the replay can write and read their own lists.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// The header of one record as it is read back.
struct CTaggedRecordHeader {
    uint16_t tag = 0;
    uint32_t length = 0;
};

// The header's size in bytes.
constexpr size_t kTaggedRecordHeader = 6;
// The longest text a restore reads back (it gets a terminating zero).
constexpr size_t kTaggedRecordMaxText = 259;

// A new record of the tag holding a copy of `length` bytes from `data`; a
// bare 6-byte header when the length is 0.
inline std::vector<uint8_t> MakeTaggedRecord(uint16_t tag, const void* data, uint32_t length)
{
    std::vector<uint8_t> out(kTaggedRecordHeader + length);
    out[0] = static_cast<uint8_t>(tag);
    out[1] = static_cast<uint8_t>(tag >> 8);
    for (int i = 0; i < 4; ++i)
        out[2 + i] = static_cast<uint8_t>(length >> (8 * i));
    if (length > 0)
        std::memcpy(out.data() + kTaggedRecordHeader, data, length);
    return out;
}

// A new record whose data is the given bytes (a nested list, for example).
inline std::vector<uint8_t> MakeTaggedRecordOfBuffer(uint16_t tag, const std::vector<uint8_t>& data)
{
    return MakeTaggedRecord(tag, data.data(), static_cast<uint32_t>(data.size()));
}

// Appends a record to a list being written.
inline void AppendTaggedRecord(std::vector<uint8_t>& list, uint16_t tag, const void* data, uint32_t length)
{
    const std::vector<uint8_t> record = MakeTaggedRecord(tag, data, length);
    list.insert(list.end(), record.begin(), record.end());
}

// One record met by the reader: its header and its data, which lies wholly
// inside the list that was read.
struct TaggedRecord {
    CTaggedRecordHeader header;
    const uint8_t* data = nullptr;

    // Copies the data into a number field of `width` bytes when the record
    // is exactly that wide; a record of another length leaves it untouched.
    bool CopyTo(void* field, size_t width) const
    {
        if (header.length != width)
            return false;
        std::memcpy(field, data, width);
        return true;
    }

    // The record as a text: its bytes up to the first zero. A record longer
    // than `kTaggedRecordMaxText` is refused (false) and the text is left.
    bool ReadText(std::string& text) const
    {
        if (header.length > kTaggedRecordMaxText)
            return false;
        const auto* zero = static_cast<const uint8_t*>(std::memchr(data, 0, header.length));
        const size_t size = zero ? static_cast<size_t>(zero - data) : header.length;
        text.assign(reinterpret_cast<const char*>(data), size);
        return true;
    }
};

// How a list read ended.
enum class TaggedListEnd {
    NotAList,   // the data does not start with the opening record
    Closed,     // the closing record was reached
    EndOfData,  // the data ended (or its last header was cut) before the closing record
    Broken,     // a record's length runs past the end of the data
};

struct TaggedListResult {
    TaggedListEnd end = TaggedListEnd::NotAList;
    // The bytes the list took: up to and with the closing record, or up to
    // where the reading stopped.
    size_t consumed = 0;
    bool Opened() const { return end != TaggedListEnd::NotAList; }
};

// Reads the header at `at`; false when fewer than 6 bytes are left.
inline bool ReadTaggedRecordHeader(const uint8_t* data, size_t size, size_t at, CTaggedRecordHeader& header)
{
    if (!data || at > size || size - at < kTaggedRecordHeader)
        return false;
    const uint8_t* p = data + at;
    header.tag = static_cast<uint16_t>(p[0] | p[1] << 8);
    header.length = static_cast<uint32_t>(p[2]) | static_cast<uint32_t>(p[3]) << 8 |
                    static_cast<uint32_t>(p[4]) << 16 | static_cast<uint32_t>(p[5]) << 24;
    return true;
}

// Walks the list opened by `openTag` and closed by `openTag` + 1, handing
// every content record in order to `apply` (which skips the tags it does not
// know). Nothing is handed over when the first record is not the opening
// one. The walk stops at the closing record, at the end of the data, at a
// header cut short, and at a record whose length passes the end of the data:
// `apply` only ever sees data inside the list.
template <typename Apply>
TaggedListResult ReadTaggedRecordList(const uint8_t* data, size_t size, uint16_t openTag, Apply&& apply)
{
    TaggedListResult result;
    CTaggedRecordHeader header;
    if (!ReadTaggedRecordHeader(data, size, 0, header) || header.tag != openTag)
        return result;
    const uint16_t closeTag = static_cast<uint16_t>(openTag + 1);
    size_t pos = kTaggedRecordHeader;
    result.end = TaggedListEnd::EndOfData;
    while (ReadTaggedRecordHeader(data, size, pos, header)) {
        const size_t start = pos + kTaggedRecordHeader;
        if (header.tag == closeTag) {
            result.end = TaggedListEnd::Closed;
            pos = start;
            break;
        }
        if (header.length > size - start) {
            result.end = TaggedListEnd::Broken;
            break;
        }
        apply(TaggedRecord{header, data + start});
        pos = start + header.length;
    }
    result.consumed = pos;
    return result;
}

// The same for a whole list held in a vector.
template <typename Apply>
TaggedListResult ReadTaggedRecordList(const std::vector<uint8_t>& list, uint16_t openTag, Apply&& apply)
{
    return ReadTaggedRecordList(list.data(), list.size(), openTag, std::forward<Apply>(apply));
}

// An empty list: the opening record of the tag and the closing one.
inline std::vector<uint8_t> MakeEmptyTaggedList(uint16_t openTag)
{
    std::vector<uint8_t> list;
    AppendTaggedRecord(list, openTag, nullptr, 0);
    AppendTaggedRecord(list, static_cast<uint16_t>(openTag + 1), nullptr, 0);
    return list;
}

// True when the data is a list of that tag read to its closing record, its
// opening record lying wholly inside the data (a window that only notes it
// was open restores from such a list and from nothing else).
inline bool IsClosedTaggedList(const uint8_t* data, size_t size, uint16_t openTag)
{
    CTaggedRecordHeader open;
    if (!ReadTaggedRecordHeader(data, size, 0, open) || open.length > size - kTaggedRecordHeader)
        return false;
    return ReadTaggedRecordList(data, size, openTag, [](const TaggedRecord&) {}).end == TaggedListEnd::Closed;
}
