/*
 * Builds CStaticObjects, the holder of the client's long-lived objects, and checks what exists
 * while it is alive and what goes with it. The fixture moves the process into a private temporary
 * folder and installs a recording desktop before each test body, so relative paths such as
 * System/iteminfo.lub resolve there and message boxes end up in a list. Each test makes its
 * CStaticObjects as a local, so it is destroyed before TearDown takes the desktop and the folder
 * away. The last two tests reach the status list through the game and session adapters and check
 * that it is the one CStaticObjects owns.
 */
#include "app/static_objects.h"

#include "app/adapters/text/client_tip_files.h"
#include "app/adapters/game/client_game_names.h"  // map change
#include "app/adapters/session/client_session_windows.h"
#include "session/session.h"
#include "ui/manager/ui_window_mgr.h"  // map change

#include "data/items/item_info_mgr.h"
#include "files/res_mgr.h"
#include "platform/window/null_backend.h"
#include "table_writer.h"
#include "platform/window/process_backend.h"
#include "text/msg_builtin.h"
#include "text/msg_str.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/snap_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "support/scoped_session.h"

namespace fs = std::filesystem;

namespace {

// Notes the row numbers in the order of the calls. CStaticObjects still calls it while being
// destroyed, so a hook must be declared before, and outlive, the object that uses it.
class RecordingHook final : public IStaticObjectHook {
public:
    std::vector<int> built, destroyed;
    void OnBuilt(int row, std::string_view) override { built.push_back(row); }
    void OnDestroyed(int row, std::string_view) override { destroyed.push_back(row); }
};

// Answers any disk path with the same text, so the tests need no tip file. The '#' ends a tip,
// which makes "a tip#" one tip with the single line "a tip".
class NoTipFiles final : public ITipFiles {
public:
    int ServiceType() override { return 0; }
    bool ArabicInterfaceChosen() override { return false; }
    std::optional<std::string> ReadDiskText(const std::string&) override { return "a tip#"; }
    std::optional<std::string> ReadLocalized(const std::string&) override { return std::nullopt; }
};

// Runs in a folder of its own, with a recording desktop for the boxes.
class StaticObjectsTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The process id in the folder name keeps test processes running side by side apart. A folder
    // left by an earlier run is removed first, and the old working folder is noted before the
    // change, since TearDown has to return to it.
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("qv_statics_" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "System");
        m_oldFolder = fs::current_path();
        fs::current_path(m_folder);
        platform::SetProcessBackend(&m_desktop);
    }
    // The desktop is uninstalled while m_desktop still exists. The process leaves the folder
    // before deleting it, so it is never left in a removed working folder.
    void TearDown() override {
        platform::SetProcessBackend(nullptr);
        fs::current_path(m_oldFolder);
        fs::remove_all(m_folder);
    }

    fs::path m_folder, m_oldFolder;
    platform::NullBackend m_desktop;
    NoTipFiles m_tips;
};

TEST_F(StaticObjectsTest, RowsAreBuiltInOrderAndGoInReverse) {
    // Declared outside the block so that it can be read after the closing brace has destroyed the
    // statics.
    RecordingHook hook;
    {
        CStaticObjects statics(m_tips, &hook);
        EXPECT_TRUE(hook.destroyed.empty());
        // Must come before GetTip, which triggers the loading; the other way round the list would
        // already be loaded.
        EXPECT_EQ(statics.TipOfTheDay().IsLoaded(), false) << "loaded on first use";
        EXPECT_EQ(statics.TipOfTheDay().GetTip(0), (Tip{"a tip"}));
        EXPECT_TRUE(g_snapMgr.GetObjects().empty());
        EXPECT_EQ(statics.PickRoot().m_child[0], nullptr);
        EXPECT_FALSE(statics.AdminChatLog().IsOpen());
    }
    // Rows 20, 23, 25 and 34 are held elsewhere (see the table).
    const std::vector<int> order = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                    17, 18, 19, 21, 22, 24, 26, 27, 28, 29, 30, 31, 32, 33};
    EXPECT_EQ(hook.built, order);
    // Destruction must mirror construction exactly, so that a row can rely on the rows built
    // before it until it is gone itself.
    EXPECT_EQ(hook.destroyed, std::vector<int>(order.rbegin(), order.rend()));
}

TEST_F(StaticObjectsTest, StateWhenTheClientStarts) {
    // The message table is process-wide, and the "NO MSG" checks below need slots that hold no
    // loaded text.
    ResetMsgStringTable();
    CStaticObjects statics(m_tips, nullptr);

    // Exactly the client's 17 resource types, in their order.
    const char* types[] = {"act", "rma", "gat", "bmp", "tga", "jpg", "ebm", "str", "gnd",
                           "imf", "rsm", "rsx", "gr2", "pal", "spr", "wav", "rsw"};
    CResMgr& resources = *GetResMgr();
    EXPECT_EQ(resources.GetTypeCount(), 17u);
    // A type's index is its place in the list, so a reordered or inserted type fails here even if
    // the count stays at 17.
    for (int i = 0; i < 17; ++i) EXPECT_EQ(resources.GetTypeIndex(types[i]), i) << types[i];
    EXPECT_EQ(resources.GetTypeIndex("xml"), -1);

    // The message table: 2,632 slots reading "NO MSG"; no slot above.
    EXPECT_EQ(kMsgCount, 2632);
    EXPECT_STREQ(MsgStr(0), "NO MSG");
    // 2631 is the last valid id, one below kMsgCount.
    EXPECT_STREQ(MsgStr(2631), "NO MSG");
    EXPECT_STRNE(MsgStr(2632), "NO MSG") << "an id past the table has no slot";

    EXPECT_EQ(GetSkinMgr().GetSelectedSkinName(), "<Basic Skin>");
    EXPECT_EQ(markup::kItemLinkClose, "</ITEMLINK>");
    EXPECT_NE(CItemInfoMgr::GetInstance(), nullptr) << "made even when its file is missing";
}

TEST_F(StaticObjectsTest, MissingItemDescriptionsAreReportedAndStartUpGoesOn) {
    CStaticObjects statics(m_tips, nullptr);
    // No iteminfo.lub was written into the folder, so loading fails and shows two boxes: the
    // manager's own, then the general one. The count is asserted because the lines below index the
    // list.
    ASSERT_EQ(m_desktop.messageBoxes.size(), 2u);
    EXPECT_EQ(m_desktop.messageBoxes[0].caption, "CItemInfoMgr");
    EXPECT_EQ(m_desktop.messageBoxes[1].caption, "Error");
    EXPECT_EQ(m_desktop.messageBoxes[1].text, "ItemInfo file Init");
    EXPECT_FALSE(m_desktop.messageBoxes[1].hadOwner);
}

TEST_F(StaticObjectsTest, ItemDescriptionsAreLoaded) {
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the statics read it.
    std::ofstream("System/iteminfo.lub", std::ios::binary)
        << tables::WriteItemInfoScript({{5001, "Clay Bead", "bead", "Glazed Clay Bead", "glazed_bead", 1, 0, {}, {}}});
    CStaticObjects statics(m_tips, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_desktop.messageBoxes.empty()) << m_desktop.messageBoxes.front().text;
    ASSERT_NE(CItemInfoMgr::GetInstance(), nullptr);
    EXPECT_EQ(CItemInfoMgr::GetInstance()->GetRows().count(5001), 1u);
}

TEST_F(StaticObjectsTest, TipFilesOnDiskAreReadInTextMode) {
    ClientTipFiles files;
    EXPECT_FALSE(files.ReadDiskText("tipOfTheday.txt").has_value());
    // Written in binary so that the bytes arrive as given. Text mode turns each "\r\n" into "\n"
    // and leaves other carriage returns alone, so "c\r\r\n" is read as "c\r\n".
    std::ofstream("tipOfTheday.txt", std::ios::binary) << "a\r\nb\r#c\r\r\n#";
    EXPECT_EQ(files.ReadDiskText("tipOfTheday.txt"), "a\nb\r#c\r\n#");
    CTipList list(files);
    EXPECT_EQ(list.GetTip(0), (Tip{"a", "b\r"}));
}

// The game mode reads and ends statuses on the client's own list.
TEST_F(StaticObjectsTest, TheGameModesActiveStatusesAreTheClientsList) {
    UIWindowMgr mgr;
    ClientGameNames names(mgr);
    EXPECT_TRUE(names.ActiveStatuses().empty());  // no client: no list
    // Also called with no client list present, where it has to return without doing anything.
    names.EndMapBoundStatus();
    CStaticObjects statics(m_tips, nullptr);
    // Of the two statuses, 201 is one that EndMapBoundStatus ends and 12 is one that it leaves.
    statics.ActiveStatuses().Add({201, 0});
    statics.ActiveStatuses().Add({12, 0});
    names.EndMapBoundStatus();
    const std::vector<ActiveStatus> left = names.ActiveStatuses();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, 12);
}

// The session's statuses are the client's list: the revive choice, the
// black status and seeing hidden actors read it; the equipped ammunition
// shows as its own icon there.
TEST_F(StaticObjectsTest, TheSessionsStatusesAreTheClientsList) {
    UIWindowMgr mgr;
    ClientSessionWindows windows(mgr);
    // The session asks this neighbour for its statuses. It is a local object, so it is uninstalled
    // at the end of the test, before it goes out of scope.
    shell::Install<ISessionWindows>(&windows);
    EXPECT_FALSE(g_session.HasStatus(29));  // no client: no list
    {
        CStaticObjects statics(m_tips, nullptr);
        statics.ActiveStatuses().Add({29, 0});
        statics.ActiveStatuses().Add({107, 0});
        EXPECT_TRUE(g_session.HasStatus29());
        EXPECT_TRUE(g_session.HasStatus107());
        EXPECT_FALSE(g_session.HasStatus(12));
        statics.ActiveStatuses().RemoveAll(29);
        EXPECT_FALSE(g_session.HasStatus29());

        windows.ShowAmmoState(true);
        windows.ShowAmmoState(true);  // shown once
        const std::vector<ActiveStatus>& records = statics.ActiveStatuses().Records();
        EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const ActiveStatus& r) { return r.id == 695; }), 1);
        EXPECT_TRUE(g_session.HasStatus(695));
        windows.ShowAmmoState(false);
        EXPECT_FALSE(g_session.HasStatus(695));
        // Taking the ammunition icon away must leave the other records in the list.
        EXPECT_TRUE(g_session.HasStatus107());
    }
    shell::Install<ISessionWindows>(nullptr);
}

} // namespace
