// The shortcut bar: where a point lands, the row key and the grip, what a
// drop stores (a skill or item once per row, a level skill once per level),
// what a refresh shows and lowers, what using an item asks and sends, and
// how the delay sweeps follow a skill dropped in the same or another row.
#include "windows/skills/shortcut_wnd.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../quest/fake_cooltimer_clock.h"
#include "script_fakes.h"
#include "data/items/item_info.h"
#include "data/lua/skill_info.h"
#include "session/session.h"
#include "shell/mode_mgr.h"
#include "shell/neighbour_slot.h"
#include "text/msg_str.h"
#include "ui/fake_window_mgr_input.h"
#include "ui/fixed_width_fonts.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/snap_mgr.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using Bar = UIShortCutWnd;
using Msg = FakeWindowServices::ModeMsg;
using namespace shortcut_bar;

// Checks the bar at two depths: the rule functions against tables of edge values, then a real
// window driven by messages and pointer calls while fakes stand in for its neighbours. A window
// test fills g_session, opens the bar, sends it a drop, a refresh or a key, and compares the
// session's slots, the bar's own slots and the recorded mode messages. What the session stores and
// what the bar shows may differ, so some tests look at both. The session, window manager and mode
// are globals, which the fixture resets on the way in and out. Slots are numbered through the
// rows, nine to a row: slot 11 is row 1, column 2.
constexpr int kDart = 40, kWard = 41, kLevelled = 30;  // the last is used at a chosen level
constexpr int kTart = 7001, kTartIndex = 2;

// --- Rules without a window ---

TEST(ShortcutBarRules, HitTestAtTheEdgesOfSlotsAndRows) {
    // Columns start at x = 4 and repeat every 29 pixels, rows at y = 4 and every 33. A point
    // between two columns keeps its row but has no column, while a point in the gap below a row
    // keeps column and row and loses just hoverRow. With two rows, y = 34 still belongs to row 0,
    // and y = 37 = 4 + 33 is the first line of row 1.
    const struct {
        int x, y, rows, column, hoverRow, row;
    } cases[] = {
        {4, 4, 1, 0, 0, 0},        {30, 4, 1, 0, 0, 0},      {31, 4, 1, -1, 0, 0},    {32, 4, 1, -1, 0, 0},
        {33, 4, 1, 1, 0, 0},       {261, 4, 1, 8, 0, 0},     {262, 4, 1, -1, -1, -1}, {3, 10, 1, -1, -1, -1},
        {10, 3, 1, -1, -1, -1},    {10, 32, 1, 0, -1, 0},    {10, 33, 1, -1, -1, -1},  // gap below row 0, then off
        {10, 33, 2, 0, -1, 0},     {10, 34, 2, 0, -1, 0},    {10, 37, 2, 0, 1, 1},    {10, 128, 4, 0, 3, 3},    {10, 131, 4, 0, -1, 3},
        {10, 132, 4, -1, -1, -1},
    };
    for (const auto& c : cases) {
        const Hit hit = HitSlot(c.x, c.y, c.rows);
        EXPECT_EQ(hit.column, c.column) << c.x << "," << c.y << " rows " << c.rows;
        EXPECT_EQ(hit.hoverRow, c.hoverRow) << c.x << "," << c.y << " rows " << c.rows;
        EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y << " rows " << c.rows;
    }
}

// The steps run 1, 2, 3, 4 rows and then hidden with the count back at 1. A hidden bar comes back
// with the rows it had, so 3 hidden gives 3 shown.
TEST(ShortcutBarRules, RowKeyCyclesThenHidesAndAHiddenBarOnlyShows) {
    const struct {
        int rows;
        bool shown;
        int nextRows;
        bool nextShown;
    } cases[] = {{1, true, 2, true}, {2, true, 3, true}, {3, true, 4, true}, {4, true, 1, false},
                 {1, false, 1, true}, {3, false, 3, true}};
    for (const auto& c : cases) {
        const RowStep step = RowKey(c.rows, c.shown);
        EXPECT_EQ(step.rows, c.nextRows) << c.rows << (c.shown ? " shown" : " hidden");
        EXPECT_EQ(step.shown, c.nextShown) << c.rows << (c.shown ? " shown" : " hidden");
    }
}

// The change in height counts in whole rows of 33, rounded toward zero, and the result is held
// within 1 to 4. From 33 to 65 is 32, no row; to 66 is 33, one row; to 200 is 167, five rows, held
// at 4. Shrinking from 99 to 67 likewise changes nothing, while 66 takes one row away.
TEST(ShortcutBarRules, GripChangesWholeRowsWithinOneToFour) {
    const struct {
        int rows, requested, current, next;
    } cases[] = {{1, 34, 33, 1}, {1, 66, 33, 2}, {1, 65, 33, 1}, {1, 200, 33, 4}, {3, 66, 99, 2},
                 {3, 67, 99, 3}, {2, 0, 66, 1}, {2, -5, 66, 1}, {4, 40, 132, 2}, {4, 0, 132, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(GripRows(c.rows, c.requested, c.current), c.next) << c.rows << " " << c.requested;
}

TEST(ShortcutBarRules, SavedHeightsGiveOneToFourRows) {
    // Whole rows of 33 are counted and held within 1 to 4: 136 gives 4, and 400 would give 12 but
    // stays at 4. Zero and negative heights still give one row.
    const std::pair<int, int> cases[] = {{34, 1}, {66, 2}, {136, 4}, {10, 1}, {0, 1}, {-40, 1}, {400, 4}};
    for (auto [height, rows] : cases) EXPECT_EQ(RowsOfHeight(height), rows) << height;
}

TEST(ShortcutBarRules, ItemTypesThatMayStandInASlot) {
    // Types 4 and 15 fit only together with a location in these cases, whereas type 7 is refused
    // even with one.
    const struct {
        int type, location;
        bool fits;
    } cases[] = {{0, 0, true},  {2, 0, true},   {10, 0, true}, {19, 0, true}, {4, 2, true},
                 {4, 0, false}, {15, 8, true},  {15, 0, false}, {3, 0, false}, {6, 0, false},
                 {18, 0, false}, {7, 4, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ItemFitsSlot(c.type, c.location), c.fits) << c.type << " at " << c.location;
}

// SlotAt is the exact inverse of SlotX and SlotY, not a hit test: a point one pixel away from the
// first slot's position gives -1. The delay tests rely on this to notice a timer that is slightly
// misplaced.
TEST(ShortcutBarRules, SlotPositionsNameTheirSlot) {
    for (int slot : {0, 8, 9, 20, 35}) EXPECT_EQ(SlotAt(SlotX(slot), SlotY(slot)), slot);
    EXPECT_EQ(SlotAt(6, 4), -1);
    EXPECT_EQ(SlotAt(5, 5), -1);
    EXPECT_EQ(SlotAt(0, 0), -1);
}

// --- The window ---

SKILL_INFO Skill(int id, int level) {
    SKILL_INFO skill;
    skill.m_isValid = 1, skill.m_skillId = id, skill.m_type = 1, skill.m_level = level, skill.m_spCost = 8;
    // Every skill made here has this name whatever its id, so tests tell skills apart by id.
    skill.m_name = "QV_EMBER_DART";
    return skill;
}

// The location given is where the item may be worn. Whether it is worn now stays unset, and the
// cases that need that fill in m_location or m_wearState themselves.
ITEM_INFO Item(int id, int index, int type, int location = 0) {
    ITEM_INFO item;
    item.SetItemId(id);
    item.m_itemIndex = index, item.m_type = type, item.m_wearableLocation = location, item.m_num = 5;
    item.m_isIdentified = 1;
    return item;
}

// Records what the bar asks for and answers from fields the test sets beforehand: yes for
// questions, drag for a drop, pointer for the mouse.
struct FakeNeighbours final : IShortcutBarNeighbours {
    bool Ask(const std::string& question) override {
        questions.push_back(question);
        return yes;
    }
    void StartSkillDrag(int skillId, const std::string&, int level, int slot) override {
        skillDrags.push_back({skillId, level, slot});
    }
    // Items are recorded by inventory index, with the count in the level field and -1 for the
    // slot, so that both kinds of drag share one struct.
    void StartItemDrag(const ITEM_INFO& item, int count) override { itemDrags.push_back({item.m_itemIndex, count, -1}); }
    // The pointer argument is ignored and the prepared drag is handed out, which is why the tests
    // can call DragAndDrop with nullptr.
    bool ReadDrag(const DRAG_INFO*, ShortcutDrag* out) override {
        *out = drag;
        return true;
    }
    std::pair<int, int> PointerPos() override { return pointer; }

    struct Drag {
        int id, level, slot;
        bool operator==(const Drag&) const = default;
    };
    bool yes = true;
    std::vector<std::string> questions;
    std::vector<Drag> skillDrags, itemDrags;
    ShortcutDrag drag;
    // A point off the bar, so that no slot lies under the pointer unless a test moves it.
    std::pair<int, int> pointer{-100, -100};
};

// The window's point over a slot of the shown rows.
std::pair<int, int> At(int slot) { return {SlotX(slot) + 10, SlotY(slot) + 10}; }

class ShortcutBarTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    // The members are built before this body runs, so the fakes are already installed when the
    // window is registered. EXPECT is used because the ASSERT macros return from the function,
    // which a constructor does not allow.
    ShortcutBarTest() {
        RegisterShortcutWnd();
        g_windowMgr.SetScreenSize(800, 600);
        g_windowMgr.m_layout.shortcut.SetDefault(800, 600);
        ResetSession();
        // The table is indexed by skill id and must be long enough for the ids used here, as the
        // tests write to it by plain index. ResetSession does not touch it.
        g_session.m_skillUseLevels.assign(5301, 0);
        previousType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curModeType = CModeMgr::kGameMode;  // slot reports go to the game mode
        mode.emplace();
        SetSkillLookupBridge(&lua.bridge);
        EXPECT_TRUE(lua.Define("function IsLevelUseSkill(id) return id == 30 end"));
    }
    // This body runs before the members are destroyed, so the windows close while the fakes are
    // still installed. The session kept by the first member is put back after that.
    ~ShortcutBarTest() override {
        g_windowMgr.DestroyAllWindows();
        g_snapMgr.Clear();
        UnregisterShortcutWnd();
        SetSkillLookupBridge(nullptr);
        mode.reset();
        g_modeMgr.m_curModeType = previousType;
        ResetSession();
    }
    // Also called between the cases of a test. It empties the skill list and the delays too, so a
    // caller has to fill those in afterwards.
    static void ResetSession() {
        g_session.ClearShortcutSlots();
        g_session.ClearExtraShortcutSlots();
        g_session.m_shortcutPage = 0;
        g_session.m_skillList.clear();
        g_session.m_inventoryList.clear();
        g_session.m_skillCooldownList.clear();
        g_session.m_shortcutSkillSlots.clear();
        g_session.m_sv4 = 0;
    }
    Bar& Open() {
        auto* bar = dynamic_cast<Bar*>(g_windowMgr.OpenWindowById(Bar::kWindowId));
        EXPECT_NE(bar, nullptr);
        // Messages sent while the window opens are dropped, so a test counts just those that its
        // own steps cause.
        harness.services.modeMessagesWith.clear();
        harness.services.modeMessages.clear();
        mode->calls.clear();
        return *bar;
    }
    // The slots the session reported to the game mode (mode message 253).
    std::vector<int> Reported() const {
        // The slots are kept in the order of the reports, so a test can tell that an old slot was
        // cleared before the new one was filled.
        std::vector<int> slots;
        for (const auto& call : mode->calls)
            if (call.message == 253) slots.push_back(int(call.p1));
        return slots;
    }
    void DropSkill(Bar& bar, int id, int level, int slot, int sourceSlot = -1) {
        // The fields are whether it is a skill, where the drag came from, the id, the level and
        // the source slot. Without a source slot the drag counts as coming from the skill tree
        // (8), otherwise from the bar (7).
        neighbours.drag = {true, sourceSlot < 0 ? 8 : 7, id, level, sourceSlot};
        const auto [x, y] = At(slot);
        bar.DragAndDrop(x, y, nullptr);
    }
    // Returns a copy, so call it again after each step. The unary + in the checks promotes the
    // small fields, which makes a failure print them as numbers.
    static SHORTCUT_SLOT Stored(int slot) { return g_session.GetShortcutSlot(slot); }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::LuaStubs lua;
    FakeWindowMgrModes mgrNeighbours;
    shell::ScopedInstall<IWindowMgrNeighbours> installMgr{&mgrNeighbours};
    FakeNeighbours neighbours;
    // Each installer follows the fake it points to, here and below, so that it is destroyed before
    // that fake.
    shell::ScopedInstall<IShortcutBarNeighbours> installNeighbours{&neighbours};
    FakeCooltimerClock clock;
    shell::ScopedInstall<ICooltimerClock> installClock{&clock};
    FixedWidthFonts fonts;
    windows_test::TableTexts texts;
    shell::ScopedInstall<IDataText> installTexts{&texts};
    windows_test::FailingDialogs dialogs;
    shell::ScopedInstall<IDataDialogs> installDialogs{&dialogs};
    std::optional<windows_test::RecordingMode> mode;
    int previousType = 0;
};

// The steps build on each other, as the session is not reset between them. Each drop comes from
// the tree, so an old slot is cleared because the row already holds the same entry, not because
// the drag names it as its source. For the level skill the level is part of the match: level 2
// dropped on slot 3 clears slot 0 and leaves level 4 in slot 1.
TEST_F(ShortcutBarTest, DropsKeepAnEntryOncePerRowAndALevelSkillOncePerLevel) {
    g_session.m_skillList = {Skill(kDart, 3), Skill(kLevelled, 5)};
    Bar& bar = Open();
    const struct {
        const char* what;
        int id, level, slot;
        std::vector<int> reported;  // in order: cleared slots first, then the target
        std::vector<std::pair<int, int>> held;  // slot -> {id}; every other slot of row 0 empty
    } steps[] = {
        {"a skill", kDart, 3, 2, {2}, {{2, kDart}}},
        {"the same skill again in the row", kDart, 3, 5, {2, 5}, {{5, kDart}}},
        {"at another level it is still the same", kDart, 1, 7, {5, 7}, {{7, kDart}}},
        {"a level skill", kLevelled, 2, 0, {0}, {{0, kLevelled}, {7, kDart}}},
        {"the level skill at another level", kLevelled, 4, 1, {1}, {{0, kLevelled}, {1, kLevelled}, {7, kDart}}},
        {"the level skill at a level it has", kLevelled, 2, 3, {0, 3},
         {{1, kLevelled}, {3, kLevelled}, {7, kDart}}},
    };
    for (const auto& step : steps) {
        mode->calls.clear();
        DropSkill(bar, step.id, step.level, step.slot);
        EXPECT_EQ(Reported(), step.reported) << step.what;
        for (int slot = 0; slot < kColumns; ++slot) {
            // A slot missing from the step's list is expected to hold id 0, so a leftover entry
            // fails the step too.
            uint32_t expected = 0;
            for (auto [held, id] : step.held)
                if (held == slot) expected = uint32_t(id);
            EXPECT_EQ(+Stored(slot).m_id, expected) << step.what << ", slot " << slot;
        }
        EXPECT_EQ(harness.services.modeMessages.back(), Bar::kModeEndDrag) << step.what;
    }
    // The same skill in another row stands beside the first.
    bar.SendMsg(nullptr, Bar::kMsgResize, Bar::kResizeGrip, 280, 67);
    // Slot 11 is in row 1, which is why the bar was first made two rows high. Slot 7 in row 0
    // keeps its entry, since the once-only rule works within a row.
    DropSkill(bar, kDart, 3, 11);
    EXPECT_EQ(+Stored(7).m_id, uint32_t(kDart));
    EXPECT_EQ(+Stored(11).m_id, uint32_t(kDart));
}

TEST_F(ShortcutBarTest, DropsThatChangeNothingStillEndTheDrag) {
    g_session.m_skillList = {Skill(kDart, 0)};
    g_session.m_inventoryList = {Item(kTart, kTartIndex, 0), Item(7301, 4, 6), Item(7302, 5, 0)};
    // back() is item 7302. Its type would fit a slot, so being unidentified is the one thing that
    // keeps it out.
    g_session.m_inventoryList.back().m_isIdentified = 0;
    Bar& bar = Open();
    DropSkill(bar, kDart, 1, 0);  // a skill at level 0
    for (int index : {4, 5, 9}) {  // a card, an unidentified tart, an item not held
        // For an item the third field is the inventory index, not the item id. Index 9 matches
        // nothing in the list.
        neighbours.drag = {false, 1, index, 0, -1};
        bar.DragAndDrop(At(1).first, At(1).second, nullptr);
    }
    neighbours.drag = {false, 6, kTartIndex, 0, -1};  // from a shop
    bar.DragAndDrop(At(1).first, At(1).second, nullptr);
    EXPECT_TRUE(Reported().empty());
    // Five drops were refused, and each sent the end of the drag and no other mode message.
    // Without that message the drag would go on after a refused drop.
    EXPECT_EQ(harness.services.modeMessages, std::vector<int>(5, Bar::kModeEndDrag));
    // A tart from the inventory does stand.
    neighbours.drag = {false, 1, kTartIndex, 0, -1};
    bar.DragAndDrop(At(1).first, At(1).second, nullptr);
    EXPECT_EQ(+Stored(1).m_id, uint32_t(kTart));
    EXPECT_EQ(+Stored(1).m_kind, 0);
    // The bar's own slot is filled by the drop itself; no refresh was sent.
    EXPECT_EQ(+bar.m_slots[1].m_id, uint32_t(kTart));
}

TEST_F(ShortcutBarTest, ASkillDraggedOffTheBarLeavesItsSlot) {
    g_session.m_skillList = {Skill(kDart, 3)};
    Bar& bar = Open();
    DropSkill(bar, kDart, 3, 4);
    mode->calls.clear();
    // A source slot together with a drop off the slots is what empties slot 4. The second half
    // repeats the same drop without a source slot, and the entry stays.
    neighbours.drag = {true, 7, kDart, 3, 4};
    bar.DragAndDrop(200, 40, nullptr);  // below the one row: off the slots
    EXPECT_EQ(+Stored(4).m_id, 0u);
    EXPECT_EQ(Reported(), std::vector<int>{4});
    // From the skill tree (no source slot) nothing leaves.
    DropSkill(bar, kDart, 3, 4);
    mode->calls.clear();
    neighbours.drag = {true, 8, kDart, 3, -1};
    bar.DragAndDrop(200, 40, nullptr);
    EXPECT_EQ(+Stored(4).m_id, uint32_t(kDart));
    EXPECT_TRUE(Reported().empty());
}

TEST_F(ShortcutBarTest, RefreshShowsWhatCanBeUsedAndLowersALevelSkillAboveItsLevel) {
    g_session.m_skillList = {Skill(kDart, 4), Skill(kLevelled, 3), Skill(kWard, 0)};
    // The use level 2 does not show in the results: the level skill's slots are held against its
    // learned level 3, so a stored 5 becomes 3 and a stored 1 stays. The dart, with use level 0,
    // shows its learned level 4 instead of the stored 9.
    g_session.m_skillUseLevels[kLevelled] = 2;
    g_session.m_skillUseLevels[kDart] = 0;
    g_session.m_inventoryList = {Item(kTart, kTartIndex, 0)};
    Bar& bar = Open();
    // Straight into the session, as the server's list puts them.
    const struct {
        int slot, kind, id, count;
    } stored[] = {{0, 1, kDart, 9}, {1, 1, kLevelled, 5}, {2, 1, kLevelled, 1}, {3, 1, kWard, 1},
                  {4, 1, 77, 1}, {5, 0, kTart, 0}, {6, 0, 7777, 0}};
    for (const auto& s : stored)
        g_session.m_shortcutSlots[size_t(s.slot)] = {uint8_t(s.kind), uint32_t(s.id), uint16_t(s.count)};
    // The entries were written past the bar, so its own slots follow them only after this refresh.
    bar.SendMsg(nullptr, Bar::kMsgRefresh);
    const struct {
        const char* what;
        int slot;
        uint32_t shownId;
        int shownCount;
        int storedCount;
    } cases[] = {
        {"a plain skill shows its level, keeps its count", 0, kDart, 4, 9},
        {"a level skill above its level is lowered", 1, kLevelled, 3, 3},
        {"a level skill below its level keeps it", 2, kLevelled, 1, 1},
        {"a skill at level 0 shows empty", 3, 0, 0, 1},
        {"a skill the player lacks shows empty", 4, 0, 0, 1},
        {"a held item", 5, kTart, 0, 0},
        {"an item not held shows empty, the entry stays", 6, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(+bar.m_slots[size_t(c.slot)].m_id, c.shownId) << c.what;
        EXPECT_EQ(+bar.m_slots[size_t(c.slot)].m_count, c.shownCount) << c.what;
        EXPECT_EQ(+Stored(c.slot).m_count, c.storedCount) << c.what;
        // An entry that shows empty is still kept in the session, so it can show again once the
        // skill or item is there.
        EXPECT_NE(+Stored(c.slot).m_id, 0u) << c.what;
    }
    // Only the lowered slot is reported to the server.
    EXPECT_EQ(Reported(), std::vector<int>{1});
}

// Each case puts one item in slot 0, uses it and compares the questions asked and the messages
// sent. The entries go straight into the session, since a drop would refuse some of them:
// ItemFitsSlot turns away types 18 and 6, yet an entry of type 18 can be used.
TEST_F(ShortcutBarTest, UsingAnItemFollowsItsType) {
    const int use = Bar::kModeUseItem;
    const struct {
        const char* what;
        ITEM_INFO item;
        int manner;
        bool yes;
        size_t questions;
        std::vector<Msg> sent;
    } cases[] = {
        {"a tart is eaten", Item(kTart, 2, 0), 0, true, 0, {{use, 2, 0}}},
        {"the travel scroll asks first", Item(12802, 3, 2), 0, true, 1, {{use, 3, 0}}},
        {"refused, it stays", Item(12802, 3, 2), 0, false, 1, {}},
        {"a box asks with its name", Item(7500, 4, 18), 0, true, 1, {{use, 4, 0}}},
        {"the box refused", Item(7500, 4, 18), 0, false, 1, {}},
        {"no box with manners below 0", Item(7500, 4, 18), -5, true, 0, {}},
        {"ammunition worn at 0x8000 is put on again", [] { auto a = Item(7600, 5, 10, 0x8000); a.m_wearState = 0x8000; return a; }(),
         0, true, 0, {{Bar::kModeUnequip, 15, 0}, {Bar::kModeEquipAmmunition, 5, 0x8000}}},
        {"other ammunition does nothing", Item(7600, 5, 16, 0x8000), 0, true, 0, {}},
        {"armour is put on", Item(7201, 6, 4, 256), 0, true, 0, {{Bar::kModeEquip, 6, 256}}},
        {"worn armour stays", [] { auto a = Item(7201, 6, 4, 256); a.m_location = 256; return a; }(), 0, true, 0, {}},
        {"a card does nothing", Item(7401, 7, 6), 0, true, 0, {}},
    };
    for (const auto& c : cases) {
        g_session.m_inventoryList = {c.item};
        // The manner value matters for the box: at -5 it is neither asked about nor used, at 0 the
        // question comes.
        g_session.m_sv4 = c.manner;
        g_session.m_shortcutSlots[0] = {0, uint32_t(c.item.GetItemId()), 0};
        Bar& bar = Open();
        bar.SendMsg(nullptr, Bar::kMsgRefresh);
        neighbours.yes = c.yes;
        neighbours.questions.clear();
        harness.services.modeMessagesWith.clear();
        bar.SendMsg(nullptr, Bar::kMsgUseSlot, 0, 0);
        // The order counts as well: the worn ammunition is taken off before it is put on again.
        EXPECT_EQ(harness.services.modeMessagesWith, c.sent) << c.what;
        EXPECT_EQ(neighbours.questions.size(), c.questions) << c.what;
        // The next case opens a fresh window, so no slot or state of this one carries over.
        g_windowMgr.DestroyAllWindows();
    }
}

TEST_F(ShortcutBarTest, TheQuestionsAreTheirOwnTexts) {
    g_session.m_inventoryList = {Item(12802, 3, 2), Item(7500, 4, 18)};
    g_session.m_shortcutSlots[0] = {0, 12802, 0};
    g_session.m_shortcutSlots[1] = {0, 7500, 0};
    Bar& bar = Open();
    bar.SendMsg(nullptr, Bar::kMsgRefresh);
    bar.SendMsg(nullptr, Bar::kMsgUseSlot, 0, 0);
    bar.SendMsg(nullptr, Bar::kMsgUseSlot, 1, 0);
    ASSERT_EQ(neighbours.questions.size(), 2u);
    EXPECT_EQ(neighbours.questions[0], MsgStr(2373));
    // The question about the box is built from a text with a gap for the name. The display name
    // must be in it, and the check for "%" below shows that no placeholder was left unfilled.
    EXPECT_NE(neighbours.questions[1].find(ITEM_INFO(g_session.m_inventoryList.back()).GetDisplayName()),
              std::string::npos);
    EXPECT_EQ(neighbours.questions[1].find("%"), std::string::npos);
}

TEST_F(ShortcutBarTest, ASkillSlotIsUsedAtItsLevelAndDraggedFromItsSlot) {
    g_session.m_skillList = {Skill(kDart, 4)};
    // Slot 10 is row 1, column 1 (10 = 9 + 1), so the bar needs its second row before the slot can
    // be used or pressed.
    g_session.m_shortcutSlots[10] = {1, kDart, 2};
    g_session.m_skillUseLevels[kDart] = 2;
    Bar& bar = Open();
    // The height has to grow by 33 for one more row, and 67 - 34 = 33 reaches that from a one-row
    // bar 34 high.
    bar.SendMsg(nullptr, Bar::kMsgResize, Bar::kResizeGrip, 280, 67);
    ASSERT_EQ(bar.m_rows, 2);
    bar.SendMsg(nullptr, Bar::kMsgRefresh);
    // The hot key of behaviour 10: column 1 of row 1.
    bar.SendMsg(nullptr, Bar::kMsgUseSlot, 1, 1);
    ASSERT_EQ(harness.services.modeMessagesWith.size(), 1u);
    EXPECT_EQ(harness.services.modeMessagesWith[0].message, Bar::kModeUseSkill);
    // The skill is learned at level 4 but goes out at 2, the level of the slot.
    EXPECT_EQ(harness.services.modeMessagesWith[0].b, 2);
    // A press on it starts the drag with its slot; during a replay nothing.
    const auto [x, y] = At(10);
    bar.OnLBtnDown(x, y);
    EXPECT_EQ(neighbours.skillDrags, (std::vector<FakeNeighbours::Drag>{{kDart, 2, 10}}));
    harness.services.replayPlaying = true;
    bar.OnLBtnDown(x, y);
    // The count is still 1, so the press during the replay started no second drag.
    EXPECT_EQ(neighbours.skillDrags.size(), 1u);
}

TEST_F(ShortcutBarTest, TheGapBelowARowClicksTheRowButShowsNoHoverBox) {
    g_session.m_skillList = {Skill(kDart, 4)};
    g_session.m_shortcutSlots[9] = {1, kDart, 4};
    Bar& bar = Open();
    bar.SendMsg(nullptr, Bar::kMsgResize, Bar::kResizeGrip, 280, 67);
    bar.SendMsg(nullptr, Bar::kMsgRefresh);
    // Row 1 begins at 33, and 32 further down is the gap that HitSlot reports with a row but no
    // hover row. That is why the double click below still uses slot 9 while no box or balloon
    // appears.
    const int gapY = 33 + 32;  // below row 1's slots, above the bar's edge
    bar.OnMouseHover(10, gapY);
    EXPECT_EQ(bar.m_hoverColumn, 0);
    EXPECT_EQ(bar.m_hoverRow, -1);
    EXPECT_TRUE(harness.services.balloons.empty());
    bar.OnLBtnDblClk(10, gapY);
    ASSERT_EQ(harness.services.modeMessagesWith.size(), 1u);
    EXPECT_EQ(harness.services.modeMessagesWith[0].message, Bar::kModeUseSkill);
    // On the slot itself the hover box and the tooltip come, above the
    // slot's column: no key text yet, the name, the level and its SP.
    ASSERT_TRUE(lua.Define("function GetSkillName(id) return 'Ember Dart' end "
                           "function GetLevelUseSpAmount(id, level) return 4 + 2 * level end"));
    bar.OnMouseHover(10, 33 + 10);
    EXPECT_EQ(bar.m_hoverRow, 1);
    ASSERT_EQ(harness.services.balloons.size(), 1u);
    // The 12 comes from the script, 4 + 2 * 4 at level 4, and not from the 8 that Skill() puts in
    // m_spCost. The leading blank follows the empty key text.
    EXPECT_EQ(harness.services.balloons[0].text, " Ember Dart Use Lv 4 (Sp : 12)");
    EXPECT_EQ(harness.services.balloons[0].x, bar.m_x + 4);
    EXPECT_EQ(harness.services.balloons[0].y, bar.m_y - 17);
}

TEST_F(ShortcutBarTest, TheRowKeyAndTheGripResizeTheBar) {
    Bar& bar = Open();
    g_windowMgr.SetWindowVisible(Bar::kWindowId, 1);
    const struct {
        int rows;
        bool shown;
        int height;
    } steps[] = {{2, true, 66}, {3, true, 99}, {4, true, 132}, {1, false, 33}, {1, true, 33}, {2, true, 66}};
    for (const auto& step : steps) {
        // The present shown state is passed along and read afresh from the layout each time. After
        // the step that hides the bar it is 0, so the next press shows one row again instead of
        // going on to two.
        bar.SendMsg(nullptr, Bar::kMsgResize, Bar::kResizeRowKey, g_windowMgr.m_layout.shortcut.show);
        EXPECT_EQ(bar.m_rows, step.rows);
        EXPECT_EQ(bar.IsShow(), step.shown) << step.rows;
        EXPECT_EQ(g_windowMgr.m_layout.shortcut.show != 0, step.shown) << step.rows;
        EXPECT_EQ(bar.m_h, step.height);
    }
    // The close button hides it.
    bar.SendMsg(nullptr, Bar::kMsgCommand, Bar::kCmdClose);
    EXPECT_FALSE(bar.IsShow());
}

TEST_F(ShortcutBarTest, ALayoutOfNoWholeRowStillGivesAUsableBar) {
    g_windowMgr.m_layout.shortcut = {};
    // A height of 20 is less than a row, yet the bar opens with one row at 34 and keeps its place
    // at x = 100.
    g_windowMgr.m_layout.shortcut.Set(100, 200, 280, 20);
    Bar& bar = Open();
    EXPECT_EQ(bar.m_rows, 1);
    EXPECT_EQ(bar.m_h, 34);
    EXPECT_EQ(bar.m_x, 100);
    // The bar reference ends with its window here. The layout is read when a window opens, so the
    // second half needs a new one.
    g_windowMgr.DestroyAllWindows();
    g_windowMgr.m_layout.shortcut.Set(100, 200, 281, 66);  // invalid: back to the default
    Bar& again = Open();
    // A height of 66 would have given two rows, so the single row shows that the whole layout was
    // replaced, not just its position.
    EXPECT_EQ(again.m_rows, 1);
    EXPECT_EQ(again.m_x, 185);
    EXPECT_EQ(again.m_y, 300);
}

// --- The delay sweeps ---

class ShortcutBarDelayTest : public ShortcutBarTest {
protected:
    // A running delay of the dart with a timer over each of the slots.
    SKILL_COOLDOWN& Delay(std::vector<int> slots) {
        SKILL_COOLDOWN record;
        record.m_skillId = kDart;
        record.m_duration = 4000;
        // With 2000 of 4000 left, the delay is half over at the clock's present time.
        record.m_endTime = clock.now + 2000;
        for (int slot : slots) {
            SKILL_COOLTIMER timer;
            timer.m_x = SlotX(slot), timer.m_y = SlotY(slot), timer.m_length = 4000;
            record.m_shortcutTimers.push_back(timer);
        }
        g_session.m_skillCooldownList.push_back(record);
        // The reference points into the session's list, so it is good only until the record is
        // removed or the list is cleared.
        return g_session.m_skillCooldownList.back();
    }
    // Turns timer positions back into slots, in the order of the timers. A timer that is not
    // exactly on a slot comes out as -1 and fails the comparison.
    static std::vector<int> Covered(const SKILL_COOLDOWN& record) {
        std::vector<int> slots;
        for (const SKILL_COOLTIMER& t : record.m_shortcutTimers) slots.push_back(SlotAt(t.m_x, t.m_y));
        return slots;
    }
};

// A drag from the bar brings the timer of the target's row to the target, or adds one if the row
// has none: with {2, 10}, a drop on 15 moves 10 and leaves 2. A drag from the tree only removes
// the timer of the target's row. Nothing is drawn before the check, because OnDraw adds timers of
// its own.
TEST_F(ShortcutBarDelayTest, OverlaysFollowADroppedSkillByRow) {
    g_session.m_skillList = {Skill(kDart, 3)};
    clock.now = 50'000;
    const struct {
        const char* what;
        std::vector<int> before;
        int source, target;
        std::vector<int> after;
    } cases[] = {
        {"within the row the timer moves", {2}, 2, 6, {6}},
        {"to another row the row's timer moves", {2, 10}, 2, 15, {2, 15}},
        {"to another row without one a timer is added", {2}, 2, 15, {2, 15}},
        {"from the tree the row's timer goes", {4}, -1, 6, {}},
        {"from the tree into a row without one nothing changes", {4}, -1, 15, {4}},
    };
    for (const auto& c : cases) {
        g_session.m_skillCooldownList.clear();
        ResetSession();
        g_session.m_skillList = {Skill(kDart, 3)};
        // Must come after ResetSession, which would clear the delay again.
        SKILL_COOLDOWN& record = Delay(c.before);
        Bar& bar = Open();
        bar.SendMsg(nullptr, Bar::kMsgResize, Bar::kResizeGrip, 280, 133);
        // The page is set to the target's row: 15 / 9 = 1 and 6 / 9 = 0.
        g_session.m_shortcutPage = uint8_t(c.target / kColumns);
        DropSkill(bar, kDart, 3, c.target, c.source);
        EXPECT_EQ(Covered(record), c.after) << c.what;
        g_windowMgr.DestroyAllWindows();
    }
}

TEST_F(ShortcutBarDelayTest, DrawingCoversEveryIconOfTheSkillAndDropsEndedDelays) {
    g_session.m_skillList = {Skill(kDart, 3)};
    g_session.m_shortcutSlots[0] = {1, kDart, 3};
    g_session.m_shortcutSlots[9] = {1, kDart, 3};
    clock.now = 50'000;
    // The delay starts without timers, so those found after the first draw were added by the
    // drawing, one for each slot that holds the dart.
    SKILL_COOLDOWN& record = Delay({});
    Bar& bar = Open();
    bar.SendMsg(nullptr, Bar::kMsgResize, Bar::kResizeGrip, 280, 67);
    bar.OnDraw();
    EXPECT_EQ(Covered(record), (std::vector<int>{0, 9}));
    // The start is worked back from the end: 50000 + 2000 - 4000 = 48000, earlier than the present
    // time, so the sweep appears half done at once.
    EXPECT_EQ(record.m_shortcutTimers[0].m_start, 50'000u + 2000 - 4000);
    bar.OnDraw();  // one timer a slot
    EXPECT_EQ(record.m_shortcutTimers.size(), 2u);
    // The clock now stands exactly at the end time, which already counts as ended. The draw
    // removes the record from the list, so the record reference must not be used after it.
    clock.now += 2000;
    bar.OnDraw();
    EXPECT_TRUE(g_session.m_skillCooldownList.empty());
}

} // namespace
