// Sprite reader on arbitrary bytes: at full size, and halved where the
// file's own bytes bound the images (versions with raw palette images).
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/file_error.h"
#include "files/formats/spr_res.h"
#include "render/render_system.h"

namespace {

void Quiet(const std::string&) {}

// Palette images carry no texture, and each decodes to its whole size.
void Check(const CSprRes& res) {
    for (const auto& image : res.m_paletteImages) {
        if (image->m_texture) __builtin_trap();
        const size_t area = size_t(uint16_t(image->m_width)) * uint16_t(image->m_height);
        if (area > (1u << 20)) continue;
        if (CSprRes::DecodeRle(image->m_data.data(), image->m_data.size(), uint16_t(image->m_width),
                               uint16_t(image->m_height)).size() != area)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RenderSystem render;  // the texture cache true-colour images go to
    SetFileErrorHandler(&Quiet);
    {
        CSprRes res;
        res.LoadFromMemory(data, size, "fuzz.spr");
        Check(res);
    }
    const bool rawImages = size >= 4 && (data[2] | data[3] << 8) < 0x201;
    if (rawImages) {
        for (int mode = 1; mode <= 3; ++mode) {
            g_spriteHalfWidth = mode & 1;
            g_spriteHalfHeight = mode >> 1;
            CSprRes res;
            res.LoadFromMemory(data, size, "fuzz.spr");
            Check(res);
        }
        g_spriteHalfWidth = g_spriteHalfHeight = 0;
    }
    return 0;
}
