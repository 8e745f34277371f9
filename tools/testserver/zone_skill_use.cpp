/*
 * Turns the words of skill-use and skill-cast lines into packet bytes. Both readers check the
 * required leading numbers, then walk the optional fields in whatever order they come, collect the
 * values in an argument struct and pick the packet form last. `out` is written only after the
 * whole line has passed, so a fault leaves it as it was.
 */
#include "testserver/zone_skill_use.h"

#include <limits>

#include "packets/skill_cast_packets.h"
#include "packets/skill_packets.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr const char* kUsage =
    "expected: skill-use <skill id> <source id> <target id> [level <n>] [result <n>] [wide]";
constexpr const char* kCastUsage =
    "expected: skill-cast <skill id> <caster id> <target id> <cast ms> [cell <x> <y>] [element <n>] [quiet]";

// A whole number that may carry a minus sign and fits 32 signed bits.
std::optional<int32_t> Signed(const std::string& word) {
    // Number yields an unsigned value, so the sign is taken off first and put back at the end.
    const bool negative = !word.empty() && word[0] == '-';
    const auto magnitude = Number(negative ? word.substr(1) : word);
    // The same limit holds for both signs, so the negation cannot overflow. The price is that
    // -2147483648 is refused although it would fit.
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
    // A field given twice keeps its last value. A keyword without its value at the end of the line
    // falls through to the unknown field fault.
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
    // This waits until the loop is done because `wide` may come after the level: `level 40000
    // wide` passes, `level 40000` alone does not.
    if (!wide && (use.level < std::numeric_limits<int16_t>::min() || use.level > std::numeric_limits<int16_t>::max()))
        return "skill-use: a level beyond 16 bits needs wide";
    out = wide ? packets::SkillUseWide(use) : packets::SkillUse(use);
    return {};
}

std::string ReadSkillCastLine(const std::vector<std::string>& w, packets::Bytes& out) {
    if (w.size() < 5) return kCastUsage;
    const auto skill = Number(w[1]), caster = Number(w[2]), target = Number(w[3]), ms = Number(w[4]);
    // The cast time has no upper limit here and may be 0.
    if (!skill || *skill > 0xffff || !caster || !target || !ms) return kCastUsage;
    packets::SkillCastArgs cast;
    cast.skillId = uint16_t(*skill);
    cast.casterId = *caster;
    cast.targetId = *target;
    cast.castMs = *ms;
    bool quiet = false;
    for (size_t i = 5; i < w.size(); ++i) {
        if (w[i] == "quiet") {
            quiet = true;
        } else if (w[i] == "cell" && i + 2 < w.size()) {
            const auto x = Number(w[i + 1]), y = Number(w[i + 2]);
            if (!x || !y || *x > 0xffff || *y > 0xffff) return "skill-cast: bad cell " + w[i + 1] + " " + w[i + 2];
            cast.cellX = uint16_t(*x);
            cast.cellY = uint16_t(*y);
            // Steps over both coordinates; the loop's own increment then passes the keyword.
            i += 2;
        } else if (w[i] == "element" && i + 1 < w.size()) {
            const auto element = Number(w[++i]);
            if (!element) return "skill-cast: bad element " + w[i];
            cast.element = *element;
        } else {
            return "skill-cast: unknown field " + w[i];
        }
    }
    cast.quiet = quiet ? 1 : 0;
    out = quiet ? packets::SkillCastQuiet(cast) : packets::SkillCast(cast);
    return {};
}

} // namespace testserver
