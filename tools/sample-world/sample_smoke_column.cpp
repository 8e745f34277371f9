/*
 * Builds the puff and dust textures and the short clip that animates the dust. Both textures come
 * from PuffPixels and differ only in colour, while DustClip describes the motion as key frames and
 * refers to its texture by name.
 */
#include "sample_smoke_column.h"

#include "bitmaps/bitmap_writer.h"
#include "clips/str_keys.h"
#include "clips/str_writer.h"
#include "sample_effect_clips.h"

namespace sampleworld {
namespace {

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

std::vector<uint32_t> PuffPixels(uint32_t colour)
{
    // Squaring the falloff dims the puff quickly: halfway out it has a quarter of the strength.
    return RoundGlowPixels(kPuffSize, colour, [](double d) { return (1 - d) * (1 - d); });
}

std::vector<uint8_t> DustClip()
{
    // Layer 0 only times the clip; layer 1 is the dust at the anchor, 48
    // pixels wide, swelling by a pixel a frame on each side and fading out.
    clips::StrKey hidden;
    clips::StrKey hiddenEnd;
    hiddenEnd.frame = kDustClipFrames;
    clips::StrKey dust;
    dust.y = 240 + 40;
    dust.cx = {-24, 24, 24, -24};
    dust.cy = {-24, -24, 24, 24};
    clips::StrKey swell = clips::AddingKey(0);
    swell.cx = {-1, 1, 1, -1};
    swell.cy = {-1, -1, 1, 1};
    swell.y = -1;
    // Spreads a fade of 255 over the 45 frames, about 5.67 a frame.
    swell.alpha = -255.0f / kDustClipFrames;
    clips::StrKey dustEnd = dust;
    dustEnd.frame = kDustClipFrames;
    dustEnd.alpha = 0;
    clips::StrFile file;
    file.layers = {clips::MakeLayer({}, {hidden, hiddenEnd}), clips::MakeLayer({kDustImage}, {dust, swell, dustEnd})};
    return clips::WriteStr(file);
}

std::vector<SampleFile> SampleSmokeColumn()
{
    const auto bmp = [](uint32_t colour) {
        return AsString(bitmaps::WriteBmp24({kPuffSize, kPuffSize, PuffPixels(colour)}));
    };
    return {{"data/texture/smoke2.bmp", bmp(kPuffColour)},
            {"data/texture/effect/dust.str", AsString(DustClip())},
            {std::string("data/texture/effect/") + kDustImage, bmp(kDustColour)}};
}

}  // namespace sampleworld
