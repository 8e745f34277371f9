// Sprites: one PNG per image. True-colour images are kept only as textures
// (16-bit, four bits a channel), so the sprite is read with a render system
// standing by and the texels are written back out widened to 8 bits.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>

#include "files/formats/spr_res.h"
#include "inspect/inspect.h"
#include "inspect/out_path.h"
#include "render/reader_textures.h"
#include "render/render_system.h"
#include "render/tex_mgr.h"
#include "render/texture.h"

namespace inspect {

namespace {

// Larger images are listed but not expanded (a damaged header can claim
// 32767 x 32767 over a few bytes of data).
constexpr size_t kMaxPixels = size_t(1) << 26;

uint8_t Expand5(uint32_t value) { return uint8_t(value << 3 | value >> 2); }

std::string ImageName(const std::string& stem, const char* kind, size_t index) {
    char number[16];
    std::snprintf(number, sizeof number, "%03zu", index);
    return stem + "_" + kind + "_" + number + ".png";
}

bool Writable(const CSprImage& image) {
    return image.m_width > 0 && image.m_height > 0 && size_t(image.m_width) * size_t(image.m_height) <= kMaxPixels;
}

// The texels of a true-colour image's texture (alpha, red, green, blue in
// four bits each) as RGBA.
RgbaImage TrueColourImageRgba(const CSprImage& image) {
    RgbaImage out;
    const SurfaceMemory* texels = image.m_texture ? image.m_texture->Memory() : nullptr;
    if (!texels || texels->bytesPerPixel != 2) return out;
    out.width = std::min<int>(image.m_width, texels->width);
    out.height = std::min<int>(image.m_height, texels->height);
    out.pixels.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = texels->Row(y);
        for (int x = 0; x < out.width; ++x) {
            const unsigned v = unsigned(row[x * 2]) | unsigned(row[x * 2 + 1]) << 8;
            uint8_t* px = &out.pixels[(size_t(y) * size_t(out.width) + size_t(x)) * 4];
            px[0] = uint8_t((v >> 8 & 15) * 17);
            px[1] = uint8_t((v >> 4 & 15) * 17);
            px[2] = uint8_t((v & 15) * 17);
            px[3] = uint8_t((v >> 12 & 15) * 17);
        }
    }
    return out;
}

} // namespace

RgbaImage PaletteImageRgba(const CSprRes& sprite, const CSprImage& image) {
    RgbaImage out;
    if (!Writable(image)) return out;
    out.width = image.m_width;
    out.height = image.m_height;
    const std::vector<uint8_t> indices =
        CSprRes::DecodeRle(image.m_data.data(), image.m_data.size(), out.width, out.height);
    out.pixels.assign(indices.size() * 4, 0);
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint32_t word = sprite.m_palette[indices[i]];
        // Index 0 and the keyed colour (no opaque bit) stay transparent.
        if (indices[i] == 0 || !(word & 0x8000u)) continue;
        uint8_t* px = &out.pixels[i * 4];
        px[0] = Expand5(word >> 10 & 31);
        px[1] = Expand5(word >> 5 & 31);
        px[2] = Expand5(word & 31);
        px[3] = 255;
    }
    return out;
}

int InspectSprite(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
                  std::ostream& out, std::ostream& err) {
    // True-colour textures are made only while a render system exists.
    std::optional<RenderSystem> textures;
    if (!g_texMgr) textures.emplace();
    shell::Install<IReaderTextures>(&TexMgrReaderTextures());
    CSprRes sprite;
    if (!sprite.LoadFromMemory(data, size, input.c_str())) return 1;
    const std::string stem = OutputStem(input);
    out << input << ": " << sprite.m_paletteImages.size() << " palette images, "
        << sprite.m_trueColourImages.size() << " true-colour images\n";
    for (size_t i = 0; i < sprite.m_paletteImages.size(); ++i) {
        const CSprImage& image = *sprite.m_paletteImages[i];
        out << "  palette " << i << ": " << image.m_width << "x" << image.m_height;
        if (!Writable(image)) {
            out << " (not written: empty or too large)\n";
            continue;
        }
        const std::string path = OutputPath(outDir, ImageName(stem, "pal", i));
        std::string error;
        if (!WritePng(path, PaletteImageRgba(sprite, image), error)) {
            out << "\n";
            err << "Error: " << error << "\n";
            return 1;
        }
        out << " -> " << path << "\n";
    }
    for (size_t i = 0; i < sprite.m_trueColourImages.size(); ++i) {
        const CSprImage& image = *sprite.m_trueColourImages[i];
        out << "  true-colour " << i << ": " << image.m_width << "x" << image.m_height;
        const RgbaImage rgba = TrueColourImageRgba(image);
        if (rgba.pixels.empty()) {
            out << " (not written: empty)\n";
            continue;
        }
        const std::string path = OutputPath(outDir, ImageName(stem, "rgba", i));
        std::string error;
        if (!WritePng(path, rgba, error)) {
            out << "\n";
            err << "Error: " << error << "\n";
            return 1;
        }
        out << " -> " << path << "\n";
    }
    return 0;
}

} // namespace inspect
