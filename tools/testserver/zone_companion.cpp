/*
 * Turns script words into companions and ready packets, and answers the client's requests to move
 * a companion. ReadCompanionLine appends a companion that ReadCompanionWalkLine can then mark as
 * walking, so the companion line has to be read first. PlaceCompanion sets its cell and clears its
 * route, and AnswerCompanionWalk works from both and updates them with each walk it grants.
 * ReadCompanionPacketLine keeps no state: it fills a PacketLine and returns nothing for a line it
 * does not know, an empty text on success and a usage text on a fault.
 */
#include "testserver/zone_companion.h"

#include <map>

#include "packets/appear_packets.h"
#include "packets/companion_packets.h"
#include "packets/move_packets.h"
#include "packets/skill_list_packets.h"
#include "testserver/script_rules.h"
#include "testserver/script_words.h"
#include "testserver/zone_grid.h"

namespace testserver {

namespace {

constexpr int16_t kFullHunger = 100;
constexpr size_t kNameBytes = 24;
constexpr uint16_t kMoveRequest = 0x0232, kToOwnerRequest = 0x0234;
constexpr int kCompanionSpeed = 150;  // ms per cell: the speed it comes into sight with

} // namespace

// Checks all the words before building the companion, so a fault leaves `out` as it was. Six words
// are the short form and eight the form with points; the count is tested first, which makes the
// fixed indexes below valid.
std::string ReadCompanionLine(const std::vector<std::string>& w, std::vector<ZoneCompanion>& out) {
    constexpr const char* kUsage = "expected: companion homunculus <id> \"<name>\" job <n> [points <n>]";
    if ((w.size() != 6 && w.size() != 8) || w[1] != "homunculus" || w[4] != "job") return kUsage;
    // The short form means 0 points. Another word in place of `points` gives nothing, just as a
    // bad number does, so the next line refuses both.
    const auto points = w.size() == 6 ? std::optional<uint32_t>(0) : w[6] == "points" ? Number(w[7]) : std::nullopt;
    // Skill points end up in an int16_t, so 32767 is the most the cast below can carry unchanged.
    if (!points || *points > 0x7fff) return kUsage;
    const auto id = Number(w[2]), job = Number(w[5]);
    if (!id || *id == 0 || !job || *job > 0xffff || w[3].empty()) return kUsage;
    if (w[3].size() > kNameBytes) return "companion: a name has at most 24 bytes";
    ZoneCompanion companion;
    companion.id = *id;
    companion.name = w[3];
    companion.job = int32_t(*job);
    companion.skillPoints = int16_t(*points);
    out.push_back(std::move(companion));
    return {};
}

// A ZoneCompanion holds no hunger, so this status reports 100 whatever a homun-hunger line has
// sent before.
packets::Bytes CompanionStatus(const ZoneCompanion& companion) {
    packets::HomunStatusArgs status = packets::NamedHomun(companion.name, kFullHunger);
    status.skillPoints = companion.skillPoints;
    return packets::HomunStatus(status);
}

packets::Bytes CompanionStream(const ZoneCompanion& companion, int x, int y) {
    return CompanionStream(companion, x, y, CompanionStatus(companion));
}

// Joins the actor standing at x + 1, the state packet with its id and the given status into one
// run of bytes. With the user on (50, 80) the companion shows on (51, 80). PlaceCompanion works
// out the same cell; if the two differed, walks would start from a cell the client was not shown.
packets::Bytes CompanionStream(const ZoneCompanion& companion, int x, int y, const packets::Bytes& status) {
    packets::AppearArgs appear;
    appear.id = companion.id;
    appear.job = companion.job;
    appear.x = x + 1;
    appear.y = y;
    return packets::Join({packets::ActorStanding(appear), packets::HomunState(0, companion.id, 0), status});
}

// Arguments are numbered from the word that names the line, so at(1) is the word right after it.
// `out` is written once a line has passed its checks, so a usage text leaves it unchanged.
std::optional<std::string> ReadCompanionPacketLine(const std::vector<std::string>& w, size_t from, PacketLine& out) {
    const std::string line = from < w.size() ? w[from] : "";
    // The minimum keeps the unsigned subtraction from wrapping when `from` lies past the last
    // word; the count is then 0 and `line` is empty, which matches no branch.
    const size_t args = w.size() - std::min(from + 1, w.size());
    const auto at = [&](size_t i) { return from + i < w.size() ? Number(w[from + i]) : std::nullopt; };
    if (line == "homun-hunger") {
        const auto start = at(3), step = at(5);
        if (args != 5 || w[from + 2] != "from" || w[from + 4] != "by" || !start || !step || *start > 100 ||
            *step == 0 || *step > 100 || w[from + 1].size() > kNameBytes)
            return "expected: homun-hunger \"<name>\" from <n> by <step>";
        // Builds the whole series ahead, held at 0 on the last step: from 100 by 30 gives 100, 70,
        // 40, 10 and 0. The signed counter may pass below 0 (here -20) to end the loop, and the
        // refusal of step 0 above guarantees that it does. A start of 0 gives one packet.
        for (int32_t hunger = int32_t(*start);; hunger -= int32_t(*step)) {
            out.series.push_back(packets::HomunStatus(packets::NamedHomun(w[from + 1], int16_t(hunger > 0 ? hunger : 0))));
            if (hunger <= 0) break;
        }
        // The loop pushes before it tests, so the series has a first packet even for a start of 0.
        out.bytes = out.series.front();
        return std::string();
    }
    if (line == "skill-grant") {
        constexpr const char* kUsage = "expected: skill-grant <skill id> level <n> [type <n>] [sp <n>] [range <n>]";
        const auto skill = at(1);
        if (args < 3 || !skill || *skill > 0xffff || w[from + 2] != "level") return kUsage;
        packets::SkillEntryArgs entry;
        entry.skillId = uint16_t(*skill);
        // Reads word and value pairs from argument 2 on, so the required `level` goes through the
        // same loop as the optional fields. A field given twice keeps its last value.
        for (size_t i = 2; i + 1 <= args; i += 2) {
            const auto value = at(i + 1);
            if (!value || *value > 0x7fff) return kUsage;
            const std::string& field = w[from + i];
            if (field == "level") entry.level = int16_t(*value);
            else if (field == "sp") entry.spCost = int16_t(*value);
            else if (field == "range") entry.range = int16_t(*value);
            else if (field == "type") entry.type = *value;  // its target kind (4: on the user)
            else return kUsage;
        }
        // The skill id plus whole pairs makes an odd count. With 4 arguments the loop stops after
        // the first pair and would silently drop the fourth word, so it is refused here.
        if (args % 2 != 1) return kUsage;
        out.bytes = packets::SkillLearned(entry);
        return std::string();
    }
    if (line == "skill-list" || line == "homun-skills") {
        // The user's whole skill list (0x010F), or the homunculus's (0x0235):
        // each skill with its level, then what it differs in from a passive
        // skill of SP 0 in reach 1 that cannot be raised.
        const bool homun = line == "homun-skills";
        const std::string kUsage = "expected: " + line + " <skill id> level <n> [<skill id> level <n> ...]";
        std::vector<packets::SkillEntryArgs> skills;
        // The loop has no step of its own: the body moves i past the three fixed words and then
        // past the options. In `5 level 3 sp 10 up 6 level 1` the first skill takes arguments 1 to
        // 6 and the second starts at 7.
        for (size_t i = 1; i <= args;) {
            const auto skill = at(i), level = at(i + 2);
            if (i + 2 > args || !skill || *skill > 0xffff || w[from + i + 1] != "level" || !level || *level > 0x7fff)
                return kUsage;
            packets::SkillEntryArgs entry;
            entry.skillId = uint16_t(*skill);
            entry.level = int16_t(*level);
            // A number where a field name would stand starts the next skill. This works because
            // `up` takes no value and the other fields consume theirs, so an option's value is
            // never taken for a skill id.
            for (i += 3; i <= args && !at(i);) {
                const std::string& field = w[from + i];
                if (field == "up") {
                    entry.upgradable = 1, ++i;
                    continue;
                }
                const auto value = i + 1 <= args ? at(i + 1) : std::nullopt;
                if (!value || *value > 0x7fff) return kUsage;
                if (field == "type") entry.type = *value;
                else if (field == "sp") entry.spCost = int16_t(*value);
                else if (field == "range") entry.range = int16_t(*value);
                else return kUsage;
                i += 2;
            }
            skills.push_back(entry);
        }
        // Without arguments the loop above does not run, so the empty list is refused here.
        if (skills.empty()) return kUsage;
        out.bytes = packets::SkillList(homun ? 0x0235 : 0x010F, skills);
        return std::string();
    }
    if (line == "inspect") {
        // A monster inspected (0x018C): the actor the user aimed at, its
        // class (job) and whichever values differ from 0.
        constexpr const char* kUsage =
            "expected: inspect <actor id> job <n> [level|size|hp|def|race|mdef|element <n>]... [resist <n> x9]";
        const auto actor = at(1), job = at(3);
        if (args < 3 || !actor || w[from + 2] != "job" || !job || *job > 0xffff) return kUsage;
        // Fields the line leaves out read as 0 below, since looking up an absent key in the map
        // creates it with 0.
        std::map<std::string, uint32_t> values;
        uint8_t resist[9] = {};
        for (size_t i = 4; i <= args;) {
            const std::string& field = w[from + i];
            if (field == "resist") {
                // The nine values follow the word: with `resist` at argument 4 they are 5 to 13,
                // so at least 13 arguments are needed. The step of 10 below covers the word and
                // its values.
                if (i + 9 > args) return kUsage;
                for (size_t k = 0; k < 9; ++k) {
                    const auto value = at(i + 1 + k);
                    if (!value || *value > 0xff) return kUsage;
                    resist[k] = uint8_t(*value);
                }
                i += 10;
                continue;
            }
            const auto value = i + 1 <= args ? at(i + 1) : std::nullopt;
            // Hit points go out as 32 bits, while the other fields are cast to 16 and so are held
            // to 0xffff.
            const bool wide = field == "hp";
            const bool known = wide || field == "level" || field == "size" || field == "def" || field == "race" ||
                               field == "mdef" || field == "element";
            if (!known || !value || (!wide && *value > 0xffff)) return kUsage;
            values[field] = *value;
            i += 2;
        }
        out.bytes = packets::MonsterInfo({.monsterClass = uint16_t(*job),
                                          .level = uint16_t(values["level"]),
                                          .size = uint16_t(values["size"]),
                                          .hp = values["hp"],
                                          .def = uint16_t(values["def"]),
                                          .race = uint16_t(values["race"]),
                                          .mdef = uint16_t(values["mdef"]),
                                          .element = uint16_t(values["element"]),
                                          .resist = {resist[0], resist[1], resist[2], resist[3], resist[4],
                                                     resist[5], resist[6], resist[7], resist[8]}});
        return std::string();
    }
    if (line == "skill-fail") {
        constexpr const char* kUsage = "expected: skill-fail <skill id> <cause> [extra <n>]";
        const auto skill = at(1), cause = at(2);
        // A bad number after `extra` makes this false, and the count of 4 is then refused below,
        // so the later read of at(4) has a value.
        const bool extra = args == 4 && w[from + 3] == "extra" && at(4);
        if ((args != 2 && !extra) || !skill || *skill > 0xffff || !cause || *cause > 0xff) return kUsage;
        packets::SkillFailArgs fail;
        fail.skillId = uint16_t(*skill);
        fail.cause = uint8_t(*cause);
        if (extra) fail.extra = *at(4);
        out.bytes = packets::SkillFailed(fail);
        return std::string();
    }
    return std::nullopt;
}

// --- the companion's walks ---
std::string ReadCompanionWalkLine(const std::vector<std::string>& w, std::vector<ZoneCompanion>& companions) {
    const auto id = w.size() == 2 ? Number(w[1]) : std::nullopt;
    if (!id) return "expected: companion-walk <id>";
    // Marks the first companion with this id and stops. The comma expression sets the flag and
    // returns the empty text that means the line was taken.
    for (ZoneCompanion& companion : companions)
        if (companion.id == *id) return companion.walks = true, std::string();
    return "companion-walk: no companion line above names " + w[1];
}

// Clears the route as well as setting the cell, so that a walk from before the placing cannot
// decide where the next one starts.
void PlaceCompanion(ZoneCompanion& companion, int x, int y) {
    companion.x = x + 1;
    companion.y = y;
    companion.route = CPathInfo();
}

// Reads the request's type, the actor id and the goal, then starts a walk for companions that have
// this id and were marked by a companion-walk line. `tick` has to come from the same clock on each
// call, because a route stored now is read against a later tick.
std::vector<packets::Bytes> AnswerCompanionWalk(std::vector<ZoneCompanion>& companions,
                                                const std::vector<uint8_t>& packet, uint32_t tick, int userX,
                                                int userY, ZoneGrid* grid) {
    std::vector<packets::Bytes> out;
    if (packet.size() < 6) return out;
    const uint16_t what = uint16_t(packet[0] | packet[1] << 8);
    const uint32_t id = uint32_t(packet[2] | packet[3] << 8 | packet[4] << 16) | uint32_t(packet[5]) << 24;
    int goalX = 0, goalY = 0;
    if (what == kMoveRequest && packet.size() >= 9) {
        // The three bytes pack x in 10 bits, y in 10 bits and 4 bits that are not used here. Bytes
        // 0x19 0x0C 0x80 give x = 25 * 4 + 0 = 100 and y = 12 * 16 + 8 = 200.
        goalX = packet[6] << 2 | packet[7] >> 6;
        goalY = (packet[7] & 0x3F) << 4 | packet[8] >> 4;
    } else if (what == kToOwnerRequest) {
        goalX = userX + 1, goalY = userY;
    } else {
        return out;
    }
    for (ZoneCompanion& companion : companions) {
        if (companion.id != id || !companion.walks) continue;
        // Where the last walk has got to: the cell it steps onto next.
        uint32_t arrival = 0;
        float atX = float(companion.x), atY = float(companion.y);
        companion.route.GetNextCell(tick, arrival, atX, atY);
        const int fromX = int(atX), fromY = int(atY);
        CPathInfo route;
        // A goal the grid cannot route to leaves the companion's cell and last walk as they were,
        // and sends nothing. Without a grid the goal is taken unchecked and the stored route stays
        // empty.
        if (grid && !grid->Route(fromX, fromY, goalX, goalY, tick, kCompanionSpeed, route)) continue;
        companion.route = route;
        // The cell becomes the goal at once, not on arrival; until then the position on the way
        // comes from the route, which is why both are replaced together.
        companion.x = goalX, companion.y = goalY;
        out.push_back(packets::ActorMove(id, {fromX, fromY, goalX, goalY, 8, 8, tick}));
    }
    return out;
}
// --- end of the companion's walks ---

} // namespace testserver
