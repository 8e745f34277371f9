// The creature windows and the companions' skill lists: the monster window
// (its texts, its picture by class, one window per inspection), the pet's,
// homunculus's and mercenary's windows (texts by band, renames, commands,
// the layout record) and the skill list of the homunculus (raises with and
// without points, the use level, using a skill, the rebuild). Buttons are
// clicked where they stand, through the manager's hit testing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../ui/fake_window_mgr_input.h"
#include "../ui/fake_window_mgr_owners.h"
#include "../ui/fixed_width_fonts.h"
#include "../ui/pointer.h"
#include "data/items/item_info.h"
#include "data/lua/skill_info.h"
#include "data/tables/session_data_tables.h"
#include "files/formats/act_res.h"
#include "files/formats/act_sprite_images.h"
#include "files/formats/spr_res.h"
#include "session/session.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/snap_mgr.h"
#include "windows/hud/creature_info_wnds.h"
#include "windows/manager_window_services.h"
#include "windows/skills/companion_skill_list_wnd.h"
#include "windows/window_harness.h"
#include "support/scoped_session.h"

namespace {

using Msg = FakeWindowServices::ModeMsg;

// The fixture gives the window manager this size. The pet window's layout cases depend on it: x
// 600 plus a width of 280 is 880, past the right edge at 800.
constexpr int kScreenW = 800, kScreenH = 600;
// Put before a job name to make a picture's path without its ending; the picture test adds ".spr"
// and ".act" to it.
const std::string kMonsterFolder = "\xB8\xF3\xBD\xBA\xC5\xCD\\";

// The current mode while a test runs: it answers every box with `answer`
// and keeps the boxes' texts.
class AnsweringMode final : public CMode {
public:
    // The initializer saves the current mode before the body replaces it; the other way round, the
    // destructor would put this object back as the current mode after its own end.
    AnsweringMode() : m_previous(g_modeMgr.m_curMode) { g_modeMgr.m_curMode = this; }
    ~AnsweringMode() override { g_modeMgr.m_curMode = m_previous; }
    intptr_t SendMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
    // Works on the manager's modal window and does nothing when there is none. The cast is
    // unchecked, so while this mode is current the modal window must be a UIMessageBox.
    void OnUpdate() override {
        auto* box = static_cast<UIMessageBox*>(g_windowMgr.m_modalWnd);
        if (!box) return;
        std::string shown;
        // The lines are joined without a separator, so a blank lost where the box wraps stays
        // lost. Compare the stored text through Squeezed on both sides.
        for (const std::string& line : box->ShownLines()) shown += line;
        boxes.push_back(shown);
        g_windowMgr.m_modalResult = answer;
    }
    // Yes unless a test sets it, so a press that raises a question goes through by default.
    int answer = UIWindowMgr::kAnswerYes;
    std::vector<std::string> boxes;

private:
    // Borrowed, not owned: it is put back, not deleted.
    CMode* m_previous;
};

// A window of the table whose class is not under test: it keeps what it is sent.
class StandIn final : public UIWindow {
public:
    // Message 31 carries a pointer to text, which is copied into a string here so that it outlives
    // the call; it must not be null. For other messages the first argument is kept as a decimal
    // number, which the pet's command test turns back with stoi.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        received.push_back({message, message == 31 ? reinterpret_cast<const char*>(a) : std::to_string(a)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    // Message number and first argument, in order of arrival; the order of the 31 entries is the
    // order of the rows in the list.
    std::vector<std::pair<int, std::string>> received;
};

// A box's text without its blanks (the box wraps its lines).
std::string Squeezed(std::string text) {
    // Takes out spaces and no other character, so the expected text must go through here as well.
    std::erase(text, ' ');
    return text;
}

// The texts drawn, by text.
std::map<std::string, TextRun> Runs(FixedWidthFonts& fonts, UIWindow& window) {
    // Starts from an empty record, draws the window once and keys the copies by text. When the
    // same text is drawn twice, as a name and its shadow are, the later run replaces the earlier
    // one. fonts.runs still holds the whole draw afterwards, for checks that go by position rather
    // than by text.
    fonts.runs.clear();
    window.OnDraw();
    std::map<std::string, TextRun> runs;
    for (const TextRun& run : fonts.runs) runs[std::string(run.text.begin(), run.text.end())] = run;
    return runs;
}

// Builds the 29-byte record the monster window reads, with fixed values except for class, race and
// element. The bytes are set one by one at their offsets, so no struct padding can shift a field.
std::vector<uint8_t> MonsterRecord(int monsterClass, int race, int element) {
    std::vector<uint8_t> p(29, 0);
    // Stores the low 16 bits, low byte first: 1002 is 0x03EA and becomes EA 03. 60000 fits as
    // well, as 60 EA.
    const auto put16 = [&](int at, int v) { p[size_t(at)] = uint8_t(v), p[size_t(at) + 1] = uint8_t(v >> 8); };
    put16(0, 0x018C);
    put16(2, monsterClass);
    put16(4, 17);                   // level
    put16(6, 1);                    // medium
    // Low byte first again: 0x2710 is 10000, and bytes 10 and 11 stay zero.
    p[8] = 0x10, p[9] = 0x27;       // 10000 HP
    put16(12, 8);                   // defence
    put16(14, race);
    put16(16, 5);                   // magic defence
    put16(18, element);
    // Nine resistances in bytes 20 to 28, valued 0, 10 and so on to 80. Since they all differ, the
    // drawn number tells which slot it came from: the first is "Water:0", the last "Undead:80".
    for (int i = 0; i < 9; ++i) p[size_t(20 + i)] = uint8_t(10 * i);
    return p;
}

// Holds the window manager's surroundings for one test. The members are built before the
// constructor's body and destroyed after the destructor's, so the services, input and owners exist
// both when windows are registered and when they are destroyed. Each scoped install is declared
// after the object it points to and is therefore undone before that object goes.
class CreatureWindowsTest : public ::testing::Test {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes
protected:
    CreatureWindowsTest() {
        g_windowMgr.SetScreenSize(kScreenW, kScreenH);
        InstallWindowMgrOwners(owners.All());
        // Every companion is present by default; a test that needs a refused window empties this
        // set.
        owners.companions = {Companion::Pet, Companion::Homunculus, Companion::Mercenary};
        // The index operator adds an empty name for an unknown id, so a lookup gives "" instead of
        // failing. The lambda holds this fixture's address, which is why the destructor has to
        // unregister the windows.
        RegisterCreatureInfoWnds({.actorName = [this](int32_t id) { return names[id]; }});
        // Keeps the skill id and level of each drag and drops the name; the tests compare these
        // two.
        RegisterCompanionSkillListWnds({.startDrag = [this](int id, const std::string&, int level) {
                                            drags.push_back({id, level});
                                        },
                                        .serviceType = [] { return 0; }});
        // These three ids open a StandIn. The pointer goes to the manager as the new window and is
        // also kept in standIns, so that a test can read what the window received.
        for (int id : {window_ids::kComboBoxWnd, window_ids::kSkillDescribeWnd, window_ids::kMenuWnd})
            RegisterWindowConstructor(id, [this](int) -> UIWindow* { return standIns.emplace_back(new StandIn); });
        g_session.InitJobNames(0);
        // The skill list keeps state outside its windows, such as the blinking, which is asked for
        // without naming a window. It is reset here and again in the destructor so that nothing
        // passes from one test to the next.
        companion_skills::ResetShared();
        // Read before the replacement on the next line, as the destructor puts this bridge back.
        m_previousBridge = GetSkillLookupBridge();
        SetSkillLookupBridge(&lua.bridge);
        // 8002 is the one skill whose use level can be chosen. Its SP cost comes from the last
        // function: at level 2 it is 4 * 2 = 8, not the 12 its skill record holds in the use test.
        lua.Define("function IsLevelUseSkill(id) return id == 8002 end\n"
                   "function GetSkillName(id) return 'skill ' .. id end\n"
                   "function GetSkillIdName(id) return 'HM_SKILL_' .. id end\n"
                   "function GetLevelUseSpAmount(id, level) return 4 * level end\n");
    }
    // The windows go first, while their services, owners and registrations are still in place;
    // after that the registrations and the global pointers are taken back. Unregistering first
    // would leave open windows without the callbacks they were registered with.
    ~CreatureWindowsTest() override {
        g_windowMgr.DestroyAllWindows();
        g_windowMgr.PurgeDeletedWindows();
        g_snapMgr.Clear();
        UnregisterCreatureInfoWnds();
        UnregisterCompanionSkillListWnds();
        for (int id : {window_ids::kComboBoxWnd, window_ids::kSkillDescribeWnd, window_ids::kMenuWnd})
            UnregisterWindowConstructor(id);
        InstallWindowMgrOwners({});
        SetSkillLookupBridge(m_previousBridge);
        std::memset(g_session.m_petName, 0, sizeof g_session.m_petName);
        std::memset(g_session.m_homunName, 0, sizeof g_session.m_homunName);
        companion_skills::ResetShared();
    }
    // One update pass, then the purge of deleted windows. Tests run it after a closing click,
    // before they check that the window is gone.
    void Frame() {
        g_windowMgr.UpdateAllWindows();
        g_windowMgr.PurgeDeletedWindows();
    }
    // Clicks the control at its place on the screen, so a control parked outside its window cannot
    // be pressed this way; `why` carries the reason into the failure text. The assertion leaves
    // this helper only, and the calling test goes on.
    void Press(UIWindow& window, int id) {
        std::string why;
        ASSERT_TRUE(pointer.ClickControl(window, id, &why)) << id << ": " << why;
    }
    template <class W>
    W& Open(int id) {
        // W must be the class registered for the id, and the companion it shows must be present. A
        // reference cannot stand for a refused window, so the test of the refusal calls
        // OpenWindowById itself.
        auto* window = dynamic_cast<W*>(g_windowMgr.OpenWindowById(id));
        EXPECT_NE(window, nullptr) << id;
        return *window;
    }
    // A pet that has not been renamed: with the name flag at 0 the window offers the edit and the
    // rename button. The values lie inside their bands; tests of the band edges set their own.
    void GivePet() {
        g_session.m_petId = 110010, g_session.m_petJob = 1002, g_session.m_petLevel = 12;
        g_session.m_petFullness = 60, g_session.m_petIntimacy = 300;
        g_session.m_petNameFlag = 0;
        std::snprintf(g_session.m_petName, sizeof g_session.m_petName, "%s", "Burr");
    }
    // A homunculus that can still be renamed, bit 0 of its state being clear. The eight info
    // values run from 10 to 17, then the last is replaced by an attack delay of 500, which the
    // window shows as 150.
    void GiveHomunculus() {
        g_session.m_homunId = 110004, g_session.m_homunJob = 6001, g_session.m_homunLevel = 3;
        g_session.m_homunHp = 80, g_session.m_homunMaxHp = 120, g_session.m_homunSp = 9, g_session.m_homunMaxSp = 20;
        g_session.m_homunHunger = 30, g_session.m_homunIntimacy = 50, g_session.m_homunState = 0;
        for (int k = 0; k < 8; ++k) g_session.m_homunInfo[k] = 10 + k;
        g_session.m_homunInfo[7] = 500;
        std::snprintf(g_session.m_homunName, sizeof g_session.m_homunName, "%s", "Pip");
    }
    // A valid skill with just the fields the list tests need. `up` marks it as learnable further;
    // type 0 is the passive kind in the use test.
    static SKILL_INFO Skill(int id, int level, int type, int sp, int up) {
        SKILL_INFO skill;
        skill.m_isValid = 1, skill.m_skillId = id, skill.m_level = level, skill.m_type = type, skill.m_spCost = sp;
        skill.m_upgradable = up;
        return skill;
    }

    windows_test::WindowHarness harness;
    windows_test::BuiltInMessages messages;
    windows_test::LuaStubs lua;
    FixedWidthFonts fonts;
    // Opens windows in the real manager and passes on to the harness's services; the harness must
    // therefore be declared before it.
    windows_test::ManagerWindowServices services{g_windowMgr, &harness.services};
    shell::ScopedInstall<IWindowServices> servicesInstalled{&services};
    FakeWindowMgrInput input;
    shell::ScopedInstall<IWindowMgrInputNeighbours> inputInstalled{&input};
    FakeWindowMgrOwners owners;
    Pointer pointer;
    // Becomes the current mode as soon as the fixture is built, so a box opened in any of the
    // fixture's tests finds an answer.
    AnsweringMode mode;
    std::map<int32_t, std::string> names;
    // A member rather than a local of the test, because the destructor still destroys windows
    // after the test's locals have gone, and the pet window writes to the record it was given.
    creature_info::Rect layoutRecord;
    std::vector<std::pair<int, int>> drags;
    // Plain pointers that nothing here deletes, in the order the windows were made.
    std::vector<StandIn*> standIns;
    CLuaBridge* m_previousBridge = nullptr;
};

// --- What the windows show, by value ---

TEST(CreatureInfoRules, TextsByBandAndTheShownValues) {
    using namespace creature_info;
    // 12 and -1 have no name and give an empty string rather than a null, which EXPECT_STREQ would
    // tell apart from "".
    EXPECT_STREQ(RaceName(12), "");
    EXPECT_STREQ(RaceName(9), "Dragon");
    EXPECT_STREQ(RaceName(-1), "");
    const struct {
        // 43 and 29 give 414 plus their last digit, 417 and 423. That alone is not the rule: 30
        // also ends in 0 but gives 0, not 414, and a negative element gives 0 too.
        int element, message;
    } elements[] = {{43, 417}, {0, 414}, {29, 423}, {30, 0}, {-3, 0}};
    for (const auto& c : elements) EXPECT_EQ(ElementMessage(c.element), c.message) << c.element;
    const struct {
        // One value is put through both functions, so the rows hold the edges of both scales.
        // Fullness changes after 10, 25, 75, 90 and 100; intimacy changes after 100, 900 and 1000,
        // and somewhere between 250 and 751. An upper edge belongs to the lower band: 25 is still
        // 668, 26 is 669. Above its scale or below zero, either function gives 676, which is why
        // 101 reads 676 for fullness but 673 for intimacy.
        int value, fullness, intimacy;
    } bands[] = {{0, 667, 672}, {10, 667, 672}, {11, 668, 672}, {25, 668, 672}, {26, 669, 672},
                 {75, 669, 672}, {90, 670, 672}, {100, 671, 672}, {101, 676, 673}, {250, 676, 673},
                 {751, 676, 674}, {900, 676, 674}, {901, 676, 675}, {1000, 676, 675}, {1001, 676, 676}, {-1, 676, 676}};
    for (const auto& c : bands) {
        EXPECT_EQ(PetFullnessMessage(c.value), c.fullness) << c.value;
        EXPECT_EQ(PetIntimacyMessage(c.value, 0), c.intimacy) << c.value;
    }
    // The drawn jobs 4050 to 4052 read the low intimacy in three steps.
    EXPECT_EQ(PetIntimacyMessage(20, 4051), 1022);
    // 40 is the last value of the middle step. From 41 these jobs read as the others do: 672, the
    // message job 0 has from 0 to 100.
    EXPECT_EQ(PetIntimacyMessage(40, 4051), 1021);
    EXPECT_EQ(PetIntimacyMessage(41, 4052), 672);
    // The homunculus has the low steps without any job being asked for, and its upper edge lies
    // elsewhere: 674 lasts to 910, where the pet's ends at 900.
    EXPECT_EQ(HomunIntimacyMessage(3), 1022);
    EXPECT_EQ(HomunIntimacyMessage(910), 674);
    EXPECT_EQ(HomunIntimacyMessage(911), 675);
    // Both values fit 200 - delay / 10: 200 - 50 = 150 and 200 - 200 = 0.
    EXPECT_EQ(AttackSpeedShown(500), 150);
    EXPECT_EQ(AttackSpeedShown(2000), 0);
    // The title numbers do not rise with the job: 6036 gives 1183 while the higher 6046 gives
    // 1182. 6046 and 6047 are neighbours on either side of an edge.
    EXPECT_EQ(MercenaryTitleMessage(6017), 1181);
    EXPECT_EQ(MercenaryTitleMessage(6046), 1182);
    EXPECT_EQ(MercenaryTitleMessage(6036), 1183);
    EXPECT_EQ(MercenaryTitleMessage(6047), 1367);
}

// The limit is 23 bytes, counted in bytes and not in characters, and a two-byte character is kept
// whole or left out whole.
TEST(CreatureInfoRules, ARenameIsCutToItsFieldOnACharacterBoundary) {
    using creature_info::CutName;
    EXPECT_EQ(CutName("Pipkin"), "Pipkin");
    EXPECT_EQ(CutName(std::string(23, 'a')), std::string(23, 'a'));
    EXPECT_EQ(CutName(std::string(30, 'a')), std::string(23, 'a'));
    // 22 plain bytes and a two-byte character: the character does not fit.
    EXPECT_EQ(CutName(std::string(22, 'a') + "\xB0\xA1" + "b"), std::string(22, 'a'));
    // 21 + 2 = 23 bytes just fit, so the character stays and both letters after it are cut. In the
    // case before, 22 + 2 = 24 is one too many, and the "b" behind the character is not pulled
    // forward into the free byte.
    EXPECT_EQ(CutName(std::string(21, 'a') + "\xB0\xA1" + "bb"), std::string(21, 'a') + "\xB0\xA1");
}

TEST(CreatureInfoRules, MonsterPicturesComeOnlyFromClassesInTheJobTable) {
    // A plain TEST runs without the fixture's constructor, so the job table has to be filled here.
    g_session.InitJobNames(0);
    EXPECT_FALSE(creature_info::MonsterSpriteName(1002).empty());
    // The count itself is the first index past the table's end; the others lie further out on both
    // sides.
    for (int monsterClass : {int(SessionDataTables::kJobNameCount), 25018, 60000, -1})
        EXPECT_EQ(creature_info::MonsterSpriteName(monsterClass), "") << monsterClass;
}

// --- The monster window ---

TEST_F(CreatureWindowsTest, TheMonsterWindowShowsTheRecordAndTheInspectedName) {
    // The window is expected to show this name without the "#2": the text is cut at the mark.
    names[110001] = "Mossback Toad#2";
    // Ties the window to the inspected actor: it must be the id the name was stored under, since
    // the record carries a class and no name.
    g_session.m_skill93Target = 110001;
    const std::vector<uint8_t> record = MonsterRecord(1002, 12, 43);
    auto& window = Open<UIMonsterInfoWnd>(UIMonsterInfoWnd::kWindowId);
    // The record travels as a bare address with no length, so the vector must stay alive and
    // complete during the call.
    window.SendMsg(nullptr, UIMonsterInfoWnd::kMsgRecord, reinterpret_cast<intptr_t>(record.data()));
    const auto runs = Runs(fonts, window);
    const struct {
        const char* text;
        int x, y;
    } expected[] = {{"Mossback Toad", 160, 30}, {"17", 160, 50}, {"10000", 160, 70}, {"8", 160, 90},
                    {"Medium", 300, 30},        {"5", 300, 70},  {"Fire", 300, 90},  {"Monster Information", 16, 2}};
    for (const auto& e : expected) {
        // Asserted before the lookups below, as at() throws for a text that was not drawn.
        ASSERT_TRUE(runs.count(e.text)) << e.text;
        EXPECT_EQ(std::pair(runs.at(e.text).x, runs.at(e.text).y), std::pair(e.x, e.y)) << e.text;
    }
    // Race 12 has no name: nothing beside the race label.
    for (const TextRun& run : fonts.runs) EXPECT_FALSE(run.x == 300 && run.y == 50) << std::string(run.text.begin(), run.text.end());
    // The nine resistances, three columns of three, centred in their boxes.
    const std::string water = "Water:0", undead = "Undead:80";
    ASSERT_TRUE(runs.count(water) && runs.count(undead));
    EXPECT_EQ(runs.at(water).y, 112);
    // Undead is the ninth entry, so it stands in the third column of the third row, 36 pixels
    // below Water's row at 112.
    EXPECT_EQ(runs.at(undead).y, 146 + 2);
    // The box starts at 280 and is 70 wide; half of what the nine characters of "Undead:80" leave
    // free goes to the left of them.
    EXPECT_EQ(runs.at(undead).x, 280 + (70 - int(undead.size()) * FixedWidthFonts::kCharWidth) / 2);
}

TEST_F(CreatureWindowsTest, EachInspectionOpensAWindowThatOkCloses) {
    auto& first = Open<UIMonsterInfoWnd>(UIMonsterInfoWnd::kWindowId);
    auto& second = Open<UIMonsterInfoWnd>(UIMonsterInfoWnd::kWindowId);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(std::pair(second.m_w, second.m_h), std::pair(400, 200));
    // From (300, 300) a 400 x 200 window ends at (700, 500), still inside the 800 x 600 screen, so
    // its OK button can be clicked.
    second.Move(300, 300);
    Press(second, UIMonsterInfoWnd::kOkId);
    Frame();
    // Checked by address, because both windows have the same id and a search by id could not tell
    // which one closed.
    EXPECT_FALSE(g_windowMgr.IsInDrawList(&second));
    EXPECT_TRUE(g_windowMgr.IsInDrawList(&first));
}

TEST_F(CreatureWindowsTest, TheMonsterPictureNeedsBothFilesOfAClassInTheTable) {
    // The action resource needs an image source; this one finds nothing, so the test is about
    // which path is chosen and not about what is drawn.
    struct NoImages final : IActSpriteImages {
        bool FindImage(const std::string&, int32_t, int32_t, ActImageSize*) override { return false; }
    } images;
    CSprRes sprite;
    CActRes action{images};
    const std::string known = kMonsterFolder + g_session.GetJobName(1002);
    const std::string unknown = kMonsterFolder + g_session.GetJobName(60000);  // the table's stand-in name
    for (const std::string& base : {known, unknown}) {
        // Files are supplied for the unknown class's name too. The empty path expected for 60000
        // therefore comes from the class check and not from a missing file.
        services.sprites[base + ".spr"] = &sprite;
        services.actions[base + ".act"] = &action;
    }
    auto& window = Open<UIMonsterInfoWnd>(UIMonsterInfoWnd::kWindowId);
    const struct {
        // One window takes the three records in turn. After 1002 has set a path, the empty results
        // also show that an old picture does not stay behind.
        int monsterClass;
        std::string path;
    } cases[] = {{1002, known}, {25018, ""}, {60000, ""}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> record = MonsterRecord(c.monsterClass, 2, 1);
        window.SendMsg(nullptr, UIMonsterInfoWnd::kMsgRecord, reinterpret_cast<intptr_t>(record.data()));
        window.OnDraw();
        EXPECT_EQ(window.m_spritePath, c.path) << c.monsterClass;
    }
    // Without its action file the picture is left out.
    services.actions.clear();
    // The same class had its picture in the first case, and the sprite file is still there; the
    // missing action file is the one difference.
    const std::vector<uint8_t> record = MonsterRecord(1002, 2, 1);
    window.SendMsg(nullptr, UIMonsterInfoWnd::kMsgRecord, reinterpret_cast<intptr_t>(record.data()));
    window.OnDraw();
    EXPECT_EQ(window.m_spritePath, "");
}

// --- The pet window ---

TEST_F(CreatureWindowsTest, ThePetWindowTakesAValidRecordOrItsDefault) {
    GivePet();
    auto& window = Open<UIPetInfoWnd>(UIPetInfoWnd::kWindowId);
    const struct {
        // `after` is expected both of the window and of the record itself, which is corrected in
        // place. A bad record is replaced as a whole: 600 + 280 = 880 passes the screen's 800, and
        // y goes from 20 to 100 although 20 was fine. A negative x or a zero width has the same
        // result.
        creature_info::Rect record;
        creature_info::Rect after;
    } cases[] = {
        {{10, 20, 280, 200}, {10, 20, 280, 200}},
        {{600, 20, 280, 200}, {150, 100, 280, 200}},  // partly past the right edge
        {{-1, 20, 280, 200}, {150, 100, 280, 200}},
        {{10, 20, 0, 200}, {150, 100, 280, 200}},
    };
    // The record lives as long as the window: the window writes it when it saves.
    creature_info::Rect& record = layoutRecord;
    for (const auto& c : cases) {
        record = c.record;
        window.SendMsg(nullptr, UICompanionInfoWnd::kMsgLayoutRecord, reinterpret_cast<intptr_t>(&record));
        EXPECT_EQ(std::pair(record.x, record.y), std::pair(c.after.x, c.after.y)) << c.record.x;
        EXPECT_EQ(std::pair(record.w, record.h), std::pair(c.after.w, c.after.h)) << c.record.x;
        EXPECT_EQ(std::pair(window.m_x, window.m_y), std::pair(c.after.x, c.after.y)) << c.record.x;
    }
    // The record follows the window when its layout is saved.
    window.Move(40, 50);
    // Moving the window is not enough to change the record; SaveLayout writes the position through
    // m_layoutInfo.
    window.SaveLayout();
    EXPECT_EQ(std::pair(window.m_layoutInfo->x, window.m_layoutInfo->y), std::pair(40, 50));
}

TEST_F(CreatureWindowsTest, ThePetWindowShowsItsBandsAndNoCompanionOpensNothing) {
    // With no companion present the manager gives back null instead of an empty window.
    owners.companions.clear();
    EXPECT_EQ(g_windowMgr.OpenWindowById(UIPetInfoWnd::kWindowId), nullptr);
    owners.companions = {Companion::Pet};
    GivePet();
    // 100 and 901 are one side of two band edges, 101 and 900 below the other: fullness goes from
    // 671 to 676, intimacy from 675 to 674.
    g_session.m_petFullness = 100, g_session.m_petIntimacy = 901;
    auto& window = Open<UIPetInfoWnd>(UIPetInfoWnd::kWindowId);
    auto runs = Runs(fonts, window);
    EXPECT_EQ(runs.at(MsgStr(671)).x, 145);
    EXPECT_EQ(runs.at(MsgStr(675)).y, 89);
    EXPECT_TRUE(runs.count("< Command >"));
    // Changed in the session without a message to the window: the next draw has to pick the values
    // up by itself.
    g_session.m_petFullness = 101, g_session.m_petIntimacy = 900;
    runs = Runs(fonts, window);
    EXPECT_EQ(runs.at(MsgStr(676)).y, 69);
    EXPECT_EQ(runs.at(MsgStr(674)).y, 89);
    // The pet gone, only the labels remain.
    g_session.m_petJob = -1;
    runs = Runs(fonts, window);
    EXPECT_FALSE(runs.count(MsgStr(676)));
    EXPECT_TRUE(runs.count(MsgStr(585)));
}

// Yes renames once (the name leaves the edit); No puts the stored name back;
// a name of 24 bytes is refused; a box that cannot be asked renames nothing.
TEST_F(CreatureWindowsTest, RenamingThePetAsksFirstAndSendsOnlyOnYes) {
    GivePet();
    auto& window = Open<UIPetInfoWnd>(UIPetInfoWnd::kWindowId);
    ASSERT_NE(window.m_nameEdit, nullptr);
    EXPECT_STREQ(window.m_nameEdit->GetText(), "Burr");
    const struct {
        // The case answered with Yes and accepted must stay last: it sets the name flag and moves
        // the edit and the button away, so no later case could press rename. A null editAfter
        // means the edit's text is not checked.
        std::string typed;
        int answer;
        bool sent;
        const char* editAfter;
        int box;
    } cases[] = {
        {"Thistle", UIWindowMgr::kAnswerNo, false, "Burr", 683},
        {std::string(24, 'x'), UIWindowMgr::kAnswerYes, false, nullptr, 682},
        {"Thistle", UIWindowMgr::kAnswerCancel, false, "Burr", 683},
        {"Thistle", UIWindowMgr::kAnswerYes, true, nullptr, 683},
    };
    for (const auto& c : cases) {
        window.m_nameEdit->SetText(c.typed.c_str());
        mode.answer = c.answer;
        mode.boxes.clear();
        services.modeMessagesWith.clear();
        Press(window, UICompanionInfoWnd::kRenameId);
        // Exactly one box per press, also for the refused name. It is asserted because the first
        // box is read just below.
        ASSERT_EQ(mode.boxes.size(), 1u) << c.typed;
        std::string question = MsgStr(c.box);
        // Message 683 has a place for the typed name, which is filled in here as the window does
        // it; 682 is compared as it stands.
        if (c.box == 683) question.replace(question.find("%s"), 2, c.typed);
        EXPECT_EQ(Squeezed(mode.boxes[0]), Squeezed(question)) << c.typed;
        EXPECT_EQ(services.modeMessagesWith.size(), c.sent ? 1u : 0u) << c.typed;
        if (c.editAfter) EXPECT_STREQ(window.m_nameEdit->GetText(), c.editAfter) << c.answer;
    }
    EXPECT_EQ(services.modeMessagesWith.front().message, 145);
    EXPECT_EQ(g_session.m_petNameFlag, 1);
    EXPECT_STREQ(g_session.m_petName, "Thistle");
    // Once renamed, both controls are parked left of the window rather than removed, so the
    // pointers remain valid.
    EXPECT_EQ(window.m_nameEdit->m_x, -100);
    EXPECT_EQ(window.m_renameButton->m_x, -100);
    const auto runs = Runs(fonts, window);
    EXPECT_EQ(runs.at("Thistle").x, 136);  // the shadow over the green name
}

TEST_F(CreatureWindowsTest, ThePetsCommandListNamesWhatEachChoiceDoes) {
    GivePet();
    // The egg the pet came from: hidden in the inventory while the pet is out, and tied to it by
    // index 7 through m_petEggIndex.
    ITEM_INFO egg;
    egg.m_itemIndex = 7;
    egg.SetItemId(9001);
    egg.m_hideFlag = 1;
    egg.m_num = 1;
    g_session.SetInventoryItem(egg);
    g_session.m_petEggIndex = 7;
    auto& window = Open<UIPetInfoWnd>(UIPetInfoWnd::kWindowId);
    Press(window, UIPetInfoWnd::kCommandId);
    ASSERT_EQ(standIns.size(), 1u);
    std::vector<std::string> rows;
    int reportTo = 0;
    // Message 31 adds a row; message 83 tells the list which window to report the choice to.
    for (const auto& [message, value] : standIns[0]->received) {
        if (message == 31) rows.push_back(value);
        if (message == 83) reportTo = std::stoi(value);
    }
    // A row's place is its choice number, and the texts are not in number order: the third row is
    // 595 and the fourth 594.
    EXPECT_EQ(rows, (std::vector<std::string>{MsgStr(592), MsgStr(593), MsgStr(595), MsgStr(594)}));
    EXPECT_EQ(reportTo, UIPetInfoWnd::kWindowId);
    EXPECT_EQ(std::pair(standIns[0]->m_x, standIns[0]->m_y), std::pair(window.m_x + 160, window.m_y + 44));
    // Feeding asks first; the performance and the accessory go straight to the mode.
    mode.answer = UIWindowMgr::kAnswerNo;
    // With the answer No, choice 0 sends nothing while 1 and 2 do, so 0 comes last in the expected
    // list, after Yes. The number sent is not the choice: 0 sends 1, 1 sends 2 and 2 sends 4.
    for (int choice : {0, 1, 2}) window.SendMsg(nullptr, UIPetInfoWnd::kMsgChoice, choice);
    mode.answer = UIWindowMgr::kAnswerYes;
    window.SendMsg(nullptr, UIPetInfoWnd::kMsgChoice, 0);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{150, 2, 0}, {150, 4, 0}, {150, 1, 0}}));
    // Back into the egg: the egg shows again, no pet, the window closes.
    services.modeMessagesWith.clear();
    // Choice 3 sends 3. The session is changed at once, without waiting for a reply, while the
    // window is looked for after a frame.
    window.SendMsg(nullptr, UIPetInfoWnd::kMsgChoice, 3);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{150, 3, 0}}));
    EXPECT_EQ(g_session.FindInventoryItem(7).m_hideFlag, 0);
    EXPECT_EQ(g_session.m_petJob, -1);
    Frame();
    EXPECT_EQ(g_windowMgr.FindWindowById(UIPetInfoWnd::kWindowId), nullptr);
}

// --- The homunculus and mercenary windows ---

TEST_F(CreatureWindowsTest, TheHomunculusWindowShowsItsValuesAndOpensItsSkills) {
    GiveHomunculus();
    auto& window = Open<UIHomunInfoWnd>(UIHomunInfoWnd::kWindowId);
    const auto runs = Runs(fonts, window);
    ASSERT_TRUE(runs.count("150"));  // the attack delay of 500
    EXPECT_EQ(runs.at("150").y, 24 + 18 * 7);
    // The numbers are aligned on the right: three characters from the run's x end at 79.
    EXPECT_EQ(runs.at("150").x + 3 * FixedWidthFonts::kCharWidth, 79);
    EXPECT_EQ(std::pair(runs.at("80 / 120").x, runs.at("80 / 120").y), std::pair(218, 70));
    EXPECT_TRUE(runs.count("30 / 100"));
    EXPECT_EQ(runs.at(MsgStr(672)).x, 150);
    // The edit offers the name; once renamed the name is drawn instead.
    EXPECT_STREQ(window.m_nameEdit->GetText(), "Pip");
    window.m_nameEdit->SetText("Pipkin");
    Press(window, UICompanionInfoWnd::kRenameId);
    EXPECT_EQ(services.modeMessagesWith.back().message, 186);
    EXPECT_STREQ(g_session.m_homunName, "Pipkin");
    // Bit 0 of the state marks the homunculus as renamed, as m_petNameFlag does for the pet.
    EXPECT_EQ(g_session.m_homunState & 1, 1);
    EXPECT_TRUE(Runs(fonts, window).count("Pipkin"));
    // The skill button opens the skill list, and closes it again.
    Press(window, UIHomunInfoWnd::kSkillsId);
    EXPECT_NE(g_windowMgr.FindWindowById(UISkillListWnd::kHomunWindowId), nullptr);
    Frame();
    // The same button works as a switch, so this second press closes the list that the first one
    // opened.
    Press(window, UIHomunInfoWnd::kSkillsId);
    Frame();
    EXPECT_EQ(g_windowMgr.FindWindowById(UISkillListWnd::kHomunWindowId), nullptr);
}

TEST_F(CreatureWindowsTest, DeletingTheHomunculusAsksAndClosesBothWindows) {
    GiveHomunculus();
    auto& window = Open<UIHomunInfoWnd>(UIHomunInfoWnd::kWindowId);
    // Opened so that the test can see the deletion close the skill list along with the window.
    g_windowMgr.OpenWindowById(UISkillListWnd::kHomunWindowId);
    window.Move(0, 0);
    // No comes first: the window must survive it, since the next press uses the same window.
    mode.answer = UIWindowMgr::kAnswerNo;
    Press(window, UIHomunInfoWnd::kDeleteId);
    EXPECT_TRUE(services.modeMessagesWith.empty());
    mode.answer = UIWindowMgr::kAnswerYes;
    Press(window, UIHomunInfoWnd::kDeleteId);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{185, 2, 0}}));
    // boxes holds both questions by now, the one refused and the one accepted; back() is the
    // latter.
    EXPECT_EQ(Squeezed(mode.boxes.back()), Squeezed(MsgStr(955)));
    Frame();
    EXPECT_EQ(g_windowMgr.FindWindowById(UIHomunInfoWnd::kWindowId), nullptr);
    EXPECT_EQ(g_windowMgr.FindWindowById(UISkillListWnd::kHomunWindowId), nullptr);
}

TEST_F(CreatureWindowsTest, TheMercenaryWindowShowsItsContractAndDismissalAsks) {
    g_session.m_merId = 120001, g_session.m_merJob = 6030;
    std::snprintf(g_session.m_merName, sizeof g_session.m_merName, "%s", "Hesk");
    // Slots 1 and 2 are drawn together as "300 / 400", and slot 8 is the 77 looked for below.
    // Those values occur once, so a text found in the draw points to its slot.
    const int32_t record[10] = {9, 300, 400, 30, 40, 0, 12, 3, 77, 1};
    std::copy(std::begin(record), std::end(record), g_session.m_merRecord);
    auto& window = Open<UIMerInfoWnd>(UIMerInfoWnd::kWindowId);
    const auto runs = Runs(fonts, window);
    // 6030 has the same title as 6036 in the rules test.
    EXPECT_TRUE(runs.count(MsgStr(1183)));
    EXPECT_EQ(std::pair(runs.at("300 / 400").x, runs.at("300 / 400").y), std::pair(218, 70));
    EXPECT_EQ(std::pair(runs.at("77").x, runs.at("77").y), std::pair(245, 157));
    EXPECT_EQ(runs.at("Hesk").x, 135);  // black over its grey shadow
    Press(window, UIMerInfoWnd::kDismissId);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{187, 2, 0}}));
    EXPECT_EQ(Squeezed(mode.boxes.back()), Squeezed(MsgStr(1370)));
    Frame();
    EXPECT_EQ(g_windowMgr.FindWindowById(UIMerInfoWnd::kWindowId), nullptr);
    g_session.m_merJob = 0;
}

// --- The homunculus's skill list ---

TEST(CompanionSkillRules, SizesAndUseLevels) {
    const struct {
        // The heights fit 56 + 32 * rows, rounded down to whole rows from 2 to 7: 240 gives 5 rows
        // and 216, 151 falls one short of 3 rows and gives 120. The widths go in steps of 32 from
        // 248 to 312, so 311 becomes 280. Sizes below the least one, even negative, are raised to
        // 248 x 120.
        int width, height, w, h;
    } sizes[] = {{232, 100, 248, 120}, {280, 240, 280, 216}, {280, 248, 280, 248}, {311, 151, 280, 120}, {312, 152, 312, 152},
                 {400, 300, 312, 280}, {0, -5, 248, 120}};
    for (const auto& c : sizes) {
        int w = 0, h = 0;
        companion_skills::ResizedSize(c.width, c.height, &w, &h);
        EXPECT_EQ(std::pair(w, h), std::pair(c.w, c.h)) << c.width << " x " << c.height;
    }
    using companion_skills::LevelAfterArrow;
    // The arrow moves the level by one and the result is held between 1 and the maximum. From -2
    // an upward step gives -1, which is raised to 1.
    EXPECT_EQ(LevelAfterArrow(5, true, 5), 5);
    EXPECT_EQ(LevelAfterArrow(4, true, 5), 5);
    EXPECT_EQ(LevelAfterArrow(1, false, 5), 1);
    EXPECT_EQ(LevelAfterArrow(3, false, 5), 2);
    EXPECT_EQ(LevelAfterArrow(-2, true, 5), 1);
}

TEST_F(CreatureWindowsTest, SkillUpButtonsShowOnlyWithPointsAndRaiseTheirRowsSkill) {
    // 8003 is at level 0 but learnable and so keeps its row; with 8004 dropped, three of the four
    // skills are listed.
    g_session.m_homunSkillList = {Skill(8001, 1, 1, 10, 1), Skill(8002, 5, 1, 12, 1), Skill(8003, 0, 1, 0, 1),
                                  Skill(8004, 0, 0, 0, 0)};  // the last is neither learned nor learnable
    g_session.m_homunSkillPoint = 0;
    auto& window = Open<UISkillListWnd>(UISkillListWnd::kHomunWindowId);
    // The default record's 240 is cut to whole rows: 216, five rows.
    EXPECT_EQ(std::pair(window.m_w, window.m_h), std::pair(280, 216));
    EXPECT_EQ(window.m_rows, 5);
    EXPECT_EQ(window.m_skillList.size(), 3u);
    // There is a fixed set of row buttons; without points every one is parked outside the window.
    for (int i = 0; i < UISkillListWnd::kRowButtons; ++i) EXPECT_EQ(window.m_skillUpButtons[i]->m_x, -200) << i;
    // Sent as a command because a parked button cannot be clicked. The window must refuse it by
    // itself, not just hide the button.
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UISkillListWnd::kFirstSkillUpId);
    EXPECT_TRUE(services.modeMessagesWith.empty());
    // Points given: the raise buttons of the learnable rows come out.
    g_session.m_homunSkillPoint = 2;
    // The new points take effect on the buttons through the rebuild, which the test therefore asks
    // for.
    window.SendMsg(nullptr, UISkillListWnd::kMsgRebuild);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(window.m_skillUpButtons[i]->m_x, 78) << i;
    Press(window, UISkillListWnd::kFirstSkillUpId);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{67, 8001, 0}}));
    // The server answers: the skill one level up in the same list.
    g_session.m_homunSkillList.front().m_level = 2;
    window.SendMsg(nullptr, UISkillListWnd::kMsgRebuild);
    EXPECT_EQ(window.m_skillList.front().m_level, 2);
    EXPECT_TRUE(Runs(fonts, window).count("Lv : 2"));
    EXPECT_TRUE(Runs(fonts, window).count("skill 8001"));
}

// A drag on the grip resizes by whole rows and columns; the bottom and title
// buttons follow the corner.
TEST_F(CreatureWindowsTest, TheSkillListResizesByWholeRows) {
    auto& window = Open<UISkillListWnd>(UISkillListWnd::kHomunWindowId);
    // 330 wide is held at the largest width, 312; 300 high leaves room for 7 whole rows, 56 + 7 *
    // 32 = 280.
    window.SendMsg(nullptr, UISkillListWnd::kMsgResize, 3, 330, 300);
    EXPECT_EQ(std::pair(window.m_w, window.m_h), std::pair(312, 280));
    EXPECT_EQ(window.m_rows, 7);
    // These places are distances from the right and bottom edges, so they hold for any size: the
    // use button stays 107 from the right and 24 from the foot.
    EXPECT_EQ(std::pair(window.m_useButton->m_x, window.m_useButton->m_y), std::pair(312 - 107, 280 - 24));
    EXPECT_EQ(std::pair(window.m_closeListButton->m_x, window.m_closeListButton->m_y), std::pair(312 - 61, 280 - 24));
    EXPECT_EQ(window.m_titleCloseButton->m_x, 312 - 14);
    EXPECT_EQ(std::pair(window.m_scrollBar->m_x, window.m_scrollBar->m_h), std::pair(312 - 15, 280 - 38));
    // The close button at the foot closes the list.
    Press(window, UISkillListWnd::kCloseId);
    Frame();
    EXPECT_EQ(g_windowMgr.FindWindowById(UISkillListWnd::kHomunWindowId), nullptr);
}

// A list that changed under the pointer could make a repeated click raise the wrong skill. While
// the list blinks, a raise button sends the last raised skill again, whichever row it belongs to.
TEST_F(CreatureWindowsTest, AChangedListBlinksAndOnlyTheLastRaiseRepeatsMeanwhile) {
    g_session.m_homunSkillList = {Skill(8001, 1, 1, 10, 1), Skill(8003, 1, 1, 10, 1)};
    g_session.m_homunSkillPoint = 3;
    auto& window = Open<UISkillListWnd>(UISkillListWnd::kHomunWindowId);
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UISkillListWnd::kFirstSkillUpId);  // 8001
    g_session.m_homunSkillList.push_front(Skill(8005, 1, 1, 10, 1));  // a new skill moves the rows down
    window.SendMsg(nullptr, UISkillListWnd::kMsgRebuild);
    EXPECT_TRUE(companion_skills::Blinking());
    // Row 2 now holds 8003, but the list is still blinking, so 8001 goes out a second time.
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UISkillListWnd::kFirstSkillUpId + 2);  // now 8003's row
    // The same button after 1001 on the services' clock: the blinking is over and the row's own
    // skill, 8003, is sent. This gives the expected order 8001, 8001, 8003.
    services.now += 1001;
    window.SendMsg(nullptr, UIWindow::kMsgCommand, UISkillListWnd::kFirstSkillUpId + 2);
    EXPECT_FALSE(companion_skills::Blinking());
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{67, 8001, 0}, {67, 8001, 0}, {67, 8003, 0}}));
}

TEST_F(CreatureWindowsTest, UsingASkillAtItsChosenLevel) {
    // Three rows for three kinds: 8002 with a chosen use level, 8006 passive, and 8007 active
    // without a level to choose.
    g_session.m_homunSkillList = {Skill(8002, 5, 1, 12, 0), Skill(8006, 2, 0, 0, 0), Skill(8007, 1, 1, 8, 0)};
    auto& window = Open<UISkillListWnd>(UISkillListWnd::kHomunWindowId);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(8002), 5);  // set to its level on the rebuild
    // The arrows of the level-use row: up stops at 5, down at 1.
    Press(window, UISkillListWnd::kFirstLevelUpId);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(8002), 5);
    // Four presses lead from 5 to 1; the last two must leave it there.
    for (int i = 0; i < 6; ++i) Press(window, UISkillListWnd::kFirstLevelDownId);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(8002), 1);
    Press(window, UISkillListWnd::kFirstLevelUpId);
    // Level 2 chosen of 5: in red, with the SP cost at that level.
    auto runs = Runs(fonts, window);
    // The mask drops the top byte; in what is left red is the lowest byte. The level is padded to
    // two characters, hence " 2".
    EXPECT_EQ(runs.at(" 2").color & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(runs.count("/  5"));
    EXPECT_TRUE(runs.count("Sp : 8"));
    // The row selected by a click on its name, then the use button.
    int x = 150, y = 17 + 5;
    // Turns the point into screen coordinates in place, so x and y have to be set anew before each
    // click.
    window.ClientToScreen(&x, &y);
    pointer.ClickAt(x, y);
    EXPECT_EQ(window.m_selected, 0);
    Press(window, UISkillListWnd::kUseId);
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{113, 8002, 2}}));
    // A passive skill is neither used nor dragged; a double-click uses a skill with an SP cost.
    services.modeMessagesWith.clear();
    // The second row, on the icon: a press there can start a drag, so the empty drag list below
    // shows that the passive skill was refused and not merely missed.
    x = 50, y = 17 + 32 + 5;
    window.ClientToScreen(&x, &y);
    pointer.ClickAt(x, y);
    Press(window, UISkillListWnd::kUseId);
    EXPECT_TRUE(services.modeMessagesWith.empty());
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(Runs(fonts, window).count(MsgStr(286)));
    x = 50, y = 17 + 64 + 5;
    window.ClientToScreen(&x, &y);
    pointer.DoubleClickAt(x, y);
    // The level sent is 0, since 8007 has no use level to choose; 8002 went out with its chosen 2.
    EXPECT_EQ(services.modeMessagesWith, (std::vector<Msg>{{113, 8007, 0}}));
    // Its icon was pressed first: the drag of the skill at its use level.
    ASSERT_FALSE(drags.empty());
    EXPECT_EQ(drags.front(), std::pair(8007, 0));
}

} // namespace
