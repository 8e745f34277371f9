// The chat room log: file names from room titles, numbered names when a
// file exists, and the saved line only after a full write.
#include "login/chat_room_log.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// These tests save chat logs into a temporary folder and check the file names, the bytes written
// and what the chat is told. The fixture makes a fresh folder for each test, and its Save helper
// passes this recording fake to SaveChatLog. The fake keeps both kinds of call in one list, so a
// test can compare their order as well as their text.
struct RecordingChat : IChatRoomLogNeighbours {
    std::vector<std::string> told;
    void ShowChatWindow() override { told.push_back("show"); }
    void ShowChatLine(const std::string& text, uint32_t colour) override {
        told.push_back(text + " #" + std::to_string(colour));
    }
};

class ChatRoomLogTest : public ::testing::Test {
protected:
    ChatRoomLogTest() {
        folder = fs::temp_directory_path() / ("qv_chat_log_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of a run that ended before its destructor would shift the numbering: an old
        // Room.txt would turn the first save into Room001.txt.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ChatRoomLogTest() override { fs::remove_all(folder); }
    // Gives the file name alone; a failed save, which returns an empty path, gives an empty
    // string.
    std::string Save(const std::string& title, std::vector<std::string> lines = {"one"}) {
        return SaveChatLog(folder, title, lines, chat).filename().string();
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    RecordingChat chat;
};

TEST_F(ChatRoomLogTest, WritesEveryLineAndTellsThePathInGreen) {
    const fs::path path = SaveChatLog(folder, "Lantern Hall", {"Mira: hi", "", "Tobb: hello"}, chat);
    EXPECT_EQ(path, folder / "Chat" / "Lantern Hall.txt");
    EXPECT_EQ(Read(path), "Mira: hi\n\nTobb: hello\n");
    // 65280 is 0x00FF00, full green with no red or blue.
    EXPECT_EQ(chat.told, (std::vector<std::string>{"show", path.string() + " is Saved. #65280"}));
}

TEST_F(ChatRoomLogTest, NamesStayInTheChatFolder) {
    EXPECT_EQ(Save("a/b?c"), "a_b_c.txt");
    // The dots stay but each slash becomes an underscore, so the title is one file name and cannot
    // climb out of the folder.
    EXPECT_EQ(Save("../../escape"), ".._.._escape.txt");
    EXPECT_TRUE(fs::exists(folder / "Chat" / ".._.._escape.txt"));
}

TEST_F(ChatRoomLogTest, ExistingFilesGetNumberedSuccessors) {
    EXPECT_EQ(Save("Room"), "Room.txt");
    EXPECT_EQ(Save("Room"), "Room001.txt");
    EXPECT_EQ(Save("Room"), "Room002.txt");
    EXPECT_EQ(Save(""), ".txt");
    EXPECT_EQ(Save(""), "001.txt");
    EXPECT_EQ(Read(folder / "Chat" / "Room.txt"), "one\n") << "an earlier log is never overwritten";
}

TEST_F(ChatRoomLogTest, NothingIsToldWhenTheFolderCannotBeMade) {
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // save.
    std::ofstream(folder / "Chat") << "a file where the folder should be";
    EXPECT_EQ(SaveChatLog(folder, "Room", {"one"}, chat), fs::path());
    EXPECT_TRUE(chat.told.empty());
}

// Links planted where the log goes are never written through: a dangling
// link takes its name like a file, and a "Chat" folder that is a link to
// elsewhere keeps no log.
TEST_F(ChatRoomLogTest, LinksInTheFolderAreNeverWrittenThrough) {
    fs::create_directories(folder / "outside");
    fs::create_directories(folder / "Chat");
    // The link's target does not exist, so a check that follows links would find the name free,
    // and opening it for writing would create "made" outside.
    fs::create_symlink(folder / "outside" / "made", folder / "Chat" / "Room.txt");
    EXPECT_EQ(Save("Room"), "Room001.txt");
    EXPECT_TRUE(fs::is_empty(folder / "outside"));

    fs::remove_all(folder / "Chat");
    fs::create_directory_symlink(folder / "outside", folder / "Chat");
    // The first save succeeded and was told, so its entries must go before the check for silence.
    chat.told.clear();
    EXPECT_EQ(SaveChatLog(folder, "Room", {"one"}, chat), fs::path());
    EXPECT_TRUE(chat.told.empty());
    EXPECT_TRUE(fs::is_empty(folder / "outside"));
}

} // namespace
