#include "sample_item_sprites.h"

#include <set>

#include "sample_tables.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

struct ItemColour {
    int itemId;
    uint32_t colour;
};

// One clear, saturated colour per item, none of them the map's or the
// actors' colours, so a look at the sprite's centre tells which item lies
// there.
constexpr ItemColour kItemColours[] = {
    {7001, 0xFF40A0},  // Apple Tart: pink
    {501, 0x20E0E0},   // Meadow Tonic: cyan
    {7011, 0xFF8000},  // Lantern Oil: orange
    {7101, 0x4060FF},  // Iron Sword: blue
    {7102, 0x80FF00},  // Oak Staff: lime
    {7201, 0xA050FF},  // Leather Cap: violet
    {7311, 0x00A060},  // Traveller's Cloak: green
    {7401, 0xFF2020},  // Ember Card: red
    {7601, 0xFFD700},  // Lantern Charm: gold
    {7301, 0xFFFF40},  // Iron Ring: yellow
    {7602, 0xB08040},  // Reed Basket: reed brown
    {994, 0x8C2E1A},   // Ember Flint: rust
    {1000, 0xD8CC8C},  // Dry Reed: straw
    {7103, 0xFF6A30},  // Reed Torch: flame
    {7006, 0xC06020},  // Mill Tarts: baked brown
    {7701, 0x8C5A2C},  // Tarnwick Almanac: leather binding
};

constexpr uint32_t kRimColour = 0x202020;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::string Cp949(const std::string& utf8) { return tables::ToCp949(utf8).value_or(utf8); }

// A square of the colour with a dark one-pixel rim.
std::string Spr(uint32_t colour) {
    constexpr int n = kItemSpriteSize;
    std::vector<uint8_t> indices;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) indices.push_back(x == 0 || y == 0 || x == n - 1 || y == n - 1 ? 2 : 1);
    sprites::SprFile spr;
    spr.paletteImages.push_back({uint16_t(n), uint16_t(n), indices});
    sprites::SetPaletteColour(spr, 1, colour);
    sprites::SetPaletteColour(spr, 2, kRimColour);
    return AsString(sprites::WriteSpr(spr));
}

// A ground item draws the first motion of its first action; the square
// stands on the item's point, centred across it.
std::string Act() {
    sprites::ActLayerData clip;
    clip.x = -kItemSpriteSize / 2;
    clip.y = -kItemSpriteSize;
    sprites::ActMotionData motion;
    motion.layers = {clip};
    sprites::ActData act;
    act.actions = {{motion}};
    act.intervals = {4.0f};
    return AsString(sprites::WriteAct(act));
}

}  // namespace

uint32_t SampleItemSpriteColour(int itemId) {
    for (const ItemColour& entry : kItemColours)
        if (entry.itemId == itemId) return entry.colour;
    return kFallbackItemSpriteColour;
}

std::vector<SampleFile> SampleItemSprites() {
    const std::string folder = "data/sprite/" + Cp949("아이템/");
    std::vector<SampleFile> files;
    std::set<std::string> written;
    auto add = [&](const std::string& resourceName, uint32_t colour) {
        if (resourceName.empty() || !written.insert(resourceName).second) return;
        const std::string name = folder + Cp949(resourceName);
        files.push_back({name + ".spr", Spr(colour)});
        files.push_back({name + ".act", Act()});
    };
    // The identified names first: a name two items share (a card's) takes
    // the colour of the item it names once identified.
    const std::vector<tables::ItemInfoRow> rows = tables::SampleItemRows();
    for (const tables::ItemInfoRow& row : rows) add(row.identifiedResName, SampleItemSpriteColour(row.id));
    for (const tables::ItemInfoRow& row : rows) add(row.unidentifiedResName, SampleItemSpriteColour(row.id));
    // The client's sprite for an item the table does not name, and for a
    // dragged name that has no sprite of its own.
    add("사과", kFallbackItemSpriteColour);
    add("zy_pekizalzotvife", kFallbackItemSpriteColour);
    return files;
}

}  // namespace sampleworld
