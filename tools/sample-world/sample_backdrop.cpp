#include "sample_backdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bitmaps/tga_writer.h"

namespace sampleworld {
namespace {

constexpr double kTau = 6.283185307179586;
// The interface folder's name in the client code page.
const std::string kUiFolder = "data/texture/\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba/";
// The backdrop is cut into 4 x 3 tiles of this size.
constexpr int kTile = 128;
constexpr uint32_t kGold = 0xD8A326, kTeal = 0x0E4D5C, kNight = 0x141C2C;

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

uint32_t WithAlpha(uint32_t colour, double alpha) {
    return uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24 | (colour & 0xFFFFFF);
}

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The colour of the scene at (u, v), both 0..1 across the picture; `aspect`
// is width / height, so round shapes stay round.
uint32_t SceneColour(double u, double v, double aspect) {
    const double horizon = 0.62;
    uint32_t colour = v < horizon ? Mix(0x1B2A4A, 0xE8A25A, std::pow(v / horizon, 1.6)) : 0xE8A25A;
    // The low sun with a soft glow.
    const double sun = std::hypot((u - 0.72) * aspect, v - 0.57);
    if (sun < 0.06) colour = 0xFFE2A0;
    else if (sun < 0.2) colour = Mix(colour, 0xFFD080, (0.2 - sun) / 0.14 * 0.5);
    // Far blue hills, then the meadow.
    const double far = 0.58 + 0.035 * std::sin(kTau * (u * 1.3 + 0.1)) + 0.015 * std::sin(kTau * u * 4.7);
    if (v > far) colour = Mix(0x4A5A78, 0x3A4862, (v - far) / 0.1);
    const double near = 0.7 + 0.05 * std::sin(kTau * (u * 0.8 + 0.6)) + 0.012 * std::cos(kTau * u * 6);
    if (v > near) colour = Mix(0x3C7A3A, 0x1E3E22, (v - near) / (1.0 - near));
    // The mill on the near hill: a tapering tower and four sails.
    const double millX = 0.24, millTop = 0.52, millBase = 0.72;
    const double x = (u - millX) * aspect;
    if (v > millTop && v < millBase && std::abs(x) < 0.012 + 0.02 * (v - millTop) / (millBase - millTop))
        colour = 0x20283A;
    for (int sail = 0; sail < 4; ++sail) {
        const double angle = kTau * (sail / 4.0 + 0.07);
        if (SegmentDistance(x, v, 0, millTop, 0.13 * std::cos(angle), millTop + 0.13 * std::sin(angle)) < 0.008)
            colour = 0x20283A;
    }
    return colour;
}

bitmaps::Picture Blank(int width, int height) {
    return bitmaps::Picture{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0)};
}

std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The tile (row, column), both from 1, of the scene.
bitmaps::Picture SceneTile(const bitmaps::Picture& scene, int row, int column) {
    bitmaps::Picture tile = Blank(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            tile.pixels[size_t(y) * kTile + size_t(x)] =
                scene.pixels[size_t((row - 1) * kTile + y) * size_t(scene.width) + size_t((column - 1) * kTile + x)];
    return tile;
}

// A piece of the tape strip: a dark translucent band under a gold edge.
bitmaps::Picture TapePiece() {
    bitmaps::Picture piece = Blank(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            piece.pixels[size_t(y) * 64 + size_t(x)] = y < 2 ? WithAlpha(kGold, 1.0) : WithAlpha(kNight, 0.72);
    return piece;
}

// A gold-rimmed teal diamond on a clear field.
bitmaps::Picture GradeBadge() {
    constexpr int w = 203, h = 115;
    bitmaps::Picture badge = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::abs(x - 160.0) / 38 + std::abs(y - 57.0) / 50;
            uint32_t p = 0;
            if (d < 0.86) p = WithAlpha((x + y) / 8 % 2 ? kTeal : 0x2B8A99, 0.9);
            else if (d < 1.0) p = WithAlpha(kGold, 1.0);
            badge.pixels[size_t(y) * w + size_t(x)] = p;
        }
    return badge;
}

// Three small gold diamonds that rest on the tape strip: an ornament with
// nothing a person could take for a button.
bitmaps::Picture RatingPlaque() {
    constexpr int w = 64, h = 32;
    bitmaps::Picture plaque = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::abs((x % 21) - 10.0) + std::abs(y - 15.5);
            uint32_t p = 0;
            if (x < 63 && d < 7) p = WithAlpha(0xF0C850, 1.0);
            else if (x < 63 && d < 9) p = WithAlpha(kGold, 0.8);
            plaque.pixels[size_t(y) * w + size_t(x)] = p;
        }
    return plaque;
}

// A soft white cloud of a few puffs; `seed` varies their places.
bitmaps::Picture Cloud(int width, int height, int seed) {
    bitmaps::Picture cloud = Blank(width, height);
    const double puffs[3][3] = {{0.3, 0.6, 0.22}, {0.55, 0.45, 0.28}, {0.78, 0.62, 0.18}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double cover = 0;
            for (const auto& puff : puffs) {
                const double cx = puff[0] + 0.06 * std::sin(seed * 1.7 + puff[1] * 5);
                const double d = std::hypot(double(x) / width - cx, (double(y) / height - puff[1]) * height / width * 2);
                cover = std::max(cover, 1.0 - d / puff[2]);
            }
            cloud.pixels[size_t(y) * size_t(width) + size_t(x)] = WithAlpha(0xF4F0E8, std::min(1.0, cover * 2) * 0.45);
        }
    return cloud;
}

}  // namespace

bitmaps::Picture BackdropScene(int width, int height) {
    bitmaps::Picture scene = Blank(width, height);
    const double aspect = double(width) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scene.pixels[size_t(y) * size_t(width) + size_t(x)] =
                SceneColour((x + 0.5) / width, (y + 0.5) / height, aspect);
    return scene;
}

std::vector<SampleFile> SampleBackdrop() {
    std::vector<SampleFile> files;
    const bitmaps::Picture scene = BackdropScene(4 * kTile, 3 * kTile);
    // The alternative set: the same meadow a little later in the evening.
    bitmaps::Picture later = scene;
    for (uint32_t& p : later.pixels) p = Mix(p, 0x2A1E3A, 0.18);
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 4; ++column) {
            char name[48];
            // "T_배경%d-%d.bmp" and "T2_배경%d-%d.bmp": background tile (row, column).
            std::snprintf(name, sizeof name, "T_\xB9\xE8\xB0\xE6%d-%d.bmp", row, column);
            files.push_back({kUiFolder + name, AsString(bitmaps::WriteBmp24(SceneTile(scene, row, column)))});
            std::snprintf(name, sizeof name, "T2_\xB9\xE8\xB0\xE6%d-%d.bmp", row, column);
            files.push_back({kUiFolder + name, AsString(bitmaps::WriteBmp24(SceneTile(later, row, column)))});
        }
    for (int piece = 1; piece <= 4; ++piece) {
        char name[32];
        std::snprintf(name, sizeof name, "T_\xC5\xD7\xC0\xD4%d.tga", piece);  // "T_테입%d.tga": tape piece
        files.push_back({kUiFolder + name, AsString(bitmaps::WriteTga32(TapePiece()))});
    }
    files.push_back({kUiFolder + "T_GameGrade.tga", AsString(bitmaps::WriteTga32(GradeBadge()))});
    files.push_back({kUiFolder + "T_Rating.tga", AsString(bitmaps::WriteTga32(RatingPlaque()))});
    // The small tiles: the upper two a full tile high, the lower two half.
    for (int tile = 1; tile <= 4; ++tile)
        files.push_back({kUiFolder + "T_R" + std::to_string(tile) + ".tga",
                         AsString(bitmaps::WriteTga32(Cloud(kTile, tile <= 2 ? kTile : kTile / 2, tile)))});
    // The whole-screen wallpapers: the notice's and the log-in's.
    const std::string wallpaper = AsString(bitmaps::WriteBmp24(BackdropScene(640, 480)));
    files.push_back({kUiFolder + "login_interface/warning.bmp", wallpaper});
    files.push_back({kUiFolder + "login_interface/warning2.bmp", wallpaper});  // the Korean service's notice
    files.push_back({kUiFolder + "bgi_temp.bmp", wallpaper});
    return files;
}

}  // namespace sampleworld
