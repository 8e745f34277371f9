// The zero-run encoding of palette images and the halving of index images.
#include "files/formats/spr_res.h"

#include <algorithm>

namespace {

size_t PixelCount(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// Reads a zero-run stream one pixel at a time.
class RleReader {
public:
    RleReader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    // Every pixel from here on is transparent: the data is used up.
    bool Exhausted() const { return m_run == 0 && m_pos >= m_size; }

    // The next index; 0 once the data is used up.
    uint8_t Next() {
        if (m_run > 0) {
            --m_run;
            return 0;
        }
        if (m_pos >= m_size) return 0;
        const uint8_t b = m_data[m_pos++];
        if (b != 0) return b;
        // A zero and its count n: n transparent pixels, one when n is 0.
        const uint8_t n = m_pos < m_size ? m_data[m_pos++] : 1;
        m_run = n > 1 ? n - 1 : 0;
        return 0;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    int m_run = 0;  // transparent pixels still owed by the current run
};

// Builds a zero-run stream one pixel at a time; runs of at most 255.
class RleWriter {
public:
    void Reserve(size_t n) { m_out.reserve(n); }

    void Put(uint8_t p) {
        if (p == 0) {
            if (m_run == 0) m_out.push_back(0);
            if (++m_run == 255) Close();
            return;
        }
        if (m_run > 0) Close();
        m_out.push_back(p);
    }

    std::vector<uint8_t> Finish() {
        if (m_run > 0) Close();
        return std::move(m_out);
    }

private:
    void Close() {
        m_out.push_back(m_run);
        m_run = 0;
    }

    std::vector<uint8_t> m_out;
    uint8_t m_run = 0;  // zeros in the open run
};

} // namespace

std::vector<uint8_t> CSprRes::DecodeRle(const uint8_t* data, size_t size, int width, int height) {
    const size_t total = PixelCount(width, height);
    std::vector<uint8_t> out(total, 0);
    size_t in = 0, at = 0;
    while (at < total && in < size) {
        const uint8_t b = data[in++];
        if (b != 0) {
            out[at++] = b;
            continue;
        }
        // A zero and its count n: n transparent pixels, one when n is 0.
        // The buffer starts transparent, so a run only moves the position.
        size_t run = 1;
        if (in < size) {
            const uint8_t n = data[in++];
            if (n > 1) run = n;
        }
        at += std::min(run, total - at);
    }
    return out;
}

std::vector<uint8_t> CSprRes::EncodeRle(const uint8_t* pixels, int width, int height) {
    const size_t total = PixelCount(width, height);
    RleWriter writer;
    writer.Reserve(total);
    for (size_t i = 0; i < total; ++i) writer.Put(pixels[i]);
    return writer.Finish();
}

std::vector<uint8_t> CSprRes::HalveRle(const uint8_t* data, size_t size, int width, int height, bool halfWidth,
                                       bool halfHeight) {
    if (width <= 0 || height <= 0) return {};
    const int stepX = halfWidth ? 2 : 1, stepY = halfHeight ? 2 : 1;
    // Columns and rows past the last whole step are dropped.
    const int usedW = width / stepX * stepX, usedH = height / stepY * stepY;
    RleReader reader(data, size);
    RleWriter writer;
    for (int y = 0; y < usedH && !reader.Exhausted(); ++y) {
        const bool keepRow = y % stepY == 0;
        for (int x = 0; x < width && !reader.Exhausted(); ++x) {
            const uint8_t p = reader.Next();
            if (keepRow && x < usedW && x % stepX == 0) writer.Put(p);
        }
    }
    return writer.Finish();
}

std::vector<uint8_t> CSprRes::Downsample(const uint8_t* pixels, int width, int height, bool halfWidth,
                                         bool halfHeight) {
    if (width <= 0 || height <= 0) return {};
    const int stepX = halfWidth ? 2 : 1, stepY = halfHeight ? 2 : 1;
    const int outW = width / stepX, outH = height / stepY;
    std::vector<uint8_t> out(PixelCount(outW, outH));
    for (int y = 0; y < outH; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * stepY * static_cast<size_t>(width);
        for (int x = 0; x < outW; ++x) out[static_cast<size_t>(y) * outW + x] = row[static_cast<size_t>(x) * stepX];
    }
    return out;
}
