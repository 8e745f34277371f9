#pragma once
// The sample world's talk tables and hit sounds: "MonsterTalkTable.xml"
// with the lines the sample monster shouts when it attacks, and short waves
// for the hits and swings the local world's fights play.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// The files, below the world folder ("data/...").
std::vector<SampleFile> SamplePetMonsterTables();

}  // namespace sampleworld
