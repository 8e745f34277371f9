/*
 * Draws the slot machines and cart looks as palette pictures and returns a sprite and an action
 * file for each. Machine and Cart both fill an index list row by row, add it to the sprite, and
 * point centred motions at it by picture number. SampleSlotMachineSprites calls them with the
 * names and colours and joins the results into one list.
 */
#include "sample_slot_machines.h"

#include <cstdint>
#include <string>

#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

constexpr int kReels = 10;  // the spinning action's motions

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Shifts the picture by half its size, so its middle lies on the motion's point.
sprites::ActLayerData Centred(int image, int width, int height) {
    sprites::ActLayerData clip;
    clip.imageIndex = image;
    clip.x = -width / 2;
    clip.y = -height / 2;
    return clip;
}

// A machine: a cabinet of the body colour with a window that shows motion
// m's colour; image 0 the standing machine (a grey window), images 1 to 10
// the spinning motions. Motion 7 shows green and motion 3 red, the pictures
// the machines stop on for a success and a failure.
std::vector<SampleFile> Machine(const std::string& name, uint32_t body) {
    constexpr int kWidth = 72, kHeight = 96;
    constexpr uint32_t kReelColours[kReels] = {0xE0C040, 0x4080E0, 0xE08040, 0xC02020, 0x8040C0,
                                               0x40C0C0, 0xE060A0, 0x20B040, 0xA0A040, 0x6060E0};
    sprites::SprFile spr;
    sprites::SetPaletteColour(spr, 1, body);
    sprites::SetPaletteColour(spr, 2, 0x303030);  // the window's frame
    sprites::SetPaletteColour(spr, 3, 0xA0A0A0);  // the standing machine's window
    // Reel colours follow the three fixed ones, at palette indices 4 to 13.
    for (int m = 0; m < kReels; ++m) sprites::SetPaletteColour(spr, 4 + m, kReelColours[m]);
    const auto picture = [&](uint8_t window) {
        std::vector<uint8_t> indices;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool frame = x >= 12 && x < kWidth - 12 && y >= 20 && y < 60;
                const bool inside = x >= 16 && x < kWidth - 16 && y >= 24 && y < 56;
                // The inside lies within the frame's rectangle, so it must be tested first; what
                // remains of the frame is a border four pixels wide.
                indices.push_back(inside ? window : frame ? 2 : 1);
            }
        spr.paletteImages.push_back({uint16_t(kWidth), uint16_t(kHeight), indices});
    };
    // The standing picture must be pushed first, as the motions below count on it being image 0.
    picture(3);
    for (int m = 0; m < kReels; ++m) picture(uint8_t(4 + m));
    sprites::ActData act;
    sprites::ActMotionData standing;
    standing.layers = {Centred(0, kWidth, kHeight)};
    act.actions.push_back({standing});
    act.actions.emplace_back();
    for (int m = 0; m < kReels; ++m) {
        sprites::ActMotionData motion;
        // Image 0 is the standing machine, so motion m shows image 1 + m: motion 7 uses image 8,
        // painted with palette index 11, the green.
        motion.layers = {Centred(1 + m, kWidth, kHeight)};
        act.actions.back().push_back(motion);
    }
    // One interval per action, standing and spinning.
    act.intervals = {4.0f, 4.0f};
    const std::string path = "data/sprite/" + name;
    return {{path + ".spr", AsString(sprites::WriteSpr(spr))}, {path + ".act", AsString(sprites::WriteAct(act))}};
}

// A cart look: a box on two wheels, the box in the look's colour.
std::vector<SampleFile> Cart(const std::string& name, uint32_t colour) {
    constexpr int kWidth = 56, kHeight = 40;
    sprites::SprFile spr;
    sprites::SetPaletteColour(spr, 1, colour);
    sprites::SetPaletteColour(spr, 2, 0x3A2A1A);  // the wheels
    std::vector<uint8_t> indices;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto wheel = [&](int cx) { return (x - cx) * (x - cx) + (y - 32) * (y - 32) <= 36; };
            // The wheels, of radius 6 around row 32, reach up to row 26 and so overlap the box's
            // last two rows. Testing them first draws them in front.
            indices.push_back(wheel(14) || wheel(42) ? 2 : (y >= 6 && y < 28 && x >= 4 && x < kWidth - 4) ? 1 : 0);
        }
    spr.paletteImages.push_back({uint16_t(kWidth), uint16_t(kHeight), indices});
    sprites::ActData act;
    sprites::ActMotionData motion;
    motion.layers = {Centred(0, kWidth, kHeight)};
    act.actions.push_back({motion});
    act.intervals = {4.0f};
    // Only the folder is converted here; the name must arrive already encoded, as the caller does
    // with the cart's.
    const std::string path = "data/sprite/" + tables::ToCp949("이팩트/").value_or("effect/") + name;
    return {{path + ".spr", AsString(sprites::WriteSpr(spr))}, {path + ".act", AsString(sprites::WriteAct(act))}};
}

}  // namespace

std::vector<SampleFile> SampleSlotMachineSprites() {
    std::vector<SampleFile> files = Machine("SlotMachine", 0xB08040);
    for (SampleFile& file : Machine("collection_slotmachine", 0x4A7A5A)) files.push_back(std::move(file));
    constexpr uint32_t kCartColours[9] = {0x9A6A3A, 0xB04030, 0x3A70B0, 0x4A9A4A, 0xC0A030,
                                          0x7A4AA0, 0x30A0A0, 0xD07030, 0x707070};
    const std::string handCart = tables::ToCp949("손수레").value_or("cart");
    // Kind 0 has the bare name, the others get their number appended, so kind 3 ends in "3".
    for (int kind = 0; kind < 9; ++kind)
        for (SampleFile& file : Cart(handCart + (kind == 0 ? "" : std::to_string(kind)), kCartColours[kind]))
            files.push_back(std::move(file));
    return files;
}

}  // namespace sampleworld
