/*
 * Hands a sprite's images to the 2D drawing targets without copying pixels, either as palette
 * bytes or as a texture with the coordinates where the image begins. The whole-sprite view finds
 * the image by kind and index, then passes it to a temporary one-image view, where the choice
 * between atlas and own texture is made.
 */
#include "render/spr_dc_sprite.h"

#include "render/renderer.h"
#include "render/sprite_atlas_image.h"

namespace {

// Sizes are read as the file's unsigned 16-bit fields.
int HeldSize(int16_t size) { return static_cast<uint16_t>(size); }

} // namespace

bool SprDcSprite::PaletteImage(int index, DcPaletteImage& out) const {
    const CSprImage* image = m_sprite.GetImage(CSprRes::kPaletteImage, index);
    // The temporary view may die here: `out` points into the image's data, which the sprite owns.
    // The 0 is a dummy, as a one-image view ignores the index.
    return image && SprImageDcSprite(*image, CSprRes::kPaletteImage, m_sprite.m_palette).PaletteImage(0, out);
}

bool SprDcSprite::ImageTexture(int kind, int index, DcImageTexture& out) const {
    const CSprImage* image = m_sprite.GetImage(kind, index);
    return image && SprImageDcSprite(*image, kind, m_sprite.m_palette).ImageTexture(kind, 0, out);
}

bool SprImageDcSprite::PaletteImage(int, DcPaletteImage& out) const {
    if (m_kind != CSprRes::kPaletteImage) return false;
    out = {HeldSize(m_image.m_width), HeldSize(m_image.m_height), m_image.m_data.data(), m_image.m_data.size()};
    return true;
}

bool SprImageDcSprite::ImageTexture(int kind, int, DcImageTexture& out) const {
    if (kind != m_kind) return false;
    if (kind == CSprRes::kPaletteImage) {
        // Palette images are drawn from the renderer's sprite atlases, placed
        // there through the palette on first use.
        if (!g_renderer || !m_palette) return false;
        const SpriteImageView view = ViewOfSpriteImage(m_image);
        SpriteUV uv;
        // Asked for on every call, not remembered, because an atlas slot left undrawn can pass to
        // another image. A hit also refreshes the slot's age.
        CTexture* texture = g_renderer->FindSpriteTexture(view, m_palette, uv);
        if (!texture) texture = g_renderer->AddSpriteTexture(view, m_palette, uv);
        if (!texture) return false;
        out = {texture, HeldSize(m_image.m_width), HeldSize(m_image.m_height), uv.u0, uv.v0};
        return true;
    }
    if (kind != CSprRes::kTrueColourImage || !m_image.m_texture) return false;
    // A true colour image has a texture to itself, so it starts at (0, 0).
    out = {m_image.m_texture, HeldSize(m_image.m_width), HeldSize(m_image.m_height), 0.0f, 0.0f};
    return true;
}
