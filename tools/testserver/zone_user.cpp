#include "testserver/zone_user.h"

#include <algorithm>
#include <limits>

#include "packets/character_packets_params.h"

namespace testserver {
namespace {

constexpr uint16_t kParam = 0x00B0, kParam32 = 0x00B1, kAllStats = 0x00BD, kItemList = 0x0991,
                   kEquipmentList = 0x0992, kItemGained = 0x0990, kItemsRemoved = 0x00AF, kItemUsed = 0x01C8;
enum Param : int {
    kBaseExp = 1, kJobExp = 2, kHp = 5, kMaxHp = 6, kStatusPoints = 9, kBaseLevel = 11, kSkillPoints = 12,
    kBaseNeed = 22, kJobNeed = 23, kJobLevel = 55,
};
constexpr size_t kItemRecord = 24, kEquipmentRecord = 31;
// A kill gives a few levels at most; the rest of the experience waits.
constexpr int kMostLevelsAtOnce = 10;

uint16_t U16(const std::vector<uint8_t>& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }
int32_t I32(const std::vector<uint8_t>& p, size_t at) { return int32_t(U16(p, at) | uint32_t(U16(p, at + 2)) << 16); }

int32_t Capped(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

struct Track {
    int32_t& exp;
    int32_t& need;
    int32_t& level;
};

// Raises the level while the experience reaches the need; the levels gained.
int LevelUps(Track t) {
    int levels = 0;
    while (t.need > 0 && t.exp >= t.need && levels < kMostLevelsAtOnce) {
        t.exp -= t.need;
        t.need = Capped(int64_t(t.need) + t.need * int64_t(2) / 5);
        t.level = Capped(int64_t(t.level) + 1);
        ++levels;
    }
    return levels;
}

} // namespace

void ZoneUser::Observe(const std::vector<uint8_t>& p) {
    if (p.size() < 2) return;
    const uint16_t id = U16(p, 0);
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
    } else if (id == kItemList && p.size() >= 4) {
        bag.clear();
        worn.clear();
        const size_t end = std::min<size_t>(U16(p, 2), p.size());
        for (size_t at = 4; at + kItemRecord <= end; at += kItemRecord)
            bag.push_back({U16(p, at), U16(p, at + 2), U16(p, at + 5)});
        // The inventory line sends the equipment right after the bag.
        if (end >= 4 && end + 4 <= p.size() && U16(p, end) == kEquipmentList) {
            const size_t last = std::min<size_t>(end + U16(p, end + 2), p.size());
            for (size_t at = end + 4; at + kEquipmentRecord <= last; at += kEquipmentRecord) worn.push_back(U16(p, at));
        }
    } else if (id == kItemGained && p.size() >= 8) {
        const uint16_t index = U16(p, 2), count = U16(p, 4), itemId = U16(p, 6);
        if (ZoneBagItem* held = AtIndex(index)) held->count += count;
        else bag.push_back({index, itemId, count});
    } else if (id == kItemsRemoved && p.size() >= 6) {
        if (ZoneBagItem* held = AtIndex(U16(p, 2))) held->count = std::max(0, held->count - int16_t(U16(p, 4)));
    } else if (id == kItemUsed && p.size() >= 13 && p[12] != 0) {
        if (ZoneBagItem* held = AtIndex(U16(p, 2))) held->count = std::clamp<int32_t>(int16_t(U16(p, 10)), 0, held->count);
    }
}

ZoneBagItem* ZoneUser::AtIndex(uint16_t index) {
    const auto held = std::find_if(bag.begin(), bag.end(), [&](const ZoneBagItem& h) { return h.index == index; });
    return held == bag.end() ? nullptr : &*held;
}

uint16_t ZoneUser::IndexFor(uint16_t itemId) const {
    uint16_t next = 2;
    const auto after = [&](uint16_t index) { next = std::max<uint16_t>(next, uint16_t(std::min<int>(index + 1, 0x7fff))); };
    for (const ZoneBagItem& held : bag) {
        if (held.itemId == itemId && held.count > 0) return held.index;
        after(held.index);
    }
    for (const uint16_t index : worn) after(index);
    return next;
}

std::vector<packets::Bytes> ZoneUser::GainExperience(int32_t base, int32_t job) {
    baseExp = Capped(int64_t(baseExp) + base);
    jobExp = Capped(int64_t(jobExp) + job);
    const int baseLevels = LevelUps({baseExp, baseNeed, baseLevel});
    const int jobLevels = LevelUps({jobExp, jobNeed, jobLevel});
    std::vector<packets::Bytes> out = {packets::ParamLine(kBaseExp, baseExp), packets::ParamLine(kJobExp, jobExp)};
    if (baseLevels > 0) {
        int64_t points = statusPoints;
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
