#pragma once
// The sample world's skill scripts: the job chains and skill trees of the
// two sample jobs, the skills' descriptions, and a few skills' effects,
// sounds and motions.
#include <vector>

#include "sample_world.h"

namespace sampleworld {

// "Lua Files\SkillInfoz\jobinheritlist", "...\skilltreeview", "...\SkillDescript" and
// "Lua Files\SkillEffectInfo\SkillEffectInfoList", by archive path.
std::vector<SampleFile> SampleSkillScripts();

}  // namespace sampleworld
