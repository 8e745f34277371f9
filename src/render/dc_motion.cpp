#include "render/dc_motion.h"

#include <algorithm>

uint32_t PaletteWordToArgb(uint32_t word) {
    return 0xFF000000u | ((word >> 10) & 31) << 19 | ((word >> 5) & 31) << 11 | (word & 31) << 3;
}

namespace {

// Reads the zero-run stream one pixel at a time; past the end of the data
// every pixel is transparent.
class RunDecoder {
public:
    explicit RunDecoder(const DcPaletteImage& image) : m_data(image.rle), m_size(image.rle ? image.rleSize : 0) {}

    // The palette index of the next pixel, 0 when it is transparent.
    uint8_t Next() {
        if (m_run > 0) {
            --m_run;
            return 0;
        }
        if (m_pos >= m_size) return 0;
        const uint8_t index = m_data[m_pos++];
        if (index != 0) return index;
        const int count = m_pos < m_size ? m_data[m_pos++] : 1;
        m_run = (count == 0 ? 1 : count) - 1;
        return 0;
    }

    // Every pixel from here on is transparent.
    bool Exhausted() const { return m_run == 0 && m_pos >= m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    int m_run = 0;
};

} // namespace

void DrawPaletteImage(DcPixels target, int x, int y, const DcPaletteImage& image, const uint32_t* palette,
                      bool mirror) {
    if (!target.pixels || !palette || image.width <= 0 || image.height <= 0) return;
    const int left = x - image.width / 2, top = y - image.height / 2;
    // Rows above and below the target are decoded only as far as needed.
    const int lastRow = std::min(image.height, target.height - top);
    if (lastRow <= 0 || left >= target.width || left + image.width <= 0) return;
    RunDecoder decoder(image);
    for (int row = 0; row < lastRow; ++row) {
        const int ty = top + row;
        uint32_t* out = target.pixels + static_cast<size_t>(ty < 0 ? 0 : ty) * target.width;
        for (int col = 0; col < image.width; ++col) {
            if (decoder.Exhausted()) return;  // the rest is transparent
            const uint8_t index = decoder.Next();
            if (index == 0 || ty < 0) continue;
            const int tx = left + (mirror ? image.width - 1 - col : col);
            if (tx < 0 || tx >= target.width) continue;
            out[tx] = PaletteWordToArgb(palette[index]);
        }
    }
}
