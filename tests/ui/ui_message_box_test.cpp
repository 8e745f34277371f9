// Message boxes: answers, the count-down, nesting, focus and the cap on
// boxes that do not wait.
#include "shell/ui_messages.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"

#include "fake_window_services.h"
#include "frame_pictures.h"
#include "pointer.h"
#include "scripted_mode.h"
#include "shell/globals.h"
#include "files/formats/bitmap_res.h"
#include "render/text/language_values.h"
#include "ui/controls/ui_bar_graph.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

namespace {

// The fake services are installed once both members exist and taken out again in the destructor,
// so every box in these tests gets its clock, pictures and replay records from the same object.
// The destructor also puts back the global state a test may have changed.
class MessageBoxTest : public ::testing::Test {
protected:
    MessageBoxTest() { shell::Install<IWindowServices>(&services); }
    ~MessageBoxTest() override {
        // The windows go while the fake services are still installed; with the two lines swapped,
        // their destructors would run with no services behind them.
        mgr.DestroyAllWindows();
        shell::Install<IWindowServices>(nullptr);
        // The quitting test leaves this at 1, and every later waiting box in the process would
        // then answer 147 without running a frame.
        g_isQuitRequested = 0;
    }
    // An unchecked cast of the window being waited for. It is null outside a waiting call, and it
    // fits only when that window is a message box, so it is meant for use inside a mode's
    // callback.
    UIMessageBox* Box() { return static_cast<UIMessageBox*>(mgr.m_modalWnd); }
    std::string BoxText() {
        std::string text;
        for (const std::string& line : Box()->ShownLines()) text += line;
        return text;
    }

    FakeWindowServices services;
    UIWindowMgr mgr;
};

// Answers are button ids: 147 OK, 148 Cancel, 150 Yes and 151 No. For kind 2 the flag picks the
// button Enter presses, 1 for Yes and 0 for No, while Esc gives No. Kinds 4 and 9 answer Enter
// with Cancel.
TEST_F(MessageBoxTest, EnterEscAndButtonsAnswerByKind) {
    struct Case {
        int kind, flag, message, button, answer;
    } cases[] = {
        {0, 0, UIWindow::kMsgEnter, 0, 147}, {2, 1, UIWindow::kMsgEnter, 0, 150},
        {2, 0, UIWindow::kMsgEnter, 0, 151}, {2, 1, UIWindow::kMsgEsc, 0, 151},
        {4, 0, UIWindow::kMsgEnter, 0, 148}, {9, 0, UIWindow::kMsgEnter, 0, 148},
        {2, 1, UIWindow::kMsgCommand, 151, 151},
    };
    for (const Case& c : cases) {
        // ErrorMsg blocks in its own loop, so the test can act only from the mode's callback,
        // which gets the frame number counted from 1.
        ScriptedMode mode([&](int frame) {
            if (frame == 2) Box()->SendMsg(nullptr, c.message, c.button);
        });
        EXPECT_EQ(mgr.ErrorMsg("Answer me", c.kind, c.flag), c.answer) << c.kind << "/" << c.flag << "/" << c.message;
        // The answer given in frame 2 ends the loop with that frame; a third frame would mean the
        // result was noticed late.
        EXPECT_EQ(mode.m_frames, 2);
        EXPECT_EQ(mgr.m_modalWnd, nullptr);
        // Answering only marks the box. It stays in the draw list until the purge, so code that
        // runs between the two can still meet it there.
        mgr.PurgeDeletedWindows();
        EXPECT_TRUE(mgr.m_drawList.empty()) << "the answered box goes with the next purge";
        EXPECT_EQ(mgr.m_lastMessageBox, nullptr);
    }
}

TEST_F(MessageBoxTest, EscOnABoxWithoutCancelPressesNoButton) {
    // The manager's Escape key ends a waiting box as cancelled before the
    // box hears it; Esc sent to the box itself answers "no button".
    for (int kind : {0, 4, 9}) {
        ScriptedMode mode([&](int frame) {
            if (frame == 2) Box()->SendMsg(nullptr, UIWindow::kMsgEsc);
        });
        // Kind 2 is left out because its Esc has a button to press and answers 151.
        EXPECT_EQ(mgr.ErrorMsg("No cancel here", kind, 0), UIWindow::kNoId) << kind;
        mgr.PurgeDeletedWindows();
    }
    // A box that does not wait stays open.
    mgr.OpenMessageBox("Notice", 0, 0, 0, "", 280, 120);
    mgr.m_drawList.back()->SendMsg(nullptr, UIWindow::kMsgEsc);
    mgr.PurgeDeletedWindows();
    // A closed box would have left with the purge just before, so one remaining window proves that
    // Esc did not close it.
    EXPECT_EQ(mgr.m_drawList.size(), 1u);
}

// --- The boxes' buttons ---

class MessageBoxButtonsTest : public MessageBoxTest {
protected:
    // The picture size, 42 by 20, becomes the size of the buttons, and the expected rectangles
    // below rest on it.
    MessageBoxButtonsTest() {
        AddOkCancelButtonPictures(services, pictures, 42, 20);
    }
    struct Button {
        int id, x, y, w, h;
        bool operator==(const Button&) const = default;
    };
    // The buttons come back in child order, so comparing with a table also checks the order in
    // which the box added them. The cast leaves out the text viewer and other children.
    static std::vector<Button> Buttons(UIWindow& box) {
        std::vector<Button> buttons;
        for (UIWindow* child : box.m_children)
            if (dynamic_cast<UIBitmapButton*>(child))
                buttons.push_back({child->m_id, child->m_x, child->m_y, child->m_w, child->m_h});
        return buttons;
    }
    static UIBitmapButton* FindButton(UIWindow& box, int id) {
        for (UIWindow* child : box.m_children)
            if (child->m_id == id)
                if (auto* button = dynamic_cast<UIBitmapButton*>(child)) return button;
        return nullptr;
    }
    // The services keep plain pointers into this map. A std::map never moves its elements when
    // others are added, so those pointers stay good; a vector would break them as it grows.
    std::map<std::string, CBitmapRes> pictures;
};

// In a box 300 wide the right button starts at 300 - 46 = 254 and ends at 296, 4 pixels from the
// edge. The left one starts at 209 and ends at 251, 3 pixels before it. Kind 7 has no buttons but
// still answers Enter with 148.
TEST_F(MessageBoxButtonsTest, ButtonsAndKeysByBoxKind) {
    struct Case {
        int kind, flag;
        std::vector<Button> buttons;
        int enter, esc;
    } cases[] = {
        {0, 0, {{147, 300 - 46, 96, 42, 20}}, 147, 436},
        {2, 1, {{150, 300 - 91, 96, 42, 20}, {151, 300 - 46, 96, 42, 20}}, 150, 151},
        {2, 0, {{150, 300 - 91, 96, 42, 20}, {151, 300 - 46, 96, 42, 20}}, 151, 151},
        {4, 0, {{148, 300 - 46, 96, 42, 20}}, 148, 436},
        {7, 0, {}, 148, 436},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        UIMessageBox box(mgr);
        // The box is only set up, never added to the manager, so layout and key ids are checked
        // without a loop or a purge.
        box.Setup("Choose", c.kind, c.flag, 0, "Title", 300, 120, 0, nullptr);
        EXPECT_EQ(Buttons(box), c.buttons);
        EXPECT_EQ(box.m_defaultId, c.enter);
        EXPECT_EQ(box.m_cancelId, c.esc);
        UIBitmapButton* first = c.buttons.empty() ? nullptr : FindButton(box, c.buttons[0].id);
        if (first) {
            // Only the first button's pictures are compared. Yes (150) shares the OK pictures; 148
            // alone takes the Cancel ones.
            const bool ok = c.buttons[0].id != 148;
            EXPECT_EQ(first->m_normalBitmap, std::string(QV_UI_FOLDER) + (ok ? "btn_ok.bmp" : "btn_cancel.bmp"));
            EXPECT_EQ(first->m_hoverBitmap, std::string(QV_UI_FOLDER) + (ok ? "btn_ok_a.bmp" : "btn_cancel_a.bmp"));
            EXPECT_EQ(first->m_pressedBitmap, std::string(QV_UI_FOLDER) + (ok ? "btn_ok_b.bmp" : "btn_cancel_b.bmp"));
        }
    }
    UIMessageBoxAutoreturn autoBox(mgr);
    autoBox.Setup("Soon", 0);
    // The timed box takes no width from its caller: 234 is 280 - 46, the same right margin in a
    // box 280 wide.
    EXPECT_EQ(Buttons(autoBox), (std::vector<Button>{{148, 234, 96, 42, 20}}));
}

// Every colour chip its own colour: red from the column, green from the row.
struct NumberedChips final : ISkinResources {
    void UnloadBitmaps() override {}
    // Chip (18, 2) gives 0xFF120200, so a wrong column or row shows up as a wrong colour. The
    // scheme holds for coordinates up to 255.
    uint32_t ColorChipPixel(int x, int y) override { return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8; }
};

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};
Rect RectOf(const UIWindow* window) { return {window->m_x, window->m_y, window->m_w, window->m_h}; }

TEST_F(MessageBoxButtonsTest, TheTextSitsInAViewerRightOfThePictureWrappedByTheBoxWidth) {
    NumberedChips chips;
    shell::Install<ISkinResources>(&chips);
    CBitmapRes& picture = pictures["sign"];
    picture.m_width = 32;
    picture.m_height = 40;
    picture.m_pixels.assign(32 * 40, 0xFF808080u);
    services.bitmaps["sign.bmp"] = &picture;

    const std::string word(100, 'w');  // one word, broken at the wrap width
    // Without a picture the viewer starts at x = 10; with one 32 wide it starts at 10 + 32 + 10 =
    // 52 and is 300 - 52 - 10 = 238 wide. The wrap follows the box and not the viewer: the 300 box
    // fits 40 letters in 238 pixels, the 280 box only 37 in 260. An empty picture name counts as
    // none.
    struct Case {
        int width, height;
        const char* picture;
        Rect viewer;
        size_t wrap;
    } cases[] = {
        {280, 120, nullptr, {10, 22, 260, 65}, 37},
        {300, 150, "sign.bmp", {52, 22, 238, 95}, 40},
        {150, 100, "", {10, 22, 130, 45}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        UIMessageBox box(mgr);
        box.Setup(word.c_str(), 0, 0, 0, "Title", c.width, c.height, 0, c.picture);
        ASSERT_NE(box.m_textViewer, nullptr);
        EXPECT_EQ(box.m_textViewer->m_parent, &box);
        EXPECT_EQ(RectOf(box.m_textViewer), c.viewer);
        EXPECT_EQ(box.m_textViewer->m_bgColor, OpaqueColorChip(2, 2));
        const std::vector<std::string> lines = box.ShownLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].size(), c.wrap);
        std::string joined;
        for (const std::string& line : lines) joined += line;
        // Breaking inside a word must neither lose a letter nor add a hyphen or space.
        EXPECT_EQ(joined, word);
    }
    shell::Install<ISkinResources>(nullptr);
}

TEST_F(MessageBoxButtonsTest, TheTimedBoxHasItsViewerGaugeAndCancel) {
    NumberedChips chips;
    shell::Install<ISkinResources>(&chips);
    // The screen size has to be known before Setup, which places the box: x is (800 - 280) / 2 + 5
    // = 265 and y is (600 - 120) / 2 = 240.
    mgr.SetScreenSize(800, 600);
    // Setup takes this as the start of the wait. At 2000, 1000 of the 4000 milliseconds have
    // passed, hence the 25 percent further down.
    services.now = 1000;
    UIMessageBoxAutoreturn box(mgr);
    box.Setup(std::string(60, 'w').c_str(), 4000);
    EXPECT_EQ(RectOf(&box), (Rect{265, 240, 280, 120}));
    ASSERT_NE(box.m_textViewer, nullptr);
    // The viewer is 48 high instead of 65, so it ends at 22 + 48 = 70, exactly where the gauge
    // begins.
    EXPECT_EQ(RectOf(box.m_textViewer), (Rect{10, 22, 260, 48}));
    EXPECT_EQ(box.ShownLines()[0].size(), 38u);
    ASSERT_NE(box.m_progressBar, nullptr);
    EXPECT_EQ(RectOf(box.m_progressBar), (Rect{20, 70, 240, 15}));
    EXPECT_EQ(box.m_progressBar->GetPercent(), 0.0f);
    // The gauge's back is chip (18, 2), its bar chip (22, 2).
    EXPECT_EQ(std::tie(box.m_progressBar->m_backRed, box.m_progressBar->m_backGreen), std::make_tuple(18, 2));
    EXPECT_EQ(std::tie(box.m_progressBar->m_red, box.m_progressBar->m_green), std::make_tuple(22, 2));
    EXPECT_EQ(box.m_defaultId, 148);

    services.now = 2000;
    // The box is in no window list, so the manager cannot update it and the test calls its step
    // directly.
    box.OnProcess();
    EXPECT_EQ(box.m_progressBar->GetPercent(), 25.0f);
    shell::Install<ISkinResources>(nullptr);
}

// With flag 0 the default of kind 2 is No, so the case that clicks 150 shows that the click
// decides and not the default.
TEST_F(MessageBoxButtonsTest, AClickOnAButtonAnswersWithItsId) {
    Pointer pointer(mgr);
    struct Case {
        int kind, pressed;
    } cases[] = {{0, 147}, {2, 150}, {2, 151}, {4, 148}};
    for (const Case& c : cases) {
        ScriptedMode mode([&](int frame) {
            if (frame == 2) {
                UIBitmapButton* button = FindButton(*Box(), c.pressed);
                // A failed ASSERT leaves only this callback, not the test. The modal loop goes on
                // until the check for frames after 5 gives it a result that matches no expected
                // answer.
                ASSERT_NE(button, nullptr);
                std::string why;
                EXPECT_TRUE(pointer.Click(*button, &why)) << why;
            }
            if (frame > 5) mgr.m_modalResult = -1;  // the click did not answer
        });
        EXPECT_EQ(mgr.ErrorMsg("Click", c.kind, 0), c.pressed) << c.kind;
        mgr.PurgeDeletedWindows();
    }
    // A box that does not wait closes itself with OK.
    mgr.OpenMessageBox("Notice", 0, 0, 0, "", 280, 120);
    // A box that does not wait is never the modal window, so it has to be found as the newest
    // entry of the draw list.
    UIBitmapButton* ok = FindButton(*mgr.m_drawList.back(), 147);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(pointer.Click(*ok));
    mgr.PurgeDeletedWindows();
    EXPECT_TRUE(mgr.m_drawList.empty());
}

// While a replay is recorded, the answer of a box that waits (a click, or
// the Escape key's No) is written as the command of the window id every
// box keeps, for the playback to answer its box with; a box that does not
// wait, or no recording, writes nothing.
TEST_F(MessageBoxButtonsTest, AWaitingBoxsAnswerIsRecordedForAReplay) {
    Pointer pointer(mgr);
    struct Case {
        const char* what;
        bool recording;
        int pressed;  // -1: the Escape key
        int answer;
    } cases[] = {{"OK clicked", true, 147, 147}, {"Yes clicked", true, 150, 150},
                 {"Escape", true, -1, 151},      {"not recording", false, 151, 151}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.replayRecording = c.recording;
        // The services outlive the cases, so records left by one case would be counted in the
        // next.
        services.replayRecords.clear();
        ScriptedMode mode([&](int frame) {
            if (frame != 2) return;
            // The lambda returns void because of the bare return above; this line compiles only
            // while RouteEscape returns void too.
            if (c.pressed < 0) return mgr.RouteEscape();
            UIBitmapButton* button = FindButton(*Box(), c.pressed);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(pointer.Click(*button));
        });
        EXPECT_EQ(mgr.ErrorMsg("Answer me", c.pressed == 147 ? 0 : 2, 1), c.answer);
        mgr.PurgeDeletedWindows();
        if (!c.recording) {
            EXPECT_TRUE(services.replayRecords.empty());
            continue;
        }
        ASSERT_EQ(services.replayRecords.size(), 1u);
        const auto& [record, kind] = services.replayRecords[0];
        EXPECT_EQ(kind, '*');
        // Window event 900 of 26 bytes, window 436, the answer and three zeros.
        const std::vector<uint8_t> expected{0xAE, 0x08, 0x84, 0x03, 26,        0,    0xB4, 0x01, 0, 0,
                                            uint8_t(c.answer), 0, 0, 0,   0,    0,    0,    0,
                                            0,    0,    0,    0,    0,    0,    0,    0};
        // Numbers are stored low byte first: 900 is 0x0384, written 84 03, and 436 is 0x01B4,
        // written B4 01. The answers, 147 to 151, fit one byte at offset 10, and zeros fill the
        // record up to its 26 bytes.
        EXPECT_EQ(record, expected);
    }
    // Recording stays on for this part, so an empty list is due to the kind of box and not to the
    // switch.
    services.replayRecording = true;
    services.replayRecords.clear();
    mgr.OpenMessageBox("Notice", 0, 0, 0, "", 280, 120);
    UIBitmapButton* ok = FindButton(*mgr.m_drawList.back(), 147);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(pointer.Click(*ok));
    EXPECT_TRUE(services.replayRecords.empty()) << "a box that does not wait";
    services.replayRecording = false;
}

// A window that opens while a box waits for its answer (a list the server
// sends meanwhile), or is raised meanwhile, goes under the box: the box's
// buttons keep their clicks.
TEST_F(MessageBoxButtonsTest, AWindowOpenedWhileABoxWaitsGoesUnderTheBox) {
    Pointer pointer(mgr);
    class Panel final : public UIFrameWnd {};
    auto* under = new Panel;
    under->Create(640, 480);
    mgr.AddWindow(under);
    Panel* list = nullptr;
    ScriptedMode mode([&](int frame) {
        if (frame == 2) {
            list = new Panel;
            list->Create(640, 480);  // over the whole screen
            mgr.AddWindow(list);
            // The older window is raised after the new one was added, so both ways of reaching the
            // top are tried. It also fixes the order expected once the box is gone: this window
            // above the list.
            mgr.BringToTop(under);
        }
        if (frame == 3) {
            EXPECT_EQ(mgr.m_drawList.back(), Box());
            UIBitmapButton* yes = FindButton(*Box(), UIWindowMgr::kAnswerYes);
            ASSERT_NE(yes, nullptr);
            std::string why;
            EXPECT_TRUE(pointer.Click(*yes, &why)) << why;
        }
        if (frame > 5) mgr.m_modalResult = -1;  // the click did not answer
    });
    EXPECT_EQ(mgr.ErrorMsg("Restart?", 2, 0), UIWindowMgr::kAnswerYes);
    mgr.PurgeDeletedWindows();
    // The box gone, the window raised last lies on top.
    EXPECT_EQ(mgr.m_drawList.back(), under);
}

TEST_F(MessageBoxTest, CountdownShowsEachSecondAndAnswersYes) {
    std::vector<std::string> shown;
    // The text is noted before the clock moves. Frames 1 to 4 see 5000 down to 4250 milliseconds
    // left and show 5, frame 5 sees 4000 and shows 4, and frame 20 sees 250 and shows 1. Its
    // update uses up the time, so 0 is never shown.
    ScriptedMode mode([&](int) {
        shown.push_back(BoxText());
        services.now += 250;
        mgr.UpdateAllWindows();
    });
    // The box is of the OK kind, yet running out of time answers 150, an id none of its buttons
    // has.
    EXPECT_EQ(mgr.ErrorMsg("%d", 0, 0, 0, 5000), 150);
    std::vector<std::string> seconds;
    // Drops repeats that follow each other, turning twenty noted texts into five; a number that
    // came back later would still show.
    for (const std::string& s : shown)
        if (seconds.empty() || seconds.back() != s) seconds.push_back(s);
    EXPECT_EQ(seconds, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(mode.m_frames, 20);
}

TEST_F(MessageBoxTest, CountdownSecondsRoundUpAndFormatsAreSafe) {
    // Rounding up keeps the number at 1 while even one millisecond is left.
    EXPECT_EQ(CountdownSeconds(1), 1);
    EXPECT_EQ(CountdownSeconds(2000), 2);
    EXPECT_EQ(CountdownSeconds(2001), 3);
    EXPECT_EQ(FormatCountdown("Back in %d s", 3), "Back in 3 s");
    EXPECT_EQ(FormatCountdown("No number", 3), "No number");
    // Only the first %d is a number; other conversions are shown as they are.
    EXPECT_EQ(FormatCountdown("%s %d%% %d %n", 7), "%s 7% %d %n");
}

// The count-down's number replaces the first "%d" only; every other
// conversion, with or without a count-down, is shown as it stands.
TEST_F(MessageBoxTest, BoxTextsShowTheSecondsLeftAndKeepEveryOtherByte) {
    struct Case {
        const char* text;
        int timeoutMs;
        const char* shown;
    } cases[] = {
        {"Closing in %d s", 1, "Closing in 1 s"},
        {"Closing in %d s", 2000, "Closing in 2 s"},
        {"Closing in %d s", 2001, "Closing in 3 s"},
        {"No number here", 3000, "No number here"},
        {"%s and %n stay, %d left", 5000, "%s and %n stay, 5 left"},
        {"%d then %d", 1000, "1 then %d"},
        {"%s %n %d", 0, "%s %n %d"},
    };
    for (const Case& c : cases) {
        mgr.OpenMessageBox(c.text, 0, 0, c.timeoutMs, "", 280, 120);
        auto* box = static_cast<UIMessageBox*>(mgr.m_drawList.back());
        std::string shown;
        for (const std::string& line : box->ShownLines()) shown += line;
        EXPECT_EQ(shown, c.shown) << c.text << " / " << c.timeoutMs;
        // A time of 0 means no count-down: the flag stays 0 and "%d" is left in the text.
        EXPECT_EQ(box->m_counting, c.timeoutMs > 0 ? 1 : 0);
        // There are seven cases and at most six open boxes. Without this the seventh would be
        // refused, and the last window in the list would be the box of the case before.
        mgr.DestroyAllWindows();
    }
}

// Only one box can wait at a time. Calls made from inside its loop return 148 at once, with no
// loop of their own, and the first box goes on waiting until Enter in frame 3 answers it.
TEST_F(MessageBoxTest, ASecondBoxWhileOneRunsAnswersCancel) {
    int nested = 0, replaced = 0;
    std::string textAfterReplace;
    std::vector<int> otherBoxes;
    ScriptedMode mode([&](int frame) {
        if (frame == 1) {
            nested = mgr.ErrorMsg("Second");
            otherBoxes = {mgr.ErrorMsgAutoreturn("Busy?", 0), mgr.OpenEmailAddressBox()};
        }
        if (frame == 2) {
            // With 1 as the fourth argument the call is still refused, but its text takes the
            // place of the running box's text.
            replaced = mgr.ErrorMsg("New words", 0, 0, 1);
            textAfterReplace = BoxText();
        }
        if (frame == 3) Box()->SendMsg(nullptr, UIWindow::kMsgEnter);
    });
    EXPECT_EQ(mgr.ErrorMsg("First"), 147);
    EXPECT_EQ(nested, 148);
    EXPECT_EQ(replaced, 148);
    EXPECT_EQ(textAfterReplace, "New words");
    EXPECT_EQ(otherBoxes, (std::vector<int>{148, 148}));
}

// Quitting gives 147 even for a Yes/No box, which has no OK button. The flag stays set, so the
// second call returns before its first frame and the count remains 1.
TEST_F(MessageBoxTest, QuittingAnswersOk) {
    ScriptedMode mode([&](int) { g_isQuitRequested = 1; });
    EXPECT_EQ(mgr.ErrorMsg("Bye?", 2, 0), 147);
    EXPECT_EQ(mode.m_frames, 1);
    EXPECT_EQ(mgr.ErrorMsg("Bye again?", 2, 0), 147);
    EXPECT_EQ(mode.m_frames, 1) << "no frame runs once the client quits";
}

TEST_F(MessageBoxTest, WithoutAModeNothingCanAnswerSoTheBoxEndsRefused) {
    ASSERT_EQ(g_modeMgr.m_curMode, nullptr);
    EXPECT_EQ(mgr.ErrorMsg("Nobody answers", 2, 0), 148);
    EXPECT_EQ(mgr.ErrorMsgAutoreturn("Nor here", 0), 148);
    // A refused box must not stay registered as modal, or each later call would be taken for a
    // nested one and refused as well.
    EXPECT_EQ(mgr.m_modalWnd, nullptr);
    // The mode ends while the box waits: the loop ends after that frame.
    ScriptedMode mode([&](int) { g_modeMgr.m_curMode = nullptr; });
    EXPECT_EQ(mgr.ErrorMsg("Mode gone", 2, 0), 148);
    EXPECT_EQ(mode.m_frames, 1);
}

TEST_F(MessageBoxTest, ChatLinesAndBoxTextsReachTheLogOnlyWithTheDebugSwitch) {
    ScriptedMode mode([&](int) { mgr.m_modalResult = 147; });
    // The cast gives all three list entries one type, which the braces need. The variable is tried
    // unset, "0" and "1", and only "1" may turn the logging on; it has to be read at each call,
    // since it changes within one process.
    for (const char* value : {static_cast<const char*>(nullptr), "0", "1"}) {
        if (value) setenv("QUORVANE_LOG_CHAT", value, 1);
        else unsetenv("QUORVANE_LOG_CHAT");
        testing::internal::CaptureStderr();
        mgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>("Ada : my PIN is 2468"), 0, 3);
        mgr.ErrorMsg("Your password is wrong: harbourfog");
        const std::string log = testing::internal::GetCapturedStderr();
        const bool on = value && std::string(value) == "1";
        EXPECT_EQ(log.find("2468") != std::string::npos, on) << (value ? value : "unset") << ": " << log;
        EXPECT_EQ(log.find("harbourfog") != std::string::npos, on) << (value ? value : "unset") << ": " << log;
    }
    // The environment belongs to the whole process, so the switch must not stay on for the tests
    // that follow.
    unsetenv("QUORVANE_LOG_CHAT");
}

// The client's own boxes carry the Korean word for "message" as their
// caption: a Korean client shows it, any other shows "Message" rather than
// the same bytes read as other letters; other captions stay as given.
TEST_F(MessageBoxTest, TheKoreanMessageCaptionReadsMessageOutsideKoreanClients) {
    // The code page is a global the fixture does not reset, so the test saves it here and puts it
    // back at its end.
    const int codePage = g_codePage;
    const char korean[] = "\xB8\xDE\xBD\xC3\xC1\xF6";
    const struct { int codePage; const char* caption; std::string shown; } cases[] = {
        {1252, korean, "Message"}, {0, korean, "Message"}, {949, korean, korean}, {1252, "Trade", "Trade"},
        {1252, nullptr, ""},
    };
    for (const auto& c : cases) {
        g_codePage = c.codePage;
        mgr.OpenMessageBox("Notice", 0, 0, 0, c.caption, 280, 120);
        auto* box = dynamic_cast<UIMessageBox*>(mgr.m_drawList.back());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_title, c.shown) << c.codePage;
        mgr.DestroyAllWindows();
    }
    g_codePage = codePage;
}

TEST_F(MessageBoxTest, FocusReturnsToTheFirstControl) {
    auto* window = new UIWindow;
    window->Create(200, 100);
    auto* first = new UIEditCtrl;
    first->Create(80, 16);
    first->Move(10, 10);
    auto* second = new UIEditCtrl;
    second->Create(80, 16);
    second->Move(10, 40);
    window->AddChild(first);
    window->AddChild(second);
    mgr.AddWindow(window);
    // The focus starts on the second control, so its later place on the first shows that the box
    // does not restore the earlier focus.
    mgr.SetFocusWindow(second);

    // Starts as a non-null window, so a null afterwards proves that the callback ran and saw no
    // focus.
    UIWindow* focusInLoop = second;
    ScriptedMode mode([&](int) {
        focusInLoop = mgr.m_focusWnd;
        Box()->SendMsg(nullptr, UIWindow::kMsgEnter);
    });
    mgr.ErrorMsg("Focus");
    EXPECT_EQ(focusInLoop, nullptr) << "the box takes the focus away while it runs";
    EXPECT_EQ(mgr.m_focusWnd, first);
}

TEST_F(MessageBoxTest, AutoreturnBoxAnswersYesAtItsEndAndDrivesTheGauge) {
    int percentHalfway = -1;
    // The clock starts at 1000 and gains 500 a frame. Frame 2 reaches 2000, half of the 2000
    // milliseconds, and frame 4 reaches 3000 and ends the box with Yes.
    ScriptedMode mode([&](int) {
        services.now += 500;
        mgr.UpdateAllWindows();
        if (services.now == 2000) percentHalfway = static_cast<UIMessageBoxAutoreturn*>(Box())->m_percent;
    });
    services.now = 1000;
    EXPECT_EQ(mgr.ErrorMsgAutoreturn("Closing in %d", 2000), 150);
    EXPECT_EQ(percentHalfway, 50);

    ScriptedMode enter([&](int) { Box()->SendMsg(nullptr, UIWindow::kMsgEnter); });
    // With a time of 0 the box does not run out, which would answer 150; Enter presses its Cancel
    // instead.
    EXPECT_EQ(mgr.ErrorMsgAutoreturn("Cancel me", 0), 148);
}

// The e-mail box itself belongs to the login windows; the manager makes it
// through its registered constructor, places it and runs it.
TEST_F(MessageBoxTest, EmailBoxIsMadeByItsConstructorAndRunModally) {
    EXPECT_EQ(mgr.OpenEmailAddressBox(), 148) << "no box registered: refused";
    // Replaces the whole message handler: a command's first argument becomes the modal result,
    // which ends the loop, and other messages are ignored.
    struct AnsweringBox : UIFrameWnd {
        explicit AnsweringBox(UIWindowMgr& m) : manager(m) {}
        intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
            if (message == kMsgCommand) manager.m_modalResult = static_cast<int>(a);
            return 0;
        }
        UIWindowMgr& manager;
    };
    RegisterEmailAddressBox([](UIWindowMgr& m) -> UIWindow* { return new AnsweringBox(m); });
    mgr.SetScreenSize(800, 600);
    ScriptedMode mode([&](int) {
        UIWindow* box = mgr.m_modalWnd;
        // The test box sets no size, so 280 by 48 comes from the manager. The y of 240 is (600 -
        // 120) / 2, the place of a box 120 high, not the centre for 48.
        EXPECT_EQ(std::make_tuple(box->m_x, box->m_y, box->m_w, box->m_h), std::make_tuple(265, 240, 280, 48));
        box->SendMsg(nullptr, UIWindow::kMsgCommand, 436);
    });
    EXPECT_EQ(mgr.OpenEmailAddressBox(), 436);
    // The registration lives outside the manager, so it is withdrawn for later tests that expect
    // no e-mail box.
    RegisterEmailAddressBox(nullptr);
}

TEST_F(MessageBoxTest, OpenBoxesAreCappedAtSixAndClosedOnesMakeRoom) {
    std::vector<UIWindow*> boxes;
    for (int i = 0; i < 7; ++i) {
        mgr.OpenMessageBox("Notice", 0, 0, 0, "", 280, 120);
        // After the refused seventh call the last window is still the sixth box, so boxes[6]
        // repeats boxes[5]. The closing loop below therefore stops at six.
        boxes.push_back(mgr.m_drawList.back());
    }
    EXPECT_EQ(mgr.m_messageBoxes.size(), 6u);
    EXPECT_EQ(mgr.m_drawList.size(), 6u) << "the seventh is refused";
    EXPECT_EQ(mgr.m_modalWnd, nullptr);

    // OK closes a box that does not wait; Cancel does not.
    boxes[0]->SendMsg(nullptr, UIWindow::kMsgCommand, 148);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(mgr.m_drawList.size(), 6u);
    for (int i = 0; i < 6; ++i) boxes[i]->SendMsg(nullptr, UIWindow::kMsgEnter);
    mgr.PurgeDeletedWindows();
    EXPECT_TRUE(mgr.m_drawList.empty());
    // Closed boxes must leave this list too, since open boxes are counted against the cap of six.
    EXPECT_TRUE(mgr.m_messageBoxes.empty());

    mgr.OpenMessageBox("Room again", 0, 0, 0, "", 280, 120);
    EXPECT_EQ(mgr.m_drawList.size(), 1u) << "a box after six closed ones opens";
}

TEST_F(MessageBoxTest, TextIsWrappedInsideTheBox) {
    ScriptedMode mode([&](int) {
        auto lines = Box()->ShownLines();
        EXPECT_GT(lines.size(), 1u);
        for (UIWindow* child : Box()->m_children) {
            EXPECT_GE(child->m_x, 10);
            EXPECT_LE(child->m_x + child->m_w, Box()->m_w - 10);
        }
        // The same placing rule on a screen of 640 by 480: (640 - 280) / 2 + 5 = 185 and (480 -
        // 120) / 2 = 180.
        EXPECT_EQ(Box()->m_x, 185);
        EXPECT_EQ(Box()->m_y, 180);
        Box()->SendMsg(nullptr, UIWindow::kMsgEnter);
    });
    mgr.ErrorMsg("A rather long message that cannot fit on one line of a small box at all", 0, 0, 0, 0, "Note");
}

} // namespace
