#pragma once
// One player character's look for the sample world: a body, a head, a
// headgear, a weapon and a shield (with a second and third headgear and a
// weapon glow the tests use), a hair and a body palette, and the imf file
// that draws the body before the head. Every layer is a solid block of its
// own width and colour with anchor points that hang the head on the body
// and the headgear on the head; all 104 actions show it, two motions each.
#include <cstdint>
#include <string>
#include <vector>

#include "clips/imf_writer.h"
#include "sample_world.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

namespace sampleworld {

// A layer's block: its image size, its top-left corner relative to the
// layer's origin, and its colour (0xRRGGBB).
struct PcLayerBlock {
    int width, height;
    int x, y;
    uint32_t colour;
};
// Layers 0..7: body, head, three headgear, weapon, glow, shield.
const PcLayerBlock& SamplePcLayerBlock(int layer);
inline constexpr int kSamplePcActions = 104;
inline constexpr int kSamplePcMotions = 2;

sprites::ActData SamplePcLayerAct(int layer);
std::vector<uint8_t> SamplePcLayerSprite(int layer);
// The imf file: body (layer 0) at priority 1, head (layer 1) at 0, for every
// action and motion; `headFirst` swaps them.
clips::ImfFile SamplePcImf(bool headFirst);
// A palette whose entry 1 is the colour.
std::vector<uint8_t> SamplePcPalette(uint32_t colour);

// The sample character's files besides the character windows' body and
// head: a male swordsman's (job 1) headgear "_표본모자", weapon "_표본검"
// and shield of class 1 (the data scripts name the headgear and weapon
// words), the palettes of hair style 2 colour 1 and of body colour 2, and
// the swordsman's imf file.
// The headgear is the accessory of look kSampleCapLook (the accName script).
inline constexpr int kSampleCapLook = 7;
inline constexpr int kSamplePcHeadgearLayer = 2, kSamplePcWeaponLayer = 5, kSamplePcShieldLayer = 7;
std::vector<SampleFile> SamplePcLayerFiles();

}  // namespace sampleworld
