/*
 * Builds the flash clip and the image it draws, and returns both under one folder.
 * kPotionFlashImage names the image in the clip's layer and in the file's path, so the two stay in
 * step.
 */
#include "sample_potion_clip.h"

#include "bitmaps/bitmap_writer.h"
#include "clips/str_keys.h"
#include "clips/str_writer.h"
#include "sample_effect_clips.h"
#include "table_writer.h"

namespace sampleworld {

std::vector<uint8_t> PotionFlashClip()
{
    clips::StrKey hidden;
    clips::StrKey hiddenEnd;
    hiddenEnd.frame = kPotionFlashFrames;
    clips::StrKey glow;
    glow.cx = {-24, 24, 24, -24};
    glow.cy = {-24, -24, 24, 24};
    glow.srcBlend = 5;   // source alpha
    glow.destBlend = 2;  // one: added to the scene
    // The changes are per frame: over 30 frames alpha loses 255, 8.5 at a time, while each corner
    // moves out by 15, from 24 to 39, so the glow grows from 48 to 78 pixels wide.
    clips::StrKey swell = clips::AddingKey(0);
    swell.cx = {-0.5f, 0.5f, 0.5f, -0.5f};
    swell.cy = {-0.5f, -0.5f, 0.5f, 0.5f};
    swell.alpha = -255.0f / kPotionFlashFrames;
    clips::StrKey glowEnd = glow;
    glowEnd.frame = kPotionFlashFrames;
    glowEnd.alpha = 0;
    clips::StrFile file;
    file.layers = {clips::MakeLayer({}, {hidden, hiddenEnd}),
                   clips::MakeLayer({kPotionFlashImage}, {glow, swell, glowEnd})};
    return clips::WriteStr(file);
}

std::vector<uint32_t> PotionFlashPixels()
{
    // Full red over the inner third, falling off evenly to the rim.
    return RoundGlowPixels(kClipGlowSize, kPotionFlashColour, [](double d) { return d <= 0.33 ? 1 : (1 - d) * 1.5; });
}

std::string PotionFlashClipName() { return tables::ToCp949("빨간포션.str").value_or("빨간포션.str"); }

std::vector<SampleFile> SamplePotionClip()
{
    const std::vector<uint8_t> clip = PotionFlashClip();
    const std::vector<uint8_t> image = bitmaps::WriteBmp24({kClipGlowSize, kClipGlowSize, PotionFlashPixels()});
    return {{"data/texture/effect/" + PotionFlashClipName(), {clip.begin(), clip.end()}},
            {std::string("data/texture/effect/") + kPotionFlashImage, {image.begin(), image.end()}}};
}

}  // namespace sampleworld
