#pragma once
// Writer-made body files for actors whose action one pixel tells: the
// stand, walk, dead and attack actions (8 directions each) show solid
// blocks of their own colour and width, standing on the foot point, two
// motions each; every other action shows the stand block.
#include <cstdint>
#include <string>
#include <vector>

#include "sprite_files.h"

struct ActionBlock {
    int firstAction;  // of its eight directions
    int width;        // image pixels; 40 high
    uint8_t red, green, blue;
};

inline const std::vector<ActionBlock>& ActionBlocks()
{
    static const std::vector<ActionBlock> blocks = {
        {0, 10, 255, 0, 0},    // stand: red
        {8, 12, 0, 255, 0},    // walk: green
        {64, 14, 0, 0, 255},   // dead: blue
        {80, 16, 255, 255, 0}, // attack: yellow
    };
    return blocks;
}
inline constexpr int kActionBlockHeight = 40;
inline constexpr int kActionFileActions = 104;

// The block of an action (the stand's for actions without their own).
inline size_t ActionBlockIndex(int action)
{
    for (size_t i = 0; i < ActionBlocks().size(); ++i)
        if (action >= ActionBlocks()[i].firstAction && action < ActionBlocks()[i].firstAction + 8) return i;
    return 0;
}

// One palette image per block, filled with palette entry i + 1.
inline std::vector<uint8_t> ActionBlockSprite()
{
    sprites::SprFile file;
    const auto& blocks = ActionBlocks();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const ActionBlock& b = blocks[i];
        file.paletteImages.push_back({uint16_t(b.width), uint16_t(kActionBlockHeight),
                                      std::vector<uint8_t>(size_t(b.width * kActionBlockHeight), uint8_t(i + 1))});
        file.palette[(i + 1) * 4] = b.red;
        file.palette[(i + 1) * 4 + 1] = b.green;
        file.palette[(i + 1) * 4 + 2] = b.blue;
    }
    return sprites::WriteSpr(file);
}

inline sprites::ActData ActionBlockAct()
{
    sprites::ActData data;
    for (int action = 0; action < kActionFileActions; ++action) {
        const size_t index = ActionBlockIndex(action);
        sprites::ActLayerData layer;
        layer.x = -ActionBlocks()[index].width / 2;
        layer.y = -kActionBlockHeight;
        layer.imageIndex = int32_t(index);
        sprites::ActMotionData motion;
        motion.layers = {layer};
        data.actions.push_back({motion, motion});
        data.intervals.push_back(4.0f);
    }
    return data;
}

// The body files under the name every new object starts with.
inline void AddActionBlockBody(FakeActorNeighbours& res)
{
    res.AddAct("NPC\\villager.act", ActionBlockAct());
    AddSprite(res, "NPC\\villager.spr", ActionBlockSprite());
}
