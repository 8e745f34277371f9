#include "sample_common_sprites.h"

#include <string>

#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// One action of one motion per clip.
std::string OneActionAct(const std::vector<sprites::ActLayerData>& clips) {
    sprites::ActData act;
    act.actions.emplace_back();
    for (const sprites::ActLayerData& clip : clips) {
        sprites::ActMotionData motion;
        motion.layers = {clip};
        act.actions.back().push_back(motion);
    }
    act.intervals = {4.0f};
    return AsString(sprites::WriteAct(act));
}

// The shadow: a dark ellipse, half transparent, centred on the actor's
// place on the ground.
std::vector<SampleFile> Shadow(const std::string& folder) {
    constexpr int kWidth = 32, kHeight = 16;
    std::vector<uint8_t> indices;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double dx = (x + 0.5 - kWidth / 2.0) / (kWidth / 2.0), dy = (y + 0.5 - kHeight / 2.0) / (kHeight / 2.0);
            indices.push_back(dx * dx + dy * dy <= 1.0 ? 1 : 0);
        }
    sprites::SprFile spr;
    spr.paletteImages.push_back({uint16_t(kWidth), uint16_t(kHeight), indices});
    sprites::SetPaletteColour(spr, 1, 0x101010);
    sprites::ActLayerData clip;
    clip.x = -kWidth / 2;
    clip.y = -kHeight / 2;
    clip.alpha = 128;
    return {{folder + "shadow.spr", AsString(sprites::WriteSpr(spr))}, {folder + "shadow.act", OneActionAct({clip})}};
}

// The digit sheet: motion d of action 0 shows the digit d, white on a
// transparent ground, drawn from a 3 x 5 pattern with each cell 2 x 2.
std::vector<SampleFile> Digits(const std::string& folder) {
    // Rows top first, three bits each, the leftmost cell the highest bit.
    constexpr uint8_t kPatterns[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                          {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                          {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
    constexpr int kCell = 2, kWidth = 3 * kCell, kHeight = 5 * kCell;
    sprites::SprFile spr;
    std::vector<sprites::ActLayerData> clips;
    for (int digit = 0; digit < 10; ++digit) {
        std::vector<uint8_t> indices;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                indices.push_back(kPatterns[digit][y / kCell] >> (2 - x / kCell) & 1);
        spr.paletteImages.push_back({uint16_t(kWidth), uint16_t(kHeight), indices});
        sprites::ActLayerData clip;
        clip.imageIndex = digit;
        clips.push_back(clip);
    }
    sprites::SetPaletteColour(spr, 1, 0xFFFFFF);
    const std::string name = folder + tables::ToCp949("이팩트/숫자").value_or("이팩트/숫자");
    return {{name + ".spr", AsString(sprites::WriteSpr(spr))}, {name + ".act", OneActionAct(clips)}};
}

// A picture drawn from rows of '#' (white) and '.' (transparent), each
// cell 2 x 2, and its clip centred on the effect's point.
void AddPattern(sprites::SprFile& spr, std::vector<sprites::ActLayerData>& clips, const std::vector<std::string>& rows) {
    constexpr int kCell = 2;
    const int width = int(rows.front().size()) * kCell, height = int(rows.size()) * kCell;
    std::vector<uint8_t> indices;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) indices.push_back(rows[size_t(y / kCell)][size_t(x / kCell)] == '#' ? 1 : 0);
    sprites::ActLayerData clip;
    clip.imageIndex = int(spr.paletteImages.size());
    clip.x = -width / 2;
    clip.y = -height / 2;
    spr.paletteImages.push_back({uint16_t(width), uint16_t(height), indices});
    clips.push_back(clip);
}

// The message sheet ("이팩트\msg"): action 3 is the word "MISS" a blow that
// missed shows over its target; actions 0 to 2, the marks of the other
// message kinds, a small cross. White, tinted by the effect's colour.
std::vector<SampleFile> Messages(const std::string& folder) {
    sprites::SprFile spr;
    std::vector<sprites::ActLayerData> clips;
    AddPattern(spr, clips, {"..#..", "..#..", "#####", "..#..", "..#.."});
    AddPattern(spr, clips, {"#...#.###.###.###", "##.##..#..#...#..", "#.#.#..#..###.###",
                            "#...#..#....#...#", "#...#.###.###.###"});
    sprites::SetPaletteColour(spr, 1, 0xFFFFFF);
    sprites::ActData act;
    for (int action = 0; action < 4; ++action) {
        sprites::ActMotionData motion;
        motion.layers = {clips[action == 3 ? 1 : 0]};
        act.actions.push_back({motion});
    }
    act.intervals = {4.0f};
    const std::string name = folder + tables::ToCp949("이팩트/msg").value_or("이팩트/msg");
    return {{name + ".spr", AsString(sprites::WriteSpr(spr))}, {name + ".act", AsString(sprites::WriteAct(act))}};
}

// The emotion sheet ("이팩트\emotion"): one bubble a quick emotion, in the
// order of the message table's words for them (544 to 554): "!", "?", joy,
// a heart, sweat, an idea, fretting, anger, a coin and "...". Each plays
// for a couple of seconds over its actor. Rows of '#' (dark), '.' (white
// inside) and ' ' (left out), each cell 2 x 2.
std::vector<SampleFile> Emotions(const std::string& folder) {
    constexpr int kCell = 2, kFrames = 24;
    // The glyphs, 9 x 5 inside the bubble ('x' dark).
    const char* const glyphs[][5] = {
        {"....x....", "....x....", "....x....", ".........", "....x...."},
        {"...xxx...", "..x...x..", ".....x...", ".........", "....x...."},
        {"..x...x..", ".x.x.x.x.", ".........", "..x...x..", "...xxx..."},
        {"..xx.xx..", ".xxxxxxx.", "..xxxxx..", "...xxx...", "....x...."},
        {"......x..", ".....xx..", "....xxxx.", "....xxxx.", ".....xx.."},
        {"...xxx...", "..x...x..", "..x...x..", "...xxx...", "...xxx..."},
        {".x.x.x.x.", "x.x.x.x.x", ".........", ".x.x.x.x.", "x.x.x.x.x"},
        {"..x...x..", "xxxx.xxxx", "..x...x..", "xxxx.xxxx", "..x...x.."},
        {"...xxxx..", "..x.x....", "...xxx...", "....x.x..", "..xxxx..."},
        {".........", ".........", ".........", ".........", ".x..x..x."},
    };
    sprites::SprFile spr;
    sprites::ActData act;
    for (const auto& glyph : glyphs) {
        std::vector<std::string> rows = {" ######### "};
        for (const char* line : glyph) {
            std::string row = std::string("#") + line + "#";
            for (char& c : row)
                if (c == 'x') c = '#';
            rows.push_back(row);
        }
        rows.push_back(" ######### ");
        rows.push_back("   ##      ");
        rows.push_back("  #        ");
        const int width = int(rows.front().size()) * kCell, height = int(rows.size()) * kCell;
        std::vector<uint8_t> indices;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const char c = rows[size_t(y / kCell)][size_t(x / kCell)];
                indices.push_back(c == '#' ? 2 : c == '.' ? 1 : 0);
            }
        sprites::ActLayerData clip;
        clip.imageIndex = int(spr.paletteImages.size());
        clip.x = -width / 2;
        clip.y = -height;
        spr.paletteImages.push_back({uint16_t(width), uint16_t(height), indices});
        sprites::ActMotionData motion;
        motion.layers = {clip};
        act.actions.push_back(std::vector<sprites::ActMotionData>(kFrames, motion));
    }
    sprites::SetPaletteColour(spr, 1, 0xFFFFFF);
    sprites::SetPaletteColour(spr, 2, 0x202020);
    act.intervals = std::vector<float>(act.actions.size(), 4.0f);
    const std::string name = folder + tables::ToCp949("이팩트/emotion").value_or("이팩트/emotion");
    return {{name + ".spr", AsString(sprites::WriteSpr(spr))}, {name + ".act", AsString(sprites::WriteAct(act))}};
}

}  // namespace

std::vector<SampleFile> SampleCommonSprites() {
    std::vector<SampleFile> files = Shadow("data/sprite/");
    for (SampleFile& file : Digits("data/sprite/")) files.push_back(std::move(file));
    for (SampleFile& file : Messages("data/sprite/")) files.push_back(std::move(file));
    for (SampleFile& file : Emotions("data/sprite/")) files.push_back(std::move(file));  // the emotions' bubbles
    return files;
}

}  // namespace sampleworld
