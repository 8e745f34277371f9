// The replay file as the writer makes it and the reader takes it back: the
// header list, the scrambler, the chunks and the packet records, and files
// left checkpointed or never checkpointed by a recording that did not close.
#include <gtest/gtest.h>

#include <cstring>

#include "replay/replay_file.h"
#include "replay/replay_header.h"
#include "replay/tagged_record.h"
#include "replay_test_files.h"

using namespace replaytest;

namespace {

TEST(ReplayHeaderList, IsWrittenAtOneLengthAndReadsBack) {
    ReplayHeader h = SampleSpec().header;
    std::memset(h.playerName, 'w', ReplayHeader::kNameField);  // the whole field, no end
    // One option is turned off beside one left on, so reading both back shows that neighbouring
    // options keep their places.
    h.options[6] = 0;
    h.recordTotal = 12, h.dataEnd = 9000;
    const std::vector<uint8_t> list = BuildHeaderRecords(h);
    ASSERT_EQ(list.size(), ReplayHeader::kListSize);
    // Tags are stored low byte first: 950 is 0xB6, 0x03. The closing 951 has no payload, so its
    // tag opens the last six bytes of the list.
    EXPECT_EQ(list[0] | list[1] << 8, 950);
    EXPECT_EQ(list[list.size() - 6] | list[list.size() - 5] << 8, 951);
    ReplayHeader read;
    read.magic = kReplayClosedMagic;
    ASSERT_EQ(ParseHeaderRecords(list.data(), list.size(), read), "");
    EXPECT_EQ(std::string(read.playerName), std::string(64, 'w'));  // ends within the array
    EXPECT_STREQ(read.mapName, "tarnwick01");
    EXPECT_EQ(read.cellX, 72);
    EXPECT_EQ(read.cellY, 83);
    EXPECT_EQ(read.recordTotal, 12);
    EXPECT_EQ(read.dataEnd, 9000);
    EXPECT_EQ(read.playTimeMs, 65000);
    EXPECT_EQ(read.options[6], 0);
    EXPECT_EQ(read.options[7], 1);
}

// The list read record by record: an unknown tag is passed over, a short
// field is zero-filled, a field too long or a record past the end refuses.
TEST(ReplayHeaderList, RecordsTableOfCases) {
    // Builds a list from the opening record 950 and the given records. It adds no closing 951, so
    // the rows that read also show that the reader does without one.
    const auto list = [](std::initializer_list<std::vector<uint8_t>> records) {
        std::vector<uint8_t> out = MakeTaggedRecord(950, nullptr, 0);
        for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
        return out;
    };
    // The number 40, low byte first. With length 1 only the first byte is passed, and the zero
    // fill still gives 40.
    const uint8_t four[4] = {40, 0, 0, 0};
    // Cut to 65, 21, 31 or 5 bytes by the rows below, each one byte more than the field it is
    // meant for can take.
    const std::vector<uint8_t> name65(65, 'a');
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string reason;  // empty: read
        int cellX;
    } rows[] = {
        {"an unknown tag between the known ones", list({MakeTaggedRecord(999, "abc", 3), MakeTaggedRecord(967, four, 4)}), "", 40},
        {"no closing record", list({MakeTaggedRecord(967, four, 4)}), "", 40},
        {"a short field", list({MakeTaggedRecord(967, four, 1)}), "", 40},
        {"nothing after the opening", list({}), "", 0},
        {"a name of 65 bytes", list({MakeTaggedRecord(964, name65.data(), 65)}), "longer than its field", 0},
        {"a map of 21 bytes", list({MakeTaggedRecord(965, name65.data(), 21)}), "longer than its field", 0},
        {"an option list of 31 bytes", list({MakeTaggedRecord(973, name65.data(), 31)}), "longer than its field", 0},
        {"a cell of 5 bytes", list({MakeTaggedRecord(967, name65.data(), 5)}), "longer than its field", 0},
        {"a record past the end", [&] { auto b = list({MakeTaggedRecord(967, four, 4)}); b.pop_back(); return b; }(),
         "runs past the list", 0},
        {"a head cut short", [&] { auto b = list({}); b.push_back(0x97); return b; }(), "cut short", 0},
        {"no opening record", MakeTaggedRecord(967, four, 4), "does not open", 0},
        {"the open magic copied", list({MakeTaggedRecord(960, "\x05MUP", 4)}), "never closed", 0},
        {"another magic copied", list({MakeTaggedRecord(960, "\x05NVR", 4)}), "differs", 0},
        {"the closed magic copied", list({MakeTaggedRecord(960, "\x05NVQ", 4)}), "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ReplayHeader h;
        const std::string reason = ParseHeaderRecords(row.bytes.data(), row.bytes.size(), h);
        if (row.reason.empty()) {
            EXPECT_EQ(reason, "");
            EXPECT_EQ(h.cellX, row.cellX);
        } else {
            // Only a phrase of the message is compared, so the rest of its wording may change.
            EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
        }
        // Checked for refused lists too: whatever stopped the reader, both names must still end
        // inside their arrays.
        EXPECT_LT(strnlen(h.playerName, sizeof h.playerName), sizeof h.playerName);
        EXPECT_LT(strnlen(h.mapName, sizeof h.mapName), sizeof h.mapName);
    }
}

TEST(ReplayScramble, WholeWordsOnlyAndTwiceRestores) {
    // Seven bytes are one whole word of four and a tail of three, so both the scrambled and the
    // untouched part can be seen.
    const uint8_t original[7] = {1, 2, 3, 4, 5, 6, 7};
    uint8_t bytes[7];
    std::memcpy(bytes, original, sizeof bytes);
    const uint32_t date = replay_file::PackDateWord(2026, 12, 20), time = replay_file::PackTimeWord(18, 30, 5);
    ASSERT_TRUE(replay_file::Scramble(bytes, sizeof bytes, date, time));
    EXPECT_NE(std::memcmp(bytes, original, 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 4, original + 4, 3), 0);
    // The same date and time words must be given again; with them the second pass undoes the
    // first, so one function serves for writing and reading.
    ASSERT_TRUE(replay_file::Scramble(bytes, sizeof bytes, date, time));
    EXPECT_EQ(std::memcmp(bytes, original, sizeof bytes), 0);
    EXPECT_FALSE(replay_file::Scramble(bytes, 0, date, time));
    EXPECT_FALSE(replay_file::Scramble(nullptr, 4, date, time));
}

// Files as a recording leaves them, each opened again.
TEST(ReplayFileFormat, FilesAsRecordingsLeaveThem) {
    TempFolder folder("replay-format");
    const ReplayFileSpec spec = SampleSpec();
    // A file closed normally.
    const std::string closed = folder.File("closed.qrf");
    ASSERT_TRUE(WriteReplayFile(closed, spec));
    // A file checkpointed (the open magic in the list) and never closed.
    const std::string checkpointed = folder.File("checkpointed.qrf");
    {
        // Nothing closes the recording: the object just goes out of scope at the end of the block,
        // as when a recording breaks off.
        replay_file::ReplayFile file;
        ReplayHeader h = spec.header;
        ASSERT_TRUE(file.Create(checkpointed, h.dateWord, h.timeWord));
        // The list holds its own end of data, so the value is worked out before the list is
        // written. That works because the list has one fixed size: the new file stands at 362, so
        // the data ends at 362 + kListSize.
        h.dataEnd = int32_t(file.WriteOffset() + int64_t(ReplayHeader::kListSize));
        ASSERT_TRUE(file.AppendChunk(2, BuildHeaderRecords(h)));
        ASSERT_TRUE(file.WriteIdentification(h));
        // Comes after the last chunk and before the first record, since the packet records are
        // read from this place on.
        file.MarkPacketStart();
        // The third value is the payload's length: only the first four bytes of the sample payload
        // are written.
        ASSERT_TRUE(file.AppendRecord({0, 0, 4}, spec.records[0].payload.data()));
        // This copy inside the list is what gets the file refused as never closed.
        h.magicCopy = kReplayOpenMagic;
        h.recordTotal = 1;
        // Taken after the record was appended, so that the rewritten list covers it; rewriting the
        // header earlier would leave the record out.
        h.dataEnd = int32_t(file.WriteOffset());
        ASSERT_TRUE(file.RewriteHeader(h, true));
    }
    // A file never checkpointed: the list of the start, a record after it.
    const std::string unchecked = folder.File("unchecked.qrf");
    {
        replay_file::ReplayFile file;
        ReplayHeader h = spec.header;
        ASSERT_TRUE(file.Create(unchecked, h.dateWord, h.timeWord));
        ASSERT_TRUE(file.AppendChunk(3, spec.chunks.at(3)));
        // Chunk 3 is already in the file, so the offset includes it and the sum is the place just
        // behind the list.
        h.dataEnd = int32_t(file.WriteOffset() + int64_t(ReplayHeader::kListSize));
        ASSERT_TRUE(file.AppendChunk(2, BuildHeaderRecords(h)));
        ASSERT_TRUE(file.WriteIdentification(h));
        file.MarkPacketStart();
        // Rewritten before the record is appended, so neither the count nor the end of data takes
        // the record in. The magic copy is left as the sample has it, and the file therefore
        // opens, with 0 records.
        ASSERT_TRUE(file.RewriteHeader(h, true));
        ASSERT_TRUE(file.AppendRecord({0, 0, 4}, spec.records[0].payload.data()));
    }
    const struct {
        std::string path;
        std::string reason;
        // Compared only for files that open; the 0 of the refused one is not looked at.
        int records;
    } rows[] = {{closed, "", 4}, {checkpointed, "never closed", 0}, {unchecked, "", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        replay_file::ReplayFile file;
        const std::string reason = file.Open(row.path);
        if (!row.reason.empty()) {
            EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
            // A refusal must also leave the object closed, not half open on a bad file.
            EXPECT_FALSE(file.IsOpen());
            continue;
        }
        ASSERT_EQ(reason, "");
        EXPECT_EQ(file.Header().recordTotal, row.records);
        EXPECT_STREQ(file.Header().playerName, "Rowan Ashdown");
        EXPECT_EQ(file.Header().cellY, 83);
        EXPECT_EQ(file.ReadChunk(3), spec.chunks.at(3));  // 13 bytes: the tail unscrambled too
    }
    // The closed file's chunks and records, in order; a chunk never written
    // (an empty list) reads empty.
    replay_file::ReplayFile file;
    ASSERT_EQ(file.Open(closed), "");
    EXPECT_EQ(file.ReadChunk(14), spec.chunks.at(14));
    EXPECT_EQ(file.ReadChunk(23), spec.chunks.at(23));
    // Chunk 4 is a usable number that was not written; 0 and 25 are numbers AppendChunk refuses.
    // All three read as empty rather than failing.
    EXPECT_TRUE(file.ReadChunk(4).empty());
    EXPECT_TRUE(file.ReadChunk(0).empty());
    EXPECT_TRUE(file.ReadChunk(25).empty());
    // Records lie back to back, so the next head is found by adding the head's size and the
    // payload's length to the place of this one.
    int64_t at = file.PacketStart();
    for (const ReplayFileRecord& record : spec.records) {
        replay_file::RecordHead head;
        ASSERT_TRUE(file.ReadRecordHead(at, head));
        EXPECT_EQ(head.timeMs, record.timeMs);
        std::vector<uint8_t> payload(head.length);
        ASSERT_TRUE(file.ReadRecordPayload(at, head, payload.data()));
        EXPECT_EQ(payload, record.payload);
        at += int64_t(replay_file::kRecordHead) + head.length;
    }
    // The walk must stop exactly at the recorded end: a byte too many or too few in any record
    // would shift it.
    EXPECT_EQ(at, file.PacketEnd());
    const std::vector<uint8_t> bytes = ReadBytes(closed);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 39), "<< Quorvane Replay File Version 0.05 >>");
    EXPECT_EQ(bytes[95], '\r');
    EXPECT_EQ(GetU32(bytes, 100), kReplayClosedMagic);
    // The table starts at 112 with 10 bytes an entry, so slot 24, the last of 25, is at 352.
    EXPECT_EQ(bytes[112 + 24 * 10], 111);  // the table's end mark
}

// Each refused append must leave the file as Create made it, with neither a table entry nor a
// moved write offset.
TEST(ReplayFileFormat, AnEmptyChunkIsNotWritten) {
    TempFolder folder("replay-empty");
    replay_file::ReplayFile file;
    ASSERT_TRUE(file.Create(folder.File("a.qrf"), 1, 2));
    EXPECT_FALSE(file.AppendChunk(5, {}));
    // One byte of data is given here and below, so the refusal can only come from the chunk
    // number.
    EXPECT_FALSE(file.AppendChunk(0, {1}));
    EXPECT_FALSE(file.AppendChunk(25, {1}));
    EXPECT_EQ(file.Table()[5].id, 0);
    // The place right behind the table: 112 + 25 * 10 = 362.
    EXPECT_EQ(file.WriteOffset(), 362);
}

} // namespace
