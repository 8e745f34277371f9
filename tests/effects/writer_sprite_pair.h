#pragma once
// A writer-made sprite and action pair for the sprite particles: one 4 x 4
// picture of one colour, and one action of two motions, each one layer of
// that picture at alpha 200.
#include <cstdint>
#include <vector>

#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

inline std::vector<uint8_t> WriterSpriteBytes()
{
    sprites::SprFile f;
    f.paletteImages.push_back({4, 4, std::vector<uint8_t>(16, 1)});
    sprites::SetPaletteColour(f, 1, 0xC08040);
    return sprites::WriteSpr(f);
}

inline std::vector<uint8_t> WriterActionBytes()
{
    sprites::ActData act;
    act.actions.emplace_back(2);
    for (auto& motion : act.actions[0]) {
        sprites::ActLayerData layer;
        layer.imageIndex = 0;
        layer.alpha = 200;
        motion.layers = {layer};
    }
    return sprites::WriteAct(act);
}
