#include "sample_cylinder_rings.h"

#include <cstdint>
#include <string>

#include "bitmaps/tga_writer.h"
#include "sample_fight_effects.h"

namespace sampleworld {

namespace {

constexpr uint32_t kGreenRing = 0x58E070;

}  // namespace

std::vector<SampleFile> SampleCylinderRings()
{
    const std::vector<uint8_t> tga =
        bitmaps::WriteTga32({kEffectTextureSize, kEffectTextureSize, RingBandPixels(kGreenRing)});
    // Names are found in any letter case: one file serves both spellings.
    return {{"data/texture/effect/magic_green.tga", std::string(tga.begin(), tga.end())}};
}

}  // namespace sampleworld
