// Sprite reader on arbitrary bytes: at full size and halved each way. A
// halved palette image decodes to its full-size image halved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/formats/spr_res.h"
#include "render/reader_textures.h"
#include "render/render_system.h"

namespace {

void Quiet(const std::string&) {}

// Larger images take the same paths, only slower.
constexpr size_t kLargestCompared = 1u << 16;  // pixels

size_t Area(const CSprImage& image) { return size_t(uint16_t(image.m_width)) * uint16_t(image.m_height); }

std::vector<uint8_t> Decoded(const CSprImage& image) {
    return CSprRes::DecodeRle(image.m_data.data(), image.m_data.size(), uint16_t(image.m_width),
                              uint16_t(image.m_height));
}

// Palette images carry no texture, and each decodes to its whole size.
void Check(const CSprRes& res) {
    for (const auto& image : res.m_paletteImages) {
        if (image->m_texture) __builtin_trap();
        if (Area(*image) > kLargestCompared) continue;
        if (Decoded(*image).size() != Area(*image)) __builtin_trap();
    }
}

// The halved load's palette images against the full-size ones halved.
void CheckHalved(const CSprRes& full, const CSprRes& halved, bool halfWidth, bool halfHeight) {
    if (full.m_paletteImages.size() != halved.m_paletteImages.size()) __builtin_trap();
    for (size_t i = 0; i < full.m_paletteImages.size(); ++i) {
        const CSprImage& big = *full.m_paletteImages[i];
        if (Area(big) > kLargestCompared) continue;
        const std::vector<uint8_t> pixels = Decoded(big);
        const int w = uint16_t(big.m_width), h = uint16_t(big.m_height);
        if (Decoded(*halved.m_paletteImages[i]) != CSprRes::Downsample(pixels.data(), w, h, halfWidth, halfHeight))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RenderSystem render;  // the texture cache true-colour images go to
    shell::Install<IReaderTextures>(&TexMgrReaderTextures());
    SetFileErrorHandler(&Quiet);
    CSprRes full;
    const bool loaded = full.LoadFromMemory(data, size, "fuzz.spr");
    Check(full);
    for (int mode = 1; mode <= 3; ++mode) {
        g_spriteHalfWidth = mode & 1;
        g_spriteHalfHeight = mode >> 1;
        CSprRes res;
        const bool halvedLoaded = res.LoadFromMemory(data, size, "fuzz.spr");
        g_spriteHalfWidth = g_spriteHalfHeight = 0;
        Check(res);
        if (halvedLoaded != loaded) __builtin_trap();
        if (loaded) CheckHalved(full, res, mode & 1, mode >> 1);
    }
    return 0;
}
