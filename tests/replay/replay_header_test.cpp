// The replay header as the writer makes it and the reader takes it back,
// and the replay file list's opening of a missing, short or whole file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "replay/replay_file_list_placeholder.h"
#include "replay/replay_header.h"
#include "replay_header_writer.h"

namespace {

ReplayHeader Sample() {
    ReplayHeader h;
    h.sex = 1;
    std::memset(h.playerName, 'w', sizeof h.playerName);  // the whole field, no end
    std::memcpy(h.mapName, "tarnwick01", 10);
    h.words[0] = -7, h.words[1] = 90000;
    h.x = 72, h.y = 837, h.dir = 6;
    for (int i = 0; i < 8; ++i) h.windowState[i] = uint8_t(i + 1);
    return h;
}

TEST(ReplayHeader, WrittenFieldsReadBackAtTheirOffsets) {
    const ReplayHeader h = Sample();
    const std::vector<uint8_t> bytes = WriteReplayHeader(h);
    ASSERT_EQ(bytes.size(), 170u);
    EXPECT_EQ(bytes[20], 1);
    EXPECT_EQ(bytes[88], 't');
    EXPECT_EQ(bytes[112], 72);
    EXPECT_EQ(bytes[142], 7);  // window-state byte 6
    const auto read = ReadReplayHeader(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(std::memcmp(read->playerName, h.playerName, 64), 0);
    EXPECT_STREQ(read->mapName, "tarnwick01");
    EXPECT_EQ(read->words[0], -7);
    EXPECT_EQ(read->words[1], 90000);
    EXPECT_EQ(read->y, 837);
    EXPECT_EQ(read->dir, 6);
    EXPECT_EQ(read->windowState[7], 8);
    EXPECT_FALSE(ReadReplayHeader(bytes.data(), 169));
    EXPECT_FALSE(ReadReplayHeader(nullptr, 170));
}

TEST(ReplayFileList, OpensOnlyAWholeHeaderOfTheSelectedFile) {
    const auto folder = std::filesystem::temp_directory_path() / ("qv-replay-list-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteReplayHeaderFile((folder / "b_duel.qrf").string(), Sample()));
    std::ofstream(folder / "a_short.qrf") << "too short";
    std::ofstream(folder / "notes.txt") << "not a replay";
    CReplayFileList list;
    list.SetFolder(folder.string());
    list.Refresh();
    ASSERT_EQ(list.FileCount(), 2);
    EXPECT_EQ(list.DisplayName(0), "a_short.qrf");
    EXPECT_EQ(list.DisplayName(1), "b_duel.qrf");
    EXPECT_EQ(list.DisplayName(2), "");
    EXPECT_EQ(list.OpenReplayFile(32), 0);  // nothing selected
    list.Select(0);
    EXPECT_EQ(list.OpenReplayFile(32), 0);
    EXPECT_FALSE(list.Header());
    list.Select(1);
    EXPECT_EQ(list.OpenReplayFile(32), 1);
    ASSERT_TRUE(list.Header());
    EXPECT_EQ(list.Header()->x, 72);
    std::filesystem::remove(folder / "b_duel.qrf");
    EXPECT_EQ(list.OpenReplayFile(32), 0);  // gone meanwhile
    std::filesystem::remove_all(folder);
}

} // namespace
