#pragma once
// A loaded sprite as the 2D drawing targets read it.
#include "files/formats/spr_res.h"
#include "render/dc_motion.h"

class SprDcSprite final : public IDcSprite {
public:
    // The sprite must outlive this view.
    explicit SprDcSprite(const CSprRes& sprite) : m_sprite(sprite) {}

    bool PaletteImage(int index, DcPaletteImage& out) const override;
    bool ImageTexture(int kind, int index, DcImageTexture& out) const override;

private:
    const CSprRes& m_sprite;
};

// One image of a sprite, of kind `kind` (palette or true colour), as a
// sprite whose every index is that image; palette images are coloured by
// `palette`. The image and the palette must outlive this view.
class SprImageDcSprite final : public IDcSprite {
public:
    SprImageDcSprite(const CSprImage& image, int kind, const uint32_t* palette)
        : m_image(image), m_kind(kind), m_palette(palette) {}

    bool PaletteImage(int index, DcPaletteImage& out) const override;
    bool ImageTexture(int kind, int index, DcImageTexture& out) const override;

private:
    const CSprImage& m_image;
    int m_kind;
    const uint32_t* m_palette;
};
