// Damaged and hostile replay files: each is refused with its reason, or,
// where the damage lies in one packet record, that record is passed over
// and the rest plays.
#include <gtest/gtest.h>

#include <functional>

#include "replay/replay_recorder.h"
#include "replay/tagged_record.h"
#include "replay_test_files.h"

using namespace replaytest;

namespace {

using Bytes = std::vector<uint8_t>;

// Every record the player hands on, in order.
std::vector<Bytes> PlayedRecords(CReplayMgr& replay) {
    std::vector<Bytes> played;
    static uint8_t buffer[65536];
    int length = 0;
    while (replay.ReadPacket(buffer, sizeof buffer, length)) played.emplace_back(buffer, buffer + length);
    return played;
}

TEST(ReplayHostileFiles, RefusedEachWithItsReason) {
    TempFolder folder("replay-hostile");
    const Bytes good = ReplayFileBytes(SampleSpec());
    ASSERT_FALSE(good.empty());
    const auto entry = [](int slot) { return replay_file::kTableAt + size_t(slot) * replay_file::kEntrySize; };
    const auto edit = [&](std::function<void(Bytes&)> change) {
        Bytes b = good;
        change(b);
        return b;
    };
    Bytes longName = MakeTaggedRecord(950, nullptr, 0);
    AppendTaggedRecord(longName, 964, std::string(65, 'r').data(), 65);
    const uint32_t chunk3At = ChunkPlace(good, 3).first;
    const struct {
        const char* what;
        Bytes bytes;
        const char* reason;  // empty: the file opens
    } rows[] = {
        {"a whole file", good, ""},
        {"bad magic", edit([](Bytes& b) { PutU32(b, 100, 0x12345678); }), "unknown magic"},
        {"the open magic", edit([](Bytes& b) { PutU32(b, 100, kReplayOpenMagic); }), "never closed"},
        {"an entry naming chunk 25", edit([&](Bytes& b) { PutU16(b, entry(5), 25); }), "names chunk 25"},
        {"an entry naming chunk 111 outside the last slot", edit([&](Bytes& b) { PutU16(b, entry(6), 111); }),
         "names chunk 111"},
        {"a negative offset", edit([&](Bytes& b) { PutU32(b, entry(3) + 6, 0xFFFFFFF0u); }), "outside the file"},
        {"a negative length", edit([&](Bytes& b) { PutU32(b, entry(3) + 2, 0xFFFFFFFFu); }), "outside the file"},
        {"a length past the end", edit([&](Bytes& b) { PutU32(b, entry(3) + 2, uint32_t(b.size())); }), "outside the file"},
        {"an offset past the end", edit([&](Bytes& b) { PutU32(b, entry(14) + 6, uint32_t(b.size()) + 1); }),
         "outside the file"},
        {"a length over 64 MiB", edit([&](Bytes& b) { PutU32(b, entry(3) + 2, 64u * 1024 * 1024 + 1); }), "outside the file"},
        {"a chunk of length 0 with an offset", edit([&](Bytes& b) { PutU32(b, entry(3) + 2, 0); }), "outside the file"},
        {"a chunk cut short", edit([&](Bytes& b) { b.resize(chunk3At + 4); }), "outside the file"},
        {"a file shorter than its table", edit([](Bytes& b) { b.resize(300); }), "shorter"},
        {"no header list", edit([&](Bytes& b) { std::fill(b.begin() + long(entry(2)), b.begin() + long(entry(3)), 0); }),
         "no header list"},
        {"a header list not opening with 950", ReplaceChunk(good, 2, MakeTaggedRecord(951, nullptr, 0)), "does not open"},
        {"a name of 65 bytes", ReplaceChunk(good, 2, longName), "longer than its field"},
        {"packet records ending past the file",
         ReplaceChunk(good, 2, [&] {
             ReplayHeader h = SampleSpec().header;
             h.dataEnd = int32_t(good.size() + ReplayHeader::kListSize) + 1;  // one past the file with the list added
             return BuildHeaderRecords(h);
         }()),
         "outside the file"},
        {"a negative record count",
         ReplaceChunk(good, 2, [&] {
             ReplayHeader h = SampleSpec().header;
             h.recordTotal = -1;
             h.dataEnd = int32_t(good.size());
             return BuildHeaderRecords(h);
         }()),
         "outside the file"},
        // The table is read as its 25 entries: a 26th, where the data
        // starts, is never taken for one.
        {"26 entries", edit([&](Bytes& b) { PutU16(b, entry(24), 0); }), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = folder.File("hostile.qrf");
        WriteBytes(path, row.bytes);
        std::vector<std::string> log;
        CReplayMgr replay;
        replay.SetLog([&](const std::string& line) { log.push_back(line); });
        const std::string reason = replay.OpenForPlayback(path);
        if (*row.reason == 0) {
            EXPECT_EQ(reason, "");
            EXPECT_STREQ(replay.Header().playerName, "Rowan Ashdown");
            EXPECT_EQ(replay.ReadChunk(14), SampleSpec().chunks.at(14));
            continue;
        }
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(reason), std::string::npos);
        EXPECT_TRUE(replay.ReadChunk(14).empty());
        EXPECT_EQ(replay.Header().playerName[0], 0);
    }
}

// Records that are not whole packets of their ids are passed over (each
// kind logged once); the good ones round them play.
TEST(ReplayHostileFiles, BadPacketRecordsArePassedOver) {
    TempFolder folder("replay-records");
    ReplayFileSpec spec = SampleSpec();
    spec.records = {{0, {0x8A, 0x00, 1, 2, 3, 4}},
                    {0, {0x8A}},                          // shorter than an id
                    {0, {0x01, 0x7F, 9, 9}},              // an id the table does not know
                    {0, {0x8A, 0x00, 1, 2}},              // a fixed id with the wrong length
                    {0, {0x9A, 0x00, 9, 0, 'x', 'y'}},    // a variable id whose own length differs
                    {0, {0x9A, 0x00, 6, 0, 'o', 'k'}},
                    // client events, which the table does not know: their
                    // length word follows the kind
                    {0, {0xAE, 0x08, 0x8D, 0x03, 10, 0, 203, 0, 0, 0}},
                    {0, {0xAE, 0x08, 0x8D, 0x03, 12, 0, 203, 0, 0, 0}},
                    {0, {0xAE, 0x08, 0x8D, 0x03}}};
    const std::string path = folder.File("records.qrf");
    ASSERT_TRUE(WriteReplayFile(path, spec));
    std::vector<std::string> log;
    CReplayMgr replay;
    replay.SetLog([&](const std::string& line) { log.push_back(line); });
    replay.SetPacketShape([](int id) -> std::pair<int, int> {
        switch (id) {
        case 0x008A: return {1, 6};
        case 0x009A: return {0, 4};
        default: return {-1, 4};
        }
    });
    ASSERT_EQ(replay.OpenForPlayback(path), "");
    replay.SetState(7);
    const std::vector<Bytes> played = PlayedRecords(replay);
    EXPECT_EQ(played, (std::vector<Bytes>{spec.records[0].payload, spec.records[5].payload, spec.records[6].payload}));
    EXPECT_EQ(log.size(), 3u);  // short, unknown, wrong length (four times, logged once)
    replay.SetState(1);
}

// The client's own events (a navigation request, a window command) play
// though the client's packet table knows no such id; a server packet the
// table does not know is still passed over.
TEST(ReplayHostileFiles, ClientEventsPlayThoughThePacketTableKnowsThemNot) {
    TempFolder folder("replay-events");
    ReplayFileSpec spec = SampleSpec();
    Bytes navigate(54, 0);
    PutU16(navigate, 0, 0x08AE);
    PutU16(navigate, 2, 910);
    PutU16(navigate, 4, 54);
    Bytes command(26, 0);
    PutU16(command, 0, 0x08AE);
    PutU16(command, 2, 900);
    PutU16(command, 4, 26);
    spec.records = {{0, navigate}, {0, {0x01, 0x7F, 9, 9}}, {0, command}};
    const std::string path = folder.File("events.qrf");
    ASSERT_TRUE(WriteReplayFile(path, spec));
    CReplayMgr replay;
    replay.SetLog([](const std::string&) {});
    replay.SetPacketShape([](int id) -> std::pair<int, int> { return {id == 0x008A ? 1 : -1, 6}; });
    ASSERT_EQ(replay.OpenForPlayback(path), "");
    replay.SetState(7);
    const std::vector<Bytes> played = PlayedRecords(replay);
    EXPECT_EQ(played, (std::vector<Bytes>{navigate, command}));
    replay.SetState(1);
}

// A packet record whose payload runs past the recorded end ends playback
// there.
TEST(ReplayHostileFiles, ARecordCutShortEndsThePlayback) {
    TempFolder folder("replay-cut");
    ReplayFileSpec spec = SampleSpec();
    Bytes bytes = ReplayFileBytes(spec);
    // The last record's length made longer than what is left.
    const uint32_t dataEnd = uint32_t(bytes.size());
    const size_t lastHead = dataEnd - (replay_file::kRecordHead + spec.records.back().payload.size());
    PutU16(bytes, lastHead + 8, 500);
    const std::string path = folder.File("cut.qrf");
    WriteBytes(path, bytes);
    CReplayMgr replay;
    replay.SetLog([](const std::string&) {});
    ASSERT_EQ(replay.OpenForPlayback(path), "");
    replay.SetState(7);
    replay.m_playClock = 70000;
    uint8_t buffer[65536];
    int length = 0, count = 0;
    while (replay.ReadPacket(buffer, sizeof buffer, length)) ++count;
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(replay.ReadPacket(buffer, sizeof buffer, length));
    replay.SetState(1);
}

} // namespace
