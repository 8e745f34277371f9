/*
 * Builds a small trap model with its texture and a sheet of invented letters, all in memory, and
 * returns them as files. The model refers to its texture by name, so the name in TrapModel and the
 * path in SampleGroundUnits must change together.
 */
#include "sample_ground_units.h"

#include "models/rsm_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
// Eight columns and as many rows of 32 pixel cells make a sheet of 256 x 256 with 64 letters.
constexpr int kCell = 32, kColumns = 8;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A letter of the sheet: a frame bar on the left and a 3 x 4 pattern of
// blocks that the glyph number spells, so that every letter differs.
void DrawGlyph(bitmaps::Picture& sheet, int glyph)
{
    // Cells are numbered along the rows: glyph 9 starts at (32, 32).
    const int x0 = (glyph % kColumns) * kCell, y0 = (glyph / kColumns) * kCell;
    // The wrapping product scatters the glyph number, and its top 12 bits give one bit for each of
    // the 3 x 4 blocks. The lowest bit is forced on so that glyph 0, whose product is 0, still
    // shows a block. Glyph 1 gives 0x9E3.
    const uint32_t pattern = uint32_t(glyph) * 2654435761u >> 20 | 1u;
    for (int y = 4; y < 28; ++y)
        for (int x = 4; x < 28; ++x) {
            const bool bar = x < 8;
            // Blocks are 7 wide and 6 high, the last column only 6 wide because the letter ends at
            // pixel 27.
            const int bx = (x - 8) / 7, by = (y - 4) / 6;
            // Bits run along the rows from the top left: 0x9E3 fills the first two blocks of the
            // top row and all three of the third.
            const bool block = x >= 8 && bx < 3 && (pattern >> (by * 3 + bx) & 1u);
            if (bar || block) sheet.pixels[size_t(y0 + y) * size_t(sheet.width) + size_t(x0 + x)] = 0xFFFFFF;
        }
}

}  // namespace

// A square plate lying on the ground with a low spike in its middle; the
// vertical axis points down.
models::RsmModel TrapModel()
{
    constexpr float kHalf = 4, kSpike = -3;
    models::RsmNode plate;
    plate.name = "plate";
    plate.textures = {0};
    // Four corners of a plate 8 units wide, then the spike's tip; negative heights point up.
    plate.vertices = {{-kHalf, -0.2f, -kHalf}, {kHalf, -0.2f, -kHalf}, {-kHalf, -0.2f, kHalf}, {kHalf, -0.2f, kHalf},
                      {0, kSpike, 0}};
    // One entry for each vertex in the same order, which is why every face repeats its index
    // triple.
    plate.texVertices = {{kWhite, 0, 0}, {kWhite, 1, 0}, {kWhite, 0, 1}, {kWhite, 1, 1}, {kWhite, 0.5f, 0.5f}};
    // Two triangles make the plate; the other four join its edges to the tip, vertex 4.
    plate.faces = {{{0, 1, 2}, {0, 1, 2}, 0, 1, 0}, {{1, 3, 2}, {1, 3, 2}, 0, 1, 0},
                   {{0, 1, 4}, {0, 1, 4}, 0, 1, 0}, {{1, 3, 4}, {1, 3, 4}, 0, 1, 0},
                   {{3, 2, 4}, {3, 2, 4}, 0, 1, 0}, {{2, 0, 4}, {2, 0, 4}, 0, 1, 0}};
    models::RsmModel model;
    model.shadeType = 0;
    // Relative to "data/texture/", where SampleGroundUnits puts the picture.
    model.textures = {"trap\\plate.bmp"};
    model.mainNode = plate.name;
    model.nodes = {plate};
    return model;
}

bitmaps::Picture TrapTexture()
{
    return bitmaps::Picture{16, 16, std::vector<uint32_t>(16 * 16, kTrapColour)};
}

bitmaps::Picture GlyphSheet()
{
    bitmaps::Picture sheet{kCell * kColumns, kCell * kColumns, {}};
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), 0);
    for (int glyph = 0; glyph < kColumns * kColumns; ++glyph) DrawGlyph(sheet, glyph);
    return sheet;
}

std::string TrapModelPath()
{
    const char* utf8 = "data/model/외부소품/트랩03_3.rsm";
    // If the conversion fails, the UTF-8 path is returned instead.
    return tables::ToCp949(utf8).value_or(utf8);
}

std::vector<SampleFile> SampleGroundUnits()
{
    return {
        {TrapModelPath(), AsString(models::WriteRsm(TrapModel()))},
        {"data/texture/trap/plate.bmp", AsString(bitmaps::WriteBmp24(TrapTexture()))},
        {"data/texture/effect/alpabet.bmp", AsString(bitmaps::WriteBmp24(GlyphSheet()))},
    };
}

}  // namespace sampleworld
