#pragma once
// Sprite files (.spr): the images every 2D character, monster, item and
// cursor is drawn from. Palette images (one index byte per pixel, 0 is
// transparent) are kept in their zero-run encoding and expanded when an
// atlas needs them; true-colour images become textures at load.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "files/res.h"

class CTexture;
class IReaderTextures;

// Set from the sprite quality option: images loaded while a flag is set are
// held at half width, respectively half height.
extern int g_spriteHalfWidth;
extern int g_spriteHalfHeight;

struct CSprImage {
    CSprImage() = default;
    ~CSprImage();
    CSprImage(const CSprImage&) = delete;
    CSprImage& operator=(const CSprImage&) = delete;

    // Width and height drawn: a halved image is drawn at its full size.
    int DrawWidth() const { return m_width * (m_isHalfW + 1); }
    int DrawHeight() const { return m_height * (m_isHalfH + 1); }

    int16_t m_width = 0;   // as held (already halved when m_isHalfW)
    int16_t m_height = 0;
    uint16_t m_isHalfW = 0;
    uint16_t m_isHalfH = 0;
    CTexture* m_texture = nullptr;  // true-colour images: owned; palette images: null
    IReaderTextures* m_textureMaker = nullptr;  // what made m_texture, and deletes it
    std::vector<uint8_t> m_data;    // palette images: the zero-run encoded indices
    // This record's number, counted up from 1 and never given twice: what
    // the sprite atlases know an image by besides its address, which a
    // record made after this one is deleted can take over.
    const uint64_t m_serial = NextSerial();

private:
    static uint64_t NextSerial();
};

class CSprRes : public CRes {
public:
    enum ImageKind { kPaletteImage = 0, kTrueColourImage = 1 };
    // Versions read; anything newer is refused.
    static constexpr uint16_t kVersionMax = 0x201;

    CSprRes() = default;
    ~CSprRes() override { Reset(); }

    CRes* Clone() override { return new CSprRes; }
    bool Load(const char* name) override;
    // Deletes every image; the palette and the header count stay.
    void Reset() override;
    // Reads a whole sprite file held in memory; `name` is only for messages.
    bool LoadFromMemory(const uint8_t* data, size_t size, const char* name);

    // The image of a kind (ImageKind) and index; null when there is none.
    const CSprImage* GetImage(int kind, int index) const;

    // Indices from the zero-run encoding, width x height of them. Decoding
    // stops at the end of the data: pixels it does not reach stay 0.
    static std::vector<uint8_t> DecodeRle(const uint8_t* data, size_t size, int width, int height);
    // The zero-run encoding of width x height indices; runs of at most 255.
    static std::vector<uint8_t> EncodeRle(const uint8_t* pixels, int width, int height);
    // Every second column and/or row: output (x, y) is input
    // (x * (halfWidth + 1), y * (halfHeight + 1)); an odd last one is dropped.
    static std::vector<uint8_t> Downsample(const uint8_t* pixels, int width, int height, bool halfWidth,
                                           bool halfHeight);
    // The zero-run encoding of Downsample(DecodeRle(...)) made without
    // expanding the image: only the pixels the data reaches are visited and
    // written, the halved image's transparent rest is left to the decoding.
    static std::vector<uint8_t> HalveRle(const uint8_t* data, size_t size, int width, int height, bool halfWidth,
                                         bool halfHeight);

    uint32_t m_palette[256] = {};  // A1R5G5B5 words; all 0 in a file without a palette
    std::vector<std::unique_ptr<CSprImage>> m_paletteImages;
    std::vector<std::unique_ptr<CSprImage>> m_trueColourImages;
    int m_paletteImageCount = 0;  // as read from the header
};
