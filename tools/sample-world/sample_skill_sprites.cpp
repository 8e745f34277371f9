/*
 * Draws small palette sprites pixel by pixel, synthesises a sound, and returns everything as
 * encoded file contents under archive paths. The sprites come in pairs: one function pushes the
 * pictures and its partner lays them out in actions and motions. Motions name pictures by index,
 * so the order of pushing in the first must match the indices the second passes to Motion. Both
 * halves take their sizes from the same header constants. SampleSkillSprites runs the builders and
 * the writers and gives both halves one path, differing only in extension.
 */
#include "sample_skill_sprites.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "bitmaps/bitmap_writer.h"
#include "sound/wav_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kIconSize = 32;
constexpr uint32_t kIconBlue = 0xB8D8FF;
constexpr uint32_t kWaveRate = 22050;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// One layer of a width x height image, its top-left corner placed so that
// its middle stands `rise` pixels above the motion's point.
sprites::ActMotionData Motion(int image, int width, int height, int rise)
{
    sprites::ActLayerData layer;
    layer.x = -width / 2;
    // The firework, 48 high with rise 60, gets -84 and so spans 84 to 36 pixels above the point. A
    // rise of half the height, as the trap and the nirpo use, puts the bottom edge on the point
    // itself.
    layer.y = -(rise + height / 2);
    layer.imageIndex = image;
    sprites::ActMotionData motion;
    motion.layers = {layer};
    return motion;
}

// Fills a disc over whatever is already there, so later dots cover earlier ones. Pixels beyond the
// image are skipped, which lets a disc overlap the border. Radius 1 gives a plus of five pixels.
void Dot(sprites::PaletteImage& image, int cx, int cy, int r, uint8_t index)
{
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                image.indices[size_t(y * image.width + x)] = index;
}

// Index 0 everywhere is the background the drawing code leaves around its figures.
sprites::PaletteImage Blank(int width, int height)
{
    return {uint16_t(width), uint16_t(height), std::vector<uint8_t>(size_t(width * height), 0)};
}

// Two Z letters, a large one and a small one above it to the right, in a
// pale blue on black (the icon is added to the scene).
std::vector<uint32_t> SleepIconPixels()
{
    std::vector<uint32_t> pixels(size_t(kIconSize * kIconSize), 0);
    auto z = [&](int left, int top, int size) {
        for (int i = 0; i < size; ++i) {
            for (int t = 0; t < 2; ++t) {
                pixels[size_t((top + t) * kIconSize + left + i)] = kIconBlue;
                pixels[size_t((top + size - 1 - t) * kIconSize + left + i)] = kIconBlue;
            }
            // The diagonal starts at the right end of the top bar and moves one column left for
            // each row down. Its second pixel lies to the right, one column past the letter at the
            // start, so the guard keeps it from wrapping into the next row.
            const int x = left + size - 1 - i, y = top + i;
            for (int t = 0; t < 2 && x + t < kIconSize; ++t) pixels[size_t(y * kIconSize + x + t)] = kIconBlue;
        }
    };
    // The bars are written without a bounds check, so a letter must fit the icon: this one covers
    // rows 14 to 27, the small one rows 4 to 11.
    z(4, 14, 14);
    z(20, 4, 8);
    return pixels;
}

// A short crackle: noise bursts over a falling whistle.
std::string CrackleWave()
{
    const size_t frames = size_t(0.6 * kWaveRate);
    std::vector<int16_t> samples(frames);
    // A fixed seed gives the same samples on every run; the unsigned arithmetic below wraps by
    // design.
    uint32_t noise = 12345;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kWaveRate, u = double(i) / double(frames);
        noise = noise * 1103515245u + 12345u;
        // Fifteen bits of the noise are scaled to about -1 to 1. Fourteen times a second it is
        // loud for the first quarter of the period, and at a fifth of that for the rest.
        const double crackle = (double((noise >> 16) & 0x7FFF) / 16384.0 - 1.0) * (std::fmod(t * 14, 1.0) < 0.25 ? 1 : 0.2);
        // The phase's slope is 1400 - 1400 t, so the pitch falls from 1400 Hz to 560 Hz at 0.6
        // seconds.
        const double whistle = std::sin(2 * kPi * (1400 * t - 700 * t * t));
        // The weights 0.6 and 0.4 sum to one and the mix is halved, so a sample stays within the
        // 16-bit range; the last factor fades it out.
        samples[i] = int16_t(std::lround(32767.0 * 0.5 * (0.6 * crackle + 0.4 * whistle) * (1 - u)));
    }
    return AsString(sound::WriteMonoWav16(samples, kWaveRate));
}

// The name is converted to code page 949; if that fails, it is used as given.
std::string SpritePath(const char* folderAndName)
{
    return "data/sprite/" + tables::ToCp949(folderAndName).value_or(folderAndName);
}

}  // namespace

sprites::SprFile FireworkSprite()
{
    sprites::SprFile spr;
    sprites::SetPaletteColour(spr, 1, kFireworkGold);
    sprites::SetPaletteColour(spr, 2, kFireworkRose);
    const int c = kFireworkSize / 2;
    for (int n = 0; n < kFireworkPictures; ++n) {
        sprites::PaletteImage image = Blank(kFireworkSize, kFireworkSize);
        // Twelve sparks on a widening ring, the later pictures thinner.
        const double radius = 3 + 2.6 * n;
        const int size = n < 5 ? 2 : 1;
        for (int k = 0; k < 12; ++k) {
            // Each picture turns the ring by another 0.1 radian. The last radius is 3 + 2.6 * 7 =
            // 21.2, which with a spark of radius 1 still fits the 24 pixels from the centre.
            const double a = 2 * kPi * k / 12 + 0.1 * n;
            Dot(image, c + int(std::lround(radius * std::cos(a))), c + int(std::lround(radius * std::sin(a))), size,
                uint8_t(k % 2 == 0 ? 1 : 2));
        }
        if (n < 2) Dot(image, c, c, 3 - n, 1);
        spr.paletteImages.push_back(std::move(image));
    }
    return spr;
}

sprites::ActData FireworkAct()
{
    sprites::ActData act;
    act.actions.emplace_back();
    // The burst opens 60 pixels over the keeper's feet.
    for (int n = 0; n < kFireworkPictures; ++n) act.actions[0].push_back(Motion(n, kFireworkSize, kFireworkSize, 60));
    act.intervals = {4.0f};
    return act;
}

sprites::SprFile TrapSprite()
{
    sprites::SprFile spr;
    sprites::SetPaletteColour(spr, 1, kTrapIron);
    sprites::SetPaletteColour(spr, 2, kTrapTeeth);
    sprites::PaletteImage image = Blank(kTrapWidth, kTrapHeight);
    // A flat ellipse of iron with light teeth along its top and bottom.
    const double a = kTrapWidth / 2.0 - 0.5, b = kTrapHeight / 2.0 - 0.5;
    for (int y = 0; y < kTrapHeight; ++y)
        for (int x = 0; x < kTrapWidth; ++x) {
            // Scaled so that d is 0 in the middle and 1 on the rim, whatever the two half axes
            // are.
            const double dx = (x - a) / a, dy = (y - b) / b, d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            const bool tooth = d > 0.55 && x % 4 == 1;
            // The hollow middle is tested first; iron fills the rest, except every fourth column
            // in the outer part.
            image.indices[size_t(y * kTrapWidth + x)] = d < 0.3 ? 0 : tooth ? 2 : 1;
        }
    spr.paletteImages.push_back(std::move(image));
    return spr;
}

sprites::ActData TrapAct()
{
    sprites::ActData act;
    act.actions = {{Motion(0, kTrapWidth, kTrapHeight, kTrapHeight / 2)}};
    act.intervals = {4.0f};
    return act;
}

sprites::SprFile NirpoSprite()
{
    sprites::SprFile spr;
    sprites::SetPaletteColour(spr, 1, kNirpoFur);
    sprites::SetPaletteColour(spr, 2, kNirpoEyes);
    // Two steps: standing, then crouched one pixel lower.
    for (int step = 0; step < 2; ++step) {
        sprites::PaletteImage image = Blank(kNirpoWidth, kNirpoHeight);
        const int cx = kNirpoWidth / 2;
        // In the crouched step the disc reaches row 20, one below the image, and Dot drops that
        // row. The eyes come last because they must cover the head.
        Dot(image, cx, 13 + step, 6, 1);  // the body
        Dot(image, cx, 6 + step, 4, 1);   // the head
        Dot(image, cx - 2, 5 + step, 1, 2);
        Dot(image, cx + 2, 5 + step, 1, 2);
        spr.paletteImages.push_back(std::move(image));
    }
    return spr;
}

sprites::ActData NirpoAct()
{
    sprites::ActData act;
    // Eight directions of the same two steps.
    for (int d = 0; d < 8; ++d) act.actions.push_back({Motion(0, kNirpoWidth, kNirpoHeight, kNirpoHeight / 2),
                               Motion(1, kNirpoWidth, kNirpoHeight, kNirpoHeight / 2)});
    // One interval for each of the eight actions.
    act.intervals = std::vector<float>(8, 6.0f);
    return act;
}

std::vector<SampleFile> SampleSkillSprites()
{
    const std::string firework = SpritePath("이팩트/폭죽_생일");
    const std::string trap = SpritePath("이팩트/기본트랩");
    const std::string nirpo = SpritePath("몬스터/nirpo");
    const std::vector<uint8_t> icon = bitmaps::WriteBmp24({kIconSize, kIconSize, SleepIconPixels()});
    return {
        {firework + ".spr", AsString(sprites::WriteSpr(FireworkSprite()))},
        {firework + ".act", AsString(sprites::WriteAct(FireworkAct()))},
        {trap + ".spr", AsString(sprites::WriteSpr(TrapSprite()))},
        {trap + ".act", AsString(sprites::WriteAct(TrapAct()))},
        {nirpo + ".spr", AsString(sprites::WriteSpr(NirpoSprite()))},
        {nirpo + ".act", AsString(sprites::WriteAct(NirpoAct()))},
        {"data/texture/effect/zz.bmp", AsString(icon)},
        {"data/wav/effect/itempokjuk.wav", CrackleWave()},
    };
}

}  // namespace sampleworld
