/*
 * Draws small item pictures and synthesises one sound, returning them all as paths with encoded
 * bytes. For each item a table gives a name, a shape and a colour; ItemBmp asks Covers about every
 * pixel and its four neighbours to fill and outline the shape. The blossom and the swirl are glows
 * from shared helpers instead, and WhirlWave computes the kick's sound sample by sample.
 */
#include "sample_thrown_items.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bitmaps/bitmap_writer.h"
#include "sample_fight_effects.h"
#include "sample_light_flashes.h"
#include "sound/wav_writer.h"
#include "table_writer.h"

namespace sampleworld {

namespace {

constexpr uint32_t kKeyed = 0xFFFF00FF;  // magenta: the BMP textures' transparent colour

enum class Shape { Bottle, Disc, Blade, Star };

// True where the shape covers the pixel (x, y) of an n x n picture.
bool Covers(Shape shape, int n, int x, int y)
{
    // Pixel centres are measured from the picture's middle, with negative cy above it. As r stops
    // one pixel short of the border, coordinates just outside the picture (-1 or n) are never
    // covered, which ItemBmp's neighbour test relies on.
    const double cx = x + 0.5 - n / 2.0, cy = y + 0.5 - n / 2.0;
    const double r = n / 2.0 - 1;
    switch (shape) {
    case Shape::Bottle:  // a round body with a neck
        return std::hypot(cx, cy - r / 4) < r * 0.6 || (std::abs(cx) < r * 0.18 && cy < 0 && cy > -r * 0.95);
    case Shape::Disc: return std::hypot(cx, cy) < r * 0.75;
    // A tall diamond: it reaches r up and down but only r / 3 to each side.
    case Shape::Blade: return std::abs(cx) * 3 + std::abs(cy) < r;
    // The product stays small near either axis, which leaves four thin arms; the sum cuts them off
    // at r.
    case Shape::Star: return std::abs(cx) * std::abs(cy) < r * 1.5 && std::abs(cx) + std::abs(cy) < r;
    }
    return false;
}

// The shape in its colour, darker towards its edge; the rest keyed out.
std::string ItemBmp(Shape shape, uint32_t colour)
{
    const int n = kEffectTextureSize;
    // Starting from the key colour lets the loop simply skip every pixel outside the shape.
    std::vector<uint32_t> pixels(size_t(n * n), kKeyed);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!Covers(shape, n, x, y)) continue;
            const bool edge = !Covers(shape, n, x - 1, y) || !Covers(shape, n, x + 1, y) ||
                              !Covers(shape, n, x, y - 1) || !Covers(shape, n, x, y + 1);
            // Halves all three channels with one shift; the mask clears the bit that each channel
            // drops into the one below. The coin's 0xFFD040 shifts to 0x7FE820 and is masked to
            // 0x7F6820.
            const uint32_t c = edge ? (colour >> 1) & 0x7F7F7F : colour;
            pixels[size_t(y * n + x)] = 0xFF000000 | c;
        }
    const std::vector<uint8_t> bytes = bitmaps::WriteBmp24({n, n, std::move(pixels)});
    return {bytes.begin(), bytes.end()};
}

// A rising whoosh: a tone sliding up over half a second.
std::string WhirlWave()
{
    constexpr uint32_t kRate = 22050;
    constexpr size_t kFrames = kRate / 2;
    std::vector<int16_t> samples(kFrames);
    double phase = 0;
    for (size_t i = 0; i < kFrames; ++i) {
        const double t = double(i) / kFrames;
        // The phase is summed step by step because the pitch changes from 180 towards 600 Hz; each
        // sample continues where the last one stopped, so the wave has no jumps.
        phase += 2 * 3.14159265358979 * (180 + 420 * t) / kRate;
        // The volume falls in a straight line to almost nothing, so the sound ends without a
        // click; the peak of 9000 fits easily in 16 bits.
        samples[i] = int16_t(9000 * std::sin(phase) * (1 - t));
    }
    const std::vector<uint8_t> bytes = sound::WriteMonoWav16(samples, kRate);
    return {bytes.begin(), bytes.end()};
}

std::string Cp949(const char* text) { return tables::ToCp949(text).value_or(text); }

}  // namespace

std::vector<SampleFile> SampleThrownItems()
{
    const std::string items = "data/texture/" + Cp949("유저인터페이스") + "/item/";
    const std::string effect = "data/texture/effect/";
    struct Item {
        const char* name;
        Shape shape;
        uint32_t colour;
    };
    const Item thrown[] = {
        {"빈병", Shape::Bottle, 0xD8F0D8},       {"빈포션병", Shape::Bottle, 0xFFFFFF},
        {"화염병", Shape::Bottle, 0xFF8040},     {"염산병", Shape::Bottle, 0xA0FF60},
        {"버서크포션", Shape::Bottle, 0xFF4060}, {"폭탄버섯포자", Shape::Disc, 0xC09070},
        {"돌", Shape::Disc, 0x909088},           {"베넘나이프", Shape::Blade, 0x80E080},
        {"수리검", Shape::Star, 0xC8C8D8},       {"쿠나이_독", Shape::Blade, 0xA070D0},
        {"풍마_열화", Shape::Star, 0xFF9050},
    };
    std::vector<SampleFile> files;
    for (const Item& item : thrown) files.push_back({items + Cp949(item.name) + ".bmp", ItemBmp(item.shape, item.colour)});
    files.push_back({effect + "coin_a.bmp", ItemBmp(Shape::Disc, 0xFFD040)});
    files.push_back({effect + "cherry_circle.bmp", GlowBmp(0xFFA0C8, SoftGlow)});
    files.push_back({effect + "storm2.tga", GlowTga(0x90A0FF, RimGlow)});
    files.push_back({"data/wav/effect/T_" + Cp949("회오리차기") + ".wav", WhirlWave()});
    return files;
}

}  // namespace sampleworld
