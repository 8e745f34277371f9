#include "sample_effect_clips.h"

#include <cmath>

#include "bitmaps/bitmap_writer.h"
#include "clips/str_keys.h"
#include "clips/str_writer.h"

namespace sampleworld {
namespace {

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

std::vector<uint32_t> RoundGlowPixels(int size, uint32_t colour, double (*falloff)(double d))
{
    std::vector<uint32_t> pixels;
    const double half = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
            const double k = d >= 1 ? 0 : falloff(d);
            auto channel = [&](int shift) { return uint32_t(double((colour >> shift) & 0xFF) * k) << shift; };
            pixels.push_back(0xFF000000u | channel(16) | channel(8) | channel(0));
        }
    return pixels;
}

// A round glow on black: the colour at the middle, falling off to black at
// the rim (the clip adds it to the scene, so black adds nothing).
std::vector<uint32_t> ClipGlowPixels()
{
    return RoundGlowPixels(kClipGlowSize, kClipGlowColour, [](double d) { return d <= 0.5 ? 1 : (1 - d) * 2; });
}

std::vector<uint8_t> RisingGlowClip(const char* image, int frames, int width)
{
    // Layer 0 only times the clip; layer 1 is the glow, set 60 pixels below
    // the anchor (over the character's middle), rising two pixels a frame
    // and fading out over the clip's frames.
    clips::StrKey hidden;
    clips::StrKey hiddenEnd;
    hiddenEnd.frame = frames;
    clips::StrKey glow;
    glow.y = 240 + 60;
    const float half = float(width) / 2;
    glow.cx = {-half, half, half, -half};
    glow.cy = {-half, -half, half, half};
    glow.srcBlend = 5;   // source alpha
    glow.destBlend = 2;  // one: added to the scene
    clips::StrKey rise = clips::AddingKey(0);
    rise.y = -2;
    rise.alpha = -255.0f / float(frames);
    clips::StrKey glowEnd = glow;
    glowEnd.frame = frames;
    glowEnd.alpha = 0;
    clips::StrFile file;
    file.layers = {clips::MakeLayer({}, {hidden, hiddenEnd}), clips::MakeLayer({image}, {glow, rise, glowEnd})};
    return clips::WriteStr(file);
}

std::vector<uint8_t> LevelUpClip() { return RisingGlowClip(kClipGlowImage, kLevelUpClipFrames, 64); }

std::vector<SampleFile> SampleEffectClips()
{
    return {{"data/texture/effect/angel.str", AsString(LevelUpClip())},
            {std::string("data/texture/effect/") + kClipGlowImage, AsString(bitmaps::WriteBmp24({kClipGlowSize, kClipGlowSize, ClipGlowPixels()}))}};
}

}  // namespace sampleworld
