#include "sample_pc_layers.h"

#include "sprites/pal_writer.h"
#include "tables/table_writer.h"

namespace sampleworld {

namespace {

// Body, head, headgear (top, middle, low), weapon, glow, shield: each of its
// own width, so a drawn block tells its layer.
constexpr PcLayerBlock kBlocks[8] = {
    {16, 32, -8, -32, 0x3050C0},  // body: stands on the origin
    {14, 14, -7, -14, 0xE0B040},  // head: sits on its anchor, the origin
    {18, 6, -9, -20, 0xC03030},   // headgear over the head
    {10, 3, -5, -10, 0x30C030},   // headgear over the eyes
    {8, 3, -4, -5, 0xC030C0},     // headgear over the mouth
    {6, 28, 8, -36, 0xF0F0F0},    // weapon, right of the body
    {7, 30, 8, -37, 0x40E0E0},    // the weapon's glow over it
    {12, 16, -20, -26, 0x806040}, // shield, left of the body
};
// The body's anchor is its top edge; the head's and headgear's their origin.
constexpr int kBodyAnchorY = -32;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::string Cp949(const char* utf8) { return tables::ToCp949(utf8).value_or(utf8); }

}  // namespace

const PcLayerBlock& SamplePcLayerBlock(int layer) { return kBlocks[layer & 7]; }

sprites::ActData SamplePcLayerAct(int layer)
{
    const PcLayerBlock& block = SamplePcLayerBlock(layer);
    sprites::ActLayerData clip;
    clip.x = block.x;
    clip.y = block.y;
    sprites::ActMotionData motion;
    motion.layers = {clip};
    if (layer == 0) motion.attachPoints = {{0, kBodyAnchorY, 0}};
    if (layer >= 1 && layer <= 4) motion.attachPoints = {{0, 0, 0}};
    sprites::ActData act;
    act.actions.assign(kSamplePcActions, std::vector<sprites::ActMotionData>(kSamplePcMotions, motion));
    act.intervals.assign(kSamplePcActions, 4.0f);
    return act;
}

std::vector<uint8_t> SamplePcLayerSprite(int layer)
{
    const PcLayerBlock& block = SamplePcLayerBlock(layer);
    sprites::SprFile spr;
    spr.paletteImages.push_back({uint16_t(block.width), uint16_t(block.height),
                                 std::vector<uint8_t>(size_t(block.width * block.height), 1)});
    sprites::SetPaletteColour(spr, 1, block.colour);
    return sprites::WriteSpr(spr);
}

clips::ImfFile SamplePcImf(bool headFirst)
{
    clips::ImfFile imf;
    for (int layer = 0; layer < 2; ++layer) {
        const int priority = (layer == 0) != headFirst ? 1 : 0;
        imf.layers.push_back(std::vector<std::vector<clips::ImfMotion>>(
            kSamplePcActions, std::vector<clips::ImfMotion>(kSamplePcMotions, clips::ImfMotion{priority, 0, 0})));
    }
    return imf;
}

std::vector<uint8_t> SamplePcPalette(uint32_t colour)
{
    std::vector<sprites::PalColour> colours(256);
    colours[1] = {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 0};
    return sprites::WritePal(colours);
}

std::vector<SampleFile> SamplePcLayerFiles()
{
    const std::string sprite = "data/sprite/";
    const std::string male = Cp949("남");
    // Headgear, weapon and shield, without their extension; the body and
    // the head are the character windows' (sample_characters.cpp).
    const std::string names[] = {
        sprite + Cp949("악세사리/") + male + "/" + male + Cp949("_표본모자"),
        sprite + Cp949("인간족/검사/검사_") + male + Cp949("_표본검"),
        sprite + Cp949("방패/검사/검사_") + male + Cp949("_가드"),
    };
    const int layers[] = {kSamplePcHeadgearLayer, kSamplePcWeaponLayer, kSamplePcShieldLayer};
    std::vector<SampleFile> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back({names[i] + ".act", AsString(sprites::WriteAct(SamplePcLayerAct(layers[i])))});
        files.push_back({names[i] + ".spr", AsString(SamplePcLayerSprite(layers[i]))});
    }
    files.push_back({"data/palette/" + Cp949("머리/머리") + "4_" + male + "_1.pal", AsString(SamplePcPalette(0x603018))});
    files.push_back({"data/palette/" + Cp949("몸/검사_") + male + "_2.pal", AsString(SamplePcPalette(0x28508C))});
    files.push_back({"data/imf/" + Cp949("검사_") + male + ".imf", AsString(clips::WriteImf(SamplePcImf(false)))});
    // The mage's (a passer-by of the local world) keeps the same order.
    files.push_back({"data/imf/" + Cp949("마법사_") + male + ".imf", AsString(clips::WriteImf(SamplePcImf(false)))});
    // The headgear word of look 7, the leather cap the local world's user wears.
    files.push_back({"data/LuaFiles514/Lua Files/DataInfo/accName.lub",
                     "function ReqAccName(id) if id == " + std::to_string(kSampleCapLook) + " then return \"" +
                         Cp949("_표본모자") + "\" end end\n"});
    // --- the map's pictures: the novices' layer order, asked for every frame they are drawn ---
    for (const char* sex : {"남", "여"})
        files.push_back({"data/imf/" + Cp949("초보자_") + Cp949(sex) + ".imf", AsString(clips::WriteImf(SamplePcImf(false)))});
    // --- end of the map's pictures ---
    return files;
}

}  // namespace sampleworld
