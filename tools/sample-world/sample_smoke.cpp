/*
 * Draws four round clouds of growing size and packs them as a sprite with one looping-length
 * action of four motions. Each pass of the loop adds picture i and the motion that shows it, so
 * the two stay in step.
 */
#include "sample_smoke.h"

#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A round cloud filling `fill` of the image's half width: the core colour
// (index 1) inside two thirds of it, the rim (index 2) outside.
sprites::PaletteImage Cloud(double fill)
{
    sprites::PaletteImage image;
    image.width = image.height = uint16_t(kSmokeSize);
    const double half = kSmokeSize / 2.0;
    for (int y = 0; y < kSmokeSize; ++y)
        for (int x = 0; x < kSmokeSize; ++x) {
            // The half pixel measures from pixel centres, which keeps the cloud symmetric. With
            // fill 0.7 the radius is 16 * 0.7 = 11.2 pixels.
            const double dx = (x + 0.5 - half) / (half * fill), dy = (y + 0.5 - half) / (half * fill);
            const double d = dx * dx + dy * dy;
            // The distance is squared, so 0.45 stands for about 0.67 of the radius.
            image.indices.push_back(d <= 0.45 ? 1 : d <= 1.0 ? 2 : 0);
        }
    return image;
}

}  // namespace

std::vector<SampleFile> SampleSmokeSprite()
{
    sprites::SprFile spr;
    sprites::ActData act;
    act.actions.emplace_back();
    constexpr double kFills[] = {0.7, 0.8, 0.9, 1.0};
    for (int i = 0; i < 4; ++i) {
        spr.paletteImages.push_back(Cloud(kFills[i]));
        sprites::ActLayerData layer;
        layer.imageIndex = i;
        layer.x = -kSmokeSize / 2;  // centred on the puff
        layer.y = -kSmokeSize / 2;
        sprites::ActMotionData motion;
        motion.layers = {layer};
        act.actions.back().push_back(motion);
    }
    act.intervals = {4.0f};
    sprites::SetPaletteColour(spr, 1, kSmokeCore);
    sprites::SetPaletteColour(spr, 2, kSmokeEdge);
    // If the conversion fails, the path keeps the unconverted name.
    const std::string name =
        "data/sprite/" + tables::ToCp949("이팩트/굴뚝연기").value_or("이팩트/굴뚝연기");
    return {{name + ".spr", AsString(sprites::WriteSpr(spr))}, {name + ".act", AsString(sprites::WriteAct(act))}};
}

}  // namespace sampleworld
