/*
 * Finds an installed font, loads it and wraps its bytes in an Embedded OpenType header. The path
 * from InstalledFontPath goes to ReadFileBytes and the bytes from there to WrapEot. The first two
 * report failure by an empty result; WrapEot does not check for it, so empty data yields a header
 * with nothing behind it.
 */
#include "fonts/eot_writer.h"

#include <fstream>
#include <iterator>

namespace fonttools {

namespace {

void U16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void U32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One name record: two padding bytes, the length in bytes, then UTF-16 units with no end mark.
// "Regular" gets the length 14. The length field has 16 bits, so a name must stay below 32768
// units.
void Name(std::vector<uint8_t>& out, const std::u16string& name) {
    U16(out, 0);
    U16(out, static_cast<uint16_t>(name.size() * 2));
    for (char16_t c : name) U16(out, c);
}

}  // namespace

std::vector<uint8_t> WrapEot(const std::vector<uint8_t>& fontData, const std::u16string& familyName,
                             EotStorage storage) {
    std::vector<uint8_t> h;
    U32(h, 0);  // total size, filled in below
    U32(h, static_cast<uint32_t>(fontData.size()));
    U32(h, 0x00020001);
    uint32_t flags = 0;
    if (storage == EotStorage::kXorMasked) flags |= 0x10000000;
    // Only the flag is set; the font data itself is stored as it came.
    if (storage == EotStorage::kCompressedFlag) flags |= 0x4;
    U32(h, flags);
    h.insert(h.end(), 10, 0);  // PANOSE
    h.push_back(1);            // charset: default
    h.push_back(0);            // not italic
    U32(h, 400);
    U16(h, 0);  // installable embedding
    // The format's magic number, which appears in the file as the bytes 'L', 'P'.
    U16(h, 0x504C);
    // Unicode ranges, code page ranges, checksum adjustment and reserved words, all left 0. The
    // fixed part ends here at 80 bytes.
    h.insert(h.end(), 16 + 8 + 4 + 16, 0);
    Name(h, familyName);
    Name(h, u"Regular");
    Name(h, u"Version 1.0");
    Name(h, familyName);
    Name(h, u"");  // no root string
    // XOR undoes itself, so a reader applies the same mask again: 0x00 is stored as 0x50, and 0x50
    // as 0x00.
    for (uint8_t b : fontData) h.push_back(storage == EotStorage::kXorMasked ? static_cast<uint8_t>(b ^ 0x50) : b);
    const uint32_t total = static_cast<uint32_t>(h.size());
    // The size is known only now and replaces the four zero bytes put in at the start.
    for (int i = 0; i < 4; ++i) h[i] = static_cast<uint8_t>(total >> (8 * i));
    return h;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // An empty file gives the same result as one that cannot be opened.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string InstalledFontPath(const std::string& family) {
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    const std::string nanum = "/usr/share/fonts/truetype/nanum/";
    std::vector<std::string> candidates;
    // Candidates stand in order of preference. An unknown family matches no branch, leaves the
    // list empty and so ends with an empty path.
    if (family == "sans") candidates = {dejavu + "DejaVuSans.ttf"};
    else if (family == "sans-bold") candidates = {dejavu + "DejaVuSans-Bold.ttf"};
    else if (family == "serif") candidates = {dejavu + "DejaVuSerif.ttf", dejavu + "DejaVuSans.ttf"};
    else if (family == "serif-bold") candidates = {dejavu + "DejaVuSerif-Bold.ttf", dejavu + "DejaVuSans-Bold.ttf"};
    else if (family == "mono") candidates = {dejavu + "DejaVuSansMono.ttf", dejavu + "DejaVuSans.ttf"};
    else if (family == "mono-bold") candidates = {dejavu + "DejaVuSansMono-Bold.ttf", dejavu + "DejaVuSans-Bold.ttf"};
    else if (family == "round") candidates = {nanum + "NanumSquareRoundR.ttf", dejavu + "DejaVuSans.ttf"};
    else if (family == "hangul") candidates = {nanum + "NanumGothic.ttf", dejavu + "DejaVuSans.ttf"};
    else if (family == "hangul-bold") candidates = {nanum + "NanumGothicBold.ttf", nanum + "NanumGothic.ttf"};
    // Tested by opening, so a font that exists but cannot be read is passed over too.
    for (const std::string& path : candidates)
        if (std::ifstream(path, std::ios::binary)) return path;
    return {};
}

}  // namespace fonttools
