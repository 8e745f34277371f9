// Replay window flags and the manager's snapshot records.
#include "ui/manager/ui_window_mgr.h"
#include "fake_window_mgr_input.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// The length is passed apart from the payload so a test can write a header that lies about its
// size. A record is a 16-bit tag and a 32-bit length, both low byte first, then the payload, so
// its header takes 6 bytes.
void Put(Bytes& out, uint16_t tag, Bytes payload, uint32_t length) {
    out.push_back(static_cast<uint8_t>(tag));
    out.push_back(static_cast<uint8_t>(tag >> 8));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(length >> (8 * i)));
    out.insert(out.end(), payload.begin(), payload.end());
}
void Put(Bytes& out, uint16_t tag, Bytes payload = {}) {
    const auto length = static_cast<uint32_t>(payload.size());
    Put(out, tag, std::move(payload), length);
}
int Restore(UIWindowMgr& mgr, const Bytes& data) {
    return mgr.RestoreManagerSnapshot(data.data(), static_cast<int>(data.size()));
}

TEST(UIWindowMgrReplayFlags, InAndOutOfPlayback) {
    FakeWindowMgrModes modes;
    UIWindowMgr mgr;
    shell::Install<IWindowMgrNeighbours>(&modes);
    struct Case {
        int kind, id, outside, playing;
    } cases[] = {{3, 16, 1, 0}, {3, 287, 1, 0}, {3, 0, 1, 1},  {3, 43, 1, 1}, {3, 210, 1, 0},
                 {8, 0, 0, 0},  {5, 8, 1, 1},   {5, 9, 0, 0},  {6, 203, 1, 1}, {7, 161, 1, 1},
                 {-1, 3, 0, 0}, {5, -1, 0, 0}};
    // One manager serves both states of each case, so the answer has to follow the playback state
    // at the time of the call. A kind or id of -1 yields 0 either way.
    for (const Case& c : cases) {
        modes.replay = false;
        EXPECT_EQ(mgr.GetReplayWindowFlag(c.kind, c.id), c.outside) << c.kind << "/" << c.id;
        modes.replay = true;
        EXPECT_EQ(mgr.GetReplayWindowFlag(c.kind, c.id), c.playing) << c.kind << "/" << c.id;
    }
    // The modes object lives on this test's stack, so its pointer is taken out before it goes.
    shell::Install<IWindowMgrNeighbours>(nullptr);
}

TEST(UIWindowMgrSnapshot, RecordsAreReadUpToTheEndRecord) {
    UIWindowMgr mgr;
    Bytes data;
    Put(data, 25000);
    Put(data, 25020, {9, 9, 9});
    Put(data, 25010, {1, 0, 0, 0});
    Put(data, 25010, {2, 0, 0, 0, 0x55, 0x66});  // not the setting's width: passed over
    Put(data, 25001);
    Put(data, 26000);
    // The result counts headers, passed-over records and the end record: 43 bytes. The 26000
    // record behind the end record is not counted.
    EXPECT_EQ(Restore(mgr, data), 6 + 9 + 10 + 12 + 6);
    EXPECT_EQ(mgr.m_isDragAll, 1);

    Bytes refused;
    Put(refused, 25010, {1, 0, 0, 0});
    EXPECT_EQ(Restore(mgr, refused), -1);
    EXPECT_EQ(mgr.RestoreManagerSnapshot(nullptr, 0), -1);
}

TEST(UIWindowMgrSnapshot, TruncatedRecordsChangeNothing) {
    UIWindowMgr mgr;
    Bytes shortRecord;  // a drag-all record of 2 bytes
    Put(shortRecord, 25000);
    Put(shortRecord, 25010, {7, 7});
    // With no end record, reading stops where the data does and reports the whole buffer, here 6 +
    // 8 = 14 bytes.
    EXPECT_EQ(Restore(mgr, shortRecord), static_cast<int>(shortRecord.size()));
    EXPECT_EQ(mgr.m_isDragAll, 0);

    Bytes pastTheEnd;  // claims 4 bytes but holds 3
    Put(pastTheEnd, 25000);
    Put(pastTheEnd, 25010, {7, 0, 0}, 4);
    EXPECT_EQ(Restore(mgr, pastTheEnd), static_cast<int>(pastTheEnd.size()));
    EXPECT_EQ(mgr.m_isDragAll, 0);

    Bytes huge;  // a length that would wrap an offset
    Put(huge, 25000);
    // From payload offset 12, adding this length in 32 bits would give 11, which lies behind the
    // reader.
    Put(huge, 25020, {}, 0xFFFFFFFF);
    Put(huge, 25001);
    EXPECT_EQ(Restore(mgr, huge), static_cast<int>(huge.size()));

    Bytes halfHeader;
    Put(halfHeader, 25000);
    // These are 3 of a header's 6 bytes: tag 0x61A9, which is 25001, and one length byte.
    halfHeader.insert(halfHeader.end(), {0xA9, 0x61, 4});
    EXPECT_EQ(Restore(mgr, halfHeader), static_cast<int>(halfHeader.size()));
}

TEST(UIWindowMgrSnapshot, TheOtherBlockIsSkipped) {
    UIWindowMgr mgr;
    Bytes data;
    Put(data, 26000);
    Put(data, 25010, {1, 0, 0, 0});
    Put(data, 26001);
    // Skipping covers the start and end records too, 6 + 10 + 6 = 22 bytes, and leaves the setting
    // inside unapplied.
    EXPECT_EQ(mgr.SkipSnapshotBlock(data.data(), static_cast<int>(data.size())), static_cast<int>(data.size()));
    EXPECT_EQ(mgr.m_isDragAll, 0);
    EXPECT_EQ(Restore(mgr, data), -1);
}

} // namespace
