#pragma once
// The zone script's answers to the user's skill requests.
// Packet lines of the on lines (script_rules.h):
//   skill-up         answers a skill raise (0x0112): the skill one level up
//                    (0x07E1, its whole entry) and the skill points left
//                    (0x00B0 type 12); nothing while no point is left or for
//                    a skill the server never sent
//   cooldown <ms>    answers a skill use (0x08A1 on an actor, 0x088C on a
//                    cell): that skill's delay (0x043D) of <ms>
// The server raises from what it told the client: its skill points are the
// last 0x00B0 type 12 it sent (a `param 12 <n>` line), its skills those of
// the skill lists (0x010F) and learned skills (0x0111) it sent. A raise of a
// homunculus skill (of a homun-skills list, 0x0235) spends the homunculus's
// points (those of its first status, 0x022E): the skill one level up
// (0x0239) and the status with the points left; every later status the
// server sends carries the points left.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "packets/skill_list_packets.h"

namespace testserver {

struct PacketLine;

// Takes a skill-up or cooldown line (words[from] names it): nothing when the
// line is neither, else the fault or an empty text. `answer`: the line is an
// on line's (neither answers anything on the clock).
std::optional<std::string> ReadSkillAnswerLine(const std::vector<std::string>& words, size_t from, bool answer,
                                               PacketLine& out);
// The delay answer to a skill use request; nothing for a request too short
// to name its skill.
std::vector<uint8_t> CooldownAnswer(uint32_t ms, const std::vector<uint8_t>& request);

class ZoneSkillBook {
public:
    // Notes the skill points and skills a packet the server sends tells the
    // client (other packets change nothing).
    void Observe(const std::vector<uint8_t>& packet);
    // The answer to a raise request (0x0112).
    std::vector<std::vector<uint8_t>> Raise(const std::vector<uint8_t>& request);
    int32_t Points() const { return m_points; }
    std::optional<int16_t> Level(uint16_t skillId) const;
    // A homunculus status about to go out carries the points left, and the
    // name the user gave it (marked as given).
    void Restate(std::vector<uint8_t>& packet) const;
    // Takes the name of a homunculus rename request (0x0231); other
    // requests change nothing.
    void Renamed(const std::vector<uint8_t>& request);
    std::optional<int16_t> HomunPoints() const { return m_homunPoints; }

private:
    std::vector<std::vector<uint8_t>> RaiseHomunSkill(uint16_t skillId);

    int32_t m_points = 0;
    std::map<uint16_t, packets::SkillEntryArgs> m_skills;
    std::map<uint16_t, packets::SkillEntryArgs> m_homunSkills;
    std::optional<int16_t> m_homunPoints;
    std::vector<uint8_t> m_homunStatus;  // the last status sent
    std::vector<uint8_t> m_homunName;    // the 24-byte field of the rename; empty before one
};

} // namespace testserver
