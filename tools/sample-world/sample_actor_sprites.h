#pragma once
// The sample world's monster, non-player character and the user's
// homunculus: the data scripts' job names for their jobs, and a sprite and
// an action file of each under
// the folder the client looks in for that kind of job. Each is a solid
// block of its own colour standing on its origin, in every action; the
// monster lies down in its dying actions, a lower and wider block of its
// dead colour. The shadow every sprite actor casts lies beside them.
#include <cstdint>
#include <string>
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// A monster ("몬스터\" folder) and a non-player character ("npc\" folder).
inline constexpr int kSampleMonsterJob = 1002;
inline constexpr const char* kSampleMonsterName = "mossback_toad";
inline constexpr uint32_t kSampleMonsterColour = 0x3C7A2E;  // 0xRRGGBB of its block
inline constexpr uint32_t kSampleMonsterDeadColour = 0xDC2896;  // its block as it dies
inline constexpr int kSampleNpcJob = 60;
inline constexpr const char* kSampleNpcName = "4_lanternkeeper";
// The pedlar by the mill.
inline constexpr int kSamplePedlarJob = 61;
inline constexpr const char* kSamplePedlarName = "4_pedlar";
// The conjurer by the entry cell, pale so that the tints of her effects show.
inline constexpr int kSampleConjurerJob = 62;
inline constexpr const char* kSampleConjurerName = "4_conjurer";
// The user's homunculus ("homun\" folder) in the local world. The client
// names homunculus jobs from its own job table (the data scripts are asked
// for the names of other jobs only): the sprite takes that name.
inline constexpr int kSampleHomunJob = 6001;
inline constexpr const char* kSampleHomunName = "tav";
// A monster drawn from a skinned model (sample_models.h): its job name is
// the model's file name, whose number after the "_" is its animation row.
inline constexpr int kSampleScarecrowJob = 1490;
inline constexpr const char* kSampleScarecrowModel = "scarecrow_6.gr2";
// The job whose "npc\" sprite every actor loads before its own is set.
inline constexpr int kDefaultSpriteJob = 46;
inline constexpr const char* kDefaultSpriteName = "signpost";

// A block of that size standing on its foot point in every action of an
// actor: its action file and its sprite file (of that 0xRRGGBB colour).
std::string BlockActorAct(int width, int height);
std::string BlockActorSpr(int width, int height, uint32_t colour);

// The job-name script, the four sprite files and the shadow's two, with
// archive paths.
std::vector<SampleFile> SampleActorSprites();

}  // namespace sampleworld
