/*
 * Turns the script's skill, recovery, status and slot machine lines into packet bytes.
 * ReadSkillNoticeLine chooses a reader by the first word; the reader checks the words, fills a
 * packet struct or plain values and assigns the built packet to out as its last step, so a faulty
 * line leaves out alone. Signed lies under the fields that may be negative and holds them to the
 * range of their packet field.
 */
#include "testserver/zone_skill_notices.h"

#include <limits>

#include "packets/skill_notice_packets.h"
#include "packets/status_packets.h"
#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr const char* kHitUsage = "expected: skill-hit <skill id> <source id> <target id> [damage <n>] [level <n>]";
constexpr const char* kRecoveryUsage = "expected: recovery <kind> <amount>";
// Only the tail of the text: ReadResult puts the line's own name in front, so both machine lines
// share it.
constexpr const char* kResultUsage = " <result 0..255>";
constexpr uint16_t kTamingResult = 0x01A0, kCollectionResult = 0x08B6;
constexpr const char* kStatusUsage =
    "expected: status <type> <object id> on <remaining ms> [total <ms>] [value <n>] | status <type> <object id> off";

// A whole number that may carry a minus sign and lies within [least, most].
std::optional<int32_t> Signed(const std::string& word, int32_t least, int32_t most) {
    const bool negative = !word.empty() && word[0] == '-';
    const auto magnitude = Number(negative ? word.substr(1) : word);
    // Holding the magnitude to the int32_t maximum first makes the cast and the negation safe from
    // overflow. It also means the lowest int32_t cannot be written, which is why callers with the
    // full range pass min() + 1. For an int16_t range, -32768 passes and 32768 does not.
    if (!magnitude || *magnitude > uint32_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
    const int32_t value = negative ? -int32_t(*magnitude) : int32_t(*magnitude);
    if (value < least || value > most) return std::nullopt;
    return value;
}

std::string ReadSkillHit(const std::vector<std::string>& w, packets::Bytes& out) {
    if (w.size() < 4) return kHitUsage;
    const auto skill = Number(w[1]), source = Number(w[2]), target = Number(w[3]);
    if (!skill || *skill > 0xffff || !source || !target) return kHitUsage;
    packets::SkillHitArgs hit;
    hit.skillId = uint16_t(*skill);
    hit.sourceId = *source;
    hit.targetId = *target;
    hit.damage = 0;
    // Optional fields come as name and number pairs in either order; a field given twice keeps its
    // last number. Without a level, the struct's own default is sent.
    for (size_t i = 4; i < w.size(); i += 2) {
        if (i + 1 >= w.size()) return "skill-hit: " + w[i] + " takes a number";
        if (w[i] == "damage") {
            const auto damage =
                Signed(w[i + 1], std::numeric_limits<int32_t>::min() + 1, std::numeric_limits<int32_t>::max());
            if (!damage) return "skill-hit: bad damage " + w[i + 1];
            hit.damage = *damage;
        } else if (w[i] == "level") {
            const auto level = Signed(w[i + 1], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
            if (!level) return "skill-hit: bad level " + w[i + 1];
            hit.level = int16_t(*level);
        } else {
            return "skill-hit: unknown field " + w[i];
        }
    }
    out = packets::SkillHitWide(hit);
    return {};
}

std::string ReadRecovery(const std::vector<std::string>& w, packets::Bytes& out) {
    const auto kind = w.size() == 3 ? Number(w[1]) : std::nullopt;
    const auto amount = w.size() == 3 ? Signed(w[2], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max())
                                      : std::nullopt;
    // Both values are empty unless the line has exactly three words, so this one test covers a
    // wrong length as well as a bad number.
    if (!kind || *kind > 0x7fff || !amount) return kRecoveryUsage;
    out = packets::Recovery(int16_t(*kind), int16_t(*amount));
    return {};
}

std::string ReadStatus(const std::vector<std::string>& w, packets::Bytes& out) {
    if (w.size() < 4) return kStatusUsage;
    const auto type = Signed(w[1], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    const auto object = Number(w[2]);
    if (!type || !object || (w[3] != "on" && w[3] != "off")) return kStatusUsage;
    packets::StatusReport report;
    report.type = int16_t(*type);
    report.id = *object;
    report.on = w[3] == "on" ? 1 : 0;
    report.remaining = 0;
    size_t i = 4;
    if (report.on) {
        const auto remaining = w.size() > 4 ? Number(w[4]) : std::nullopt;
        if (!remaining) return kStatusUsage;
        // The total starts equal to the remaining time, and a later total pair replaces it: on
        // 5000 sends 5000 and 5000, on 5000 total 8000 sends 5000 and 8000.
        report.remaining = report.total = *remaining;
        i = 5;
    }
    for (; i < w.size(); i += 2) {
        // An off line ends at its fourth word, so anything after it lands here and is refused. For
        // an on line the same test catches a field name without its number.
        if (!report.on || i + 1 >= w.size()) return kStatusUsage;
        const auto value = Signed(w[i + 1], std::numeric_limits<int32_t>::min() + 1, std::numeric_limits<int32_t>::max());
        if (!value) return "status: bad " + w[i] + " " + w[i + 1];
        // A negative total does not match this branch and ends in the fault below, so the cast to
        // uint32_t never sees a minus. A value may be negative and goes into the first of the
        // report's values.
        if (w[i] == "total" && *value >= 0) report.total = uint32_t(*value);
        else if (w[i] == "value") report.values[0] = *value;
        else return "status: unknown field " + w[i];
    }
    out = packets::StatusChangeTotal(report);
    return {};
}

// The one byte of a slot machine's answer: 0 failed, any other succeeded.
std::string ReadResult(const std::vector<std::string>& w, uint16_t id, packets::Bytes& out) {
    // Exactly one number after the name; the test against 0xff keeps the cast from turning 256
    // into 0, which would report a failure.
    const auto result = w.size() == 2 ? Number(w[1]) : std::nullopt;
    if (!result || *result > 0xff) return "expected: " + w[0] + kResultUsage;
    out = packets::WindowResult(id, uint8_t(*result));
    return {};
}

} // namespace

// The words start with the line's name here, without an offset. No value means another reader may
// try the line; an empty text means it was taken.
std::optional<std::string> ReadSkillNoticeLine(const std::vector<std::string>& w, packets::Bytes& out) {
    if (w.empty()) return std::nullopt;
    if (w[0] == "skill-hit") return ReadSkillHit(w, out);
    if (w[0] == "recovery") return ReadRecovery(w, out);
    if (w[0] == "status") return ReadStatus(w, out);
    if (w[0] == "taming-result") return ReadResult(w, kTamingResult, out);
    if (w[0] == "collection-result") return ReadResult(w, kCollectionResult, out);
    return std::nullopt;
}

} // namespace testserver
