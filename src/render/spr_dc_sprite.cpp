#include "render/spr_dc_sprite.h"

#include "render/renderer.h"
#include "render/sprite_atlas_image.h"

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
    const CSprImage* image = m_sprite.GetImage(kind, index);
    if (!image) return false;
    if (kind == CSprRes::kPaletteImage) {
        // Palette images are drawn from the renderer's sprite atlases, placed
        // there through the sprite's own palette on first use.
        if (!g_renderer) return false;
        const SpriteImageView view = ViewOfSpriteImage(*image);
        SpriteUV uv;
        CTexture* texture = g_renderer->FindSpriteTexture(view, m_sprite.m_palette, uv);
        if (!texture) texture = g_renderer->AddSpriteTexture(view, m_sprite.m_palette, uv);
        if (!texture) return false;
        out = {texture, HeldSize(image->m_width), HeldSize(image->m_height), uv.u0, uv.v0};
        return true;
    }
    if (kind != CSprRes::kTrueColourImage || !image->m_texture) return false;
    out = {image->m_texture, HeldSize(image->m_width), HeldSize(image->m_height), 0.0f, 0.0f};
    return true;
}
