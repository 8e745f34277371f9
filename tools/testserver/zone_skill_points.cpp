/*
 * Answers skill raises and skill uses out of what the client was last told. Observe collects the
 * skill points and skills from outgoing packets, Raise spends from that store and builds its
 * replies from the changed entries, and Restate corrects a homunculus status so that it agrees
 * with points already spent and a name already given. Observe must therefore see a skill list and
 * points before a raise can be answered.
 */
#include "testserver/zone_skill_points.h"

#include <algorithm>

#include "packets/character_packets_params.h"
#include "packets/companion_packets.h"
#include "testserver/script_rules.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr uint16_t kParam = 0x00B0, kSkillList = 0x010F, kSkillLearned = 0x0111, kRaise = 0x0112;
constexpr uint16_t kHomunSkillList = 0x0235, kHomunStatus = 0x022E;
constexpr uint16_t kHomunRename = 0x0231;
constexpr size_t kHomunStatusSize = 71, kHomunPointsAt = 67, kHomunNameBytes = 24, kHomunStateAt = 26;
constexpr uint16_t kSkillPointParam = 12;
// A list entry is 37 bytes, its upgradable flag the last of them. A learned skill is the same
// entry straight after the 2-byte packet id, so 39 bytes with the flag at 38.
constexpr size_t kListHeader = 4, kEntrySize = 37, kLearnedSize = 39;
// Where a skill use request names its skill (0x08A1, 0x088C).
constexpr size_t kUsedSkillAt = 4;
constexpr uint32_t kMostMs = 86400000;

// Reads low byte first and does not check bounds: the caller must know that at + 1 lies inside the
// packet.
uint16_t U16(const std::vector<uint8_t>& p, size_t at) { return uint16_t(p[at] | p[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& p, size_t at) {
    // The top byte is widened to unsigned before its shift, since shifting it as an int could run
    // into the sign bit.
    return uint32_t(p[at] | p[at + 1] << 8 | p[at + 2] << 16) | uint32_t(p[at + 3]) << 24;
}

// The numbers of a skill entry from `at` (id, type, level, SP, range), the
// upgradable flag at `upgradableAt`.
packets::SkillEntryArgs EntryAt(const std::vector<uint8_t>& p, size_t at, size_t upgradableAt) {
    // The 24 bytes between the range and the flag are not read.
    packets::SkillEntryArgs entry;
    entry.skillId = U16(p, at);
    entry.type = U32(p, at + 2);
    entry.level = int16_t(U16(p, at + 6));
    entry.spCost = int16_t(U16(p, at + 8));
    entry.range = int16_t(U16(p, at + 10));
    entry.upgradable = p[upgradableAt];
    return entry;
}

} // namespace

std::optional<std::string> ReadSkillAnswerLine(const std::vector<std::string>& w, size_t from, bool answer,
                                               PacketLine& out) {
    const std::string helper = from < w.size() ? w[from] : "";
    // The words after the helper's name. The min keeps the subtraction from wrapping when `from`
    // lies past the end.
    const size_t args = w.size() - std::min(from + 1, w.size());
    if (helper == "skill-up") {
        if (args != 0) return "expected: skill-up";
        if (!answer) return "skill-up answers a request: it stands only in an on line";
        out.kind = PacketLine::Kind::SkillUp;
        return std::string();
    }
    if (helper == "cooldown") {
        const auto ms = args == 1 ? Number(w[from + 1]) : std::nullopt;
        if (!ms || *ms == 0 || *ms > kMostMs) return "expected: cooldown <ms> (1 to 86400000)";
        if (!answer) return "cooldown answers a skill use: it stands only in an on line";
        out.kind = PacketLine::Kind::Cooldown;
        out.ms = *ms;
        return std::string();
    }
    return std::nullopt;
}

std::vector<uint8_t> CooldownAnswer(uint32_t ms, const std::vector<uint8_t>& request) {
    // The skill id takes bytes 4 and 5, so the request needs at least 6 bytes.
    if (request.size() < kUsedSkillAt + 2) return {};
    return packets::SkillDelay(U16(request, kUsedSkillAt), ms);
}

void ZoneSkillBook::Observe(const std::vector<uint8_t>& p) {
    if (p.size() < 2) return;
    const uint16_t id = U16(p, 0);
    if (id == kParam && p.size() >= 8 && U16(p, 2) == kSkillPointParam) m_points = int32_t(U32(p, 4));
    if (id == kSkillLearned && p.size() >= kLearnedSize) {
        const packets::SkillEntryArgs entry = EntryAt(p, 2, 38);
        m_skills[entry.skillId] = entry;
    }
    if ((id == kSkillList || id == kHomunSkillList) && p.size() >= kListHeader) {
        auto& skills = id == kSkillList ? m_skills : m_homunSkills;
        // A homunculus list replaces the one before it, while the user's list is merged into the
        // skills already known.
        if (id == kHomunSkillList) skills.clear();
        // The length the packet claims is capped by its real size, and an incomplete last entry is
        // dropped. A length of 78 gives entries at 4 and 41.
        const size_t length = std::min<size_t>(U16(p, 2), p.size());
        for (size_t at = kListHeader; at + kEntrySize <= length; at += kEntrySize) {
            const packets::SkillEntryArgs entry = EntryAt(p, at, at + 36);
            skills[entry.skillId] = entry;
        }
    }
    if (id == kHomunStatus && p.size() >= kHomunStatusSize) {
        // Only the first status sets the points. Taking them from later ones would give back what
        // raises have spent.
        if (!m_homunPoints) m_homunPoints = int16_t(U16(p, kHomunPointsAt));
        m_homunStatus = p;
    }
}

void ZoneSkillBook::Restate(std::vector<uint8_t>& p) const {
    if (p.size() < kHomunStatusSize || U16(p, 0) != kHomunStatus) return;
    if (m_homunName.size() == kHomunNameBytes) {
        std::copy(m_homunName.begin(), m_homunName.end(), p.begin() + 2);
        p[kHomunStateAt] |= 1;  // named
    }
    if (!m_homunPoints) return;
    p[kHomunPointsAt] = uint8_t(*m_homunPoints);
    p[kHomunPointsAt + 1] = uint8_t(uint16_t(*m_homunPoints) >> 8);
}

void ZoneSkillBook::Renamed(const std::vector<uint8_t>& request) {
    if (request.size() < 2 + kHomunNameBytes || U16(request, 0) != kHomunRename) return;
    m_homunName.assign(request.begin() + 2, request.begin() + 2 + kHomunNameBytes);
    // The last byte is forced to zero, so the name always ends within its 24 bytes and holds at
    // most 23 characters.
    m_homunName.back() = 0;
}

std::vector<std::vector<uint8_t>> ZoneSkillBook::RaiseHomunSkill(uint16_t skillId) {
    const auto skill = m_homunSkills.find(skillId);
    if (skill == m_homunSkills.end() || !m_homunPoints || *m_homunPoints <= 0 || m_homunStatus.empty() ||
        skill->second.level >= INT16_MAX)
        return {};
    ++skill->second.level;
    m_homunPoints = int16_t(*m_homunPoints - 1);
    // The stored status stays as it was sent. The copy gets the new points from Restate, which is
    // why the point is taken off first.
    std::vector<uint8_t> status = m_homunStatus;
    Restate(status);
    const packets::SkillEntryArgs& e = skill->second;
    return {packets::HomunSkillChanged(e.skillId, e.level, e.spCost, e.range, e.upgradable), status};
}

std::vector<std::vector<uint8_t>> ZoneSkillBook::Raise(const std::vector<uint8_t>& request) {
    if (request.size() < 4 || U16(request, 0) != kRaise) return {};
    // An id in the homunculus list goes to the homunculus even when the user has it too, and a
    // refusal there does not fall back to the user's skill.
    if (m_homunSkills.count(U16(request, 2))) return RaiseHomunSkill(U16(request, 2));
    if (m_points <= 0) return {};
    const auto skill = m_skills.find(U16(request, 2));
    // The level check keeps the increment below from overflowing 16 bits.
    if (skill == m_skills.end() || skill->second.level >= INT16_MAX) return {};
    ++skill->second.level;
    --m_points;
    // Both replies are built after the change: level 3 with 5 points is answered with level 4 and
    // 4 points.
    return {packets::SkillChanged(skill->second), packets::ParamLine(kSkillPointParam, m_points)};
}

std::optional<int16_t> ZoneSkillBook::Level(uint16_t skillId) const {
    const auto skill = m_skills.find(skillId);
    if (skill == m_skills.end()) return std::nullopt;
    return skill->second.level;
}

} // namespace testserver
