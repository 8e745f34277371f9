// The PIN keypad windows (199 and 200): the keypad laid out from the seed,
// the log-in, change and set-up flows to their packets, the boxes of a
// wrong length and a mismatch, reset and change, and rows that never stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "login/login_windows.h"
#include "login/pin_wnd.h"
#include "login_window_fakes.h"
#include "render/dc_bitmap.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static_text.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "support/scoped_session.h"

namespace {

using login::UISecondPasswordInputWnd;
using Wnd = UISecondPasswordInputWnd;

constexpr uint32_t kSeed = 0x1d2c3b4a, kAid = 2000001;

class PinWndTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    void SetUp() override {
        shell::Install<IWindowServices>(&services);
        g_session.m_keypadSeed = kSeed;
        g_session.m_secondPwdAid = kAid;
        g_session.m_secondPwdMode = 2;
        g_session.m_isSecondPwdSetUp = 0;
    }
    void TearDown() override {
        shell::Install<IWindowServices>(nullptr);
        g_session.m_secondPwdMode = 0;
        g_session.m_isSecondPwdSetUp = 0;
    }

    // A window as the manager leaves it: created, laid out, told its kind.
    std::unique_ptr<Wnd> Open(bool setUpWindow) {
        std::unique_ptr<Wnd> window(setUpWindow ? new login::UISecondPasswordEditWnd(client) : new Wnd(client));
        window->Create(Wnd::kWidth, Wnd::kHeight);
        window->BuildKeypad(g_session.m_keypadSeed);
        window->SetKind(setUpWindow ? 1 : 0);
        return window;
    }
    void Press(Wnd& window, int id) { window.SendMsg(nullptr, UIWindow::kMsgCommand, id); }
    void Type(Wnd& window, const std::string& digits) {
        for (char d : digits) Press(window, Wnd::kFirstDigit + (d - '0'));
    }
    // The slot characters a PIN is sent as, from the order the seed gives.
    static std::string Slots(const std::string& digits) {
        const login::DigitOrder order = login::ShuffleOrder(kSeed);
        std::string out;
        for (char d : digits) out += char('0' + login::FindSlot(order, d - '0'));
        return out;
    }
    static std::vector<uint8_t> Packet(uint16_t id, const std::string& first, const std::string& second = {}) {
        std::vector<uint8_t> p{uint8_t(id), uint8_t(id >> 8), uint8_t(kAid), uint8_t(kAid >> 8), uint8_t(kAid >> 16),
                               uint8_t(kAid >> 24)};
        p.insert(p.end(), first.begin(), first.end());
        p.insert(p.end(), second.begin(), second.end());
        return p;
    }
    static bool RowsWiped(const Wnd& window) {
        const char zeros[sizeof window.m_digitRows] = {};
        return std::memcmp(window.m_digitRows, zeros, sizeof zeros) == 0;
    }
    static bool Shown(UIButton* b) { return b->m_show != 0 && !b->m_disabled; }

    FakeWindowServices services;
    RecordingWindowClient client{"pin_windows_settings.reg"};
};

TEST(PinKeypadTest, TheDigitOrderFollowsTheGeneratorAndTheSeed) {
    // Known answers: a generator that always answers 0 moves each new entry
    // to the front; one that answers k leaves the order alone.
    EXPECT_EQ(login::ShuffleOrder(0, {1, 0}), (login::DigitOrder{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(login::ShuffleOrder(0, {1, 1}), (login::DigitOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    login::CSecondPwdRandom random(7, {3, 5});
    EXPECT_EQ(random.Next(), 26u);
    EXPECT_EQ(random.Next(), 83u);
    login::CSecondPwdRandom wraps(0x80000000u, {2, 1});
    EXPECT_EQ(wraps.Next(), 1u);  // modulo 2^32

    // Every seed gives a permutation, the same one each time.
    for (uint32_t seed : {0u, 1u, kSeed, 0xffffffffu}) {
        login::DigitOrder order = login::ShuffleOrder(seed);
        EXPECT_EQ(order, login::ShuffleOrder(seed));
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (login::DigitOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << seed;
    }
}

TEST(PinKeypadTest, TheGeneratorsTwoNumbersAreSettings) {
    NetConfig config;
    ASSERT_TRUE(LoadNetConfig([](const std::string&) { return std::nullopt; }, config));
    EXPECT_EQ(config.pinKeypad.multiplier, NetConfig::Defaults().pinKeypad.multiplier);
    auto lookup = [](const std::string& key) -> std::optional<std::string> {
        if (key == kSettingPinKeypadMultiplier) return "0x10";
        if (key == kSettingPinKeypadAddend) return "7";
        return std::nullopt;
    };
    ASSERT_TRUE(LoadNetConfig(lookup, config));
    EXPECT_EQ(config.pinKeypad.multiplier, 16u);
    EXPECT_EQ(config.pinKeypad.addend, 7u);
}

TEST_F(PinWndTest, TheSameSeedShowsTheSameDigitsOnTheSameSlots) {
    auto a = Open(false), b = Open(false);
    EXPECT_EQ(a->m_digitOrder, login::ShuffleOrder(kSeed));
    for (size_t slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(a->m_keypad[slot]->m_id, Wnd::kFirstDigit + a->m_digitOrder[slot]);
        EXPECT_EQ(a->m_keypad[slot]->m_id, b->m_keypad[slot]->m_id);
        EXPECT_EQ(a->m_keypad[slot]->m_x, login::kKeypadSlotX[slot]);
        EXPECT_EQ(a->m_keypad[slot]->m_y, login::kKeypadSlotY[slot]);
    }
}

// Each flow from its start to its one packet; the rows are wiped once it is
// queued and nothing can be pressed any more.
TEST_F(PinWndTest, EachFlowEndsInItsPacket) {
    struct Case {
        const char* name;
        bool setUpWindow;
        int mode, setUp;
        std::vector<std::string> steps;  // digits, or "ok", "next", "change"
        std::vector<uint8_t> packet;
    } cases[] = {
        {"log-in", false, 2, 0, {"1234", "ok"}, Packet(0x8b8, Slots("1234"))},
        {"change", false, 3, 0, {"change", "1234", "next", "5678", "next", "5678", "ok"},
         Packet(0x8be, Slots("1234"), Slots("5678"))},
        {"set-up", true, 5, 1, {"2468", "next", "2468", "ok"}, Packet(0x8ba, Slots("2468"))},
        {"set-up after change", true, 4, 1, {"change", "ok", "9031", "ok", "9031", "ok"},
         Packet(0x8ba, Slots("9031"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.packets.clear(), client.boxes.clear();
        g_session.m_secondPwdMode = c.mode;
        g_session.m_isSecondPwdSetUp = c.setUp;
        auto window = Open(c.setUpWindow);
        for (const std::string& step : c.steps) {
            if (step == "ok") Press(*window, Wnd::kOk);
            else if (step == "next") Press(*window, Wnd::kNext);
            else if (step == "change") Press(*window, Wnd::kChange);
            else Type(*window, step);
        }
        EXPECT_TRUE(client.boxes.empty());
        ASSERT_EQ(client.packets.size(), 1u);
        EXPECT_EQ(client.packets[0], c.packet);
        EXPECT_TRUE(RowsWiped(*window));
        EXPECT_EQ(window->m_pressCount, 0);
        for (UIButton* b : window->m_keypad) EXPECT_TRUE(b->m_disabled);
        for (UIButton* b : {window->m_ok, window->m_next, window->m_cancel, window->m_change, window->m_reset})
            EXPECT_TRUE(b->m_disabled);
    }
}

TEST_F(PinWndTest, ANewKeypadDropsTheRowsTypedOnTheOldOne) {
    auto window = Open(false);
    Type(*window, "123");
    window->BuildKeypad(kSeed + 1);
    EXPECT_TRUE(RowsWiped(*window));
    EXPECT_EQ(window->m_pressCount, 0);
    EXPECT_EQ(window->m_children.size(), 17u);  // four big buttons, ten keys, reset, two labels
}

TEST_F(PinWndTest, TheSentSlotsAreTheLaidOutOnesWhereverTheButtonsMoved) {
    auto window = Open(false);
    for (char d : std::string("1234")) Press(*window, Wnd::kFirstDigit + (d - '0'));
    EXPECT_EQ(window->m_digitOrder, login::ShuffleOrder(kSeed));
    Press(*window, Wnd::kOk);
    ASSERT_EQ(client.packets.size(), 1u);
    EXPECT_EQ(client.packets[0], Packet(0x8b8, Slots("1234")));
}

TEST_F(PinWndTest, WrongLengthsAndMismatchesShowTheirBoxesAndRestart) {
    // A fifth press changes nothing but shows its box.
    auto window = Open(false);
    Type(*window, "12345");
    EXPECT_EQ(std::string(window->m_digitRows[0]), Slots("1234"));
    EXPECT_EQ(client.boxes, std::vector<std::string>{"T1887"});

    // A short log-in PIN: box, rows cleared, Next in OK's place.
    client.boxes.clear();
    window = Open(false);
    Type(*window, "12");
    Press(*window, Wnd::kOk);
    EXPECT_EQ(client.boxes, std::vector<std::string>{"T1887"});
    EXPECT_TRUE(RowsWiped(*window));
    EXPECT_FALSE(Shown(window->m_ok));
    EXPECT_TRUE(Shown(window->m_next));
    Type(*window, "1234");
    Press(*window, Wnd::kNext);  // Next does what OK does
    EXPECT_EQ(client.packets.size(), 1u);

    // A confirmation that differs: box 1016, back to the new PIN.
    client.boxes.clear();
    g_session.m_secondPwdMode = 3;
    window = Open(false);
    Press(*window, Wnd::kChange);
    for (const char* step : {"1234", "5678"}) {
        Type(*window, step);
        Press(*window, Wnd::kNext);
    }
    Type(*window, "5679");
    Press(*window, Wnd::kOk);
    EXPECT_EQ(client.boxes, std::vector<std::string>{"T1016"});
    EXPECT_EQ(window->m_entryMode, Wnd::kNewPin);
    EXPECT_EQ(window->m_digitRows[1][0], 0);
    EXPECT_EQ(window->m_digitRows[2][0], 0);
    EXPECT_FALSE(Shown(window->m_ok));
    EXPECT_EQ(client.packets.size(), 1u);
}

TEST_F(PinWndTest, ResetAndChangeWipeTheRowsAndPickTheRowToStartAgain) {
    struct Case {
        bool setUpWindow, change;
        int setUp, mode;
        bool okShown;
    } cases[] = {
        {false, false, 0, Wnd::kLoginPin, true},
        {false, true, 0, Wnd::kCurrentPin, false},  // back to the current PIN, Next shown
        {true, false, 1, Wnd::kNewPin, true},
    };
    for (const Case& c : cases) {
        g_session.m_isSecondPwdSetUp = c.setUp;
        auto window = Open(c.setUpWindow);
        if (c.change) {
            Press(*window, Wnd::kChange);
            EXPECT_TRUE(window->m_change->m_disabled);
            Type(*window, "1234");
            Press(*window, Wnd::kNext);
        }
        Type(*window, "12");
        Press(*window, Wnd::kReset);
        EXPECT_TRUE(RowsWiped(*window));
        EXPECT_EQ(window->m_pressCount, 0);
        EXPECT_EQ(window->m_entryMode, c.mode);
        EXPECT_EQ(Shown(window->m_ok), c.okShown);
        EXPECT_EQ(Shown(window->m_next), !c.okShown);
    }
}

TEST_F(PinWndTest, TheSetUpWindowNeverLooksAtTheCurrentPin) {
    g_session.m_secondPwdMode = 4;
    g_session.m_isSecondPwdSetUp = 1;
    auto window = Open(true);
    Press(*window, Wnd::kChange);
    Press(*window, Wnd::kOk);
    EXPECT_TRUE(client.boxes.empty());
    EXPECT_EQ(window->m_entryMode, Wnd::kNewPin);
}

TEST_F(PinWndTest, CancelQuitsOnlyOnYesAndEnterOrEscDoNothing) {
    auto window = Open(false);
    window->SendMsg(nullptr, UIWindow::kMsgEnter);
    window->SendMsg(nullptr, UIWindow::kMsgEsc);
    EXPECT_TRUE(client.boxes.empty());
    Press(*window, Wnd::kCancel);
    EXPECT_EQ(client.boxes, std::vector<std::string>{"T17"});
    EXPECT_TRUE(services.modeMessages.empty());
    client.answers = {150};
    Press(*window, Wnd::kCancel);
    EXPECT_EQ(services.modeMessages, std::vector<int>{2});
    EXPECT_EQ(services.deleted, std::vector<UIWindow*>{window.get()});
}

// The rows are in no snapshot and the PIN windows record nothing in a replay.
TEST_F(PinWndTest, NoRowGoesIntoSnapshotsOrTheReplay) {
    auto window = Open(false);
    Type(*window, "123");
    EXPECT_TRUE(window->GetSnapshotData().empty());
    UIWindowMgr mgr;
    for (int id : {199, 200})
        for (int kind : {5, 6, 7}) EXPECT_EQ(mgr.GetReplayWindowFlag(kind, id), 0) << id << " " << kind;
}

// The manager opens both windows at a random place in the lower right and
// lays their keypads out from the session's seed.
TEST_F(PinWndTest, TheManagerPlacesTheWindowAndBuildsItsKeypad) {
    login::RegisterLoginWindows(client);
    for (int round = 0; round < 20; ++round) {
        for (int id : {199, 200}) {
            UIWindowMgr mgr;
            auto* window = dynamic_cast<Wnd*>(mgr.OpenWindowById(id));
            ASSERT_NE(window, nullptr);
            EXPECT_GT(window->m_x, 50);
            EXPECT_LT(window->m_x, 100);
            EXPECT_GT(window->m_y, 57);
            EXPECT_LT(window->m_y, 115);
            EXPECT_EQ(window->m_digitOrder, login::ShuffleOrder(kSeed));
            EXPECT_EQ(window->m_firstLabel->GetText(), id == 199 ? "T2566" : "T1905");
            mgr.DestroyAllWindows();
        }
    }
    login::UnregisterLoginWindows();
}

// The drawing: the row boxes' colours by set-up flag and mode, and one star
// per entered character on its row.
TEST_F(PinWndTest, TheWindowDrawsItsBoxesAndStars) {
    FixedWidthFonts fonts;
    auto pixel = [](Wnd& w, int x, int y) { return w.GetSurface()->Pixels()[size_t(y * w.m_w + x)]; };
    struct Case {
        int setUp;
        bool change;
        uint32_t row1Frame, row2Frame, row2Inner;
    } cases[] = {
        {0, false, 0xFFfac8aa, 0xFFe6e6e6, 0xFFe6e6e6},
        {0, true, 0xFFfac8aa, 0xFFfae6c8, 0xFFffffff},  // typing the new PIN
        {1, false, 0xFFe6e6e6, 0xFFfae6c8, 0xFFffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setUp * 10 + c.change);
        g_session.m_isSecondPwdSetUp = c.setUp;
        auto window = Open(false);
        if (c.change) {
            Press(*window, Wnd::kChange);
            Type(*window, "1234");
            Press(*window, Wnd::kNext);
            Type(*window, "56");
        } else {
            Type(*window, "123");
        }
        fonts.runs.clear();
        window->OnDraw();
        EXPECT_EQ(pixel(*window, 414, 89), c.row1Frame);
        EXPECT_EQ(pixel(*window, 450, 95), 0xFFffffffu);
        EXPECT_EQ(pixel(*window, 414, 127), c.row2Frame);
        EXPECT_EQ(pixel(*window, 450, 133), c.row2Inner);
        // Stars per row: the current PIN kept while the new one is typed.
        const std::vector<size_t> expected = c.change ? std::vector<size_t>{4, 2, 0}
                                             : c.setUp ? std::vector<size_t>{0, 3, 0}
                                                       : std::vector<size_t>{3, 0, 0};
        const int rowY[] = {91, 130, 168};
        for (int row = 0; row < 3; ++row) {
            std::vector<int> xs;
            for (const TextRun& run : fonts.runs)
                if (run.text == u"*" && run.y == rowY[row]) xs.push_back(run.x);
            ASSERT_EQ(xs.size(), expected[size_t(row)]) << row;
            for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], 416 + 5 * int(i));
        }
    }
}

} // namespace
