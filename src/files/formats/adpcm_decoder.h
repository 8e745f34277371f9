#pragma once
// ADPCM wave files (Microsoft and IMA) decoded through libsndfile, reading
// the file image in memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The file as a 16-bit PCM wave image at its own rate and channel count;
// empty when libsndfile cannot decode it or it holds no samples.
std::optional<std::vector<uint8_t>> DecodeAdpcmToWaveImage(const uint8_t* bytes, size_t size);
