#pragma once
// What the effects of the local world's fight draw with besides the clips
// of sample_effect_clips.h:
// - below "data/texture/effect/": the rings of the level-up and of the hits
//   (a soft band across the ring's wall, dark elsewhere, so that a ring
//   added to the scene shows as a ring and not as a lit disc), the hits'
//   lens flashes and the fading disc (soft round spots), and the glows of
//   the monster's curse, the lightning, the storm and the job level-up;
// - below "data/sprite/": the sparks the hits throw ("이팩트\particle1").
// Everything is added to the scene, so black adds nothing.
#include <cstdint>
#include <vector>

#include "sample_world.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

namespace sampleworld {

inline constexpr int kEffectTextureSize = 32;
inline constexpr int kSparkSize = 8;
inline constexpr uint32_t kSparkCore = 0xFFF0B0, kSparkRim = 0xF07020;
inline constexpr int kFightClipFrames = 40;
inline constexpr int kFightClipWidth = 32;  // on the screen, in pixels

// A band across the picture: `colour` at full strength on the middle rows,
// falling off to nothing at the top and bottom rows; the alpha follows.
// 0xAARRGGBB pixels, row 0 at the top.
std::vector<uint32_t> RingBandPixels(uint32_t colour);

// The spark: a dot of kSparkSize pixels, a light core in a warm rim, its
// one motion centred on its point.
sprites::SprFile SparkSprite();
sprites::ActData SparkAct();
// The spark's dot with `core` and `rim` in place of its two colours.
sprites::SprFile SparkDot(uint32_t core, uint32_t rim);
// One image whose palette indices 1 and 2 are the two colours (0 is clear).
sprites::SprFile TwoColourSprite(sprites::PaletteImage image, uint32_t colour1, uint32_t colour2);
// One action of one motion: a square image of `size` pixels centred on
// its point.
sprites::ActData CentredAct(int size);

std::vector<SampleFile> SampleFightEffects();

}  // namespace sampleworld
