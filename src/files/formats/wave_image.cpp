/*
 * Reads and writes RIFF wave images held in memory. ReadWaveHeader walks the chunks and reports
 * the format and where the samples lie, IsPlayablePcm judges that result, and MakePcmWaveImage
 * builds an image with a 44-byte header that the reader accepts.
 */
#include "files/formats/wave_image.h"

#include <cstring>

namespace {

// Built byte by byte, so the value is little-endian on any machine and p needs no alignment.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, uint16_t(v));
    Put16(out, uint16_t(v >> 16));
}

} // namespace

bool ReadWaveHeader(const uint8_t* bytes, size_t size, WaveHeader* header) {
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size may not claim more than is there; chunks are read up to
    // the end it gives.
    const uint64_t riffEnd = uint64_t(U32(bytes + 4)) + 8;
    // A size field of 36 gives an end of 44. The sum is 64-bit, so a field near the 32-bit limit
    // cannot wrap round to a small end.
    if (riffEnd > size || riffEnd < 12) return false;
    const size_t end = size_t(riffEnd);
    WaveHeader h;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= end) {
        const uint8_t* chunk = bytes + at;
        const uint32_t chunkSize = U32(chunk + 4);
        // Compared by subtraction, which cannot underflow because the loop condition leaves at
        // least 8 bytes; adding chunkSize to at could wrap where size_t is 32 bits.
        if (chunkSize > end - at - 8) return false;
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) return false;
            h.formatTag = U16(body);
            h.channels = U16(body + 2);
            h.rate = U32(body + 4);
            h.blockAlign = U16(body + 12);
            h.bits = U16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format must come before the samples; *header is written only on success, so a
            // failed read leaves the caller's copy as it was.
            if (!haveFormat) return false;
            h.dataOffset = at + 8;
            h.dataBytes = chunkSize;
            *header = h;
            return true;
        }
        // Chunks are padded to an even size; a pad byte missing at the end
        // is forgiven.
        at += 8 + size_t(chunkSize);
        if ((chunkSize & 1) && at < end) ++at;
    }
    return false;
}

bool IsPlayablePcm(const WaveHeader& h) {
    if (h.formatTag != kWavePcm || (h.bits != 8 && h.bits != 16) || (h.channels != 1 && h.channels != 2) ||
        h.rate == 0 || h.rate > kMaxPlayableRate)
        return false;
    // One frame is a sample for each channel: 16-bit stereo needs at least 4 bytes.
    return h.dataBytes >= size_t(h.channels) * (h.bits / 8);
}

std::vector<uint8_t> MakePcmWaveImage(const uint8_t* samples, size_t bytes, uint32_t rate, uint16_t channels,
                                      uint16_t bits) {
    const uint16_t blockAlign = uint16_t(channels * (bits / 8));
    std::vector<uint8_t> out;
    out.reserve(44 + bytes + 1);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // 36 is 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header. Five sample
    // bytes give 42, as the pad byte counts here but not in the data chunk's own size.
    Put32(out, uint32_t(36 + bytes + (bytes & 1)));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, kWavePcm);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, bits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, uint32_t(bytes));
    if (bytes) out.insert(out.end(), samples, samples + bytes);
    if (bytes & 1) out.push_back(0);
    return out;
}
