#pragma once
// The travelling primitive kinds over the classic-effect fakes: an effect
// that lives on, one primitive of a kind stepped frame by frame, and a
// writer-made sprite whose three motions are solid colours (red 4 x 6,
// green 6 x 6, blue 8 x 6 pixels, each standing on its point).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classic_fixture.h"
#include "files/formats/spr_res.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

inline constexpr const char* kTrailSprite = "trail.spr";
inline constexpr const char* kTrailAction = "trail.act";
inline constexpr uint32_t kTrailColours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
inline constexpr int kTrailWidths[3] = {4, 6, 8};
inline constexpr int kTrailHeight = 6;

class PrimTravelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = scope.Launch(master, 445);
        effect->SetLifetime(CQvnEffect::kEndless);
        AddTrailSprite();
    }
    CEffectPrim* Launch(int kind)
    {
        CEffectPrim* prim = effect->LaunchEffectPrim(kind, 0, 0, 0);
        prim->m_lifetime = 100000;
        return prim;
    }
    // The sprite kinds' look: the solid-colour motions, shown one frame each.
    void GiveSprite(CEffectPrim& prim)
    {
        prim.SetSprName(kTrailSprite);
        prim.SetActName(kTrailAction);
        prim.m_frameDelay = 1;
    }
    // Steps the primitive `frames` times; false once it ended.
    static bool Step(CEffectPrim& prim, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            if (!prim.OnProcess()) return false;
        return true;
    }

    void AddTrailSprite()
    {
        sprites::SprFile file;
        sprites::ActData act;
        act.actions.emplace_back();
        for (int i = 0; i < 3; ++i) {
            const int w = kTrailWidths[i];
            file.paletteImages.push_back({uint16_t(w), uint16_t(kTrailHeight),
                                          std::vector<uint8_t>(size_t(w * kTrailHeight), uint8_t(i + 1))});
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
        ASSERT_TRUE(spr->LoadFromMemory(bytes.data(), bytes.size(), kTrailSprite));
        sprite = spr.get();
        scope.actors.resources[kTrailSprite] = std::move(spr);
        ASSERT_NE(scope.actors.AddAct(kTrailAction, act), nullptr);
    }

    ClassicEffectScope scope;
    ProbeMaster master;
    CQvnEffect* effect = nullptr;
    const CSprRes* sprite = nullptr;
};
