#include "testserver/zone_companion.h"

#include "packets/appear_packets.h"
#include "packets/companion_packets.h"
#include "packets/skill_list_packets.h"
#include "testserver/script_rules.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr int16_t kFullHunger = 100;
constexpr size_t kNameBytes = 24;

} // namespace

std::string ReadCompanionLine(const std::vector<std::string>& w, std::vector<ZoneCompanion>& out) {
    constexpr const char* kUsage = "expected: companion homunculus <id> \"<name>\" job <n>";
    if (w.size() != 6 || w[1] != "homunculus" || w[4] != "job") return kUsage;
    const auto id = Number(w[2]), job = Number(w[5]);
    if (!id || *id == 0 || !job || *job > 0xffff || w[3].empty()) return kUsage;
    if (w[3].size() > kNameBytes) return "companion: a name has at most 24 bytes";
    out.push_back({*id, w[3], int32_t(*job)});
    return {};
}

packets::Bytes CompanionStream(const ZoneCompanion& companion, int x, int y) {
    packets::AppearArgs appear;
    appear.id = companion.id;
    appear.job = companion.job;
    appear.x = x + 1;
    appear.y = y;
    return packets::Join({packets::ActorStanding(appear), packets::HomunState(0, companion.id, 0),
                          packets::HomunStatus(packets::NamedHomun(companion.name, kFullHunger))});
}

std::optional<std::string> ReadCompanionPacketLine(const std::vector<std::string>& w, size_t from, PacketLine& out) {
    const std::string line = from < w.size() ? w[from] : "";
    const size_t args = w.size() - std::min(from + 1, w.size());
    const auto at = [&](size_t i) { return from + i < w.size() ? Number(w[from + i]) : std::nullopt; };
    if (line == "homun-hunger") {
        const auto start = at(3), step = at(5);
        if (args != 5 || w[from + 2] != "from" || w[from + 4] != "by" || !start || !step || *start > 100 ||
            *step == 0 || *step > 100 || w[from + 1].size() > kNameBytes)
            return "expected: homun-hunger \"<name>\" from <n> by <step>";
        for (int32_t hunger = int32_t(*start);; hunger -= int32_t(*step)) {
            out.series.push_back(packets::HomunStatus(packets::NamedHomun(w[from + 1], int16_t(hunger > 0 ? hunger : 0))));
            if (hunger <= 0) break;
        }
        out.bytes = out.series.front();
        return std::string();
    }
    if (line == "skill-grant") {
        constexpr const char* kUsage = "expected: skill-grant <skill id> level <n> [sp <n>] [range <n>]";
        const auto skill = at(1);
        if (args < 3 || !skill || *skill > 0xffff || w[from + 2] != "level") return kUsage;
        packets::SkillEntryArgs entry;
        entry.skillId = uint16_t(*skill);
        for (size_t i = 2; i + 1 <= args; i += 2) {
            const auto value = at(i + 1);
            if (!value || *value > 0x7fff) return kUsage;
            const std::string& field = w[from + i];
            if (field == "level") entry.level = int16_t(*value);
            else if (field == "sp") entry.spCost = int16_t(*value);
            else if (field == "range") entry.range = int16_t(*value);
            else return kUsage;
        }
        if (args % 2 != 1) return kUsage;
        out.bytes = packets::SkillLearned(entry);
        return std::string();
    }
    if (line == "skill-fail") {
        constexpr const char* kUsage = "expected: skill-fail <skill id> <cause> [extra <n>]";
        const auto skill = at(1), cause = at(2);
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

} // namespace testserver
