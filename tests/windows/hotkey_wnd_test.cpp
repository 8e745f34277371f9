// The key binding window: what a key press does to the selected entry
// (taken, refused, moved from another entry), the pages of a long list,
// cancel and reset, and what OK hands to the hot-key script and shows.
#include "windows/skills/hotkey_wnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <lua.hpp>
#include <string>
#include <vector>

#include "session/session.h"
#include "text/msg_str.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_window_mgr.h"
#include "windows/window_harness.h"

namespace {

using Wnd = UIHotKeyWnd;
constexpr int kEsc = 0, kIgnored = 1, kAlone = 2, kNever = 3, kCheck = 4;
constexpr int kF1 = 112, kF3 = 114, kF10 = 121, kShift = 16, kCtrl = 17, kAlt = 18, kTab = 9, kSpace = 32;

// Lists of 36, 40 and 150 entries. List 1 binds F1.. to its first nine
// entries and list 3 'C' to its first; list 2 hides entry 30 (the session's
// rule), so its shown position 30 is entry 31, the chat line's.
constexpr const char* kScript = R"(
Sizes = { [1] = 36, [2] = 40, [3] = 150 }
Keys = {}
Changes = {}
Saved = nil
SaveAnswer = true
local function Default(l, i)
  if l == 1 and i < 9 then return 112 + i, 0 end
  if l == 3 and i == 0 then return 67, 0 end
  return 0, 0
end
function GetOriginalHotKeyListSize(l) return Sizes[l] or 0 end
function GetKeyDes(k, m) if k == 0 then return "" end return (m ~= 0 and (m .. "+") or "") .. k end
function GetHotKey(l, i)
  local e = Keys[l] and Keys[l][i]
  local k, m = Default(l, i)
  if e then k, m = e[1], e[2] end
  return k, m, GetKeyDes(k, m), "Entry " .. l .. "-" .. i
end
GetUserHotKeyInfo = GetHotKey
function GetOriginalHotKeyInfo(l, i)
  local k, m = Default(l, i)
  return k, m, GetKeyDes(k, m), "Entry " .. l .. "-" .. i
end
function ChangeUserHotKey(l, i, label, k, m)
  Changes[#Changes + 1] = l .. ":" .. i .. ":" .. label .. ":" .. k .. ":" .. m
end
function SaveUserHotKeys(name) Saved = name return SaveAnswer end
)";

class HotKeyWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lua.Define(kScript));
        wnd = new Wnd;
        wnd->m_ask = [this](const std::string& question) {
            questions.push_back(question);
            return answer;
        };
        wnd->m_chatLine = [this](const std::string& line, uint32_t colour) { chat.push_back({line, colour}); };
        wnd->Create(280, 440);
    }
    void TearDown() override {
        delete wnd;
        g_windowMgr.DestroyAllWindows();
    }
    // A click on a shown row of the current page (0..35).
    void ClickRow(int row) {
        const int top = wnd->m_titleHeight + 3 + 20;
        wnd->OnLBtnDown(row < 18 ? 20 : wnd->m_w / 2 + 20, top + row % 18 * 20 + 5);
    }
    HOTKEY_INFO Shown(int list, int position) const { return wnd->ShownRecord(list, position); }
    std::string PromptText() const { return wnd->m_prompt->Lines().empty() ? "" : wnd->m_prompt->Lines()[0]; }
    // A global text of the script's state.
    std::string Global(const char* name) {
        lua_State* L = lua.bridge.GetState();
        lua_getglobal(L, name);
        const char* text = lua_tostring(L, -1);
        std::string out = text ? text : "";
        lua_pop(L, 1);
        return out;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::LuaStubs lua;
    Wnd* wnd = nullptr;
    int answer = UIWindowMgr::kAnswerYes;
    std::vector<std::string> questions;
    struct ChatLine {
        std::string text;
        uint32_t colour;
    };
    std::vector<ChatLine> chat;
};

TEST_F(HotKeyWndTest, AKeyPressOnTheSelectedEntry) {
    const struct Case {
        const char* what;
        int tab, row, keyClass, key, modifier, answer;
        bool taken;
        int prompt;            // the text the prompt shows afterwards
        int key0, modifier0;   // the selected entry's binding afterwards
        int asked;             // questions asked
        int f3Owner;           // list 1's entry that holds F3 afterwards (-1: none)
    } cases[] = {
        {"Esc clears", 0, 0, kEsc, 27, 0, 150, true, 1486, 0, 0, 0, 2},
        {"Ctrl alone", 0, 0, kAlone, kCtrl, 0, 150, false, 1487, kF1, 0, 0, 2},
        {"Shift+Tab", 0, 0, kNever, kTab, kShift, 150, false, 1488, kF1, 0, 0, 2},
        {"ignored", 0, 0, kIgnored, 'A', 0, 150, false, 1486, kF1, 0, 0, 2},
        {"a free key", 0, 0, kCheck, 'A', kAlt, 150, true, 1486, 'A', kAlt, 0, 2},
        {"its own key", 0, 0, kCheck, kF1, 0, 150, false, 1486, kF1, 0, 0, 2},
        {"another's key, yes", 0, 0, kCheck, kF3, 0, 150, true, 1486, kF3, 0, 1, 0},
        {"another's key, no", 0, 0, kCheck, kF3, 0, 151, false, 1486, kF1, 0, 1, 2},
        // The chat line's entry (list 2, entry 31 at shown position 30).
        {"chat line: Alt+A", 1, 30, kCheck, 'A', kAlt, 150, false, 1488, 0, 0, 0, 2},
        {"chat line: Ctrl+Space", 1, 30, kCheck, kSpace, kCtrl, 150, false, 1488, 0, 0, 0, 2},
        {"chat line: Space alone", 1, 30, kCheck, kSpace, 0, 150, false, 1487, 0, 0, 0, 2},
        {"chat line: Tab+Space", 1, 30, kCheck, kSpace, kTab, 150, true, 1486, kSpace, kTab, 0, 2},
        {"chat line: a letter alone", 1, 30, kCheck, 'A', 0, 150, false, 1488, 0, 0, 0, 2},
        {"chat line: F10 alone", 1, 30, kCheck, kF10, 0, 150, true, 1486, kF10, 0, 0, 2},
        {"another entry: Space alone", 1, 29, kCheck, kSpace, 0, 150, true, 1486, kSpace, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& pending : wnd->m_pending) pending.clear();
        questions.clear();
        if (wnd->m_curTab != c.tab) wnd->SelectTab(c.tab);
        ClickRow(c.row);
        ASSERT_EQ(wnd->m_selRow, c.row);
        answer = c.answer;
        EXPECT_EQ(wnd->TakeBindingKey(c.keyClass, c.key, c.modifier), c.taken);
        EXPECT_EQ(PromptText(), MsgStr(c.prompt));
        const HOTKEY_INFO selected = Shown(c.tab, c.row);
        EXPECT_EQ(selected.key, c.key0);
        EXPECT_EQ(selected.modifier, c.modifier0);
        EXPECT_EQ(selected.secondText, "Entry " + std::to_string(c.tab + 1) + "-" +
                                           std::to_string(wnd->ListIndexOf(c.tab, c.row)));
        ASSERT_EQ(int(questions.size()), c.asked);
        if (c.asked) EXPECT_EQ(questions[0], "'Entry 1-2' already uses this key. Move it here?");
        int f3Owner = -1;
        for (int p = 0; p < 36 && f3Owner < 0; ++p)
            if (Shown(0, p).key == kF3) f3Owner = p;
        EXPECT_EQ(f3Owner, c.f3Owner);
    }
}

TEST_F(HotKeyWndTest, EscShowsTheNoKeyTextAndAKeyWithoutTextTheUnnamedOne) {
    ClickRow(0);
    wnd->TakeBindingKey(kEsc, 27, 0);
    EXPECT_EQ(Shown(0, 0).firstText, "");
    wnd->OnDraw();  // the row reads text 1518 ("None"), not an empty box
    EXPECT_TRUE(windows_test::BuiltInMessages::HasText(1518));
    EXPECT_TRUE(windows_test::BuiltInMessages::HasText(1700));
}

TEST_F(HotKeyWndTest, ALongListGetsPagesAndRowsPastThePageSelectNothing) {
    EXPECT_FALSE(wnd->m_paged);  // the first list fits one page
    EXPECT_TRUE(wnd->m_nextButton->m_disabled);
    wnd->SendMsg(nullptr, Wnd::kMsgTabSelected, 2);
    EXPECT_TRUE(wnd->m_paged);
    EXPECT_EQ(wnd->m_page, 1);
    EXPECT_EQ(wnd->m_pageCount, 5);
    EXPECT_TRUE(wnd->m_prevButton->m_disabled);
    EXPECT_FALSE(wnd->m_nextButton->m_disabled);
    for (int i = 0; i < 6; ++i) wnd->SendMsg(nullptr, UIWindow::kMsgCommand, Wnd::kNextPageId);
    EXPECT_EQ(wnd->m_page, 5);  // not past the last
    EXPECT_FALSE(wnd->m_prevButton->m_disabled);
    EXPECT_TRUE(wnd->m_nextButton->m_disabled);
    ClickRow(5);  // entry 149, the last
    EXPECT_EQ(wnd->m_selRow, 5);
    EXPECT_EQ(wnd->SelectedListIndex(), 149);
    ClickRow(6);  // nothing shown there
    EXPECT_EQ(wnd->m_selRow, -1);
    EXPECT_FALSE(wnd->TakeBindingKey(kCheck, 'B', 0));
    wnd->OnDraw();
}

// On a later page the selected entry is known by its place in the list: its
// own key changes nothing, and the first page's entry in the same row is
// another entry.
TEST_F(HotKeyWndTest, OnALaterPageTheSelectedEntryIsKnownByItsListIndex) {
    wnd->SelectTab(2);
    wnd->ChangePage(1);
    ClickRow(0);  // entry 36
    ASSERT_EQ(wnd->SelectedListIndex(), 36);
    EXPECT_TRUE(wnd->TakeBindingKey(kCheck, 'B', 0));
    EXPECT_FALSE(wnd->TakeBindingKey(kCheck, 'B', 0));
    EXPECT_TRUE(questions.empty());
    answer = UIWindowMgr::kAnswerYes;
    EXPECT_TRUE(wnd->TakeBindingKey(kCheck, 'C', 0));  // entry 0's key
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(Shown(2, 0).key, 0);
    EXPECT_EQ(Shown(2, 36).key, 'C');
}

TEST_F(HotKeyWndTest, CancelDropsTheChangesAndResetTakesTheScriptsBindings) {
    ASSERT_TRUE(lua.Define("Keys[1] = { [4] = { 65, 18 } }"));
    ClickRow(0);
    wnd->TakeBindingKey(kCheck, 'Q', kAlt);
    EXPECT_EQ(Shown(0, 0).key, 'Q');
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, Wnd::kCancelId);
    EXPECT_EQ(Shown(0, 0).key, kF1);
    EXPECT_TRUE(wnd->IsShow());

    EXPECT_EQ(Shown(0, 4).key, 'A');  // the player's binding
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, Wnd::kResetId);
    EXPECT_EQ(Shown(0, 4).key, kF1 + 4);  // the script's own, pending until OK
    EXPECT_EQ(wnd->m_selRow, -1);
    EXPECT_EQ(Global("Saved"), "");
}

TEST_F(HotKeyWndTest, OkHandsTheChangesOverAndSavesEvenWithoutChanges) {
    EXPECT_TRUE(wnd->Save());
    EXPECT_EQ(Global("Saved"), "SaveData\\UserKeys.lua");
    ASSERT_EQ(chat.size(), 1u);
    const std::string folder = std::filesystem::current_path().string();
    EXPECT_EQ(chat[0].text, "Key bindings saved: " + folder + "/SaveData\\UserKeys.lua");
    EXPECT_EQ(chat[0].colour, 0x00FFFFu);

    ClickRow(1);
    wnd->TakeBindingKey(kCheck, kF3, 0);  // moved from entry 2
    chat.clear();
    wnd->SendMsg(nullptr, UIWindow::kMsgCommand, Wnd::kOkId);
    ASSERT_TRUE(lua.Define("Probe = table.concat(Changes, ' ')"));
    EXPECT_EQ(Global("Probe"), "1:1:Entry 1-1:114:0 1:2:Entry 1-2:0:0");
    ASSERT_EQ(chat.size(), 1u);

    // A save that fails says so in red, and never "saved".
    ASSERT_TRUE(lua.Define("SaveAnswer = false"));
    chat.clear();
    EXPECT_FALSE(wnd->Save());
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].colour, 0x0000FFu);
    EXPECT_EQ(chat[0].text.find("saved:"), std::string::npos);
}

} // namespace
