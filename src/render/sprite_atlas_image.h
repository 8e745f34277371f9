#pragma once
// What an atlas needs of a palette sprite image: who it is, its size as held
// and its zero-run encoded indices. The sprite reader sits above the
// renderer, so drawing code hands the image over in this form.
#include <cstddef>
#include <cstdint>

struct SpriteImageView {
    const void* id = nullptr;  // the image record; two views of one record are one image
    int width = 0;
    int height = 0;
    const uint8_t* rle = nullptr;
    size_t rleSize = 0;
    // The record's number, never given to another record: a record made
    // where a deleted one lay is another image, though its address is the same.
    uint64_t serial = 0;
};

// Fills a view from any image record with m_width, m_height, m_data and
// m_serial (the sprite reader's palette image).
template <class Image>
SpriteImageView ViewOfSpriteImage(const Image& image) {
    return {&image, image.m_width, image.m_height, image.m_data.data(), image.m_data.size(), image.m_serial};
}

// An image's place in its atlas texture: top-left and bottom-right texture
// coordinates.
struct SpriteUV {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};
