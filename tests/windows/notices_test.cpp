// The HUD's notices and helpers: the corner buttons (what each click opens
// or sends, where they stand), the item-obtain strip (its width and its five
// seconds), the parameter-change strip beside the shop, the tip of the day,
// the chat macros with the emotion list, and the illustration window. Every
// click goes through the manager's hit testing where the control stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../data/data_test_env.h"
#include "../ui/fake_window_mgr_input.h"
#include "../ui/fixed_width_fonts.h"
#include "../ui/pointer.h"
#include "data/items/item_tables.h"
#include "render/dc_bitmap.h"
#include "session/session.h"
#include "shell/registry_settings.h"
#include "text/msg_str.h"
#include "text/tip_list.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_check_radio.h"
#include "ui/controls/ui_chat_edit_ctrl.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_sprite_button.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_text_button.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/illust_wnd.h"
#include "windows/hud/notify_wnds.h"
#include "windows/hud/tip_of_the_day_wnd.h"
#include "windows/manager_window_services.h"
#include "windows/social/chat/emotion_wnds.h"
#include "windows/social/chat/chat_window_duties.h"
#include "windows/social/chat/new_chat_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;

// A window of the table whose own class is not under test: it keeps the
// commands it is sent.
class StandIn final : public UIFrameWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        if (message == kMsgCommand) commands.push_back(int(a));
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<int> commands;
};

struct NoticeServices final : windows_test::ManagerWindowServices {
    using ManagerWindowServices::ManagerWindowServices;
    void SetFocusWindow(UIWindow* w) override { mgr.SetFocusWindow(w); }
    UIWindow* GetFocusWindow() override { return mgr.GetFocusWindow(); }
    void SendModeMsg(int message, intptr_t a, intptr_t b) override {
        ManagerWindowServices::SendModeMsg(message, a, b);
        posted.push_back({message, a ? reinterpret_cast<const char*>(a) : "", b});
    }
    struct Posted {
        int message;
        std::string text;
        intptr_t b;
        bool operator==(const Posted&) const = default;
    };
    std::vector<Posted> posted;
};

class NoticesTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    NoticesTest() {
        mgr.SetScreenSize(kScreenW, kScreenH);
        RegisterNotifyWindows(mgr);
        RegisterTipOfTheDayWnd(mgr, [this] { return &tips; });
        RegisterIllustWnd();
        RegisterEmotionWindows(mgr, lua.bridge);
        for (int id : kStandIns)
            RegisterWindowConstructor(id, [this](int) -> UIWindow* { return made.emplace_back(new StandIn); });
        services.now = 1000;
        g_session.m_emotionTable = {};
    }
    ~NoticesTest() override {
        mgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterNotifyWindows();
        UnregisterTipOfTheDayWnd();
        UnregisterIllustWnd();
        UnregisterEmotionWindows();
        for (int id : kStandIns) UnregisterWindowConstructor(id);
        UnregisterNewChatWnd();
        for (int slot = 0; slot < 10; ++slot) g_session.m_equipment[size_t(slot)] = ITEM_INFO{};
        g_showTipsAtStartup = 1;
    }
    UIWindow* Open(int id) { return mgr.OpenWindowById(id); }
    // The control of that id, clicked where it stands.
    void Press(UIWindow& window, int id) {
        UIWindow* control = Pointer::Control(window, id);
        ASSERT_NE(control, nullptr) << id;
        std::string why;
        ASSERT_TRUE(pointer.Click(*control, &why)) << id << ": " << why;
    }
    // The last window id the manager was asked for.
    int LastAsked() const { return mgr.m_recentWindowIds.empty() ? -1 : mgr.m_recentWindowIds.front(); }
    void Frame() {
        mgr.UpdateAllWindows();
        mgr.PurgeDeletedWindows();
    }

    static constexpr int kStandIns[] = {window_ids::kStatusWnd, window_ids::kSkillTreeWnd,
                                        window_ids::kCashShopWnd, window_ids::kShopWnd};
    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::ItemNameTexts itemTexts;
    shell::ScopedInstall<IDataText> itemTextsInstalled{&itemTexts};
    windows_test::TempSettings settings;
    windows_test::LuaStubs lua;
    FixedWidthFonts fonts;
    UIWindowMgr mgr;
    NoticeServices services{mgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    FakeWindowMgrInput input;
    shell::ScopedInstall<IWindowMgrInputNeighbours> inputInstalled{&input};
    Pointer pointer{mgr};
    CTipList tips;
    std::vector<StandIn*> made;
};

// --- The corner buttons ---

// Where each button stands and what its click asks the manager for.
TEST_F(NoticesTest, EachCornerButtonStandsInItsCornerAndOpensItsWindow) {
    const struct Case {
        int id, x, y, asked;
    } cases[] = {
        {window_ids::kLevelUpWnd, kScreenW - 43, kScreenH - 43, window_ids::kStatusWnd},
        {window_ids::kJobLevelUpWnd, 0, kScreenH - 43, window_ids::kSkillTreeWnd},
        {window_ids::kNotifyQuestWnd, kScreenW - 43, kScreenH - 43, window_ids::kNewQuestWnd},
        {window_ids::kCashShopButtonWnd, kScreenW - 187, 16, -1},
        {window_ids::kQuestButtonWnd, kScreenW - 187, 59, window_ids::kNewQuestWnd},
    };
    for (const Case& c : cases) {
        UIWindow* button = Open(c.id);
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(std::pair(button->m_x, button->m_y), std::pair(c.x, c.y)) << c.id;
        EXPECT_EQ(std::pair(button->m_w, button->m_h), std::pair(43, 43)) << c.id;
        mgr.m_recentWindowIds.clear();
        Press(*button, UINotifyButtonWnd::kCmdButton);
        EXPECT_EQ(LastAsked(), c.asked) << c.id;
        mgr.DestroyAllWindows();
        Frame();
    }
}

// Opening the status window closes the level-up button; a status window
// folded to its title bar is unfolded and comes to the top.
TEST_F(NoticesTest, TheLevelUpButtonUnfoldsAFoldedStatusWindow) {
    for (bool folded : {false, true}) {
        made.clear();
        UIWindow* status = Open(window_ids::kStatusWnd);
        ASSERT_NE(status, nullptr);
        if (folded) status->Resize(status->m_w, UINotifyButtonWnd::kFoldedHeight);
        UIWindow* button = Open(window_ids::kLevelUpWnd);
        ASSERT_NE(button, nullptr);
        Press(*button, UINotifyButtonWnd::kCmdButton);
        EXPECT_EQ(made.front()->commands, folded ? std::vector<int>{UINotifyButtonWnd::kCmdRestore} : std::vector<int>{})
            << folded;
        EXPECT_EQ(mgr.m_drawList.back(), status) << folded;
        EXPECT_EQ(mgr.FindWindowById(window_ids::kLevelUpWnd), nullptr) << folded;
        mgr.DestroyAllWindows();
        Frame();
    }
}

// The level-up and quest buttons share the bottom-right corner: a click
// there reaches the one opened later.
TEST_F(NoticesTest, TheLaterCornerButtonLiesOnTop) {
    Open(window_ids::kLevelUpWnd);
    Open(window_ids::kNotifyQuestWnd);
    mgr.m_recentWindowIds.clear();
    pointer.ClickAt(kScreenW - 20, kScreenH - 20);
    EXPECT_EQ(LastAsked(), window_ids::kNewQuestWnd);
    EXPECT_NE(mgr.FindWindowById(window_ids::kLevelUpWnd), nullptr);
}

// The cash-shop button asks for the cash shop unless it or the NPC shop is open.
TEST_F(NoticesTest, TheCashShopButtonSendsItsRequestOnlyWithNoShopOpen) {
    for (int open : {0, int(window_ids::kCashShopWnd), int(window_ids::kShopWnd)}) {
        input.packets.clear();
        if (open) Open(open);
        UIWindow* button = Open(window_ids::kCashShopButtonWnd);
        ASSERT_NE(button, nullptr);
        Press(*button, UINotifyButtonWnd::kCmdButton);
        const std::vector<std::vector<uint8_t>> none, request = {{0x44, 0x08}};
        EXPECT_EQ(input.packets, open ? none : request) << open;
        mgr.DestroyAllWindows();
        Frame();
    }
}

// --- The item-obtain notice ---

TEST(ItemObtainWidth, FiftyFourMoreRoundedUpToTwentyEights) {
    const struct {
        int text, width;
    } cases[] = {{100, 168}, {0, 56}, {114, 168}, {115, 196}, {-30, 34}};
    for (const auto& c : cases) EXPECT_EQ(item_obtain::NoticeWidth(c.text), c.width) << c.text;
}

// The notice sizes itself to its text and lives five seconds after its last
// pickup: two pickups three seconds apart keep it eight seconds.
TEST_F(NoticesTest, TheItemNoticeLastsFiveSecondsAfterItsLastPickup) {
    ITEM_INFO tonic;
    tonic.m_itemName = "501";
    tonic.m_num = 2;
    tonic.m_isIdentified = 1;
    const auto pickup = [&] {
        UIWindow* notice = Open(UINotifyItemObtainWnd::kWindowId);
        ASSERT_NE(notice, nullptr);
        notice->SendMsg(nullptr, UINotifyItemObtainWnd::kMsgIdentified, 1);
        notice->SendMsg(nullptr, UINotifyItemObtainWnd::kMsgText, 0, 2, reinterpret_cast<intptr_t>("501"));
        notice->SendMsg(nullptr, UINotifyItemObtainWnd::kMsgItem, reinterpret_cast<intptr_t>(&tonic));
    };
    pickup();
    auto* notice = dynamic_cast<UINotifyItemObtainWnd*>(mgr.FindWindowById(UINotifyItemObtainWnd::kWindowId));
    ASSERT_NE(notice, nullptr);
    const int textWidth = int(notice->m_noticeText.size()) * FixedWidthFonts::kCharWidth;
    EXPECT_EQ(notice->m_w, item_obtain::NoticeWidth(textWidth));
    EXPECT_EQ(notice->m_iconName, "501");
    EXPECT_EQ(notice->m_item.m_num, 2);
    EXPECT_FALSE(notice->CanHitTest());
    // The money notice has no picture.
    notice->SendMsg(nullptr, UINotifyItemObtainWnd::kMsgText, 1, 1500, 0);
    EXPECT_TRUE(notice->m_iconName.empty());
    EXPECT_TRUE(notice->m_isMoney);

    services.now = 4000;
    pickup();
    const struct {
        uint32_t now;
        bool open;
    } steps[] = {{6500, true}, {9000, true}, {9001, false}};
    for (const auto& s : steps) {
        services.now = s.now;
        Frame();
        EXPECT_EQ(mgr.FindWindowById(UINotifyItemObtainWnd::kWindowId) != nullptr, s.open) << s.now;
    }
}

// --- The parameter-change display ---

class ParamChangeTest : public NoticesTest {
protected:
    ParamChangeTest() {
        // 2101: a two-handed staff over both hands (34); 2301: armour; 2302:
        // another armour; 2401: a cap without values.
        dir.Write("data/itemSlotTable.txt", "2101#34#2301#16#2302#16#2401#256#");
        dir.Write("data/itemParamTable.txt", "2101#10#3#2301#0#5#2302#0#8#2401#1#");
        LoadItemTables();
    }
    ~ParamChangeTest() override {
        dir.Write("data/itemSlotTable.txt", "");
        dir.Write("data/itemParamTable.txt", "");
        LoadItemTables();
    }
    void Wear(int slot, int32_t id, int32_t index) {
        ITEM_INFO& item = g_session.m_equipment[size_t(slot)];
        item.SetItemId(id);
        item.m_itemIndex = index;
        item.m_num = 1;
    }
    datatest::BoxRecorder shown;
    datatest::TempWorkDir dir;
};

// Opening the purchase window opens the parameter strip beside it, once: a
// strip still open is kept, and one close takes it away (a second strip
// stood over the map right of the character, where a walk's click lands).
TEST_F(ParamChangeTest, ThePurchaseWindowOpensOneStripThatOneCloseTakes) {
    RegisterWindowConstructor(window_ids::kPurchaseWnd, [this](int) -> UIWindow* { return made.emplace_back(new StandIn); });
    auto strips = [&] {
        int32_t ids[512];
        const int n = mgr.GetWindowIds(ids);
        return std::count(ids, ids + n, window_ids::kItemParamWnd);
    };
    ASSERT_NE(Open(window_ids::kPurchaseWnd), nullptr);
    EXPECT_EQ(strips(), 1);
    mgr.CloseWindowById(window_ids::kPurchaseWnd);  // the strip stays until the shop windows close
    mgr.PurgeDeletedWindows();
    Open(window_ids::kPurchaseWnd);
    EXPECT_EQ(strips(), 1);
    mgr.CloseWindowById(window_ids::kItemParamWnd);
    mgr.PurgeDeletedWindows();
    EXPECT_EQ(strips(), 0);
    UnregisterWindowConstructor(window_ids::kPurchaseWnd);
}

// The worn totals count a two-slot item once; a candidate equal to the worn
// item changes nothing; one for an empty place adds its values.
TEST_F(ParamChangeTest, TheTotalsFollowTheCandidate) {
    Wear(2, 2101, 11);  // both hands: slots 2 and 4
    Wear(4, 2101, 11);
    Wear(5, 2301, 12);
    auto* strip = dynamic_cast<UIItemParamChangeDisplayWnd*>(Open(UIItemParamChangeDisplayWnd::kWindowId));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(std::pair(strip->m_worn1, strip->m_worn2), std::pair(10, 8));
    EXPECT_EQ(std::pair(strip->m_new1, strip->m_new2), std::pair(10, 8));  // the first candidate has no values
    const struct {
        const char* candidate;
        int new1, new2, replaced2;
    } cases[] = {
        {"2301", 10, 8, 5},   // the worn armour itself: equal
        {"2302", 10, 11, 5},  // a better armour
        {"2401", 10, 8, 0},   // a cap: not exactly two values, nothing worn there
        {"9999", 10, 8, 0},   // no row
    };
    for (const auto& c : cases) {
        strip->SendMsg(nullptr, UIItemParamChangeDisplayWnd::kMsgCandidate, reinterpret_cast<intptr_t>(c.candidate));
        EXPECT_EQ(std::pair(strip->m_worn1, strip->m_worn2), std::pair(10, 8)) << c.candidate;
        EXPECT_EQ(std::pair(strip->m_new1, strip->m_new2), std::pair(c.new1, c.new2)) << c.candidate;
        EXPECT_EQ(strip->m_replaced2, c.replaced2) << c.candidate;
    }
    // The equal candidate draws two flat grey bars.
    strip->SendMsg(nullptr, UIItemParamChangeDisplayWnd::kMsgCandidate, reinterpret_cast<intptr_t>("2301"));
    strip->OnDraw();
    const uint32_t* pixels = strip->GetSurface()->Pixels();
    for (int x0 : {90, 222}) EXPECT_EQ(pixels[15 * strip->m_w + x0 + 4] & 0xFFFFFF, 0x505050u) << x0;
}

// --- The tip of the day ---

class TipOfTheDayTest : public NoticesTest {
protected:
    TipOfTheDayTest() {
        dir.Write("tipOfTheday.txt", "First tip.#Second tip,\ntwo lines.#Third tip.#");
        files.disk["tipOfTheday.txt"] = "First tip.#Second tip,\ntwo lines.#Third tip.#";
        tips = CTipList(files);
    }
    struct Files final : ITipFiles {
        int ServiceType() override { return 0; }
        bool ArabicInterfaceChosen() override { return false; }
        std::optional<std::string> ReadDiskText(const std::string& name) override {
            const auto found = disk.find(name);
            if (found == disk.end()) return std::nullopt;
            return found->second;
        }
        std::optional<std::string> ReadLocalized(const std::string&) override { return std::nullopt; }
        std::map<std::string, std::string> disk;
    };
    UITipOfTheDayWnd* OpenTip() { return dynamic_cast<UITipOfTheDayWnd*>(Open(UITipOfTheDayWnd::kWindowId)); }
    // The viewer's lines after the heading.
    static std::vector<std::string> Shown(UITipOfTheDayWnd& window) {
        std::vector<std::string> lines;
        for (const auto& item : window.m_viewer->m_items) lines.push_back(item);
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
    datatest::TempWorkDir dir;
    Files files;
};

// Next and back wrap both ways; Enter shows the previous tip.
TEST_F(TipOfTheDayTest, TheButtonsAndEnterWalkTheTips) {
    UITipOfTheDayWnd* window = OpenTip();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(tips.Count(), 3u);
    window->m_tipIndex = 2;
    const struct {
        int button;  // -1: Enter
        int index;
    } steps[] = {{UITipOfTheDayWnd::kCmdNext, 0}, {UITipOfTheDayWnd::kCmdBack, 2}, {-1, 1},
                 {UITipOfTheDayWnd::kCmdNext, 2}};
    for (const auto& s : steps) {
        if (s.button < 0) window->SendMsg(nullptr, UIWindow::kMsgEnter);
        else Press(*window, s.button);
        EXPECT_EQ(window->m_tipIndex, s.index) << s.button;
        EXPECT_EQ(Shown(*window), tips.GetTip(s.index)) << s.button;
    }
    Press(*window, UITipOfTheDayWnd::kCmdClose);
    EXPECT_EQ(mgr.FindWindowById(UITipOfTheDayWnd::kWindowId), nullptr);
}

// The check box writes the setting at once; a value other than 0 reads as on.
TEST_F(TipOfTheDayTest, TheCheckBoxWritesTheSetting) {
    UITipOfTheDayWnd* window = OpenTip();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_showTipsBox->m_state, 1);
    Press(*window, UICheckBox::kDefaultId);
    EXPECT_EQ(g_showTipsAtStartup, 0u);
    ASSERT_TRUE(settings.Restart());
    const std::string key = std::string(kLocalMachineRoot) + "\\" + kDefaultProductRegKey;
    EXPECT_EQ(settings.Store().GetNumber(key, "SHOWTIPSATSTARTUP"), 0u);
    for (uint32_t stored : {0u, 5u, 1u}) {
        settings.Store().SetNumber(key, "SHOWTIPSATSTARTUP", stored);
        settings.Store().CreateKey(std::string(kLocalMachineRoot) + "\\" + kRenewSetupRegKey);
        ReadRegistrySettings(settings.Store());
        EXPECT_EQ(g_showTipsAtStartup, stored ? 1u : 0u) << stored;
    }
}

// Without tips the window opens empty and its buttons do nothing.
TEST_F(TipOfTheDayTest, AnEmptyListShowsAnEmptyViewer) {
    files.disk.clear();
    tips = CTipList(files);
    UITipOfTheDayWnd* window = OpenTip();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->m_viewer->m_items.empty());
    Press(*window, UITipOfTheDayWnd::kCmdNext);
    Press(*window, UITipOfTheDayWnd::kCmdBack);
    EXPECT_TRUE(window->m_viewer->m_items.empty());
    EXPECT_EQ(window->m_tipIndex, 0);
}

// --- The chat macros and the emotion list ---

class EmotionTest : public NoticesTest {
protected:
    EmotionTest() {
        // 49 emotions; emotion n says "/e<n>".
        lua.Define(R"(
            performed = -1
            function GetEmotionOrderListSize() return 49 end
            function GetEmotionActionByWndIdx(i) return i % 10 end
            function GetEmotionMsg(i) return "/e" .. i end
            function ReqEmotionByIndex(i) performed = i end
        )");
    }
    UIEmotionListWnd* OpenList() { return dynamic_cast<UIEmotionListWnd*>(Open(UIEmotionListWnd::kWindowId)); }
    UIEmotionWnd* OpenMacros() { return dynamic_cast<UIEmotionWnd*>(Open(UIEmotionWnd::kWindowId)); }
    // The screen point of cell `cell` of the list's page.
    static Pointer::Point CellPoint(const UIWindow& list, int cell) {
        return {list.m_x + emotion_list::kLeft + cell % 5 * emotion_list::kCell + 20,
                list.m_y + emotion_list::kTop + cell / 5 * emotion_list::kCell + 20};
    }
    static int Placed(const UIEmotionListWnd& list) {
        return int(std::count_if(list.m_buttons.begin(), list.m_buttons.end(),
                                 [](const UISpriteButton* b) { return b->m_x >= 0; }));
    }
};

// 49 emotions fill two pages; the page buttons show only where they lead somewhere.
TEST_F(EmotionTest, FortyNineEmotionsMakeTwoPages) {
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_pageCount, 2);
    const struct {
        int page, placed;
        bool prev, next;
    } pages[] = {{1, 30, false, true}, {2, 19, true, false}, {1, 30, false, true}};
    for (const auto& p : pages) {
        if (p.page != list->m_page) Press(*list, p.page > list->m_page ? UIEmotionListWnd::kCmdNext : UIEmotionListWnd::kCmdPrev);
        EXPECT_EQ(list->m_page, p.page);
        EXPECT_EQ(Placed(*list), p.placed) << p.page;
        EXPECT_EQ(list->m_prevButton->m_x >= 0, p.prev) << p.page;
        EXPECT_EQ(list->m_nextButton->m_x >= 0, p.next) << p.page;
    }
}

// The cells that count: none past the last emotion, none below the sixth row.
TEST(EmotionCells, OnlyCellsWithAnEmotionCount) {
    const struct {
        int x, y, page, cell;
    } cases[] = {
        {31, 48, 1, 0},    {31 + 47 * 4, 48, 1, 4},   {31, 48 + 47 * 5, 1, 25},
        {31, 48 + 47 * 6, 1, -1},  // below the sixth row: the page text
        {31 + 47 * 3, 48 + 47 * 3, 2, 18}, {31 + 47 * 4, 48 + 47 * 3, 2, -1},  // page 2 holds 19
    };
    for (const auto& c : cases) EXPECT_EQ(emotion_list::CellAt(c.x, c.y, 246, c.page, 49), c.cell) << c.x << "," << c.y;
    EXPECT_EQ(emotion_list::PageCount(49), 2);
    EXPECT_EQ(emotion_list::PageCount(30), 1);
    EXPECT_EQ(emotion_list::PageCount(0), 0);
}

// A click writes the emotion's text into the chat line, or into the
// focused macro line while the macro window is open (nowhere without a
// focused line); a double click performs it.
TEST_F(EmotionTest, AClickWritesTheTextWhereItBelongs) {
    RegisterNewChatWnd(mgr);
    auto* chat = dynamic_cast<UINewChatWnd*>(Open(window_ids::kChatWnd));
    ASSERT_NE(chat, nullptr);
    UIEmotionListWnd* list = OpenList();
    ASSERT_NE(list, nullptr);
    Press(*list, UIEmotionListWnd::kCmdNext);
    const Pointer::Point second = CellPoint(*list, 1);  // emotion 31
    pointer.ClickAt(second.x, second.y);
    EXPECT_STREQ(chat->Input()->GetText(), "/e31");

    UIEmotionWnd* macros = OpenMacros();
    ASSERT_NE(macros, nullptr);
    mgr.BringToTop(list);
    mgr.SetFocusWindow(macros->m_macroEdits[3]);
    pointer.ClickAt(second.x, second.y);
    EXPECT_STREQ(macros->m_macroEdits[3]->GetText(), "/e31");
    mgr.SetFocusWindow(nullptr);
    const Pointer::Point first = CellPoint(*list, 0);
    pointer.ClickAt(first.x, first.y);
    for (UIEditCtrl2* edit : macros->m_macroEdits) EXPECT_STRNE(edit->GetText(), "/e30");
    EXPECT_STREQ(chat->Input()->GetText(), "/e31");

    pointer.DoubleClickAt(first.x, first.y);
    EXPECT_EQ(lua.Global("performed"), 30);
}

// Enter saves the lines to the settings and the session; an emptied line
// empties the session's macro at once, so Alt + number says nothing.
TEST_F(EmotionTest, SavedMacrosReachTheSessionAndTheSettings) {
    g_session.m_emotionTable[0] = "old line";
    UIEmotionWnd* macros = OpenMacros();
    ASSERT_NE(macros, nullptr);
    EXPECT_STREQ(macros->m_macroEdits[0]->GetText(), "old line");
    EXPECT_EQ(mgr.GetFocusWindow(), macros->m_macroEdits[0]);
    EXPECT_EQ(macros->m_keyLabels[9]->GetText(), "Alt + 0");
    macros->m_macroEdits[0]->SetText("");
    macros->m_macroEdits[1]->SetText("Good evening, Tarnwick");
    macros->m_macroEdits[2]->SetText(std::string(60, 'x').c_str());
    macros->SendMsg(nullptr, UIWindow::kMsgEnter);
    EXPECT_EQ(g_session.m_emotionTable[0], "");
    EXPECT_EQ(g_session.m_emotionTable[1], "Good evening, Tarnwick");
    EXPECT_LE(g_session.m_emotionTable[2].size(), chat_macros::kMostBytes);
    ASSERT_TRUE(settings.Restart());
    EXPECT_EQ(settings.Store().GetString(chat_macros::SettingsKey(), "0"), std::optional<std::string>(""));
    EXPECT_EQ(settings.Store().GetString(chat_macros::SettingsKey(), "1"),
              std::optional<std::string>("Good evening, Tarnwick"));
    // The view button opens and closes the list.
    Press(*macros, UIEmotionWnd::kCmdView);
    EXPECT_NE(mgr.FindWindowById(UIEmotionListWnd::kWindowId), nullptr);
    Press(*macros, UIEmotionWnd::kCmdView);
    EXPECT_EQ(mgr.FindWindowById(UIEmotionListWnd::kWindowId), nullptr);
}

TEST(ChatMacroText, CutAtAWholeCharacter) {
    const std::string two = "\xB0\xA1";  // one two-byte character
    const struct {
        std::string text, stored;
    } cases[] = {
        {"", ""}, {"hello", "hello"}, {std::string(60, 'a'), std::string(49, 'a')},
        {std::string(48, 'a') + two, std::string(48, 'a')}, {std::string(47, 'a') + two, std::string(47, 'a') + two},
    };
    for (const auto& c : cases) EXPECT_EQ(chat_macros::Stored(c.text), c.stored) << c.text.size();
}

// --- The illustration window ---

// Framed (kind 3) it has a title bar above the picture and a close button
// that asks the game mode to end it; bare it lets clicks through.
TEST_F(NoticesTest, TheIllustrationFramedAndBare) {
    auto* window = dynamic_cast<UIIllustWnd*>(Open(UIIllustWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    // Kind 3: reset, title, picture, close button.
    window->SendMsg(nullptr, UIIllustWnd::kMsgMode, UIIllustWnd::kModeReset);
    window->SendMsg(nullptr, UIIllustWnd::kMsgMode, UIIllustWnd::kModeTitle);
    window->SendMsg(nullptr, UIIllustWnd::kMsgPicture, reinterpret_cast<intptr_t>("lantern_keeper.bmp"));
    window->SendMsg(nullptr, UIIllustWnd::kMsgMode, 3);
    EXPECT_TRUE(window->CanHitTest());
    EXPECT_EQ(window->m_w, windows_test::WindowHarness::WidthOf("Illust\\lantern_keeper.bmp"));
    EXPECT_EQ(window->m_h, windows_test::WindowHarness::HeightOf("Illust\\lantern_keeper.bmp") +
                               windows_test::WindowHarness::HeightOf("basic_interface\\titlebar_left.bmp"));
    Press(*window, UIButton::kCloseButtonId);
    ASSERT_EQ(services.posted.size(), 1u);
    EXPECT_EQ(services.posted[0], (NoticeServices::Posted{UIIllustWnd::kModeMsgIllustration, "", -1}));
    // Kind 0: a reset leaves a bare picture without children.
    window->SendMsg(nullptr, UIIllustWnd::kMsgMode, UIIllustWnd::kModeReset);
    EXPECT_FALSE(window->CanHitTest());
    EXPECT_TRUE(window->m_children.empty());
    EXPECT_NE(mgr.HitTest(window->m_x + 2, window->m_y + 2), window);
}

// Only one plain picture name is taken; anything that could leave the
// picture folders shows no picture.
TEST_F(NoticesTest, IllustrationNamesThatLeaveTheFolderAreRefused) {
    auto* window = dynamic_cast<UIIllustWnd*>(Open(UIIllustWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"a.bmp", true},      {"lantern_keeper.bmp", true}, {"Keeper 2-b.BMP", true}, {"..\\a.bmp", false},
        {"a/b.bmp", false},   {"a\\b.bmp", false},          {"a.txt", false},         {"..bmp", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(illust::IsPictureName(c.name), c.taken) << c.name;
        window->SendMsg(nullptr, UIIllustWnd::kMsgPicture, reinterpret_cast<intptr_t>(c.name));
        EXPECT_EQ(!window->m_picturePath.empty(), c.taken) << c.name;
    }
    // A name found in neither folder leaves the window as it was.
    const int w = window->m_w, h = window->m_h;
    window->SendMsg(nullptr, UIIllustWnd::kMsgPicture, reinterpret_cast<intptr_t>("nobody.bmp"));
    EXPECT_EQ(std::pair(window->m_w, window->m_h), std::pair(w, h));
}

} // namespace
