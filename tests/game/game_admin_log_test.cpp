// The administrator's chat log in a temporary working folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_fakes.h"

using namespace gametest;

namespace {

class AdminLogTest : public GameModeTest {
protected:
    // The running test's name keeps the folders of different tests apart. Clearing the folder
    // first drops anything an earlier run left, which would otherwise occupy log names the tests
    // expect to be free.
    AdminLogTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("qv_chatlog_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        names.workingFolder = folder.string();
        names.adminRights = {7};
    }
    ~AdminLogTest() override { std::filesystem::remove_all(folder); }

    // Binary mode keeps the CR LF pairs as written on every platform. A file that cannot be opened
    // reads as an empty string, the same as an empty file.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(AdminLogTest, LinesAreAppendedWithCrLfAndNoZeroByte) {
    mode->StartAdminChatLog();
    mode->WriteAdminChatLog("Orla : hello");
    // The length is given because a plain literal would end at the zero byte: 9 characters, the
    // zero and 6 more make 16. The log keeps just the 9 before the zero.
    mode->WriteAdminChatLog(std::string("Benn : hi\0hidden", 16));
    EXPECT_EQ(mode->m_adminLogLines, 2);
    EXPECT_EQ(Read(folder / "Chat" / "Chat.txt"), "Orla : hello\r\nBenn : hi\r\n");
}

TEST_F(AdminLogTest, EachStartTakesTheFirstFreeNameAndLeavesOldLogsAlone) {
    std::filesystem::create_directories(folder / "Chat");
    std::ofstream(folder / "Chat" / "Chat.txt") << "old";
    std::ofstream(folder / "Chat" / "Chat001.txt") << "older";
    mode->StartAdminChatLog();
    mode->WriteAdminChatLog("first");
    mode->CloseAdminChatLog();
    mode->WriteAdminChatLog("after closing");
    // Chat002.txt exists since the first start, so this one moves on to Chat003.txt, and the line
    // count begins again at 0.
    mode->StartAdminChatLog();
    EXPECT_EQ(mode->m_adminLogLines, 0);
    mode->WriteAdminChatLog("second");
    EXPECT_EQ(Read(folder / "Chat" / "Chat.txt"), "old");
    EXPECT_EQ(Read(folder / "Chat" / "Chat001.txt"), "older");
    EXPECT_EQ(Read(folder / "Chat" / "Chat002.txt"), "first\r\n");
    EXPECT_EQ(Read(folder / "Chat" / "Chat003.txt"), "second\r\n");
}

TEST_F(AdminLogTest, OnlyAdministratorsLogAndLeavingTheMapClosesTheLogWhenAutoSaveIsOn) {
    // With 6 in place of the fixture's 7 the start does nothing: not even the folder is created.
    names.adminRights = {6};
    mode->StartAdminChatLog();
    mode->WriteAdminChatLog("not kept");
    EXPECT_EQ(mode->m_adminLogLines, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "Chat"));

    names.adminRights = {7};
    names.chatAutoSave = true;
    Enter();
    mode->StartAdminChatLog();
    // The exit closes the log itself, so the later line has no file to go to and Chat.txt stays
    // empty.
    mode->OnExit();
    mode->WriteAdminChatLog("after leaving");
    EXPECT_EQ(Read(folder / "Chat" / "Chat.txt"), "");
}

TEST_F(AdminLogTest, AFolderThatCannotBeMadeKeepsNoLog) {
    std::ofstream(folder / "Chat") << "a file where the folder belongs";
    mode->StartAdminChatLog();
    mode->WriteAdminChatLog("nowhere");
    EXPECT_EQ(mode->m_adminLogName, "");
    EXPECT_EQ(Read(folder / "Chat"), "a file where the folder belongs");
}

// Links planted where the log goes are never written through: a dangling
// link takes its name like a file, and a "Chat" folder that is a link to
// elsewhere keeps no log.
TEST_F(AdminLogTest, LinksInTheLogsPlaceAreNotWrittenThrough) {
    namespace fs = std::filesystem;
    fs::create_directories(folder / "outside");
    fs::create_directories(folder / "Chat");
    // The link's target does not exist, so a check that follows links would call Chat.txt free,
    // and opening it would create the target. The outside folder staying empty shows that nothing
    // was written through.
    fs::create_symlink(folder / "outside" / "made", folder / "Chat" / "Chat.txt");
    mode->StartAdminChatLog();
    mode->WriteAdminChatLog("first");
    EXPECT_TRUE(fs::is_empty(folder / "outside"));
    EXPECT_EQ(Read(folder / "Chat" / "Chat001.txt"), "first\r\n");

    // A link put there after the name was chosen.
    fs::remove(folder / "Chat" / "Chat001.txt");
    fs::create_symlink(folder / "outside" / "made", folder / "Chat" / "Chat001.txt");
    mode->WriteAdminChatLog("second");
    EXPECT_TRUE(fs::is_empty(folder / "outside"));

    // remove_all deletes links themselves and not their targets, so the outside folder is still
    // there for the directory link.
    fs::remove_all(folder / "Chat");
    fs::create_directory_symlink(folder / "outside", folder / "Chat");
    mode->StartAdminChatLog();
    mode->WriteAdminChatLog("third");
    EXPECT_TRUE(fs::is_empty(folder / "outside"));
}
