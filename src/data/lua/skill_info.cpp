/*
 * Answers questions about skills in two ways: by calling a Lua function through g_skillBridge, or
 * by searching fixed id ranges. The Lua lookups share one pattern: without a bridge, or when the
 * call fails, they return a fallback, so callers get no error to handle. The SKILL_INFO methods
 * pass their own m_skillId to the same lookups.
 */
#include "data/lua/skill_info.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>

#include "data/lua/lua_bridge.h"

namespace {

// Not owned: the bridge must outlive its use here, or be replaced with null before it is
// destroyed.
CLuaBridge* g_skillBridge = nullptr;

struct IdRange {
    int32_t first;
    int32_t last;
};

bool InRanges(const IdRange* ranges, size_t count, int32_t id)
{
    // Both ends belong to a range, so {28, 29} holds 28 and 29 but not 27. The search is linear
    // and does not depend on the order of the table.
    for (size_t i = 0; i < count; ++i)
        if (id >= ranges[i].first && id <= ranges[i].last)
            return true;
    return false;
}

// Skills during whose aiming the Shift key's meaning for picking player
// characters is inverted.
constexpr IdRange kShiftInverted[] = {
    {4, 4},       {28, 29},     {34, 35},     {53, 54},     {66, 68},     {71, 73},
    {108, 108},   {138, 139},   {231, 231},   {234, 237},   {255, 256},   {262, 262},
    {280, 283},   {361, 361},   {445, 458},   {460, 465},   {479, 479},   {494, 494},
    {564, 564},   {572, 575},   {577, 577},   {593, 593},   {621, 622},   {626, 626},
    {636, 637},   {641, 643},   {645, 646},   {688, 691},   {694, 694},   {729, 729},
    {1015, 1015}, {2001, 2001}, {2012, 2012}, {2026, 2026}, {2041, 2043}, {2050, 2053},
    {2275, 2275}, {2287, 2287}, {2322, 2322}, {2341, 2341}, {2345, 2345}, {2347, 2348},
    {2383, 2383}, {2421, 2421}, {2425, 2425}, {2451, 2451}, {2482, 2482}, {2515, 2515},
    {2537, 2537}, {3025, 3027}, {3031, 3034}, {8021, 8021}, {8226, 8231}, {8238, 8240},
};

// Skills whose use launches no effect of the using actor.
constexpr IdRange kNoUseEffect[] = {
    {11, 21},   {27, 27},     {29, 30},     {32, 33},     {77, 77},     {86, 86},
    {340, 340}, {690, 690},   {731, 731},   {2008, 2008}, {2533, 2534}, {2536, 2536},
    {5004, 5004},
};

}  // namespace

void SetSkillLookupBridge(CLuaBridge* bridge) { g_skillBridge = bridge; }
CLuaBridge* GetSkillLookupBridge() { return g_skillBridge; }

std::string GetSkillIdName(int32_t skillId)
{
    std::string name;
    // In the signature, the argument types stand before '>' and the result types after it; the C++
    // arguments must match them in order and type, with results passed as pointers.
    if (g_skillBridge && g_skillBridge->CallByName("GetSkillIdName", "d>s", skillId, &name))
        return name;
    return "Zero Skill";
}

std::string GetSkillName(int32_t skillId)
{
    std::string name;
    if (g_skillBridge && g_skillBridge->CallByName("GetSkillName", "d>s", skillId, &name))
        return name;
    return "Unknown-Skill";
}

bool IsLevelUseSkill(int32_t skillId)
{
    bool answer = false;
    if (g_skillBridge && g_skillBridge->CallByName("IsLevelUseSkill", "d>b", skillId, &answer))
        return answer;
    return false;
}

std::string SKILL_INFO::GetIdName() const { return GetSkillIdName(m_skillId); }
std::string SKILL_INFO::GetName() const { return GetSkillName(m_skillId); }

int32_t SKILL_INFO::GetLevelUseSpAmount(int32_t level) const
{
    int32_t sp = level;
    if (g_skillBridge &&
        g_skillBridge->CallByName("GetLevelUseSpAmount", "dd>d", m_skillId, level, &sp))
        return sp;
    // The level is returned instead of sp, so the fallback does not depend on what a failed call
    // did to sp.
    return level;
}

bool IsShiftInvertedTargetSkill(int32_t skillId)
{
    return InRanges(kShiftInverted, std::size(kShiftInverted), skillId);
}

bool IsUseEffectSkill(int32_t skillId)
{
    // The table lists the exceptions, so an id in no range gives true: 2534 gives false, but 2535,
    // in the gap before 2536, gives true.
    return !InRanges(kNoUseEffect, std::size(kNoUseEffect), skillId);
}

const char* KeepSkillName(const std::string& name)
{
    // Nothing is erased, so the pointers stay valid, and equal names share one entry because
    // insert returns the element already there.
    static std::set<std::string> names;  // node-based: c_str() stays put
    return names.insert(name).first->c_str();
}
