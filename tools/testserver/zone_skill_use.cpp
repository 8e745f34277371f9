#include "testserver/zone_skill_use.h"

#include <limits>

#include "packets/skill_packets.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr const char* kUsage =
    "expected: skill-use <skill id> <source id> <target id> [level <n>] [result <n>] [wide]";

// A whole number that may carry a minus sign and fits 32 signed bits.
std::optional<int32_t> Signed(const std::string& word) {
    const bool negative = !word.empty() && word[0] == '-';
    const auto magnitude = Number(negative ? word.substr(1) : word);
    if (!magnitude || *magnitude > uint32_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return negative ? -int32_t(*magnitude) : int32_t(*magnitude);
}

} // namespace

std::string ReadSkillUseLine(const std::vector<std::string>& w, packets::Bytes& out) {
    if (w.size() < 4) return kUsage;
    const auto skill = Number(w[1]), source = Number(w[2]), target = Number(w[3]);
    if (!skill || *skill > 0xffff || !source || !target) return kUsage;
    packets::SkillUseArgs use;
    use.skillId = uint16_t(*skill);
    use.sourceId = *source;
    use.targetId = *target;
    bool wide = false;
    for (size_t i = 4; i < w.size(); ++i) {
        if (w[i] == "wide") {
            wide = true;
        } else if (w[i] == "level" && i + 1 < w.size()) {
            const auto level = Signed(w[++i]);
            if (!level) return "skill-use: bad level " + w[i];
            use.level = *level;
        } else if (w[i] == "result" && i + 1 < w.size()) {
            const auto result = Number(w[++i]);
            if (!result || *result > 0xff) return "skill-use: bad result " + w[i];
            use.result = uint8_t(*result);
        } else {
            return "skill-use: unknown field " + w[i];
        }
    }
    if (!wide && (use.level < std::numeric_limits<int16_t>::min() || use.level > std::numeric_limits<int16_t>::max()))
        return "skill-use: a level beyond 16 bits needs wide";
    out = wide ? packets::SkillUseWide(use) : packets::SkillUse(use);
    return {};
}

} // namespace testserver
