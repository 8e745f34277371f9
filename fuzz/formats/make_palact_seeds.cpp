// Writes the seed inputs of the palette and action fuzzers with the
// project's own writers: palettes with transparent entries, and action files
// of every version with layers, attach points, events and intervals.
// Usage: make_palact_seeds <folder>; the seeds go into <folder>/pal and
// <folder>/act.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/fs.h"
#include "sprites/act_writer.h"
#include "sprites/pal_writer.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!platform::WriteFile(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "make_palact_seeds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The channel values wrap at 256: with step 7, entry 37 gets 259, stored as 3.
std::vector<uint8_t> Palette(int step) {
    std::vector<sprites::PalColour> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[size_t(i)] = {uint8_t(i * step), uint8_t(255 - i), uint8_t(i * 3), uint8_t(i)};
    // Set after the ramp, which would otherwise overwrite them: one entry of exact magenta and one
    // slightly off it.
    colours[0] = {255, 0, 255, 0};
    colours[1] = {254, 3, 254, 0};
    return sprites::WritePal(colours);
}

sprites::ActData Action(uint16_t version) {
    sprites::ActData act;
    act.version = version;
    for (int a = 0; a < 3; ++a) {
        // Action a gets a motions, so the counts are 0, 1 and 2 and every file holds an action
        // with no motion at all. The action fuzzer still expects GetMotionCount to give at least 1
        // for it.
        std::vector<sprites::ActMotionData> motions(static_cast<size_t>(a));
        for (size_t m = 0; m < motions.size(); ++m) {
            sprites::ActMotionData& motion = motions[m];
            motion.rect1[2] = 40;
            motion.rect2[3] = -12;
            motion.eventId = int32_t(m) - 1;
            for (int l = 0; l < 3; ++l) {
                sprites::ActLayerData layer;
                layer.x = 10 * l - 7;
                layer.y = -5 * l;
                // The indices run -1, 0, 1 while the kinds below run 0, 1, 0. In the action
                // fuzzer's sprite the first finds no image, the second a 21 by 21 one and the
                // third a 10 by 7 one.
                layer.imageIndex = l - 1;
                layer.flags = uint32_t(l & 1);
                layer.red = uint8_t(80 * l);
                // The scales run in opposite directions, 1, 1.5, 2 against 2, 1.5, 1, so only the
                // middle layer is scaled evenly.
                layer.scaleX = 1.0f + 0.5f * float(l);
                layer.scaleY = 2.0f - 0.5f * float(l);
                layer.angle = 45 * l;
                layer.imageKind = l & 1;
                layer.imageWidth = 21 + l;
                layer.imageHeight = 20 - l;
                motion.layers.push_back(layer);
            }
            motion.attachPoints = {{4, -9, 1}, {0, 0, 2}};
        }
        act.actions.push_back(motions);
        // One interval goes in for each action, here 3, 4 and 5; the fuzzer traps if a loaded
        // file's two counts differ.
        act.intervals.push_back(3.0f + float(a));
    }
    act.eventNames = {"atk", "step.wav", std::string(40, 'e')};
    return act;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_palact_seeds <folder>\n");
        return 2;
    }
    const std::string pal = std::string(argv[1]) + "/pal";
    const std::string act = std::string(argv[1]) + "/act";
    if (!platform::CreateDirectories(pal) || !platform::CreateDirectories(act)) return 1;

    // Here && does short-circuit: if the first palette can't be written, the second isn't tried,
    // though the seeds after it are.
    bool ok = Save(pal + "/plain.pal", Palette(1)) && Save(pal + "/bright.pal", Palette(7));
    std::vector<uint8_t> longer = Palette(2);
    // Adds 64 bytes behind the palette, as the reader must accept a longer file and keep just its
    // first 1024 bytes.
    longer.insert(longer.end(), 64, 0xAB);
    ok &= Save(pal + "/longer.pal", longer);

    char name[64];
    for (uint16_t version : {0x100, 0x101, 0x200, 0x201, 0x202, 0x203, 0x204, 0x205}) {
        std::snprintf(name, sizeof name, "/v%X.act", unsigned(version));
        ok &= Save(act + name, sprites::WriteAct(Action(version)));
    }
    return ok ? 0 : 1;
}
