#include "sample_skill_scripts.h"

namespace sampleworld {
namespace {

// Job 0 (the beginner) stands alone; job 2 (the caster) learns on from it.
// GetInheritJob fills JobInheritTable with the chain, the job itself at
// step 1, and answers the chain's length.
constexpr const char* kJobInherit = R"(-- Job chains: each job and the jobs it learns on from.
local chains = { [0] = { 0 }, [2] = { 2, 0 } }
JobInheritTable = {}
JOB_INHERIT_LIST2 = {}
function GetInheritJob(job)
  local chain = chains[job]
  JobInheritTable = {}
  if not chain then return -1 end
  for step, j in ipairs(chain) do JobInheritTable[step] = j end
  return #chain
end
)";

// Each job's skills: tab, id, name (the icon's too), grid cell (row * 7 +
// column), top level, whether a click in the tree raises it; then the
// skills each one needs, with their levels. The beginner's tree: Basic Skill,
// Ember Dart and Quickstep across the top row, Hearth Ward and Kindle Mastery
// below them.
constexpr const char* kSkillTree = R"(-- Skill trees of the sample jobs.
local trees = {
  [0] = { { 0, 1, "WK_BASICS", 0, 9, 0 },
          { 0, 40, "QV_EMBER_DART", 1, 10, 1 },
          { 0, 42, "QV_QUICKSTEP", 2, 5, 1 },
          { 0, 41, "QV_HEARTH_WARD", 7, 5, 1 },
          { 0, 43, "QV_KINDLE_MASTERY", 8, 10, 1 } },
  [2] = { { 1, 14, "QV_FROST_NEEDLE", 0, 10, 0 },
          { 1, 19, "QV_EMBER_BOLT", 1, 10, 1 },
          { 1, 20, "QV_ARC_SPARK", 8, 10, 0 } },
}
local needs = { [20] = { { 14, 4 }, { 19, 4 } },
                [40] = { { 1, 1 } }, [42] = { { 1, 2 } }, [41] = { { 1, 3 } }, [43] = { { 40, 3 }, { 1, 3 } } }
function InitSkillTreeView(job, last)
  for _, s in ipairs(trees[job] or {}) do
    c_AddSkillList(s[1], s[2], s[3], s[4], s[5], s[6])
    for _, n in ipairs(needs[s[2]] or {}) do c_AddNeedSkillList(s[2], n[1], n[2]) end
  end
end
)";

// The skills' descriptions for the skill description window, by skill (the
// same for every job). The tree asks with flag 1 for a skill that cannot be
// raised yet; no text (nil) for a skill without a description.
constexpr const char* kSkillDescriptions = R"(-- Skill descriptions.
local texts = {
  [1] = "Basic Skill: the first things every traveller learns. Level 1 lets you trade, level 2 sit and rest, level 3 form a party.",
  [40] = "Ember Dart: hurls a dart of living flame at one foe up to 9 cells away. Each level adds a little fire damage.",
  [41] = "Hearth Ward: a warm glow wraps the caster and softens the next few blows. Needs Basic Skill at level 3.",
  [42] = "Quickstep: the caster moves faster for a short while. Needs Basic Skill at level 2.",
  [43] = "Kindle Mastery (passive): every fire skill burns a little hotter. Needs Ember Dart and Basic Skill at level 3.",
  [44] = "Market Stall: sets out a stall of goods from the cart, each priced, under a title the passers-by see. Needs a cart.",
  [154] = "Cart Revamp: gives the cart a new look, chosen from the looks the merchant's level allows. Needs a cart.",
}
function GetSkillDescript(job, id, flag)
  local text = texts[id]
  if text == nil then return nil end
  if flag == 1 then return text .. " Raise the skills it needs first." end
  return text
end
)";

// A few skills the effect script describes; every other skill falls back to
// the client's own rows.
constexpr const char* kSkillEffects = R"(-- Skill effects: begin effect and motion, sounds and effects.
local skills = {
  [14] = { begin = 12, motion = 8, wave = "", user = {}, target = { 26 } },
  [19] = { begin = 12, motion = 8, wave = "", user = { 29 }, target = { 30 }, onTarget = true },
  [40] = { begin = 12, motion = 8, wave = "", user = { 29 }, target = { 30 }, onTarget = true },
  [20] = { begin = -1, motion = 2, wave = "", user = {}, target = { 30, 30 }, ground = { 32 } },
}
local function get(id, key, default)
  local s = skills[id]
  if s == nil or s[key] == nil then return default end
  return s[key]
end
function HaveSkillEffectInfo(id) return skills[id] ~= nil end
function GetBeginEffectID(id) return get(id, "begin", -1) end
function GetBeginMotionType(id) return get(id, "motion", -1) end
function LaunchZC_USE_SKILL(id) return false end
function GetEffectWaveFileName(id) return get(id, "wave", "") end
function GetEffectNum(id) return #get(id, "user", {}) end
function GetEffectID(id, i) return get(id, "user", {})[i] or -1 end
function IsOnTarget(id) return get(id, "onTarget", false) end
function GetTargetEffectWaveFileName(id) return "" end
function GetTargetEffectNum(id) return #get(id, "target", {}) end
function GetTargetEffectID(id, i) return get(id, "target", {})[i] or -1 end
function GetGroundEffectNum(id) return #get(id, "ground", {}) end
function GetGroundEffectID(id, i) return get(id, "ground", {})[i] or -1 end
)";

// How far a skill reaches at each level, in cells. The server tells the
// reach at the level the skill is learned to; a skill used at another level
// reaches as far as that level's entry says, more or less than the told
// reach by the difference of the two entries. GetSkillAttackRange answers
// both entries: the reach at the level used and at the level learned. A
// skill of the same reach at every level (Ember Dart, 9 cells) answers that
// reach twice; one without an entry answers 0 and 0: the told reach.
constexpr const char* kSkillRanges = R"(-- Skill reach by level, in cells.
local reach = {
  [40] = { 9, 9, 9, 9, 9, 9, 9, 9, 9, 9 },
  [14] = { 5, 5, 6, 6, 7, 7, 8, 8, 9, 9 },
  [19] = { 7, 7, 7, 8, 8, 8, 9, 9, 9, 10 },
}
local function at(levels, level)
  if type(level) ~= "number" then return 0 end
  level = math.floor(level)
  if level < 1 then level = 1 end
  if level > #levels then level = #levels end
  return levels[level] or 0
end
function GetSkillAttackRange(id, level, learned)
  local levels = reach[id]
  if levels == nil then return 0, 0 end
  return at(levels, level), at(levels, learned)
end
)";

}  // namespace

std::vector<SampleFile> SampleSkillScripts()
{
    const std::string folder = "data/LuaFiles514/Lua Files/";
    return {{folder + "SkillInfoz/jobinheritlist.lub", kJobInherit},
            {folder + "SkillInfoz/SkillInfoList.lub", kSkillRanges},
            {folder + "SkillInfoz/skilltreeview.lub", kSkillTree},
            {folder + "SkillInfoz/SkillDescript.lub", kSkillDescriptions},
            {folder + "SkillEffectInfo/SkillEffectInfoList.lub", kSkillEffects}};
}

}  // namespace sampleworld
