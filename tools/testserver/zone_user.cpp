/*
 * Mirrors the user's numbers from the packets sent to the client and works out level-ups from
 * them. ObserveNumbers overwrites a field with the value a packet tells; GainExperience adds to
 * those fields, lets LevelUps settle the base and job tracks, and returns packets with the
 * resulting values. The needs start at 0, so no level rises until a packet has told one.
 */
#include "testserver/zone_user.h"

#include <algorithm>
#include <limits>

#include "packets/character_packets_params.h"

namespace testserver {
namespace {

constexpr uint16_t kParam = 0x00B0, kParam32 = 0x00B1, kAllStats = 0x00BD;
enum Param : int {
    kBaseExp = 1, kJobExp = 2, kHp = 5, kMaxHp = 6, kStatusPoints = 9, kBaseLevel = 11, kSkillPoints = 12,
    kBaseNeed = 22, kJobNeed = 23, kJobLevel = 55,
};
// A kill gives a few levels at most; the rest of the experience waits.
constexpr int kMostLevelsAtOnce = 10;

uint16_t U16(const std::vector<uint8_t>& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }
// The low half comes first; the upper half is shifted as unsigned so that a negative value does
// not overflow the shift.
int32_t I32(const std::vector<uint8_t>& p, size_t at) { return int32_t(U16(p, at) | uint32_t(U16(p, at + 2)) << 16); }

int32_t Capped(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// Holds references, so LevelUps changes the fields of ZoneUser although it takes the Track by
// value.
struct Track {
    int32_t& exp;
    int32_t& need;
    int32_t& level;
};

// Raises the level while the experience reaches the need; the levels gained.
int LevelUps(Track t) {
    int levels = 0;
    // With experience 250 and need 100, the first pass leaves 150 and a need of 140, the second
    // leaves 10 and a need of 196, so two levels are gained. A need of 0 has to stop the loop, as
    // any experience would reach it.
    while (t.need > 0 && t.exp >= t.need && levels < kMostLevelsAtOnce) {
        t.exp -= t.need;
        t.need = Capped(int64_t(t.need) + t.need * int64_t(2) / 5);
        t.level = Capped(int64_t(t.level) + 1);
        ++levels;
    }
    return levels;
}

} // namespace

void ZoneUser::ObserveNumbers(const std::vector<uint8_t>& p) {
    if (p.size() < 2) return;
    const uint16_t id = U16(p, 0);
    // The type sits at byte 2 and the value at byte 4, hence eight bytes.
    if ((id == kParam || id == kParam32) && p.size() >= 8) {
        const int32_t value = I32(p, 4);
        switch (U16(p, 2)) {
        case kBaseExp: baseExp = value; break;
        case kJobExp: jobExp = value; break;
        case kHp: hp = value; break;
        case kMaxHp: maxHp = value; break;
        case kStatusPoints: statusPoints = value; break;
        case kBaseLevel: baseLevel = value; break;
        case kSkillPoints: skillPoints = value; break;
        case kBaseNeed: baseNeed = value; break;
        case kJobNeed: jobNeed = value; break;
        case kJobLevel: jobLevel = value; break;
        default: break;
        }
    } else if (id == kAllStats && p.size() >= 4) {
        statusPoints = int16_t(U16(p, 2));
    }
}

std::vector<packets::Bytes> ZoneUser::GainExperience(int32_t base, int32_t job) {
    baseExp = Capped(int64_t(baseExp) + base);
    jobExp = Capped(int64_t(jobExp) + job);
    const int baseLevels = LevelUps({baseExp, baseNeed, baseLevel});
    const int jobLevels = LevelUps({jobExp, jobNeed, jobLevel});
    // Built after LevelUps, so the client gets the experience left over, not the sum before the
    // level-ups.
    std::vector<packets::Bytes> out = {packets::ParamLine(kBaseExp, baseExp), packets::ParamLine(kJobExp, jobExp)};
    if (baseLevels > 0) {
        int64_t points = statusPoints;
        // Each level passed gives its own points: rising from 8 to 10 adds 4 for level 9 and 5 for
        // level 10.
        for (int level = baseLevel - baseLevels + 1; level <= baseLevel; ++level) points += level / 5 + 3;
        statusPoints = Capped(points);
        skillPoints = Capped(int64_t(skillPoints) + baseLevels);
        out.push_back(packets::ParamLine(kBaseLevel, baseLevel));
        out.push_back(packets::ParamLine(kBaseNeed, baseNeed));
        out.push_back(packets::ParamLine(kStatusPoints, statusPoints));
        out.push_back(packets::ParamLine(kSkillPoints, skillPoints));
    }
    if (jobLevels > 0) {
        out.push_back(packets::ParamLine(kJobLevel, jobLevel));
        out.push_back(packets::ParamLine(kJobNeed, jobNeed));
    }
    return out;
}

} // namespace testserver
