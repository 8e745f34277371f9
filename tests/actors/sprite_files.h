#pragma once
// Writer-made sprite and action files for pixel tests: a solid image of one
// colour, an action of one clip, and a red villager with its shadow held by
// the fake resource manager. A sprite that does not read throws, so the files
// serve fuzzers and benchmarks without gtest.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_actor_neighbours.h"
#include "files/formats/spr_res.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

// One palette image of w x h filled with index 1, entry 1 of the palette
// being (red, green, blue).
inline std::vector<uint8_t> SolidSprite(int w, int h, uint8_t red, uint8_t green, uint8_t blue)
{
    sprites::SprFile file;
    file.paletteImages.push_back({uint16_t(w), uint16_t(h), std::vector<uint8_t>(size_t(w * h), 1)});
    file.palette[4] = red;
    file.palette[5] = green;
    file.palette[6] = blue;
    return sprites::WriteSpr(file);
}

inline sprites::ActData OneClip(int x, int y, uint8_t alpha)
{
    sprites::ActLayerData layer;
    layer.x = x;
    layer.y = y;
    layer.alpha = alpha;
    sprites::ActMotionData motion;
    motion.layers = {layer};
    sprites::ActData data;
    data.actions = {{motion}};
    return data;
}

inline void AddSprite(FakeActorNeighbours& res, const std::string& name, const std::vector<uint8_t>& bytes)
{
    auto spr = std::make_unique<CSprRes>();
    if (!spr->LoadFromMemory(bytes.data(), bytes.size(), name.c_str()))
        throw std::logic_error("the sample sprite does not read: " + name);
    res.resources[name] = std::move(spr);
}

// A 16 x 32 red body standing on its foot point, and a 40 x 8 black shadow
// centred under it at half strength; each `size` times as large.
inline void AddRedVillagerAndShadow(FakeActorNeighbours& res, int size = 1)
{
    res.AddAct("NPC\\villager.act", OneClip(-8 * size, -32 * size, 255));
    AddSprite(res, "NPC\\villager.spr", SolidSprite(16 * size, 32 * size, 255, 0, 0));
    res.AddAct("shadow.act", OneClip(-20 * size, -4 * size, 128));
    AddSprite(res, "shadow.spr", SolidSprite(40 * size, 8 * size, 0, 0, 0));
}
