/*
 * Makes two independent sets of files in memory: embedded fonts wrapped from fonts found on this
 * machine, and a mouse cursor drawn in code. The fonts depend on what is installed and come out
 * all or none, while the cursor needs nothing from outside.
 */
#include "sample_fonts_cursor.h"

#include <cstdio>

#include "fonts/eot_writer.h"
#include "render/text/embed_font.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

namespace sampleworld {

namespace {

// The installed font each embedded font is made from, in font-kind order.
const char* const kFontSources[9] = {"sans",  "sans-bold", "serif",  "serif-bold", "mono",
                                     "mono-bold", "round",  "hangul", "hangul-bold"};

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A 12 x 18 arrow: black outline (index 1) around white (index 2).
sprites::PaletteImage Arrow() {
    sprites::PaletteImage image;
    image.width = 12;
    image.height = 18;
    image.indices.assign(12 * 18, 0);
    for (int y = 0; y < 18; ++y) {
        // The last filled column of the row. The head widens by one pixel a row to 12 at row 11,
        // rows 12 to 14 are 5 wide, and rows 15 to 17 are a single column.
        const int right = y < 12 ? y : (y < 15 ? 4 : 0);  // the arrow's head, then its tail
        for (int x = 0; x <= right && x < 12; ++x) {
            // Row 5 is black at columns 0 and 5 with white between; rows 11 and 17 are black
            // throughout, closing the head and the tail.
            const bool edge = x == 0 || x == right || y == 11 || y == 17;
            image.indices[static_cast<size_t>(y) * 12 + x] = edge ? 1 : 2;
        }
    }
    return image;
}

}  // namespace

std::vector<SampleFile> SampleFonts() {
    std::vector<SampleFile> files;
    for (int i = 0; i < 9; ++i) {
        const std::string source = fonttools::InstalledFontPath(kFontSources[i]);
        const std::vector<uint8_t> ttf = source.empty() ? std::vector<uint8_t>{} : fonttools::ReadFileBytes(source);
        // A font that is not found and one that reads as empty end the same way: the fonts already
        // wrapped are dropped, so a caller never gets a partial set.
        if (ttf.empty()) {
            std::fprintf(stderr, "no installed font for the sample font %s\n", kFontSources[i]);
            return {};
        }
        const std::string name = EmbeddedFontFileName(i);
        // Widens the name one char at a time, which is right only for plain ASCII names.
        const std::u16string family(name.begin(), name.end());
        // Alternating by index puts both storage forms into the set: odd indices are masked, even
        // ones plain.
        const auto storage = i % 2 ? fonttools::EotStorage::kXorMasked : fonttools::EotStorage::kPlain;
        files.push_back({"System/Font/" + name, AsString(fonttools::WrapEot(ttf, family, storage))});
    }
    return files;
}

std::vector<SampleFile> SampleCursor() {
    sprites::SprFile spr;
    spr.paletteImages.push_back(Arrow());
    // A palette entry takes four bytes, so index 1 starts at byte 4 and index 2 at byte 8. The
    // three bytes set are equal, which makes a grey whatever the channel order.
    spr.palette[1 * 4 + 0] = spr.palette[1 * 4 + 1] = spr.palette[1 * 4 + 2] = 8;  // near black
    spr.palette[2 * 4 + 0] = spr.palette[2 * 4 + 1] = spr.palette[2 * 4 + 2] = 255;
    sprites::ActData act;
    // All twelve actions hold the same single motion, so the cursor looks alike in each.
    for (int action = 0; action < 12; ++action) {
        sprites::ActMotionData motion;
        sprites::ActLayerData layer;
        layer.x = 6;  // the image's centre: its top-left corner is the hot spot
        layer.y = 9;
        layer.imageWidth = 12;
        layer.imageHeight = 18;
        motion.layers.push_back(layer);
        act.actions.push_back({motion});
    }
    return {{"data/sprite/cursors.spr", AsString(sprites::WriteSpr(spr))},
            {"data/sprite/cursors.act", AsString(sprites::WriteAct(act))}};
}

}  // namespace sampleworld
