#include "sample_book.h"

#include <string>

#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A w x h button face of one colour with a dark rim, its one motion's
// layer at the origin.
std::vector<SampleFile> ButtonSprite(const std::string& name, int w, int h, uint32_t colour) {
    std::vector<uint8_t> indices;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) indices.push_back(x == 0 || y == 0 || x == w - 1 || y == h - 1 ? 2 : 1);
    sprites::SprFile spr;
    spr.paletteImages.push_back({uint16_t(w), uint16_t(h), indices});
    sprites::SetPaletteColour(spr, 1, colour);
    sprites::SetPaletteColour(spr, 2, 0x202020);
    sprites::ActLayerData layer;
    layer.x = -w / 2;
    layer.y = -h / 2;
    sprites::ActMotionData motion;
    motion.layers = {layer};
    // Two motions, so the animated read button steps between them.
    sprites::ActMotionData second = motion;
    second.layers[0].y += 1;
    sprites::ActData act;
    act.actions = {{motion, second}};
    act.intervals = {4.0f};
    const std::string path = "data/sprite/book/" + tables::ToCp949(name).value_or(name);
    return {{path + ".spr", AsString(sprites::WriteSpr(spr))}, {path + ".act", AsString(sprites::WriteAct(act))}};
}

// The almanac: a colour line, then 45 lines (three pages), a blank line
// between its seasons.
std::string AlmanacText() {
    std::string text = "%F4E8C8\r\n";
    const char* seasons[] = {"Spring", "Summer", "Autumn", "Winter"};
    int line = 0;
    for (const char* season : seasons) {
        text += std::string("-- ") + season + " in Tarnwick --\r\n";
        ++line;
        for (int i = 1; i <= 9 && line < 44; ++i, ++line)
            text += std::string(season) + ", week " + std::to_string(i) + ": the pond keeps its level; the mill turns.\r\n";
        if (line < 44) {
            text += "\r\n";
            ++line;
        }
    }
    text += "Kept by the lantern keeper of Tarnwick.\r\n";
    return text;
}

}  // namespace

std::vector<SampleFile> SampleBookFiles() {
    std::vector<SampleFile> files;
    files.push_back({"book/" + std::to_string(kSampleBookId) + ".txt", AlmanacText()});
    const struct {
        const char* name;
        int w, h;
        uint32_t colour;
    } buttons[] = {
        {"책읽기", 20, 20, 0x3C78C8},    // read (the item description's two buttons)
        {"책갈피", 14, 18, 0xC83C3C},    // bookmark
        {"책왼쪽", 18, 18, 0x3CA03C},    // page left
        {"책오른쪽", 18, 18, 0x3CA03C},  // page right
        {"책닫기", 18, 18, 0x606060},    // close
    };
    for (const auto& button : buttons)
        for (SampleFile& file : ButtonSprite(button.name, button.w, button.h, button.colour)) files.push_back(std::move(file));
    return files;
}

}  // namespace sampleworld
