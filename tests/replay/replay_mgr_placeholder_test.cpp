// The replay recorder's stand-in: it writes no file, so it refuses to open a
// recording; what it is given to keep stays within a fixed size.
#include <gtest/gtest.h>

#include "replay/replay_mgr_placeholder.h"
#include "shell/pending_routes.h"

namespace {

TEST(ReplayMgrPlaceholder, OpeningARecordingIsRefusedAndLoggedOnce) {
    std::vector<std::string> log;
    SetPendingLog([&](const std::string& line) { log.push_back(line); });
    CReplayMgr replay;
    EXPECT_EQ(replay.OpenRecording({}, "Replay\\one.qrf"), 0);
    EXPECT_EQ(replay.OpenRecording({}, "Replay\\two.qrf"), 0);
    SetPendingLog(nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"not built yet: replay files (recording refused)"});
}

TEST(ReplayMgrPlaceholder, RecordsAndHeaderStepsStayBounded) {
    CReplayMgr replay;
    const std::vector<uint8_t> packet(4000, 0x21);
    for (int i = 0; i < 1000; ++i) {
        replay.WritePacket(int(packet.size()), packet.data(), CReplayMgr::kPacketRecord, 0);
        replay.WriteHeader(CReplayMgr::kHeaderStep);
    }
    size_t bytes = 0;
    for (const ReplayRecord& record : replay.m_records) bytes += record.bytes.size();
    EXPECT_LE(bytes, CReplayMgr::kKeptRecordBytes);
    EXPECT_EQ(replay.m_records.size(), CReplayMgr::kKeptRecordBytes / packet.size());
    EXPECT_EQ(replay.m_headerSteps.size(), 1000u);
    for (int i = 0; i < 100; ++i) replay.WriteHeader(CReplayMgr::kHeaderStep);
    EXPECT_EQ(replay.m_headerSteps.size(), CReplayMgr::kKeptHeaderSteps);
}

} // namespace
