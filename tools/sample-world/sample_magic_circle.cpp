#include "sample_magic_circle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "bitmaps/tga_writer.h"

namespace sampleworld {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr int kSpokes = 6;
constexpr double kSpokeHalfWidth = 0.03;  // of the half-width, either side of the spoke's line

// How much of a ring between `inner` and `outer` covers distance d: full in
// its middle, fading to nothing at its edges.
double Ring(double d, double inner, double outer)
{
    const double middle = (inner + outer) / 2, half = (outer - inner) / 2;
    const double across = std::abs(d - middle) / half;
    return across >= 1 ? 0 : std::sqrt(1 - across * across);
}

// A spoke between the rings: a line from the middle at every sixth of a
// turn.
double Spoke(double x, double y, double d)
{
    if (d < kMagicInnerOuter || d > kMagicOuterInner) return 0;
    const double a = std::atan2(y, x);
    const double step = 2 * kPi / kSpokes;
    const double nearest = std::round(a / step) * step;
    const double off = std::abs(d * std::sin(a - nearest));
    return off >= kSpokeHalfWidth ? 0 : 1 - off / kSpokeHalfWidth;
}

}  // namespace

std::vector<uint32_t> MagicCirclePixels()
{
    std::vector<uint32_t> pixels;
    const int n = kMagicCircleSize;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const double x = (col + 0.5) / n * 2 - 1, y = (row + 0.5) / n * 2 - 1;
            const double d = std::hypot(x, y);
            double k = std::max(Ring(d, kMagicOuterInner, kMagicOuterOuter), Ring(d, kMagicInnerInner, kMagicInnerOuter));
            k = std::max(k, Spoke(x, y, d));
            pixels.push_back(uint32_t(k * 255) << 24 | 0xFFFFFFu);
        }
    return pixels;
}

std::vector<SampleFile> SampleMagicCircle()
{
    const std::vector<uint8_t> bytes = bitmaps::WriteTga32({kMagicCircleSize, kMagicCircleSize, MagicCirclePixels()});
    return {{"data/texture/effect/magic_target.tga", std::string(bytes.begin(), bytes.end())}};
}

}  // namespace sampleworld
