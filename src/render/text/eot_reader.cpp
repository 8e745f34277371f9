/*
 * Checks the header of an embedded font file and yields its font data as plain bytes.
 * ReadEotHeader walks the fields with a Cursor to find where the data starts; the two ReadEot
 * forms then copy that range out or cut the file's own buffer down to it, and Unmask undoes the
 * XOR in place. The output is reset first, so a failed read leaves no font data but may leave
 * header fields.
 */
#include "render/text/eot_reader.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kVersion1 = 0x00010000;
constexpr uint32_t kVersion21 = 0x00020001;
constexpr uint32_t kVersion22 = 0x00020002;

// Reads little-endian fields without passing the end. A failure is sticky: a read that does not
// fit leaves its target unchanged and clears m_ok for good, so the header code can run a row of
// reads and ask Ok() once. m_pos never exceeds m_size, which keeps the subtraction in each bounds
// test from wrapping.
class Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Skip(size_t n) {
        if (n > m_size - m_pos) return Fail();
        m_pos += n;
        return true;
    }
    bool U16(uint16_t& v) {
        if (2 > m_size - m_pos) return Fail();
        v = static_cast<uint16_t>(m_data[m_pos] | m_data[m_pos + 1] << 8);
        m_pos += 2;
        return true;
    }
    bool U32(uint32_t& v) {
        if (4 > m_size - m_pos) return Fail();
        // Only the top byte needs the cast: shifted as an int, 0x80 or more would reach the sign
        // bit.
        v = m_data[m_pos] | m_data[m_pos + 1] << 8 | m_data[m_pos + 2] << 16 | uint32_t(m_data[m_pos + 3]) << 24;
        m_pos += 4;
        return true;
    }
    // A 16-bit padding, a 16-bit byte size and that many bytes of UTF-16LE.
    bool Name(std::u16string* out) {
        uint16_t padding = 0, size = 0;
        if (!U16(padding) || !U16(size) || size > m_size - m_pos) return Fail();
        // An odd last byte is skipped, not decoded: a size of 5 gives two characters and still
        // moves on by 5.
        if (out)
            for (size_t i = 0; i + 1 < size; i += 2)
                out->push_back(static_cast<char16_t>(m_data[m_pos + i] | m_data[m_pos + i + 1] << 8));
        m_pos += size;
        return true;
    }
    size_t Pos() const { return m_pos; }
    bool Ok() const { return m_ok; }

private:
    bool Fail() {
        m_ok = false;
        return false;
    }
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace

namespace {

// Reads the header; on success `fontStart` is where the font data begins.
EotStatus ReadEotHeader(const uint8_t* data, size_t size, EotFont& out, size_t& fontStart, uint32_t& fontDataSize) {
    out = {};
    if (!data) return EotStatus::kMalformed;
    Cursor c(data, size);
    uint32_t eotSize = 0;
    fontDataSize = 0;
    uint16_t magic = 0;
    c.U32(eotSize);
    c.U32(fontDataSize);
    c.U32(out.version);
    c.U32(out.flags);
    c.Skip(10 + 1 + 1 + 4 + 2);  // PANOSE, charset, italic, weight, embedding rights
    c.U16(magic);
    c.Skip(16 + 8 + 4 + 16);  // unicode and code page ranges, checksum adjustment, reserved
    if (!c.Ok() || magic != kEotMagic || eotSize > size) return EotStatus::kMalformed;
    if (out.version != kVersion1 && out.version != kVersion21 && out.version != kVersion22)
        return EotStatus::kMalformed;
    c.Name(&out.familyName);
    for (int i = 0; i < 3; ++i) c.Name(nullptr);  // style, version and full names
    if (out.version != kVersion1) c.Name(nullptr);  // root string
    if (out.version == kVersion22) {
        uint32_t ignored = 0, eudcSize = 0;
        c.U32(ignored);  // root string checksum
        c.U32(ignored);  // EUDC code page
        c.Name(nullptr);  // signature
        c.U32(ignored);  // EUDC flags
        c.U32(eudcSize);
        c.Skip(eudcSize);
    }
    // Testing fontDataSize first keeps the subtraction from wrapping. With eotSize 1000 and
    // fontDataSize 900 the header may end at 100 at the latest.
    if (!c.Ok() || fontDataSize > eotSize || c.Pos() > eotSize - fontDataSize) return EotStatus::kMalformed;
    if (out.flags & kEotFlagCompressed) return EotStatus::kCompressed;
    fontStart = c.Pos();
    return EotStatus::kOk;
}

void Unmask(EotFont& font) {
    if (!(font.flags & kEotFlagXorMasked)) return;
    // Eight bytes at a time: the large fonts are megabytes, read at start-up.
    constexpr uint64_t kWideKey = 0x0101010101010101ull * kEotXorKey;
    uint8_t* bytes = font.fontData.data();
    const size_t size = font.fontData.size();
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // All eight key bytes are equal, so byte order does not matter, and memcpy allows any
        // alignment. Twenty bytes take two words here and four single steps below.
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        word ^= kWideKey;
        std::memcpy(bytes + i, &word, 8);
    }
    for (; i < size; ++i) bytes[i] ^= kEotXorKey;
}

} // namespace

EotStatus ReadEot(const uint8_t* data, size_t size, EotFont& out) {
    size_t start = 0;
    uint32_t length = 0;
    const EotStatus status = ReadEotHeader(data, size, out, start, length);
    if (status != EotStatus::kOk) return status;
    out.fontData.assign(data + start, data + start + length);
    Unmask(out);
    return EotStatus::kOk;
}

EotStatus ReadEot(std::vector<uint8_t>&& file, EotFont& out) {
    size_t start = 0;
    uint32_t length = 0;
    const EotStatus status = ReadEotHeader(file.data(), file.size(), out, start, length);
    if (status != EotStatus::kOk) return status;
    // Moves the font data to the front, and the resize then drops what follows it; the header
    // check has proved that start + length fits the file.
    file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(start));
    file.resize(length);
    out.fontData = std::move(file);
    Unmask(out);
    return EotStatus::kOk;
}
