/*
 * Builds, in memory, the sprite and action files of single-coloured block actors and the script
 * that names their jobs. A Block holds the sizes and colours; Act turns it into the placement of
 * images in each action and Spr into the images themselves, so both must be given the same Block
 * for the image numbers to agree. The shadow has its own pair of builders, with one action and one
 * motion. SampleActorSprites joins the results to their archive paths, while BlockActorAct and
 * BlockActorSpr offer the same builders for a block of any size.
 */
#include "sample_actor_sprites.h"

#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

// Eight facings of stand, walk, attack, hurt, die and a second attack.
constexpr int kActions = 48;
// Both motions of an action are identical, so a block doesn't change as its action plays.
constexpr int kMotions = 2;
// Each action takes eight facings, so the fifth, dying, starts at 4 * 8 = 32 and ends at 39.
constexpr int kFirstDieAction = 32, kDieActions = 8;

struct Block {
    int width, height;
    uint32_t colour;
    // The block lying in the dying actions, when it has one (width 0: none).
    int lyingWidth = 0, lyingHeight = 0;
    uint32_t deadColour = 0;
};

// One motion of image `imageIndex`, a block of that size. A clip's offset is
// its top-left corner from the foot point: the block stands centred on the
// actor's cell.
sprites::ActMotionData BlockMotion(int width, int height, int imageIndex) {
    sprites::ActLayerData clip;
    // A 30 x 22 block gets the offset (-15, -22), which rests its bottom edge on the foot point.
    // The division rounds toward zero, so a width of 15 gives -7.
    clip.x = -width / 2;
    clip.y = -height;
    clip.imageIndex = imageIndex;
    sprites::ActMotionData motion;
    motion.layers = {clip};
    return motion;
}

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
// Text that can't be converted keeps its UTF-8 bytes, so a path is still produced.
std::string Cp949(const char* utf8) { return tables::ToCp949(utf8).value_or(utf8); }

std::string Act(const Block& block) {
    sprites::ActData act;
    act.actions.assign(kActions, std::vector<sprites::ActMotionData>(
                                     kMotions, BlockMotion(block.width, block.height, 0)));
    // Must follow the fill above, which gave the dying actions the standing block too. The test
    // has to match the one in Spr, since image 1 exists only when that one passes.
    if (block.lyingWidth > 0)
        for (int action = kFirstDieAction; action < kFirstDieAction + kDieActions; ++action)
            act.actions[size_t(action)].assign(kMotions, BlockMotion(block.lyingWidth, block.lyingHeight, 1));
    act.intervals.assign(kActions, 4.0f);
    return AsString(sprites::WriteAct(act));
}

std::string Spr(const Block& block) {
    sprites::SprFile spr;
    // Pushed first, so this is image 0, the number Act uses for standing; the lying block follows
    // as image 1. Each is filled with its own palette index, 1 or 2, because both share one
    // palette.
    spr.paletteImages.push_back({uint16_t(block.width), uint16_t(block.height),
                                 std::vector<uint8_t>(size_t(block.width * block.height), 1)});
    sprites::SetPaletteColour(spr, 1, block.colour);
    if (block.lyingWidth > 0) {
        spr.paletteImages.push_back({uint16_t(block.lyingWidth), uint16_t(block.lyingHeight),
                                     std::vector<uint8_t>(size_t(block.lyingWidth * block.lyingHeight), 2)});
        sprites::SetPaletteColour(spr, 2, block.deadColour);
    }
    return AsString(sprites::WriteSpr(spr));
}

// The ground shadow every sprite actor casts: a black ellipse centred on
// the foot point, drawn at half strength.
constexpr int kShadowWidth = 32, kShadowHeight = 12;

std::string ShadowAct() {
    sprites::ActLayerData clip;
    clip.x = -kShadowWidth / 2;
    // Half the height, where BlockMotion takes all of it: the offset (-16, -6) puts the middle of
    // the shadow on the foot point.
    clip.y = -kShadowHeight / 2;
    clip.alpha = 128;
    sprites::ActMotionData motion;
    motion.layers = {clip};
    sprites::ActData act;
    act.actions = {{motion}};
    act.intervals = {4.0f};
    return AsString(sprites::WriteAct(act));
}

std::string ShadowSpr() {
    std::vector<uint8_t> pixels(size_t(kShadowWidth * kShadowHeight), 0);
    const float a = kShadowWidth / 2.0f, b = kShadowHeight / 2.0f;
    for (int y = 0; y < kShadowHeight; ++y)
        for (int x = 0; x < kShadowWidth; ++x) {
            // Measured from the pixel's centre and scaled so that the ellipse becomes a unit
            // circle. Pixel (0, 5) gives about 0.94 + 0.01 and is filled; the corner (0, 0) gives
            // about 0.94 + 0.84 and stays index 0.
            const float dx = (float(x) + 0.5f - a) / a, dy = (float(y) + 0.5f - b) / b;
            if (dx * dx + dy * dy <= 1.0f) pixels[size_t(y * kShadowWidth + x)] = 1;
        }
    sprites::SprFile spr;
    spr.paletteImages.push_back({uint16_t(kShadowWidth), uint16_t(kShadowHeight), pixels});
    sprites::SetPaletteColour(spr, 1, 0x000000);
    return AsString(sprites::WriteSpr(spr));
}

}  // namespace

// The colour is 0 because Act never reads it; colours belong to the sprite file. With no lying
// size, the dying actions keep the standing block.
std::string BlockActorAct(int width, int height) { return Act(Block{width, height, 0}); }

std::string BlockActorSpr(int width, int height, uint32_t colour) { return Spr(Block{width, height, colour}); }

std::vector<SampleFile> SampleActorSprites()
{
    // The names go between Lua quotes unescaped, so they must not contain a quote or a backslash.
    // ReqJobName returns nil for an id that isn't in the table.
    const std::string jobNames = std::string("-- The sample world's monster and non-player character jobs.\n") +
                                 "local names = { [" + std::to_string(kSampleMonsterJob) + "] = \"" +
                                 kSampleMonsterName + "\", [" + std::to_string(kSampleNpcJob) + "] = \"" +
                                 kSampleNpcName + "\", [" + std::to_string(kSamplePedlarJob) + "] = \"" +
                                 kSamplePedlarName + "\", [" + std::to_string(kSampleConjurerJob) + "] = \"" +
                                 kSampleConjurerName + "\", [" + std::to_string(kSampleScarecrowJob) + "] = \"" + kSampleScarecrowModel +
                                 "\", [" + std::to_string(kDefaultSpriteJob) + "] = \"" +
                                 kDefaultSpriteName + "\" }\nfunction ReqJobName(id) return names[id] end\n";
    const std::string monster = "data/sprite/" + Cp949("몬스터/") + kSampleMonsterName;
    const std::string npc = std::string("data/sprite/npc/") + kSampleNpcName;
    const std::string pedlar = std::string("data/sprite/npc/") + kSamplePedlarName;
    const std::string conjurer = std::string("data/sprite/npc/") + kSampleConjurerName;
    const std::string signpost = std::string("data/sprite/npc/") + kDefaultSpriteName;
    const std::string homun = std::string("data/sprite/homun/") + kSampleHomunName;
    // Only the toad fills all six fields; the others stop at the colour, so they have no lying
    // image and stay upright when dying.
    const Block toad{30, 22, kSampleMonsterColour, 64, 12, kSampleMonsterDeadColour}, keeper{18, 44, 0xC8A040},
                post{6, 30, 0x8B6B3E}, reedling{14, 16, 0xD8B04A}, pack{20, 40, 0x7A4FA0},
                robe{16, 42, 0xEEEAF6}, ferry{14, 34, 0x3A8FA8};
    return {
        {"data/LuaFiles514/Lua Files/DataInfo/jobName.lub", jobNames},
        {monster + ".act", Act(toad)},
        {monster + ".spr", Spr(toad)},
        {npc + ".act", Act(keeper)},
        {npc + ".spr", Spr(keeper)},
        {pedlar + ".act", Act(pack)},
        {pedlar + ".spr", Spr(pack)},
        {conjurer + ".act", Act(robe)},
        {conjurer + ".spr", Spr(robe)},
        {signpost + ".act", Act(post)},
        {signpost + ".spr", Spr(post)},
        {homun + ".act", Act(reedling)},
        {homun + ".spr", Spr(reedling)},
        // The teleport service's ferrywoman on the world map.
        {"data/sprite/npc/4_f_didez6.act", Act(ferry)},
        {"data/sprite/npc/4_f_didez6.spr", Spr(ferry)},
        {"data/sprite/shadow.act", ShadowAct()},
        {"data/sprite/shadow.spr", ShadowSpr()},
    };
}

}  // namespace sampleworld
