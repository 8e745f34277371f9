#pragma once
// A writer-made sprite whose three motions are solid colours (red 4 x 6,
// green 6 x 6, blue 8 x 6 pixels, each standing on its point), put among
// the actors' resources under "trail.spr" and "trail.act".
#include <gtest/gtest.h>

#include <memory>

#include "actors/fake_actor_neighbours.h"
#include "files/formats/spr_res.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

inline constexpr const char* kTrailSprite = "trail.spr";
inline constexpr const char* kTrailAction = "trail.act";
inline constexpr uint32_t kTrailColours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
inline constexpr int kTrailWidths[3] = {4, 6, 8};
inline constexpr int kTrailHeight = 6;

// The sprite as loaded; null (with a test failure) when it did not load.
inline const CSprRes* AddTrailSprite(FakeActorNeighbours& actors)
{
    sprites::SprFile file;
    sprites::ActData act;
    act.actions.emplace_back();
    for (int i = 0; i < 3; ++i) {
        const int w = kTrailWidths[i];
        file.paletteImages.push_back(
            {uint16_t(w), uint16_t(kTrailHeight), std::vector<uint8_t>(size_t(w * kTrailHeight), uint8_t(i + 1))});
        sprites::SetPaletteColour(file, i + 1, kTrailColours[i]);
        sprites::ActLayerData layer;
        layer.x = -w / 2;
        layer.y = -kTrailHeight;
        layer.imageIndex = i;
        sprites::ActMotionData motion;
        motion.layers = {layer};
        act.actions[0].push_back(motion);
    }
    const std::vector<uint8_t> bytes = sprites::WriteSpr(file);
    auto spr = std::make_unique<CSprRes>();
    if (!spr->LoadFromMemory(bytes.data(), bytes.size(), kTrailSprite)) {
        ADD_FAILURE() << "the trail sprite did not load";
        return nullptr;
    }
    const CSprRes* loaded = spr.get();
    actors.resources[kTrailSprite] = std::move(spr);
    EXPECT_NE(actors.AddAct(kTrailAction, act), nullptr);
    return loaded;
}
