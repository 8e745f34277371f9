// The replay: received packets recorded, replayed packets dispatched, and
// mode messages 271 to 278.
#include <algorithm>
#include <map>

#include "game_fakes.h"

#include "game/guild_rights.h"
#include "game/mode_messages.h"
#include "session/session_replay_start.h"

using namespace gametest;

namespace {

class ReplayTest : public GameModeTest {
protected:
    ReplayTest() {
        g_guildMenuMask = -1;
        Enter();
    }
    MemoryReplay& replay = MemoryReplay::Instance();
};

std::vector<uint8_t> GuildMask(uint32_t mask) { return Packet(0x014E, {{4, mask}}); }

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<std::vector<uint8_t>> PacketRecords(const MemoryReplay& replay) {
    std::vector<std::vector<uint8_t>> packets;
    for (const ReplayRecord& record : replay.m_records)
        if (record.kind == MemoryReplay::kPacketRecord || record.kind == MemoryReplay::kImmediateRecord)
            packets.push_back(record.bytes);
    return packets;
}

} // namespace

TEST_F(ReplayTest, WhileRecordingEveryPacketIsRecordedAndEveryFrameSteps) {
    replay.SetState(2);
    mode->PumpPackets();  // a frame without packets still steps the recorder
    Deliver(Join({GuildMask(1), Packet(0x013A, {{2, 3}})}));
    mode->PumpPackets();
    EXPECT_EQ(PacketRecords(replay), (std::vector<std::vector<uint8_t>>{GuildMask(1), Packet(0x013A, {{2, 3}})}));
    EXPECT_EQ(replay.m_headerSteps, (std::vector<int>{12, 12}));
    EXPECT_EQ(g_guildMenuMask, 1);  // and each was handled

    replay.SetState(1);
    Deliver(GuildMask(2));
    mode->PumpPackets();
    EXPECT_EQ(PacketRecords(replay).size(), 2u);
    EXPECT_EQ(replay.m_headerSteps.size(), 2u);
}

TEST_F(ReplayTest, PlaybackDispatchesTheRecordsAndLeavesTheConnectionAlone) {
    replay.WritePacket(6, GuildMask(5).data(), MemoryReplay::kPacketRecord, 0);
    const std::vector<uint8_t> unknown = Packet(0x7F01, {{2, 0}});
    replay.WritePacket(4, unknown.data(), MemoryReplay::kPacketRecord, 0);
    replay.WritePacket(6, GuildMask(6).data(), MemoryReplay::kFileHeader, 0);  // not a packet record
    replay.WritePacket(4, Packet(0x013A, {{2, 9}}).data(), MemoryReplay::kPacketRecord, 0);
    replay.SetState(6);
    Deliver(GuildMask(8));  // the live connection is not read
    clock.Advance(3600000);
    mode->PumpPackets();
    EXPECT_EQ(g_guildMenuMask, 5);
    EXPECT_EQ(g_session.m_attackRange, 9);  // past the id without a handler
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_TRUE(windows.boxes.empty());
    EXPECT_TRUE(windows.notices.empty());
    EXPECT_TRUE(Sent().empty());
}

// 276 and 277 change the playback speed one step, within 0.25 and 4; the
// play position stays (there is no seeking), and the actors' delay factor
// follows the speed.
TEST_F(ReplayTest, SpeedMessagesChangeTheSpeedNotThePosition) {
    const struct {
        int msg;
        float from, to, delayFactor;
    } rows[] = {
        {276, 1.0f, 2.0f, 0.8f},  {276, 4.0f, 4.0f, 0.6f},   {276, 0.25f, 0.5f, 1.2f},
        {277, 1.0f, 0.5f, 1.2f},  {277, 0.25f, 0.25f, 1.4f}, {277, 2.0f, 1.0f, 1.0f},
        {276, 3.0f, 3.0f, 1.0f},  {277, 3.0f, 3.0f, 1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.msg << " from " << row.from);
        replay.SetSpeed(row.from);
        mode->SendMsg(row.msg);
        EXPECT_EQ(replay.GetSpeed(), row.to);
        EXPECT_FLOAT_EQ(replay.GetDelayFactor(), row.delayFactor);
    }

    for (uint32_t id : {1u, 2u, 3u}) {
        const std::vector<uint8_t> mark = Packet(0x0107, {{4, id}, {2, 10}, {2, 20}});
        replay.WritePacket(int(mark.size()), mark.data(), MemoryReplay::kPacketRecord, 0);
    }
    replay.SetSpeed(1.0f);
    replay.SetState(6);
    mode->SendMsg(mode_msg::kSpeedDown);
    mode->SendMsg(mode_msg::kSpeedUp);
    mode->PumpPackets();
    std::vector<int32_t> ids;
    for (const auto& [id, mark] : mode->m_partyMarks) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ReplayTest, StartingARecordingWritesTheSnapshotsHeaderAndSkillLists) {
    SKILL_INFO skill;
    skill.m_skillId = 28;
    skill.m_type = 16;
    skill.m_level = 5;
    skill.m_spCost = 40;
    skill.m_attackRange = 9;
    skill.m_upgradable = 1;
    skill.m_name = "QV_FARSHOT_OF_THE_LONG_MARSHES";  // 30 characters: 23 go, then a zero
    g_session.m_skillList = {skill};
    g_session.m_mapType = 0x0203;
    g_session.m_aid = 2000001;
    g_session.SetPlayerPos(41, 57, 2);

    replay.m_openResult = 1;  // as a recorder that writes files answers
    gametest::g_routeFinder.m_snapshot = {23};  // the route finder gives its own chunk
    mode->SendMsg(mode_msg::kStartRecording);
    gametest::g_routeFinder.m_snapshot.clear();
    EXPECT_EQ(replay.GetState(), 2);
    EXPECT_EQ(replay.m_fileName, "Replay\\proposed.qrf");
    EXPECT_EQ(replay.m_startInfo.accountId, 2000001);
    EXPECT_EQ(replay.m_startInfo.cellX, 41);
    EXPECT_EQ(replay.m_startInfo.cellY, 57);
    EXPECT_EQ(replay.m_startInfo.serverType, 5);
    EXPECT_EQ(windows.chatLines.back(), "text 1990");
    // The game mode writes its own chunks and the session's as tagged lists
    // (the session's chunk 11 stays empty); the route finder and the neighbours give
    // the others.
    const std::map<int, uint16_t> ownChunks = {{3, 1000},   {4, 2000},   {6, 3500},   {7, 4000},
                                               {8, 4500},   {9, 5000},   {10, 5500},  {13, 7000},
                                               {14, 10000}, {15, 15000}, {16, 17000}, {17, 19000},
                                               {21, 13000}, {22, 14000}};
    for (int chunk : session_replay::kRecordingChunks) {
        const std::vector<uint8_t> bytes = replay.ReadChunk(chunk);
        const auto own = ownChunks.find(chunk);
        if (chunk == 11) {
            EXPECT_TRUE(bytes.empty());
            continue;
        }
        if (own == ownChunks.end()) {
            EXPECT_EQ(bytes, std::vector<uint8_t>{uint8_t(chunk)}) << chunk;
            continue;
        }
        ASSERT_GE(bytes.size(), 12u) << chunk;
        EXPECT_EQ(bytes[0] | bytes[1] << 8, own->second) << chunk;
        EXPECT_EQ(bytes[bytes.size() - 6] | bytes[bytes.size() - 5] << 8, own->second + 1) << chunk;
    }
    EXPECT_EQ(replay.m_headerSteps, std::vector<int>{11});

    const auto packets = PacketRecords(replay);
    ASSERT_EQ(packets.size(), 4u);
    EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xD6, 0x01, 0x03, 0x02}));  // the map type
    const std::vector<uint8_t>& own = packets[1];
    ASSERT_EQ(own.size(), 4u + 37u);
    EXPECT_EQ(std::vector<uint8_t>(own.begin(), own.begin() + 16),
              (std::vector<uint8_t>{0x0F, 0x01, 41, 0, 28, 0, 16, 0, 0, 0, 5, 0, 40, 0, 9, 0}));
    EXPECT_EQ(std::string(own.begin() + 16, own.begin() + 39), "QV_FARSHOT_OF_THE_LONG_");
    EXPECT_EQ(own[39], 0);
    EXPECT_EQ(own[40], 1);
    EXPECT_EQ(packets[2], (std::vector<uint8_t>{0x35, 0x02, 4, 0}));
    EXPECT_EQ(packets[3], (std::vector<uint8_t>{0x9D, 0x02, 4, 0}));
    g_session.m_mapType = 0;
    g_session.m_skillList.clear();
    g_session.m_aid = 0;
}

// No replay file can be written yet: a recording is refused, not reported as
// started.
TEST_F(ReplayTest, WithoutReplayFilesARecordingIsRefused) {
    mode->SendMsg(mode_msg::kStartRecording);
    EXPECT_EQ(replay.GetState(), 1);
    EXPECT_TRUE(replay.m_records.empty());
    EXPECT_TRUE(windows.chatLines.empty() || windows.chatLines.back() != "text 1990");
}

TEST_F(ReplayTest, ARecordingThatDoesNotOpenStaysIdle) {
    const std::pair<int, size_t> cases[] = {{0, 0}, {-2, 1}};
    for (auto [result, boxes] : cases) {
        replay.Clear();
        replay.m_openResult = result;
        windows.boxes.clear();
        mode->SendMsg(mode_msg::kStartRecording);
        EXPECT_EQ(replay.GetState(), 1);
        EXPECT_TRUE(replay.m_records.empty());
        EXPECT_EQ(windows.boxes.size(), boxes);
    }
    EXPECT_EQ(windows.boxes.back(), "text 1989");
}

// The chat says where the file was saved, and only when it was saved
// whole; otherwise that it was not.
TEST_F(ReplayTest, StoppingARecordingSaysWhereOrThatItFailed) {
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        replay.Clear();
        replay.m_openResult = 1;
        replay.m_saved = saved;
        mode->SendMsg(mode_msg::kStartRecording);
        clock.Advance(9000);
        mode->SendMsg(mode_msg::kStopRecording);
        EXPECT_EQ(replay.GetState(), 1);
        EXPECT_EQ(replay.m_endTime, clock.NowMs());
        EXPECT_EQ(windows.chatLines.back(), saved ? "C:\\game\\Replay\\proposed.qrftext 1991" : "text 1992");
    }
    // Stop with nothing recording says nothing.
    const size_t lines = windows.chatLines.size();
    mode->SendMsg(mode_msg::kStopRecording);
    EXPECT_EQ(windows.chatLines.size(), lines);
}

// A write that failed while recording is told once in the chat.
TEST_F(ReplayTest, AFailedWriteIsToldOnce) {
    replay.SetState(2);
    replay.m_writeFailure = true;
    mode->PumpPackets();
    mode->PumpPackets();
    ASSERT_FALSE(windows.chatLines.empty());
    EXPECT_EQ(std::count(windows.chatLines.begin(), windows.chatLines.end(), "text 1992"), 1);
    replay.SetState(1);
}

// 273 plays: the first time the clock starts, after a pause the paused
// time is added; 274 pauses.
TEST_F(ReplayTest, PlayAndPauseKeepThePausedTime) {
    replay.SetState(6);
    mode->SendMsg(mode_msg::kPlayPlayback);
    EXPECT_EQ(replay.GetState(), 7);
    EXPECT_EQ(replay.m_clockStarts, 1);
    mode->SendMsg(mode_msg::kPausePlayback);
    EXPECT_EQ(replay.GetState(), 6);
    clock.Advance(1500);
    mode->SendMsg(mode_msg::kPlayPlayback);
    EXPECT_EQ(replay.GetState(), 7);
    EXPECT_EQ(replay.m_pausedMs, 1500u);
    EXPECT_EQ(replay.m_clockStarts, 1);
    EXPECT_EQ(mode->m_replayPauseTime, 0u);
    mode->SendMsg(mode_msg::kPlayPlayback);  // already playing: nothing
    EXPECT_EQ(replay.m_clockStarts, 1);
    replay.SetState(1);
}

TEST_F(ReplayTest, LeavingPlaybackGoesToTheLoginsReplayStates) {
    const std::array<int, 3> cases[] = {{275, 25, 6}, {278, 26, 1}};
    for (auto [msg, loginState, recorderState] : cases) {
        replay.SetState(7);
        client.modeChanges.clear();
        mode->SendMsg(msg);
        EXPECT_EQ(client.loginStartState, loginState);
        EXPECT_EQ(replay.GetState(), recorderState);
        EXPECT_EQ(client.modeChanges, (std::vector<std::pair<int, std::string>>{{0, "login.rsw"}}));
    }
}
