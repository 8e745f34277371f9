#include "files/formats/spr_res.h"

#include <atomic>
#include <string>

#include "files/file.h"
#include "files/file_error.h"
#include "files/formats/pal_res.h"
#include "files/pixel_kind.h"
#include "files/reader_textures.h"

int g_spriteHalfWidth = 0;
int g_spriteHalfHeight = 0;

namespace {

constexpr uint16_t kMagic = 0x5053;  // "SP"
constexpr size_t kPaletteBytes = 256 * 4;

// Reads little-endian fields from the bytes of a file up to its end.
class SprCursor {
public:
    SprCursor(const uint8_t* data, size_t end) : m_data(data), m_end(end) {}
    size_t Left() const { return m_end - m_pos; }
    bool U16(uint16_t& out) {
        if (Left() < 2) return false;
        out = static_cast<uint16_t>(m_data[m_pos] | m_data[m_pos + 1] << 8);
        m_pos += 2;
        return true;
    }
    // The next n bytes, or null (nothing taken) when fewer are left.
    const uint8_t* Take(size_t n) {
        if (Left() < n) return nullptr;
        const uint8_t* p = m_data + m_pos;
        m_pos += n;
        return p;
    }

private:
    const uint8_t* m_data;
    size_t m_end;
    size_t m_pos = 0;
};

void ShowMalformed(const char* name) {
    ShowFileError("Illegal File Format");
    ShowFileError(name ? name : "");
}

// The halving flags as they stand for this load.
struct Halving {
    bool width = g_spriteHalfWidth != 0;
    bool height = g_spriteHalfHeight != 0;
    bool Any() const { return width || height; }
};

void ApplyHalving(CSprImage& image, const Halving& half) {
    if (half.width) {
        image.m_width = static_cast<int16_t>(uint16_t(image.m_width) / 2);  // sizes are unsigned in the file
        image.m_isHalfW = 1;
    }
    if (half.height) {
        image.m_height = static_cast<int16_t>(uint16_t(image.m_height) / 2);
        image.m_isHalfH = 1;
    }
}

// One palette image record; false when the file runs short.
bool ReadPaletteImage(SprCursor& in, uint16_t version, const Halving& half, CSprImage& image) {
    uint16_t w = 0, h = 0;
    if (!in.U16(w) || !in.U16(h)) return false;
    image.m_width = static_cast<int16_t>(w);
    image.m_height = static_cast<int16_t>(h);
    if (version < 0x201) {
        const uint8_t* pixels = in.Take(size_t(w) * h);
        if (!pixels) return false;
        if (!half.Any()) {
            image.m_data = CSprRes::EncodeRle(pixels, w, h);
            return true;
        }
        const std::vector<uint8_t> small = CSprRes::Downsample(pixels, w, h, half.width, half.height);
        image.m_data = CSprRes::EncodeRle(small.data(), half.width ? w / 2 : w, half.height ? h / 2 : h);
    } else {
        uint16_t length = 0;
        if (!in.U16(length)) return false;
        const uint8_t* encoded = in.Take(length);
        if (!encoded) return false;
        if (!half.Any()) {
            image.m_data.assign(encoded, encoded + length);
            return true;
        }
        // Halved from the encoding: an image may claim far more pixels than
        // its data reaches, and those are never expanded.
        image.m_data = CSprRes::HalveRle(encoded, length, w, h, half.width, half.height);
    }
    ApplyHalving(image, half);
    return true;
}

// One true-colour record: pixels stored bottom row first as alpha, blue,
// green, red bytes, held as 0xAARRGGBB top row first.
bool ReadTrueColourImage(SprCursor& in, const Halving& half, CSprImage& image) {
    uint16_t w = 0, h = 0;
    if (!in.U16(w) || !in.U16(h)) return false;
    const uint8_t* bytes = in.Take(size_t(w) * h * 4);
    if (!bytes) return false;
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (size_t row = 0; row < h; ++row) {
        const uint8_t* src = bytes + row * w * 4;
        uint32_t* dst = pixels.data() + (h - 1 - row) * w;
        for (size_t x = 0; x < w; ++x, src += 4)
            dst[x] = uint32_t(src[0]) << 24 | uint32_t(src[3]) << 16 | uint32_t(src[2]) << 8 | src[1];
    }
    const int texW = half.width ? w / 2 : w, texH = half.height ? h / 2 : h;
    // Textures exist only while the render system does.
    IReaderTextures* textures = ReaderTextures();
    if (textures && texW > 0 && texH > 0) {
        image.m_texture = textures->CreateTexture(texW, texH, kPixelArgb4444);
        if (image.m_texture) {
            image.m_textureMaker = textures;
            textures->UpdateTexture(image.m_texture, w, h, pixels.data());
        }
    }
    image.m_width = static_cast<int16_t>(w);
    image.m_height = static_cast<int16_t>(h);
    ApplyHalving(image, half);
    return true;
}

} // namespace

CSprImage::~CSprImage() {
    if (m_texture) m_textureMaker->DeleteTexture(m_texture);
}

uint64_t CSprImage::NextSerial() {
    // The resource manager also loads on the world's loading thread.
    static std::atomic<uint64_t> s_last{0};
    return s_last.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool CSprRes::Load(const char* name) {
    CFile file;
    if (!file.Open(name ? name : "")) {
        ShowFileError(std::string("Spr :: Cannot find File : ") + (name ? name : ""));
        return false;
    }
    return LoadFromMemory(file.GetData(), file.GetSize(), name);
}

bool CSprRes::LoadFromMemory(const uint8_t* data, size_t size, const char* name) {
    SprCursor header(data, size);
    uint16_t magic = 0, version = 0, paletteCount = 0, trueColourCount = 0;
    if (!header.U16(magic) || magic != kMagic) {
        ShowMalformed(name);
        return false;
    }
    if (!header.U16(version)) {
        ShowMalformed(name);
        return false;
    }
    if (version > kVersionMax) {
        ShowFileError("Unsupported Version. Content may be corrupted");
        return false;
    }
    if (!header.U16(paletteCount)) {
        ShowMalformed(name);
        return false;
    }
    m_paletteImageCount = paletteCount;
    // The palette is the last 1024 bytes of the file. The records run up to
    // the file's end: some files keep no palette block of their own, and the
    // end of their last image's pixels serves as the palette.
    if (version >= 0x101) {
        if (size < 6 + kPaletteBytes) {
            ShowMalformed(name);
            return false;
        }
        ConvertPalette555(m_palette, data + size - kPaletteBytes, 256);
    }
    SprCursor in(data, size);
    in.Take(6);
    if (version >= 0x200 && !in.U16(trueColourCount)) {
        ShowMalformed(name);
        return false;
    }
    // Every record holds at least its sizes (and its length from 0x201), so
    // the counts alone can tell a file that is too short.
    const size_t paletteRecordMin = version >= 0x201 ? 6 : 4;
    if (size_t(paletteCount) * paletteRecordMin + size_t(trueColourCount) * 4 > in.Left()) {
        ShowMalformed(name);
        return false;
    }
    const Halving half;
    for (int i = 0; i < paletteCount; ++i) {
        auto image = std::make_unique<CSprImage>();
        if (!ReadPaletteImage(in, version, half, *image)) {
            ShowMalformed(name);
            return false;
        }
        m_paletteImages.push_back(std::move(image));
    }
    for (int i = 0; i < trueColourCount; ++i) {
        auto image = std::make_unique<CSprImage>();
        if (!ReadTrueColourImage(in, half, *image)) {
            ShowMalformed(name);
            return false;
        }
        m_trueColourImages.push_back(std::move(image));
    }
    return true;
}

void CSprRes::Reset() {
    m_paletteImages.clear();
    m_trueColourImages.clear();
}

const CSprImage* CSprRes::GetImage(int kind, int index) const {
    const auto& list = kind == kPaletteImage ? m_paletteImages : m_trueColourImages;
    if ((kind != kPaletteImage && kind != kTrueColourImage) || index < 0 || size_t(index) >= list.size())
        return nullptr;
    return list[size_t(index)].get();
}
