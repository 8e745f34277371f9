// The replay recorder and player: new files' names, a recording written
// and played back, the play clock at its speeds, pauses, the end of a
// recording, a map change while recording, and a disk that fills.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "replay/replay_file_list.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "replay_test_files.h"

using namespace replaytest;

namespace {

using Bytes = std::vector<uint8_t>;

void Touch(const std::string& path) { WriteBytes(path, {0}); }

TEST(ReplayFileList, NamesOfNewRecordings) {
    const struct {
        std::vector<std::string> present;
        std::string typed;
        bool check;
        int result;
        std::string name;
    } rows[] = {
        {{}, "", true, 1, "QuorvaneReplay_0001.qrf"},
        {{"QuorvaneReplay_0004.qrf", "QuorvaneReplay_0001.qrf", "QuorvaneReplay_0002.qrf"}, "", true, 1,
         "QuorvaneReplay_0003.qrf"},
        {{"QuorvaneReplay_0002.qrf"}, "", true, 1, "QuorvaneReplay_0001.qrf"},
        {{"QuorvaneReplay_00x1.qrf", "notes.txt"}, "", true, 1, "QuorvaneReplay_0001.qrf"},
        {{"duel.qrf"}, "duel", true, -2, ""},
        {{"duel.qrf"}, "duel", false, 1, "duel.qrf"},
        {{}, "Tarnwick evening", true, 1, "Tarnwick evening.qrf"},
        {{}, "a/b:c", true, 1, "a_b_c.qrf"},
        {{}, "..", true, 1, "QuorvaneReplay_0001.qrf"},  // refused: the automatic name
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed + " / " + std::to_string(row.present.size()));
        TempFolder folder("replay-names");
        for (const std::string& name : row.present) Touch(folder.File(name));
        CReplayFileList list;
        list.SetFolder(folder.Path());
        list.SetNameCleaner([](std::string& text) {
            for (char& c : text)
                if (c == '/' || c == ':' || c == '\\') c = '_';
        });
        list.SetRepeatedFileCheck(row.check);
        list.SetTypedName(row.typed);
        EXPECT_EQ(list.MakeFileName(), row.result);
        if (row.result == 1) EXPECT_EQ(list.Path(), folder.File(row.name));
    }
}

TEST(ReplayFileList, ListsSortedReplaysAndOpensTheSelectedOne) {
    TempFolder folder("replay-list");
    ASSERT_TRUE(WriteReplayFile(folder.File("b_evening.qrf"), SampleSpec()));
    Touch(folder.File("a_broken.qrf"));
    Touch(folder.File("notes.txt"));
    Touch(folder.File("c.qrf.part"));
    CReplayMgr replay;
    replay.SetLog([](const std::string&) {});
    CReplayFileList list;
    list.SetFolder(folder.Path());
    EXPECT_EQ(list.OpenReplayFile(), 0);  // no manager
    EXPECT_TRUE(list.SetReplayMgr(&replay));
    list.ScanReplayFolder();
    ASSERT_EQ(list.EntryCount(), 2);
    EXPECT_EQ(list.GetEntryName(0), "a_broken.qrf");
    EXPECT_EQ(list.GetEntryName(1), "b_evening.qrf");
    EXPECT_EQ(list.GetEntryName(2), "");
    EXPECT_EQ(list.OpenReplayFile(), 0);  // nothing selected
    EXPECT_FALSE(list.SetSelection(-1));
    ASSERT_TRUE(list.SetSelection(0));
    EXPECT_EQ(list.OpenReplayFile(), 0);
    EXPECT_EQ(list.Header(), nullptr);
    ASSERT_TRUE(list.SetSelection(7));  // the last one
    EXPECT_EQ(list.Selection(), 1);
    EXPECT_EQ(list.OpenReplayFile(), 1);
    ASSERT_NE(list.Header(), nullptr);
    EXPECT_EQ(list.Header()->cellX, 72);
}

TEST(ReplaySpeeds, StepWithinTheirRange) {
    float up = 1.0f, down = 1.0f;
    for (int i = 0; i < 5; ++i) up = replay_speed::Up(up), down = replay_speed::Down(down);
    EXPECT_EQ(up, 4.0f);
    EXPECT_EQ(down, 0.25f);
    const struct {
        float speed;
        int index;
        float scale, delay;
    } rows[] = {{0.25f, 1, 4.0f, 1.4f}, {0.5f, 2, 2.0f, 1.2f}, {1.0f, 3, 1.0f, 1.0f}, {2.0f, 4, 0.5f, 0.8f},
                {4.0f, 5, 0.25f, 0.6f}, {8.0f, 6, 0.125f, 0.4f}, {16.0f, 7, 0.0625f, 0.2f}, {3.0f, 0, 1.0f, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speed);
        EXPECT_EQ(replay_speed::Index(row.speed), row.index);
        EXPECT_FLOAT_EQ(replay_speed::TimeScale(row.speed), row.scale);
        EXPECT_FLOAT_EQ(replay_speed::DelayFactor(row.speed), row.delay);
    }
    EXPECT_EQ(replay_speed::Up(3.0f), 3.0f);
    EXPECT_EQ(replay_speed::Up(8.0f), 8.0f);
}

// A recorder and a player on one manual clock.
class ReplayRunTest : public testing::Test {
protected:
    ReplayRunTest() {
        replay.SetClock(clock);
        replay.SetLog([this](const std::string& line) { log.push_back(line); });
    }
    ~ReplayRunTest() override { replay.SetState(1); }

    // Records the packets at their times (ms after the start) and stops
    // at `end`.
    bool Record(const std::string& path, const std::vector<std::pair<uint32_t, Bytes>>& packets, uint32_t end) {
        ReplayStartInfo info;
        info.playerName = "Rowan Ashdown";
        info.mapName = "tarnwick01";
        info.cellX = 72, info.cellY = 83, info.dir = 6;
        if (replay.OpenRecording(info, path) != 1) return false;
        replay.SetState(2);
        replay.WriteChunk(14, {1, 2, 3, 4, 5});
        replay.WriteChunk(15, {});
        replay.WriteHeader(IReplayRecorder::kFileHeader);
        const Bytes skills = {0x0F, 0x01, 4, 0};
        replay.WritePacket(4, skills.data(), IReplayRecorder::kImmediateRecord, 0);
        replay.ResetFrameCounters();
        replay.StartClock();
        const uint32_t start = clock.NowMs();
        for (const auto& [at, packet] : packets) {
            clock.Set(start + at);
            replay.StepFrame();
            replay.WriteHeader(IReplayRecorder::kHeaderStep);
            replay.WritePacket(int(packet.size()), packet.data(), IReplayRecorder::kPacketRecord, 0);
        }
        clock.Set(start + end);
        return replay.StopRecording(clock.NowMs());
    }

    // Plays from the start in frames of `frameMs` until `until` ms have
    // passed, noting when each packet came out (in play-clock ms) and the
    // recording's time while it is handled (in `recordTimes`).
    std::vector<std::pair<int32_t, Bytes>> Play(uint32_t frames, uint32_t frameMs) {
        std::vector<std::pair<int32_t, Bytes>> out;
        uint8_t buffer[65536];
        int length = 0;
        for (uint32_t i = 0; i < frames; ++i) {
            while (replay.ReadPacket(buffer, sizeof buffer, length)) {
                out.emplace_back(replay.GetPlayTime(), Bytes(buffer, buffer + length));
                recordTimes.push_back(replay.GetRecordTime());
            }
            // Between the frame's records the recording's time is the clock's.
            EXPECT_EQ(replay.GetRecordTime(), replay.GetPlayTime());
            clock.Advance(frameMs);
            const int32_t played = replay.GetPlayTime();
            if (replay.StepFrame() == 0) ends.push_back(replay.GetPlayTime());
            // Until the next frame's records are read, the recording's time
            // stays where its records were played.
            EXPECT_EQ(replay.GetRecordTime(), played);
        }
        return out;
    }

    void StartPlayback(const std::string& path) {
        ASSERT_EQ(replay.OpenForPlayback(path), "");
        replay.SetState(6);
        replay.ResetFrameCounters();
        replay.Rewind();
        replay.StartClock();
        replay.SetState(7);
    }

    platform::ManualClock clock{100000};
    CReplayMgr replay;
    std::vector<std::string> log;
    std::vector<int32_t> ends, recordTimes;
    TempFolder folder{"replay-run"};
};

const Bytes kWalk = {0x87, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const Bytes kChat = {0x8E, 0x00, 8, 0, 'h', 'e', 'y', 0};

TEST_F(ReplayRunTest, ARecordingPlaysBackInTimeAtEachSpeed) {
    const std::string path = folder.File("evening.qrf");
    ASSERT_TRUE(Record(path, {{500, kWalk}, {1000, kChat}, {60000, kWalk}}, 65000));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    const struct {
        float speed;
        uint32_t frames;
        std::vector<int32_t> due;  // the play time each record came out at
        int32_t end;
    } rows[] = {
        {1.0f, 700, {0, 500, 1000, 60000}, 65000},
        {4.0f, 200, {0, 800, 1200, 60000}, 65000},  // 400 ms of recording per frame
        {0.25f, 100, {0, 500, 1000}, -1},           // 2.5 s of recording, not to its end
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speed);
        ends.clear();
        recordTimes.clear();
        StartPlayback(path);
        EXPECT_STREQ(replay.Header().mapName, "tarnwick01");
        EXPECT_EQ(replay.Header().playTimeMs, 65000);
        EXPECT_EQ(replay.Header().recordTotal, 4);
        EXPECT_EQ(replay.ReadChunk(14), (Bytes{1, 2, 3, 4, 5}));
        EXPECT_TRUE(replay.ReadChunk(15).empty());
        replay.SetSpeed(row.speed);
        const auto played = Play(row.frames, 100);
        std::vector<int32_t> due;
        for (const auto& [at, bytes] : played) due.push_back(at);
        EXPECT_EQ(due, row.due);
        // Handled late at speed 4, each record still carries the time it
        // was recorded at (the immediate one the clock's).
        const std::vector<int32_t> recorded = {0, 500, 1000, 60000};
        EXPECT_EQ(recordTimes, std::vector<int32_t>(recorded.begin(), recorded.begin() + std::ptrdiff_t(due.size())));
        if (row.end < 0) {
            EXPECT_TRUE(ends.empty());
            continue;
        }
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0], row.end);
        EXPECT_EQ(replay.GetState(), 6);  // the clock stopped at the end
        EXPECT_EQ(played[2].second, kChat);
    }
}

// Records due in the frame the clock reaches the end still play, at each
// speed: the clock stops only after the pump had that frame.
TEST_F(ReplayRunTest, TheLastFramesRecordsPlayBeforeTheClockStops) {
    const std::string path = folder.File("end.qrf");
    ASSERT_TRUE(Record(path, {{64950, kWalk}, {64999, kChat}}, 65000));
    for (float speed : {1.0f, 4.0f}) {
        SCOPED_TRACE(speed);
        ends.clear();
        StartPlayback(path);
        replay.SetSpeed(speed);
        const auto played = Play(700, 100);
        ASSERT_EQ(played.size(), 3u);
        EXPECT_EQ(played[1].second, kWalk);
        EXPECT_EQ(played[2].second, kChat);
        EXPECT_EQ(played[2].first, 65000);
        EXPECT_EQ(ends, (std::vector<int32_t>{65000}));
        EXPECT_EQ(replay.GetState(), 6);
    }
}

TEST_F(ReplayRunTest, APauseMakesNothingDue) {
    const std::string path = folder.File("pause.qrf");
    ASSERT_TRUE(Record(path, {{5000, kWalk}}, 9000));
    StartPlayback(path);
    EXPECT_EQ(Play(30, 100).size(), 1u);  // 3 s: the immediate record
    replay.SetState(6);  // paused for 10 s, frames running
    EXPECT_TRUE(Play(100, 100).empty());
    EXPECT_EQ(replay.GetPlayTime(), 3000);
    replay.SetState(7);
    EXPECT_TRUE(Play(10, 100).empty());
    EXPECT_EQ(Play(11, 100).size(), 1u);
}

TEST_F(ReplayRunTest, AMapChangeKeepsTheClockAndCounters) {
    const std::string path = folder.File("map.qrf");
    ReplayStartInfo info;
    info.mapName = "tarnwick01";
    ASSERT_EQ(replay.OpenRecording(info, path), 1);
    replay.SetState(2);
    replay.WriteHeader(IReplayRecorder::kFileHeader);
    replay.StartClock();
    clock.Advance(4000);
    replay.StepFrame();
    replay.SetState(3);  // the map changes
    replay.ResetFrameCounters();
    replay.StartClock();
    clock.Advance(1000);
    replay.SetState(2);
    replay.WritePacket(int(kWalk.size()), kWalk.data(), IReplayRecorder::kPacketRecord, 0);
    ASSERT_TRUE(replay.StopRecording(clock.NowMs()));
    StartPlayback(path);
    replay.m_playClock = 6000;
    uint8_t buffer[64];
    int length = 0;
    EXPECT_TRUE(replay.ReadPacket(buffer, sizeof buffer, length));
    EXPECT_EQ(replay.Header().playTimeMs, 5000);
}

// What is written and what is left out: unknown ids never, chat only with
// its option, the replay's own events always; a checkpoint every 1200
// frames leaves a file that is refused until it is closed.
TEST_F(ReplayRunTest, WhatARecordingKeeps) {
    replay.SetPacketShape([](int id) -> std::pair<int, int> { return {id == 0x7F01 ? -1 : 0, 2}; });
    const Bytes unknown = {0x01, 0x7F, 0, 0};
    const Bytes event = {0xAE, 0x08, 4, 0};
    const std::string path = folder.File("kept.qrf");
    uint8_t options[7] = {1, 1, 1, 1, 1, 1, 0};
    replay.SetOptions(options, sizeof options);
    ReplayStartInfo info;
    ASSERT_EQ(replay.OpenRecording(info, path), 1);
    replay.SetState(2);
    replay.WriteHeader(IReplayRecorder::kFileHeader);
    replay.StartClock();
    for (const Bytes* packet : {&unknown, &kChat, &event, &kWalk})
        replay.WritePacket(int(packet->size()), packet->data(), IReplayRecorder::kPacketRecord, 0);
    for (int i = 0; i < CReplayMgr::kCheckpointFrames; ++i) replay.WriteHeader(IReplayRecorder::kHeaderStep);
    {
        CReplayMgr reader;
        reader.SetLog([](const std::string&) {});
        EXPECT_NE(reader.OpenForPlayback(path + ".part").find("never closed"), std::string::npos);
    }
    ASSERT_TRUE(replay.StopRecording(clock.NowMs()));
    StartPlayback(path);
    EXPECT_EQ(replay.Header().recordTotal, 2);
    EXPECT_EQ(replay.Header().options[6], 0);
    EXPECT_FALSE(replay.IsChatWindowShown());
    uint8_t all[7] = {1, 1, 1, 1, 1, 1, 1};
    replay.SetOptions(all, sizeof all);
}

// An old file of the same name is replaced only by a new one that is whole.
TEST_F(ReplayRunTest, AFailedRecordingLeavesTheOldFile) {
    const std::string path = folder.File("duel.qrf");
    WriteBytes(path, {'o', 'l', 'd'});
    // The disk fills: writes past 4 KiB fail.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Bytes big(1500, 0x33);
    Bytes packet = big;
    packet[0] = 0x87, packet[1] = 0x00;
    const bool saved = Record(path, {{10, packet}, {20, packet}, {30, packet}, {40, packet}}, 100);
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(replay.TakeWriteFailure());
    EXPECT_FALSE(replay.TakeWriteFailure());  // told once
    EXPECT_EQ(replay.GetState(), 1);
    EXPECT_EQ(ReadBytes(path), (Bytes{'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("recording stopped"), std::string::npos);
    // With room again the name is taken over by a whole file.
    ASSERT_TRUE(Record(path, {{10, packet}}, 100));
    EXPECT_GT(ReadBytes(path).size(), 1500u);
}

TEST_F(ReplayRunTest, NoNameNoRecording) {
    EXPECT_EQ(replay.OpenRecording({}, ""), -2);
    EXPECT_EQ(replay.OpenRecording({}, folder.File("missing/x.qrf")), 0);
    replay.SetState(2);
    replay.WritePacket(int(kWalk.size()), kWalk.data(), IReplayRecorder::kPacketRecord, 0);
    EXPECT_FALSE(replay.StopRecording(0));
}

} // namespace
