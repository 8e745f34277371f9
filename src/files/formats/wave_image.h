#pragma once
// Wave file images ("RIFF" ... "WAVE" with a "fmt " and a "data" chunk):
// reading their header with every size checked against the bytes present,
// and writing a plain PCM image around samples.
#include <cstddef>
#include <cstdint>
#include <vector>

enum WaveFormatTag : uint16_t {
    kWavePcm = 0x0001,
    kWaveMsAdpcm = 0x0002,
    kWaveImaAdpcm = 0x0011,
    kWaveMpegLayer3 = 0x0055,
};

struct WaveHeader {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
    size_t dataOffset = 0;  // of the samples, from the start of the image
    size_t dataBytes = 0;
};

// Reads the header of a wave image. False when the bytes are not a wave
// file, a chunk claims more bytes than are present, the format chunk is too
// short, or there is no data chunk.
bool ReadWaveHeader(const uint8_t* bytes, size_t size, WaveHeader* header);

// The highest sample rate a wave may play at.
inline constexpr uint32_t kMaxPlayableRate = 384000;

// Whether a header describes samples a device plays as they are: PCM with
// 8 or 16 bits, one or two channels, a rate up to kMaxPlayableRate, and at
// least one whole frame.
bool IsPlayablePcm(const WaveHeader& header);

// A plain PCM wave image of `samples` (interleaved, little-endian, `bits`
// 8 or 16).
std::vector<uint8_t> MakePcmWaveImage(const uint8_t* samples, size_t bytes, uint32_t rate, uint16_t channels,
                                      uint16_t bits);
