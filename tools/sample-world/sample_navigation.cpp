#include "sample_navigation.h"

#include <cmath>
#include <functional>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"
#include "sample_map.h"
#include "sample_second_map.h"
#include "tables/navi_table_writer.h"
#include "tables/table_writer.h"

namespace sampleworld {
namespace {

// The mill's map is known to the tables only: no zone server serves it.
constexpr const char* kMillMapName = "tarnwick03";

tables::NaviTableSet Tables()
{
    const std::string meadow = kSampleMapName, hollow = kSecondMapName, mill = kMillMapName;
    tables::NaviTableSet set;
    set.maps = {{meadow, "Tarnwick Meadow", 5001, 24, 24},
                {hollow, "Tarnwick Hollow", 5001, 16, 12},
                {mill, "Tarnwick Mill", 0, 20, 20}};
    set.npcs = {{meadow, 110002, 101, 90, "Lantern Keeper", "lantern_keeper", 15, 8},
                {meadow, 110030, 101, 91, "Brannock Tew", "pedlar", 4, 15},
                {meadow, 110040, 101, 92, "Sefa Emberly", "conjurer", 17, 11},
                {mill, 110050, 101, 93, "Hadra Quell", "miller", 10, 6}};
    set.mobs = {{meadow, 120001, 300, 1 * 65536 + 1101, "Mossback Toad", "MOSSBACK_TOAD", 6, 0x010203},
                {hollow, 120002, 300, 2 * 65536 + 1102, "Reed Beetle", "REED_BEETLE", 9, 0x020102}};
    set.links = {{{meadow, 130001, 200, 45, "East Warp", "", 23, 10}, hollow, 2, 6},
                 {{hollow, 130002, 200, 45, "West Warp", "", 0, 6}, meadow, 22, 10}};
    set.linkDistances = {{meadow, {{130001, {{"E", 130002, 2}}}}}, {hollow, {{130002, {{"E", 130001, 1}}}}}};
    set.npcDistances = {{meadow, {{110030, {{hollow, 130002, 14}, {"", 140001, 9}}}}}};
    set.scrolls = {{"Meadow Leaf", 140001, 601, meadow, 12, 12, {{130001, 11}}}};
    return set;
}

// The hollow's field below the fields, and the caves beside it: world view
// rectangles of the world picture.
struct PictureBox {
    int left, top, right, bottom;
};
constexpr PictureBox kHollow{150, 164, 206, 212}, kCaves{214, 172, 246, 204};
// The caves' floor is known to the world view only.
constexpr const char* kCaveMapName = "tarnwick04.rsw";

// The sky barge's landings on the world picture (its stops are fixed map
// names of the client's airship routes).
struct SkyLanding {
    const char* map;
    int left, top, right, bottom;
};
std::vector<SkyLanding> SkyLandings()
{
    return {{"ostiva.rsw", 12, 168, 52, 198}, {"pelk.rsw", 60, 186, 100, 216}, {"ke_fild12.rsw", 104, 166, 144, 196}};
}

tables::WorldViewWorld World()
{
    // The world view knows maps by their world file names.
    const std::string meadow = std::string(kSampleMapName) + ".rsw", hollow = std::string(kSecondMapName) + ".rsw",
                      mill = std::string(kMillMapName) + ".rsw";
    tables::WorldViewWorld world{"Tarnwick", "worldview\\tarnwick_world.bmp", {}, {}};
    world.maps = {{101, meadow, 24, 40, 140, 150, "Mossback Toad", "Lv 6"},
                  {101, mill, 150, 60, 220, 130, "", ""},
                  {103, hollow, kHollow.left, kHollow.top, kHollow.right, kHollow.bottom, "Reed Beetle", "Lv 9"}};
    // The sky barge's three landings south-west of the fields: hovering one
    // shows the barge's round between them.
    for (const SkyLanding& landing : SkyLandings())
        world.maps.push_back({102, landing.map, landing.left, landing.top, landing.right, landing.bottom, "", ""});
    // The caves beside the hollow, a dungeon of one floor.
    world.maps.push_back({1, kCaveMapName, kCaves.left, kCaves.top, kCaves.right, kCaves.bottom, "Reed Caves 1", ""});
    world.fields = {{101, 16, 32, 232, 160, "Tarnwick Fields", "Fields"},
                    {1, kCaves.left, kCaves.top, kCaves.right, kCaves.bottom, "Reed Caves", "Deep reeds"},
                    {102, 10, 164, 146, 218, "Skyway", "Sky barge"},
                    {103, 148, 162, 208, 214, "Tarnwick Hollow", "Hollow"}};
    return world;
}

// The world picture: meadow green, the mill's yellow field, the hollow's
// reed green and the caves' dark mouth; 256 x 224 pixels.
std::string WorldPicture()
{
    constexpr int kWidth = 256, kHeight = 224;
    bitmaps::Picture picture{kWidth, kHeight, std::vector<uint32_t>(size_t(kWidth * kHeight), 0x4F7A3A)};
    auto fill = [&](int left, int top, int right, int bottom, uint32_t colour) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                picture.pixels[size_t(y * kWidth + x)] = colour;
    };
    fill(24, 40, 140, 150, 0x6C9A48);
    fill(150, 60, 220, 130, 0xC8B060);
    fill(kHollow.left, kHollow.top, kHollow.right, kHollow.bottom, 0x5A7A50);
    fill(kCaves.left, kCaves.top, kCaves.right, kCaves.bottom, 0x3A3428);
    for (const SkyLanding& landing : SkyLandings()) fill(landing.left, landing.top, landing.right, landing.bottom, 0x7AA8C8);
    const std::vector<uint8_t> bmp = bitmaps::WriteBmp24(picture);
    return std::string(bmp.begin(), bmp.end());
}

// The guidance's ground arrow of one path direction (the walking steps of
// directions 0 to 7: (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1),
// (1, 0), (1, 1), with the map's y up the picture): a white arrow on a clear
// 32 x 32 picture, tinted by the route finder as it draws it.
std::string ArrowPicture(int direction)
{
    constexpr int kSize = 32;
    constexpr int kStepX[8] = {0, -1, -1, -1, 0, 1, 1, 1}, kStepY[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    const double length = std::hypot(kStepX[direction], kStepY[direction]);
    const double ux = kStepX[direction] / length, uy = -kStepY[direction] / length;
    std::vector<uint32_t> pixels(size_t(kSize * kSize), 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double px = x + 0.5 - kSize / 2.0, py = y + 0.5 - kSize / 2.0;
            const double along = px * ux + py * uy, across = std::abs(-px * uy + py * ux);
            const bool head = along >= 0 && along <= 12 && across <= (12 - along) * 0.7;
            const bool shaft = along >= -12 && along < 0 && across <= 3;
            if (head || shaft) pixels[size_t(y * kSize + x)] = 0xFFFFFFFF;
        }
    const std::vector<uint8_t> tga = bitmaps::WriteTga32({kSize, kSize, std::move(pixels)});
    return std::string(tga.begin(), tga.end());
}

// The teleport service of the meadow: to the hollow and to the mill.
std::vector<tables::MoveMapServiceRow> Services()
{
    const std::string meadow = std::string(kSampleMapName) + ".rsw", hollow = std::string(kSecondMapName) + ".rsw",
                      mill = std::string(kMillMapName) + ".rsw";
    return {{meadow, {hollow, mill}}};
}

// A small picture drawn pixel by pixel; magenta is the transparent key.
constexpr uint32_t kKeyColour = 0xFF00FF;
std::string Bmp(int width, int height, const std::function<uint32_t(int x, int y)>& pixel)
{
    bitmaps::Picture picture{width, height, std::vector<uint32_t>(size_t(width * height), kKeyColour)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels[size_t(y * width + x)] = pixel(x, y);
    const std::vector<uint8_t> bmp = bitmaps::WriteBmp24(picture);
    return std::string(bmp.begin(), bmp.end());
}

std::string Disc(int size, uint32_t colour, uint32_t rim)
{
    return Bmp(size, size, [=](int x, int y) {
        const double r = size / 2.0, d = std::hypot(x + 0.5 - r, y + 0.5 - r);
        return d > r ? kKeyColour : d > r - 2 ? rim : colour;
    });
}

std::string Frame(int size, uint32_t colour, int thickness)
{
    return Bmp(size, size, [=](int x, int y) {
        const bool edge = x < thickness || y < thickness || x >= size - thickness || y >= size - thickness;
        return edge ? colour : kKeyColour;
    });
}

std::string Solid(int width, int height, uint32_t colour)
{
    return Bmp(width, height, [=](int, int) { return colour; });
}

// The world map's pictures: faces of the party, the route's line and end
// flag, the target's frame, the dungeon marks, the service arrow, the
// airship with its path and trail, the close and search buttons, and a
// preview of each map.
std::vector<SampleFile> WorldMapPictures(const std::string& folder)
{
    const std::string view = folder + "worldview_interface/";
    std::vector<SampleFile> files = {
        {view + "wv_face.bmp", Disc(16, 0x50B0F0, 0x20405A)},
        {view + "wv_face1.bmp", Disc(16, 0xF0D050, 0x5A4A20)},
        {view + "wv_Airf2.bmp", Solid(8, 8, 0xF0E070)},
        {view + "wv_Airf3.bmp", Solid(8, 8, 0xA0D8F0)},
        {view + "wv_Airf.bmp", Disc(16, 0xE8F4FF, 0xE8F4FF)},
        {view + "wv_End.bmp", Bmp(16, 16, [](int x, int y) {
             if (x == 2) return 0x402010u;  // the pole
             return x > 2 && x < 14 && y < 8 ? 0xE03030u : kKeyColour;
         })},
        {view + "wv_Select.bmp", Frame(32, 0xFFE040, 3)},
        {view + "wv_dunPos.bmp", Frame(32, 0x806040, 2)},
        {view + "wv_dunSelect.bmp", Frame(32, 0xC09060, 2)},
        // A sky barge seen from above: the hull, the deck and the balloon.
        {view + "wv_airplen32.bmp", Bmp(32, 32, [](int x, int y) {
             const double dx = (x + 0.5 - 16) / 9, dy = (y + 0.5 - 16) / 14;
             if (dx * dx + dy * dy <= 1) return std::abs(x - 16) < 3 ? 0x8A5A30u : 0xF0F0F0u;
             return std::abs(x - 16) < 12 && y > 18 && y < 22 ? 0x6A4020u : kKeyColour;
         })},
        {"data/texture/mapArrow_body.bmp", Solid(16, 16, 0xFFFFFF)},
        {"data/texture/mapArrow_head.bmp", Bmp(16, 16, [](int x, int y) {
             return std::abs(x - 8) <= (15 - y) / 2 ? 0xFFFFFFu : kKeyColour;
         })},
        {folder + "basic_interface/world_close_off.bmp", Bmp(16, 16, [](int x, int y) {
             return x == y || x + y == 15 ? 0xFFFFFFu : 0x803030u;
         })},
        {folder + "basic_interface/world_close_on.bmp", Bmp(16, 16, [](int x, int y) {
             return x == y || x + y == 15 ? 0xFFFFFFu : 0xC04040u;
         })},
    };
    const uint32_t searchBacks[3] = {0x6A7A8A, 0x8A9AAA, 0x4A5A6A};
    const char* searchNames[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        files.push_back({folder + "navigation_interface/NaviSearch_" + searchNames[i] + ".bmp",
                         Bmp(36, 18, [back = searchBacks[i]](int x, int y) {
                             const double d = std::hypot(x - 16.5, y - 8.5);
                             if (d > 3.5 && d < 5.5) return 0xFFFFFFu;
                             return x > 19 && x < 24 && y == x - 8 ? 0xFFFFFFu : back;
                         })});
    struct Preview {
        const char* map;
        uint32_t ground, mark;
    };
    for (const Preview& p : {Preview{kSampleMapName, 0x6C9A48, 0x3A6AA0}, Preview{kSecondMapName, 0x3A3428, 0x9A8A60},
                             Preview{kMillMapName, 0xC8B060, 0x806040}})
        files.push_back({folder + "map/" + p.map + ".bmp", Bmp(128, 128, [p](int x, int y) {
                             return std::hypot(x - 64, y - 64) < 20 ? p.mark : p.ground;
                         })});
    return files;
}

}  // namespace

std::vector<SampleFile> SampleNavigationFiles()
{
    // The sample world's server type is "local": the "_krLoc" set.
    const std::string lua = "data/LuaFiles514/Lua Files/";
    std::vector<SampleFile> files;
    for (auto& [stem, source] : tables::WriteNaviScripts(Tables(), "_krLoc"))
        files.push_back({lua + "Navigation/" + stem + ".lub", std::move(source)});
    for (auto& [stem, source] : tables::WriteWorldViewScripts({World()}))
        files.push_back({lua + "worldviewdata/" + stem + ".lub", std::move(source)});
    for (auto& [stem, source] : tables::WriteMoveMapServiceScripts(Services(), {}))
        files.push_back({lua + "DataInfo/" + stem + ".lub", std::move(source)});
    const std::string folder = "data/texture/" + tables::ToCp949("유저인터페이스").value_or("") + "/";
    files.push_back({folder + "worldview/tarnwick_world.bmp", WorldPicture()});
    for (SampleFile& file : WorldMapPictures(folder)) files.push_back(std::move(file));
    for (int direction = 0; direction < 8; ++direction)  // the guidance's ground arrows
        files.push_back({folder + "navigation_interface/Navi_grid_" + std::to_string(direction) + ".tga",
                         ArrowPicture(direction)});
    return files;
}

}  // namespace sampleworld
