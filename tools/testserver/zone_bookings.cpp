/*
 * Parses booking lines and turns them into ready-made packets, so that nothing is computed when
 * the client asks. Parse checks the words for both kinds of line, and Record lays out the bytes
 * they share. ReadBookingLine appends each record to a single stored search answer and updates
 * that packet's length, while ReadBookingPacketLine wraps one record in a packet of its own.
 */
#include "testserver/zone_bookings.h"

#include <algorithm>
#include <ctime>

#include "testserver/script_words.h"

namespace testserver {

namespace {

constexpr uint16_t kSearch = 0x0804, kResults = 0x0805, kArrived = 0x0809, kRegister = 0x0950, kRegistered = 0x0803,
                   kWithdraw = 0x0806, kWithdrawn = 0x0807;
constexpr size_t kMostNameBytes = 23, kMostJobs = 6, kRecordBytes = 48, kResultsHead = 5;
constexpr uint32_t kTopLevel = 175, kLastJob = 63;
// The first advertisement's index; each line takes the next.
constexpr int32_t kFirstIndex = 7100;

struct Booking {
    std::string name;
    uint16_t level = 0, map = 0;
    std::vector<uint16_t> jobs;
};

const char kUsage[] = "expected: \"<name>\" level <n> map <code> jobs <job>... (1 to 6 jobs of 1..63, "
                      "a name of 1 to 23 bytes, a level of 1..175)";

// words[from] is the name.
std::optional<Booking> Parse(const std::vector<std::string>& w, size_t from) {
    // The size test comes first, which keeps the later indexes in bounds and the job count from
    // wrapping below zero. With the name at word 1, a line needs at least 8 words and may have 13.
    if (w.size() < from + 7 || w[from].empty() || w[from].size() > kMostNameBytes || w[from + 1] != "level" ||
        w[from + 3] != "map" || w[from + 5] != "jobs" || w.size() - (from + 6) > kMostJobs)
        return std::nullopt;
    const auto level = Number(w[from + 2]), map = Number(w[from + 4]);
    if (!level || *level < 1 || *level > kTopLevel || !map || *map > 0xffff) return std::nullopt;
    Booking b{w[from], uint16_t(*level), uint16_t(*map), {}};
    for (size_t i = from + 6; i < w.size(); ++i) {
        const auto job = Number(w[i]);
        if (!job || *job < 1 || *job > kLastJob) return std::nullopt;
        b.jobs.push_back(uint16_t(*job));
    }
    return b;
}

// The fields must add up to kRecordBytes, since indexes are worked out from it: 4 + 24 + 4 + 2 + 2
// + 6 * 2 = 48. The time is the moment the script line is read.
packets::Bytes Record(const Booking& b, int32_t index) {
    packets::PacketWriter p(0);
    p.I32(index).Fixed(b.name, 24).U32(uint32_t(std::time(nullptr))).U16(b.level).U16(b.map);
    // The record has a fixed six job places; unused ones hold -1.
    for (size_t i = 0; i < kMostJobs; ++i) p.I16(i < b.jobs.size() ? int32_t(b.jobs[i]) : -1);
    const packets::Bytes bytes = p.Finish();
    return packets::Bytes(bytes.begin() + 2, bytes.end());  // without the writer's id
}

} // namespace

std::optional<std::string> ReadBookingLine(const std::vector<std::string>& w, ScriptRules& rules) {
    if (w[0] == "booking-registered") {
        if (w.size() != 1) return std::string("booking-registered takes no words");
        // The user's advertisement is taken (0x0803 result 0) and taken down
        // (0x0807 result 0) whenever she asks.
        ScriptAnswer taken{kRegister, {}, {}, {}};
        taken.packet.bytes = packets::PacketWriter(kRegistered).I16(0).Finish();
        ScriptAnswer down{kWithdraw, {}, {}, {}};
        down.packet.bytes = packets::PacketWriter(kWithdrawn).U16(0).Finish();
        rules.answers.push_back(taken);
        rules.answers.push_back(down);
        return std::string();
    }
    if (w[0] != "booking") return std::nullopt;
    const std::optional<Booking> b = Parse(w, 1);
    if (!b) return std::string("booking ") + kUsage;
    // One answer to the search holds every booking line so far.
    auto answer = std::find_if(rules.answers.begin(), rules.answers.end(), [](const ScriptAnswer& a) {
        // The first two bytes are compared as well, so another scripted answer to the same search
        // is not extended by mistake.
        return a.id == kSearch && a.packet.bytes.size() >= kResultsHead && a.packet.bytes[0] == (kResults & 0xff) &&
               a.packet.bytes[1] == (kResults >> 8);
    });
    if (answer == rules.answers.end()) {
        ScriptAnswer fresh{kSearch, {}, {}, {}};
        fresh.packet.bytes = packets::PacketWriter(kResults).Length().U8(0).Finish();
        rules.answers.push_back(fresh);
        // Adding to the vector can move its elements, so the iterator is taken afresh.
        answer = rules.answers.end() - 1;
    }
    packets::Bytes& bytes = answer->packet.bytes;
    // The index follows from the records already there: with two, the packet has 101 bytes and
    // (101 - 5) / 48 = 2 gives 7102.
    const int32_t index = kFirstIndex + int32_t((bytes.size() - kResultsHead) / kRecordBytes);
    const packets::Bytes record = Record(*b, index);
    bytes.insert(bytes.end(), record.begin(), record.end());
    // The length is stored low byte first and must be rewritten after each record. One record
    // makes 53 bytes; six make 293, stored as 0x25, 0x01.
    bytes[2] = uint8_t(bytes.size() & 0xff);
    bytes[3] = uint8_t(bytes.size() >> 8);
    return std::string();
}

std::optional<std::string> ReadBookingPacketLine(const std::vector<std::string>& w, size_t from,
                                                 packets::Bytes& bytes) {
    if (from >= w.size() || w[from] != "booking-arrives") return std::nullopt;
    const std::optional<Booking> b = Parse(w, from + 1);
    if (!b) return std::string("booking-arrives ") + kUsage;
    // Arrivals take indexes after every listed booking's.
    static int32_t next = kFirstIndex + 1000;
    // The counter is static, so it runs on across calls, and a line that fails to parse uses up no
    // index.
    bytes = packets::PacketWriter(kArrived).Raw(Record(*b, next++)).Finish();
    return std::string();
}

} // namespace testserver
