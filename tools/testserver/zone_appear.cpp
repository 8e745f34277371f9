/*
 * Turns the words of one script line into a ZoneAppear and, later, the collected entries into one
 * run of packet bytes. ReadAppearLine checks the fixed words first, then walks the optional fields
 * from left to right, each taking its own number of words. The entry is built in a local and joins
 * the list only once the whole line has passed, so a faulty line adds nothing. AppearStream
 * encodes the list in its order.
 */
#include "testserver/zone_appear.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "testserver/script_words.h"

namespace testserver {

namespace {

// A kind that is none of the four words must be a number listed in kAppearIds. The full number is
// compared before it is narrowed, so 0x10078 is not mistaken for 0x0078.
std::optional<uint16_t> PacketOfKind(const std::string& kind) {
    if (kind == "stand") return 0x0078;
    if (kind == "spawn") return 0x0079;
    if (kind == "walk") return 0x007B;
    if (kind == "npc") return 0x007C;
    const auto id = Number(kind);
    if (id && std::find(std::begin(packets::kAppearIds), std::end(packets::kAppearIds), *id) !=
                  std::end(packets::kAppearIds))
        return uint16_t(*id);
    return std::nullopt;
}

// Gives nothing when the word is absent, not a number or above 1023, so callers may pass an index
// past the end.
std::optional<int32_t> Cell(const std::vector<std::string>& w, size_t i) {
    const auto v = i < w.size() ? Number(w[i]) : std::nullopt;
    if (!v || *v > 1023) return std::nullopt;
    return int32_t(*v);
}

} // namespace

std::string ReadAppearLine(const std::vector<std::string>& w, std::vector<ZoneAppear>& appears) {
    constexpr const char* kUsage = "expected: appear <kind> <id> <job> <x> <y> [field <n>]...";
    if (w.size() < 6) return kUsage;
    const auto packet = PacketOfKind(w[1]);
    if (!packet) return "unknown appear kind " + w[1];
    const auto id = Number(w[2]), job = Number(w[3]);
    const auto x = Cell(w, 4), y = Cell(w, 5);
    if (!id || !job || *job > 0xffff || !x || !y) return kUsage;
    ZoneAppear appear{*packet, {}, {}};
    packets::AppearArgs& a = appear.args;
    // The goal starts as the actor's own cell; only a "to" field moves it elsewhere.
    a.id = *id, a.job = int32_t(*job), a.x = a.dstX = *x, a.y = a.dstY = *y;
    for (size_t i = 6; i < w.size();) {
        const std::string& field = w[i];
        if (field == "gauge") {
            // The hit-point gauge: hit points, their most, and the gauge's size.
            const auto hp = i + 1 < w.size() ? Number(w[i + 1]) : std::nullopt;
            const auto maxHp = i + 2 < w.size() ? Number(w[i + 2]) : std::nullopt;
            // As hp may not exceed maxHp, the one bound on maxHp keeps both within int32_t.
            if (!hp || !maxHp || *hp > *maxHp || *maxHp > 0x7fffffff)
                return "hit points and their most must follow gauge";
            a.hp = int32_t(*hp), a.maxHp = int32_t(*maxHp), a.gaugeSize = 1;
            i += 3;
            continue;
        }
        if (field == "name") {
            // The newer layouts' trailing name.
            if (i + 1 >= w.size() || w[i + 1].empty() || w[i + 1].size() > 23) return "a name must follow name";
            a.name = w[i + 1];
            i += 2;
            continue;
        }
        if (field == "to") {
            const auto toX = Cell(w, i + 1), toY = Cell(w, i + 2);
            if (!toX || !toY) return "two cells must follow to";
            a.dstX = *toX, a.dstY = *toY;
            i += 3;
            continue;
        }
        const auto v = i + 1 < w.size() ? Number(w[i + 1]) : std::nullopt;
        if (!v) return "a number must follow " + field;
        // A value outside its field's range fails that test and matches no later name, so "dir 16"
        // ends in the last else as a fault. A field given twice keeps its later value.
        if (field == "dir" && *v <= 15) a.dir = int32_t(*v);
        else if (field == "head") a.head = int32_t(*v);
        else if (field == "level") a.level = int32_t(*v);
        else if (field == "speed") a.speed = int32_t(*v);
        else if (field == "sex" && *v <= 1) a.sex = int32_t(*v);
        else if (field == "type" && *v <= 255) a.objectType = int32_t(*v);
        else if (field == "guild") a.guildId = *v;
        else if (field == "emblem" && *v <= 0x7fffffff) a.emblemVersion = int32_t(*v);
        else if (field == "weapon") a.weapon = *v;
        else if (field == "char") a.charId = *v;
        else if (field == "flags") a.effectFlags = *v;
        else return "unknown or out-of-range field " + field;
        i += 2;
    }
    appears.push_back(appear);
    return {};
}

packets::Bytes AppearStream(const std::vector<ZoneAppear>& appears) {
    packets::Bytes stream;
    for (const ZoneAppear& appear : appears) {
        const packets::Bytes bytes = packets::Appear(appear.packet, appear.args);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    return stream;
}

} // namespace testserver
