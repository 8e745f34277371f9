#include "files/formats/spr_dc_sprite.h"

namespace {

// Sizes are read as the file's unsigned 16-bit fields.
int HeldSize(int16_t size) { return static_cast<uint16_t>(size); }

} // namespace

bool SprDcSprite::PaletteImage(int index, DcPaletteImage& out) const {
    const CSprImage* image = m_sprite.GetImage(CSprRes::kPaletteImage, index);
    if (!image) return false;
    out = {HeldSize(image->m_width), HeldSize(image->m_height), image->m_data.data(), image->m_data.size()};
    return true;
}

bool SprDcSprite::ImageTexture(int kind, int index, DcImageTexture& out) const {
    // A palette image has no texture of its own: its texels are placed in a
    // sprite atlas page by the renderer (FindSpriteTexture, else
    // AddSpriteTexture), which this view does not reach yet.
    if (kind != CSprRes::kTrueColourImage) return false;
    const CSprImage* image = m_sprite.GetImage(kind, index);
    if (!image || !image->m_texture) return false;
    out = {image->m_texture, HeldSize(image->m_width), HeldSize(image->m_height), 0.0f, 0.0f};
    return true;
}
