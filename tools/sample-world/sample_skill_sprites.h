#pragma once
// The sprites and pictures of the local world's skill sprites and summons:
// - below "data/sprite/이팩트/": the birthday firework (a burst of gold and
//   rose sparks opening over eight pictures) and the plain trap (a dark
//   iron ring with teeth, lying on its point);
// - below "data/sprite/몬스터/": the small nirpo that springs up in a ring
//   round the meadow's toad (eight directions, two steps each);
// - below "data/texture/effect/": the sleep icon's letters ("zz.bmp");
// - below "data/wav/effect/": the firework's crackle.
// None of their colours is one the first-hour walk looks for (the toad's
// green, the tonic's cyan, the pedlar's violet).
#include <cstdint>
#include <vector>

#include "sample_world.h"
#include "sprites/act_writer.h"
#include "sprites/spr_writer.h"

namespace sampleworld {

inline constexpr int kFireworkPictures = 8;
inline constexpr int kFireworkSize = 48;
inline constexpr uint32_t kFireworkGold = 0xFFC840, kFireworkRose = 0xF07888;
inline constexpr int kTrapWidth = 24, kTrapHeight = 12;
inline constexpr uint32_t kTrapIron = 0x404048, kTrapTeeth = 0xB8B8C0;
inline constexpr int kNirpoWidth = 16, kNirpoHeight = 20;
inline constexpr uint32_t kNirpoFur = 0x8C6A48, kNirpoEyes = 0xF8F0D0;

sprites::SprFile FireworkSprite();
sprites::ActData FireworkAct();
sprites::SprFile TrapSprite();
sprites::ActData TrapAct();
sprites::SprFile NirpoSprite();
sprites::ActData NirpoAct();

std::vector<SampleFile> SampleSkillSprites();

}  // namespace sampleworld
