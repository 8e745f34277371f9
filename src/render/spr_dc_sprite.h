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
