// The replay windows, clicked where they stand: the recording window's
// option boxes and file name, its time display; the player's play, pause,
// speed and end buttons with their texts; the file choice's information
// and what a file of another server type does.
#include "windows/replay/replay_control_wnd.h"
#include "windows/replay/replay_controls.h"
#include "windows/replay/replay_rec_control_wnd.h"
#include "windows/replay/select_replay_wnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../files/temp_dir.h"
#include "platform/core/clock.h"
#include "platform/core/fs.h"
#include "replay/replay_file_list.h"
#include "replay/replay_recorder.h"
#include "replay_file_writer.h"
#include "session/session.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_static_bitmap.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/window_layout.h"
#include "ui/pointer.h"
#include "windows/window_harness.h"

namespace replay_windows_test {
namespace {

using windows_test::BuiltInMessages;
using windows_test::WindowHarness;
using ModeMsg = FakeWindowServices::ModeMsg;

// Shared ground for the three window groups below. The recorder, the file list, the window manager
// and g_serverType are process-wide, so the constructor puts each into a known state and the
// destructor puts it back, or one test's speed, folder or server type would leak into the next.
// The members are built before the constructor body runs, which is why it can already use the
// harness clock and the temporary folder.
struct ReplayWindowsFixture : ::testing::Test {
    ReplayWindowsFixture() {
        g_windowMgr.m_screenWidth = 1024;
        g_windowMgr.m_screenHeight = 768;
        g_windowMgr.m_layout.InitDefaultWindowLayout(1024, 768);
        RegisterReplayWindows();
        CReplayMgr& replay = CReplayMgr::Instance();
        replay.SetClock(harness.clock);
        replay.SetState(CReplayState::kIdle);
        replay.SetSpeed(1.0f);
        // Ten bytes of 1 switch on every recording option, so the option box test starts from
        // "1111111111".
        const std::vector<uint8_t> all(10, 1);
        replay.SetOptions(all.data(), all.size());
        CReplayFileList& files = CReplayFileList::Instance();
        files.SetReplayMgr(&replay);
        files.SetFolder(folder.Path());
        // The client's cleaner turns what a file name cannot hold into '_'.
        files.SetNameCleaner([](std::string& name) {
            // With this cleaner "pond:walk" becomes "pond_walk" and "..\Tarnwick" becomes
            // ".._Tarnwick", while ".." and "Pond walk" come through unchanged. A refusal of ".."
            // therefore cannot rest on a change made here.
            for (char& c : name)
                if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?') c = '_';
        });
        // With this switch on, the recording window asks for a name before it starts. A test that
        // wants an immediate start has to turn it off first.
        files.SetUserDefinedName(true);
        files.SetRepeatedFileCheck(true);
        g_serverType = 0;
    }
    ~ReplayWindowsFixture() override {
        // The file choice, the player and the recording window. Closing alone is not enough: the
        // purge deletes the closed windows, and it comes before their constructors are
        // unregistered and the recorder is reset.
        for (int id : {186, 187, 198}) g_windowMgr.CloseWindowById(id);
        g_windowMgr.PurgeDeletedWindows();
        UnregisterReplayWindows();
        CReplayMgr& replay = CReplayMgr::Instance();
        replay.CloseFile();
        replay.SetState(CReplayState::kIdle);
        replay.SetSpeed(1.0f);
        // The harness clock is a member of this fixture and dies right after this body, but the
        // recorder lives on, so it must be given a clock that outlives the test.
        replay.SetClock(platform::SystemClock());
        CReplayFileList& files = CReplayFileList::Instance();
        files.SetFolder("Replay");
        files.SetNameCleaner({});
        files.SetUserDefinedName(true);
        files.SetTypedName("");
        g_serverType = 0;
    }
    // W must be the class registered under the id, because the cast result is dereferenced
    // directly. The window manager owns the window: the reference is good until the window is
    // closed and purged.
    template <class W> W& Open(int id) {
        UIWindow* window = g_windowMgr.OpenWindowById(id);
        EXPECT_NE(window, nullptr) << id;
        return *dynamic_cast<W*>(window);
    }
    // Goes through the pointer instead of sending the command to the window, so the control has to
    // be reachable on screen. The reason for a missed click ends up in the failure text.
    void Click(const UIWindow& window, int id) {
        std::string why;
        EXPECT_TRUE(pointer.ClickControl(window, id, &why)) << why;
    }
    void ClickBox(const UICheckBox& box) {
        std::string why;
        EXPECT_TRUE(pointer.Click(box, &why)) << why;
    }
    // This is the live log and not a copy. Messages pile up across clicks, so a test clears it
    // before a step whose messages it compares as a whole.
    std::vector<ModeMsg>& Posted() { return harness.services.modeMessagesWith; }

    // Destruction runs in reverse order after the destructor body, so the folder and the harness
    // still exist while the windows are closed and the replay file is let go.
    BuiltInMessages messages;
    WindowHarness harness;
    TempDir folder;
    Pointer pointer;
};

// --- The recording window ---

struct RecordingWindowTest : ReplayWindowsFixture {
    RecordingWindowTest() { window = &Open<UIReplayRECControlWnd>(198); }
    // Writes each option byte as one digit, so the bytes 1, 0, 1 read "101" and a whole row
    // compares as a string. This works for values from 0 to 9; the options use 0 and 1.
    std::string Bytes() const {
        std::string out;
        for (uint8_t b : window->OptionBytes()) out += char('0' + b);
        return out;
    }
    // Not owned: the window manager deletes the window. A test that closes and purges it must
    // point this at the new one.
    UIReplayRECControlWnd* window = nullptr;
};

// Walks the option panel from opening to closing, then records. The panel grows the window from 34
// to 200 pixels high and closing it shrinks it back. The rows of the table build on each other:
// each click starts from the bytes the row before it left.
TEST_F(RecordingWindowTest, OptionBoxesCheckAndClearTheirCompanions) {
    EXPECT_EQ(window->Mode(), replay_rec::kIdle);
    EXPECT_EQ(window->m_w, 194);
    EXPECT_EQ(window->m_h, 34);
    Click(*window, replay_rec::kOptionsButton);
    ASSERT_EQ(window->Mode(), replay_rec::kOptions);
    EXPECT_EQ(window->m_h, 200);
    EXPECT_FALSE(window->m_optionBoxes[4]->IsShow()) << "box 4 is never shown";
    EXPECT_FALSE(window->m_optionBoxes[8]->IsShow()) << "nor box 8";
    // Box indexes clicked in turn, and the ten bytes after each.
    const struct {
        int box;
        const char* bytes;
    } steps[] = {
        {1, "1011111110"},  // clearing "Equip" clears "ALL"
        {0, "0000000000"},  // clearing "Basicinfo" clears everything
        {2, "1010000000"},  // checking "Item" checks "Basicinfo"
        {9, "1111111111"},  // "ALL" checks every box, hidden 8 too
        {6, "1111110110"},  // clearing "Chatting" clears "ALL"
    };
    // After each click three places must agree: the bytes the window reports, the state of each
    // box and the recorder's own options. The recorder is thus up to date while the panel is still
    // open, without waiting for it to close.
    for (const auto& step : steps) {
        SCOPED_TRACE("box " + std::to_string(step.box));
        ClickBox(*window->m_optionBoxes[size_t(step.box)]);
        EXPECT_EQ(Bytes(), step.bytes);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(window->m_optionBoxes[size_t(i)]->m_state, step.bytes[i] - '0') << "box " << i;
            EXPECT_EQ(CReplayMgr::Instance().Option(i), step.bytes[i] == '1') << "the recorder's byte " << i;
        }
    }
    // The file boxes set the file list's switches.
    ClickBox(*window->m_fileBoxes[replay_rec::kRepeatedFileCheck]);
    // The fixture turned both switches on, so one click on each box turns it off. Turning off the
    // typed name is also what lets the start button below skip the name entry.
    EXPECT_FALSE(CReplayFileList::Instance().RepeatedFileCheck());
    ClickBox(*window->m_fileBoxes[replay_rec::kUserDefinedName]);
    EXPECT_FALSE(CReplayFileList::Instance().UserDefinedName());
    Click(*window, replay_rec::kCloseOptionsButton);
    EXPECT_EQ(window->Mode(), replay_rec::kIdle);
    EXPECT_EQ(window->m_h, 34);
    // Without the typed name, start records at once.
    Click(*window, replay_rec::kStartButton);
    // On this path the window shows recording as soon as it has posted the message, although the
    // recorder is still idle. The path with a typed name behaves differently and follows the
    // recorder's state.
    EXPECT_EQ(window->Mode(), replay_rec::kRecording);
    EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{replay_rec::kModeStartRecording, 0, 0}}));
    Click(*window, replay_rec::kStopButton);
    EXPECT_EQ(window->Mode(), replay_rec::kIdle);
    // The log was not cleared after the start, so only the last message is compared.
    EXPECT_EQ(Posted().back(), (ModeMsg{replay_rec::kModeStopRecording, 0, 0}));
}

// The fixture leaves the typed name switched on, so start opens the edit and gives it the focus.
// The recording message has to wait until a name passes the check.
TEST_F(RecordingWindowTest, ATypedNameIsCheckedBeforeTheRecordingStarts) {
    Click(*window, replay_rec::kStartButton);
    ASSERT_EQ(window->Mode(), replay_rec::kNameEntry);
    EXPECT_TRUE(window->m_nameEdit->IsShow());
    EXPECT_EQ(harness.services.GetFocusWindow(), window->m_nameEdit);
    EXPECT_TRUE(Posted().empty()) << "nothing starts before a name is given";
    // Typed names: refused ones keep the edit open with the name asked for;
    // a usable one is taken and the recording asked for.
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"", false}, {"..\\Tarnwick", false}, {"pond:walk", false}, {"..", false}, {"Pond walk", true}};
    // Both logs are cleared for each row, so a message box or a posted message from an earlier
    // name cannot satisfy or spoil the check of the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        harness.services.messageBoxes.clear();
        Posted().clear();
        window->m_nameEdit->SetText(c.typed);
        Click(*window, replay_rec::kStartWithNameButton);
        if (!c.taken) {
            EXPECT_EQ(harness.services.messageBoxes, std::vector<std::string>{MsgStr(1972)});
            EXPECT_TRUE(Posted().empty());
            EXPECT_EQ(window->Mode(), replay_rec::kNameEntry);
            EXPECT_STREQ(window->m_nameEdit->GetText(), c.typed) << "the edit keeps the text";
            continue;
        }
        EXPECT_TRUE(harness.services.messageBoxes.empty());
        EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{replay_rec::kModeStartRecording, 0, 0}}));
        // Taking a name moves it from the edit to the file list. The path is then the folder, a
        // slash, the name and ".qrf", here ending in "/Pond walk.qrf".
        EXPECT_STREQ(window->m_nameEdit->GetText(), "");
        EXPECT_EQ(CReplayFileList::Instance().ProposeRecordingPath(), folder.Path() + "/Pond walk.qrf");
        // The mode did not start it (the recorder stayed idle): the window
        // waits as it was.
        EXPECT_EQ(window->Mode(), replay_rec::kNameEntry);
    }
    // Once the recorder records, the window shows its recording bar.
    CReplayMgr::Instance().SetState(CReplayState::kRecording);
    // The accepted name emptied the edit, so it has to be typed again. An empty one would be
    // refused, as in the first row above.
    window->m_nameEdit->SetText("Pond walk");
    Click(*window, replay_rec::kStartWithNameButton);
    EXPECT_EQ(window->Mode(), replay_rec::kRecording);
    EXPECT_TRUE(window->m_stopButton->IsShow());
}

// Drives the harness clock by hand and sends the time message the window redraws from. Setting the
// recorder's state is not needed: starting its clock is enough for the elapsed time to count.
TEST_F(RecordingWindowTest, TheTimeShownKeepsThreeHourDigitsAndLeavesAtTheHundredthHour) {
    CReplayMgr::Instance().StartClock();
    // Read right after the clock starts, so start plus elapsedMs gives exactly that elapsed time.
    // For example, 61000 ms is one minute and one second and shows as "000:01:01".
    const uint32_t start = harness.clock.NowMs();
    const struct {
        uint32_t elapsedMs;
        const char* shown;
        bool inside;
    } cases[] = {{0, "000:00:00", true},
                 {61000, "000:01:01", true},
                 {(99u * 3600 + 59 * 60 + 59) * 1000, "099:59:59", true},
                 {100u * 3600 * 1000, "100:00:00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        harness.SetNowMs(start + c.elapsedMs);
        window->SendMsg(nullptr, replay_rec::kMsgRecordTime);
        EXPECT_EQ(replay_rec::RecordTimeText(c.elapsedMs), c.shown);
        // Compares the right and bottom edges of the text with the size of the window. At
        // 359999000 ms, one second short of a hundred hours, the text still lies inside; at
        // 360000000 ms it lies outside.
        const bool inside = window->m_timeText->m_x + window->m_timeText->m_w <= window->m_w &&
                            window->m_timeText->m_y + window->m_timeText->m_h <= window->m_h;
        EXPECT_EQ(inside, c.inside);
    }
    // The mark turns through its four pictures once a second.
    for (uint32_t quarter = 0; quarter < 4; ++quarter) {
        // Each picture lasts 250 ms: at 2000, 2250, 2500 and 2750 ms the pictures 0, 1, 2 and 3
        // show, one at a time. Starting at the third second shows that the turn repeats, and going
        // back from a hundred hours shows that the picture depends on the present time alone.
        harness.SetNowMs(start + 2000 + quarter * 250);
        window->SendMsg(nullptr, replay_rec::kMsgRecordTime);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(window->m_marks[i]->IsShow(), i == quarter) << quarter;
    }
}

// The place has to outlive the window, so the window is told to keep it before it is closed. The
// purge matters as well: it makes the second open build a new window, which takes its mode from
// the recorder and not from the old window.
TEST_F(RecordingWindowTest, AMapChangeWhileRecordingBringsTheBarBackWhereItStood) {
    CReplayMgr::Instance().SetState(CReplayState::kRecording);
    window->Move(300, 200);
    // What the zone's map change does, then the next map's entry.
    window->SendMsg(nullptr, replay_rec::kMsgKeepPlace);
    g_windowMgr.CloseWindowById(window_ids::kReplayRecControlWnd);
    g_windowMgr.PurgeDeletedWindows();
    auto& again = Open<UIReplayRECControlWnd>(198);
    EXPECT_EQ(again.m_x, 300);
    EXPECT_EQ(again.m_y, 200);
    EXPECT_EQ(again.Mode(), replay_rec::kRecording) << "made while the recorder records";
    EXPECT_TRUE(again.m_stopButton->IsShow());
    // The old window was deleted by the purge, so the fixture's pointer moves to the new one.
    window = &again;
}

// --- The player ---

struct PlayerWindowTest : ReplayWindowsFixture {
    PlayerWindowTest() {
        // Nine bytes are the eight letters of the name and its terminator. Map and position must
        // be set before the window opens, because the first test reads the location text without a
        // refresh in between.
        std::memcpy(g_session.m_curMap, "tarnwick", 9);
        g_session.m_playerX = 52;
        g_session.m_playerY = 48;
        window = &Open<UIReplayControlWnd>(187);
    }
    ~PlayerWindowTest() override { std::memset(g_session.m_curMap, 0, sizeof g_session.m_curMap); }
    UIReplayControlWnd* window = nullptr;
};

TEST_F(PlayerWindowTest, StandsBottomRightAndShowsThePlaceAndSpeed) {
    // The window sits flush in the corner: 197 wide and 138 high puts it at 827, 630 on the 1024
    // by 768 screen.
    EXPECT_EQ(window->m_x, 1024 - 197);
    EXPECT_EQ(window->m_y, 768 - 138);
    EXPECT_EQ(window->Text(0), replay_control::ElapsedText(0, 0));
    EXPECT_EQ(window->Text(1), "Speed : X 1   ");
    EXPECT_EQ(window->Text(3), "Location: tarnwick ( 52 , 48 )");
    // Hours, minutes and seconds are not padded: 3723000 ms reads 1:2:3 and 7200000 ms reads
    // 2:0:0.
    EXPECT_EQ(replay_control::ElapsedText((3600 + 2 * 60 + 3) * 1000, 7200 * 1000), "Elapsed time: 1:2:3 / 2:0:0");
    // Speed up at 4 stays at 4 (the game mode steps the recorder).
    CReplayMgr::Instance().SetSpeed(4.0f);
    // The button only posts a message and leaves the speed alone. The test then steps the recorder
    // in place of the game mode, and the refresh brings the text in line with it.
    Click(*window, replay_control::kSpeedUpButton);
    CReplayMgr::Instance().SpeedUp();
    window->SendMsg(nullptr, replay_control::kMsgRefresh);
    EXPECT_EQ(window->Text(1), "Speed : X 4   ");
    EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{replay_control::kModeSpeedUp, 0, 0}}));
    // The ids climb by one for each doubling: two doublings from 0.25 to 1 lead from 1956 to 1958,
    // and four more to 16 lead to 1962. A speed of 3 is not on that ladder and gets 1963.
    const struct {
        float speed;
        int text;
    } speeds[] = {{0.25f, 1956}, {1.0f, 1958}, {16.0f, 1962}, {3.0f, 1963}};
    for (const auto& s : speeds) EXPECT_EQ(replay_control::SpeedTextId(s.speed), s.text) << s.speed;
}

TEST_F(PlayerWindowTest, PlayAndPauseTakeTurnsAndEndLeaves) {
    ASSERT_TRUE(window->ShowsStart());
    // Each press: the mode message sent, then which of the two is shown.
    const struct {
        int button;
        int message;
        bool startShown;
    } presses[] = {{replay_control::kStartButton, replay_control::kModePlay, false},
                   {replay_control::kPauseButton, replay_control::kModePause, true},
                   {replay_control::kStartButton, replay_control::kModePlay, false}};
    // The two buttons share one spot at 5, 89 and exactly one of them shows. Each click can
    // therefore land only if the press before it made the swap, and the third row proves that the
    // turn goes on.
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        Posted().clear();
        Click(*window, p.button);
        EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{p.message, 0, 0}}));
        EXPECT_EQ(window->ShowsStart(), p.startShown);
        EXPECT_EQ(window->m_startButton->IsShow(), p.startShown);
        EXPECT_EQ(window->m_pauseButton->IsShow(), !p.startShown);
        const UIWindow* shown = p.startShown ? static_cast<UIWindow*>(window->m_startButton) : window->m_pauseButton;
        EXPECT_EQ(shown->m_x, 5);
        EXPECT_EQ(shown->m_y, 89);
    }
    // They work while the replay plays, where the other buttons ask first.
    harness.services.replayPlaying = true;
    // Speed 2 makes the return to 1 visible. Stop and end both reset the speed, but stop leaves
    // the window open, since the end button is clicked in it next.
    CReplayMgr::Instance().SetSpeed(2.0f);
    Posted().clear();
    Click(*window, replay_control::kStopButton);
    EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{replay_control::kModeStop, 0, 0}}));
    EXPECT_EQ(CReplayMgr::Instance().GetSpeed(), 1.0f);
    CReplayMgr::Instance().SetSpeed(2.0f);
    Posted().clear();
    Click(*window, replay_control::kEndButton);
    EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{replay_control::kModeEnd, 0, 0}}));
    EXPECT_EQ(CReplayMgr::Instance().GetSpeed(), 1.0f);
    // The lookup comes after the purge, when a closed window is gone for good.
    g_windowMgr.PurgeDeletedWindows();
    EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kReplayControlWnd), nullptr);
}

// --- The file choice ---

struct FileChoiceTest : ReplayWindowsFixture {
    // Writes a replay file whose header holds the values the information texts are checked
    // against. It has to run before OpenList, which scans the folder.
    void Write(const std::string& name, int serverType) {
        ReplayFileSpec spec;
        spec.header.serverType = serverType;
        std::snprintf(spec.header.playerName, sizeof spec.header.playerName, "Rowan Ashby");
        std::snprintf(spec.header.mapName, sizeof spec.header.mapName, "tarnwick");
        spec.header.playTimeMs = (3600 + 5 * 60 + 9) * 1000;
        // The year fills the low 16 bits, the month the next eight and the day the top eight,
        // which reads 2026-12-20. The time word below holds hour, minute and second in its second,
        // third and fourth bytes, giving 21: 07: 05.
        spec.header.dateWord = 2026u | 12u << 16 | 20u << 24;
        spec.header.timeWord = 21u << 8 | 7u << 16 | 5u << 24;
        spec.records.push_back({100, {0x7F, 0x00, 0x01, 0x00, 0x00, 0x00}});
        ASSERT_TRUE(WriteReplayFile(folder.Path() + "/" + name, spec));
    }
    // The window does not fill its own list here: the folder is scanned first and the names are
    // handed over one by one, so the rows follow the order of the file list.
    UISelectReplayDataWnd& OpenList() {
        auto& window = Open<UISelectReplayDataWnd>(186);
        CReplayFileList& files = CReplayFileList::Instance();
        files.ScanReplayFolder();
        for (int i = 0; i < files.EntryCount(); ++i) window.AddFile(files.GetEntryName(i));
        return window;
    }
    // A press on the list's row.
    void ClickRow(const UISelectReplayDataWnd& window, int row) {
        // Aims at the middle of the row, 20 pixels in from the left, then converts to screen
        // coordinates for the pointer. A row past the last entry is allowed and presses the empty
        // part of the list.
        int x = 20, y = row * window.m_list->m_lineHeight + window.m_list->m_lineHeight / 2;
        window.m_list->ClientToScreen(&x, &y);
        EXPECT_EQ(pointer.Reached(x, y), window.m_list);
        pointer.ClickAt(x, y);
    }
};

TEST_F(FileChoiceTest, ARowShowsItsFileAndABrokenFileSaysSo) {
    Write("Pond walk.qrf", 0);
    // Forty equal bytes do not make a replay header. The file is still listed, which shows that
    // the list goes by name and that the contents are judged when the row is chosen.
    const std::vector<uint8_t> torn(40, 0x5A);
    ASSERT_TRUE(platform::WriteFile(folder.Path() + "/Torn.qrf", torn.data(), torn.size()));
    auto& window = OpenList();
    EXPECT_EQ(window.m_x, 180 + (1024 - 640) / 2);
    ASSERT_EQ(window.m_list->GetItemCount(), 2);
    ClickRow(window, 0);
    const std::vector<std::string> shown = {window.InfoText(0), window.InfoText(1), window.InfoText(2),
                                            window.InfoText(3), window.InfoText(4)};
    EXPECT_EQ(shown, (std::vector<std::string>{"Service Info : Primary", "Character Name : Rowan Ashby",
                                               "Map Name : tarnwick", "Record Time: 2026-12-20 21: 07: 05",
                                               "Play Time: 01: 05: 09"}));
    ClickRow(window, 1);
    // The message takes the second line and the others are emptied, so nothing of the file chosen
    // before remains on show.
    EXPECT_EQ(window.InfoText(0), "");
    EXPECT_EQ(window.InfoText(1), "No Replay File.");
    EXPECT_EQ(window.InfoText(2), "");
    // Below the last row nothing is chosen: the texts go.
    ClickRow(window, 5);
    EXPECT_EQ(window.InfoText(1), "");
    // The server types' names.
    const char* const names[] = {"Primary", "Tirvel", "Local", "InstantEvent", "PVP", "PK", "Data Error"};
    // Types 0 to 5 have names of their own. 6 and -1, just outside on either side, both give "Data
    // Error".
    for (int type = 0; type < 7; ++type) EXPECT_EQ(select_replay::ServerTypeName(type), names[type]);
    EXPECT_EQ(select_replay::ServerTypeName(-1), "Data Error");
}

TEST_F(FileChoiceTest, PlaysOnlyAFileOfItsOwnServerTypeUnlessTheClientIsLocal) {
    // The file is of type 0. A client of type 1 refuses it, type 0 matches it, and type 2, the
    // local one, plays it in spite of the difference.
    Write("Pond walk.qrf", 0);
    const struct {
        int clientType;
        bool plays;
    } cases[] = {{1, false}, {0, true}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clientType);
        g_serverType = c.clientType;
        harness.services.messageBoxes.clear();
        Posted().clear();
        auto& window = OpenList();
        Click(window, select_replay::kPlayButton);
        // The list has an entry by now, but opening the window selects none, so play has nothing
        // to act on.
        EXPECT_TRUE(Posted().empty()) << "nothing is chosen without a row";
        ClickRow(window, 0);
        Click(window, select_replay::kPlayButton);
        g_windowMgr.PurgeDeletedWindows();
        if (c.plays) {
            EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{10027, 0, 0}}));
            EXPECT_TRUE(harness.services.messageBoxes.empty());
            EXPECT_EQ(g_windowMgr.FindWindowById(window_ids::kSelectReplayWnd), nullptr);
            // The header stays loaded after play, for the playback that follows. The test closes
            // the file itself so that the next case does not begin with it open.
            ASSERT_NE(CReplayFileList::Instance().Header(), nullptr);
            CReplayMgr::Instance().CloseFile();
        } else {
            EXPECT_TRUE(Posted().empty());
            EXPECT_EQ(harness.services.messageBoxes, std::vector<std::string>{"Server No Matching"});
            EXPECT_EQ(CReplayFileList::Instance().Header(), nullptr) << "the file is closed again";
            ASSERT_NE(g_windowMgr.FindWindowById(window_ids::kSelectReplayWnd), nullptr);
            // A refusal leaves the window open for another choice. It must be closed and purged
            // here so that the next case opens a new window with a list of its own.
            g_windowMgr.CloseWindowById(window_ids::kSelectReplayWnd);
            g_windowMgr.PurgeDeletedWindows();
        }
    }
}

TEST_F(FileChoiceTest, CancelLeavesTheReplayIdle) {
    auto& window = OpenList();
    // The loaded state is set by hand so that the fall back to idle can be seen; the fixture
    // starts out idle.
    CReplayMgr::Instance().SetState(CReplayState::kLoaded);
    window.SendMsg(nullptr, replay_wnd::kMsgCommand, select_replay::kCancelButton);
    EXPECT_EQ(CReplayMgr::Instance().GetState(), int(CReplayState::kIdle));
    EXPECT_EQ(Posted(), (std::vector<ModeMsg>{{10025, 0, 0}}));
}

} // namespace
} // namespace replay_windows_test
