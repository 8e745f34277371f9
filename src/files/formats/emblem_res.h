#pragma once
// Guild emblems ("ebm" files in "..\_tmpEmblem\"): a zlib-compressed 24-bit
// BMP of 24 × 24 pixels. An emblem that does not decode shows opaque white.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/formats/bitmap_res.h"
#include "files/res.h"

class CEmblemRes : public CRes {
public:
    // Neither the compressed file nor its picture may be longer.
    static constexpr size_t kMaxBytes = 8192;
    static constexpr int32_t kSide = 24;

    CRes* Clone() override { return new CEmblemRes; }
    // Fails only when the file is missing or longer than kMaxBytes.
    bool Load(const char* path) override;
    void Reset() override { m_bitmap.Reset(); }
    // A missing emblem is not reported.
    void OnLoadError(const char*) override {}

    // The emblem of a compressed file held in memory; false (and an empty
    // picture) when it is longer than kMaxBytes.
    bool ReadFrom(const uint8_t* data, size_t size);

    CBitmapRes m_bitmap;
};

// An emblem file's bytes packed as the emblem upload carries them (the zlib
// stream the reader above unpacks); empty when packing fails or the packed
// bytes are longer than maxBytes.
std::vector<uint8_t> PackEmblemFile(const uint8_t* data, size_t size, size_t maxBytes);
