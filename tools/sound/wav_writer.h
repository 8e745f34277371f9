#pragma once
// Writes sound files for tests and fuzzer seeds: wave files with any format
// tag and extra chunks (also deliberately wrong sizes), MP3 files through
// libsndfile's MPEG encoder, and test tones.
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

struct WavChunk {
    std::string id;  // four characters
    std::vector<uint8_t> body;
};

struct WavData {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::vector<uint8_t> samples;        // the data chunk's bytes
    std::vector<WavChunk> chunksBefore;  // between "fmt " and "data"
    // When set, written in place of the true sizes.
    int64_t riffSizeOverride = -1;
    int64_t dataSizeOverride = -1;
};

std::vector<uint8_t> WriteWav(const WavData& wav);
// A plain mono 16-bit wave file of `samples` at `rate`.
std::vector<uint8_t> WriteMonoWav16(const std::vector<int16_t>& samples, uint32_t rate);

// A sine tone, interleaved, the same in every channel.
std::vector<int16_t> Tone16(double hz, uint32_t rate, size_t frames, double amplitude, int channels);
std::vector<uint8_t> Tone8(double hz, uint32_t rate, size_t frames, double amplitude, int channels);
// Little-endian bytes of 16-bit samples.
std::vector<uint8_t> Bytes16(const std::vector<int16_t>& samples);

enum class Encoding { Mp3, ImaAdpcmWav, MsAdpcmWav };

// Writes `samples` (interleaved, -1..1) encoded by libsndfile at `path`
// (through its float interface, which writes stereo MP3 correctly); false
// with *error when it cannot.
bool WriteEncodedFile(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                      Encoding encoding, std::string* error);
// The same tone as Tone16 as floats.
std::vector<float> ToneFloat(double hz, uint32_t rate, size_t frames, double amplitude, int channels);

} // namespace sound
