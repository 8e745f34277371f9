// Start values of the session record: after construction, after Reset and
// after InitDefaults, and the members that stay neutral until their writers
// exist.
#include "files/temp_dir.h"
#include "platform/core/fs.h"
#include "session/session.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One row of a start value table. The function reads a single member as int64_t, so that members
// of different types can stand in one table and be compared in one loop.
struct Expect {
    const char* name;
    std::function<int64_t(const CSession&)> value;
    int64_t expected;
};

// Uses EXPECT rather than ASSERT, so one run reports every row that differs. The stage is printed
// because kNeutralValues is checked at two different moments.
void CheckAll(const CSession& s, const std::vector<Expect>& table, const char* stage) {
    for (const Expect& e : table) EXPECT_EQ(e.value(s), e.expected) << stage << ": " << e.name;
}

// Gives the first two parts of an Expect row, and the expected value follows it inside the braces:
// {V(m_petJob), -1} becomes the name "m_petJob", a function returning int64_t(s.m_petJob), and -1.
// The name in a failure message therefore cannot drift from the member that is read. The argument
// may also be an expression on a member, such as m_skillList.size().
#define V(field) #field, [](const CSession& s) { return int64_t(s.field); }

// Values the reset stores.
const std::vector<Expect> kResetValues = {
    {V(m_bShowSkillDescript), 1},   {V(m_isQuestDisplayOn), 1},  {V(m_petJob), -1},
    {V(m_petShownNumber), 1},       {V(m_petFullness), 100},     {V(m_petActorValue), 100},
    {V(m_petIntimacy), 100},        {V(m_petEquip), -1},         {V(m_petPrevFullness), 100},
    {V(m_isEffectOn), 1},           {V(m_gameByteFlags[0]), 1},  {V(m_isShowEmblem), 1},
    {V(m_homunState), -1},          {V(m_homunFlag), 1},         {V(m_homunMaxHp), 999999},
    {V(m_homunMaxSp), 999999},      {V(m_homunValues[0]), 100},  {V(m_homunValues[3]), 999999},
    {V(m_homunValues[4]), 100},     {V(m_homunValues[5]), 100},  {V(m_merMaxHp), 999999},
    {V(m_merState), -1},            {V(m_merFlag), 1},           {V(m_merMaxSp), 999999},
    {V(m_layoutX), -1},             {V(m_layoutY), -1},          {V(m_isStateInfo), 1},
    {V(m_statusLookIds[0]), -1},    {V(m_statusLookIds[1]), -1}, {V(m_statusLookIds[2]), -1},
    {V(m_companionId4), -1},        {V(m_bWarningPriceCheck), 1}, {V(m_itemWndCheck), 1},
    {V(m_isMonsterHp), 1},          {V(m_mileageWords[3]), 1},   {V(m_cartType), 0},
    {V(m_aid), 0},                  {V(m_mapType), 0},
};

// Values the second initialisation step stores.
const std::vector<Expect> kInitValues = {
    {V(m_expNext), 999999},         {V(m_jobExpNext), 999999},   {V(m_statRaiseValue[0]), 2},
    {V(m_statRaiseValue[5]), 2},    {V(m_cellMarkX), -1},        {V(m_cellMarkY), -1},
    {V(m_shopMakeSlotCount), 13},   {V(m_buyingStoreSlotCount), 5}, {V(m_playerValue20), 20},
    {V(m_isAuraOn), 1},             {V(m_isSkillFailMsg), 1},    {V(m_isLoginOutMsg), 1},
    {V(m_bMakeMissEffect), 1},      {V(m_gameByteFlags[0]), 1},  {V(m_gameByteFlags[1]), 1},
    {V(m_monsterSnapOn_Skill), 1},  {V(m_monsterSnapOn_NoSkill), 0}, {V(m_isMonsterSnapOn), 1},
    {V(m_bShowBattleFieldIcon), 1}, {V(m_money), 0},             {V(m_exp), 0},
    {V(m_weight), 0},               {V(m_cartType), 0},
};

// Members whose writers come later: each answers its neutral value (also
// after Reset and InitDefaults, which do not touch them).
const std::vector<Expect> kNeutralValues = {
    {V(m_gid), 0},                  {V(m_job), 0},               {V(m_level), 0},
    {V(m_jobLevel), 0},             {V(m_hp), 0},                {V(m_maxHp), 0},
    {V(m_sp), 0},                   {V(m_maxSp), 0},             {V(m_petId), 0},
    {V(m_homunId), 0},              {V(m_merId), 0},             {V(m_head), 0},
    {V(m_weapon), 0},               {V(m_effectState), 0},       {V(m_useLuaDrawOnTop), 0},
    {V(m_serverTimeOffset), 0},     {V(m_curMap[0]), 0},         {V(m_sexShadow), 0},
    {V(m_chatTarget), 0},           {V(m_isGuildMember), 0},     {V(m_isClanMember), 0},
    {V(m_keypadSeed), 0},           {V(m_isStoreSearchOpen), 0}, {V(m_homunAttackRange), 0},
    {V(m_merAttackDelay), 0},       {V(m_homunWaitCode), 0},     {V(m_merWaitCode), 0},
    {V(m_myHomunInSight), 0},       {V(m_myMercenaryInSight), 0}, {V(m_lastLoginIp), 0},
    {V(m_charCount), 0},            {V(m_blockedCharCount), 0},  {V(m_wrongPasswordCount), 0},
    {V(m_isZoneEntered), 0},        {V(m_petEggIndex), 0},       {V(m_cashBalance1), 0},
    {V(m_chatAutoSave), 0},         {V(m_rankOneSince), 0},      {V(m_mapNoticeCount), 0},
    {V(m_isLetterKeyShortcutOn), 0}, {V(m_isLetterKeyShortcutPaused), 0},
    {V(m_mapInfo.m_isWindowOpen), 0}, {V(m_lastShopTitle.size()), 0}, {V(m_accountName.size()), 0},
    {V(m_chatMacros[9].size()), 0}, {V(m_slotTable[9]), 0},      {V(m_iconEffectIds[99]), 0},
    {V(m_inventoryList.size()), 0}, {V(m_skillList.size()), 0},
    {V(m_jobNameTable.size()), 0},  {V(m_pingSamples.size()), 0}, {V(m_worldMapPageCount), 0},
};

#undef V

TEST(SessionStartValues, ConstructionLeavesEverythingZeroAndEmpty) {
    auto s = std::make_unique<CSession>();
    // These four get other values later: Reset stores 1, -1 and 1 in three of them and
    // InitDefaults stores 999999 in m_expNext. Zero here shows that those values come from the two
    // calls and not from the constructor. The rows are written out in full because V is no longer
    // defined at this point.
    const std::vector<Expect> zeroBeforeReset = {
        {"m_bShowSkillDescript", [](const CSession& c) { return int64_t(c.m_bShowSkillDescript); }, 0},
        {"m_petJob", [](const CSession& c) { return int64_t(c.m_petJob); }, 0},
        {"m_expNext", [](const CSession& c) { return int64_t(c.m_expNext); }, 0},
        {"m_isEffectOn", [](const CSession& c) { return int64_t(c.m_isEffectOn); }, 0},
    };
    CheckAll(*s, zeroBeforeReset, "construction");
    CheckAll(*s, kNeutralValues, "construction");
    EXPECT_TRUE(s->IsCashShopEmpty());
    EXPECT_EQ(s->m_merName[0], 0);
}

TEST(SessionStartValues, ResetAndInitDefaultsStoreTheirValues) {
    auto s = std::make_unique<CSession>();
    // Set before the reset, since a value of 0 afterwards could not be told from one that Reset
    // had cleared.
    s->m_homunValues[1] = 77;  // the reset leaves the second homunculus value alone
    // Reset and InitDefaults run on the same object in this order, with a check after each. A
    // value that InitDefaults stores is therefore tested on top of what Reset left behind.
    s->Reset("/opt/quorvane/");
    CheckAll(*s, kResetValues, "reset");
    EXPECT_EQ(s->m_homunValues[1], 77);
    // The mercenary's default name, in the client's code page.
    EXPECT_STREQ(s->m_merName, "\xbf\xeb\xba\xb4");

    // Replaces the memory query before InitDefaults calls it, so the result does not depend on the
    // machine running the test. The value is 8 GiB, 8589934592 bytes; the cast comes before the
    // shift because 8 << 30 does not fit in a 32-bit int.
    s->m_physicalMemoryQuery = [] { return uint64_t(8) << 30; };
    s->InitDefaults();
    CheckAll(*s, kInitValues, "init");
    // The root is taken in double and then narrowed to float, about 7.0710678. The comparison
    // allows the few units of rounding that EXPECT_FLOAT_EQ accepts.
    EXPECT_FLOAT_EQ(s->m_snapshotFloat, float(std::sqrt(50.0)));
    // The default name lies in plain text in the first 15 bytes.
    EXPECT_EQ(std::memcmp(s->m_playerName, "Quorvane Guest", 15), 0);
    // The same table as after construction, so neither call may write to these members.
    CheckAll(*s, kNeutralValues, "after reset and init");
}

// The limit itself does not count as low: 162999999 bytes give 1 and 163000000 give 0. A query
// that answers 0 bytes counts as low memory too.
TEST(SessionStartValues, LowMemoryIsBelowTheLimitOnly) {
    const struct {
        uint64_t bytes;
        int expected;
    } cases[] = {{0, 1}, {162999999, 1}, {163000000, 0}, {163000001, 0}, {uint64_t(16) << 30, 0}};
    // One session serves all the cases. The flag is 1 after the first two, so the later ones pass
    // only if InitDefaults also writes 0 and does not merely raise the flag.
    auto s = std::make_unique<CSession>();
    for (const auto& c : cases) {
        // The function reads the bytes of the current case, so InitDefaults has to run after each
        // replacement to see the new amount.
        s->m_physicalMemoryQuery = [&] { return c.bytes; };
        s->InitDefaults();
        EXPECT_EQ(s->m_isLowMemory, c.expected) << c.bytes;
    }
    // The real query depends on the host, so only a nonzero answer can be expected.
    EXPECT_GT(SystemPhysicalMemory(), 0u);
}

// The options of a written file, then the defaults when there is none.
TEST(SessionStartValues, OptionsLoadTheFileElseTheirDefaults) {
    TempDir dir;
    // The option path is relative and the current directory belongs to the whole process, so the
    // old one is kept and put back after the file has been used.
    const std::string old = platform::CurrentDirectory();
    platform::SetCurrentDirectory(dir.Path());
    ASSERT_TRUE(dir.Write("SaveData/OptionInfo.lua",
                          "OptionInfoList = { WIDTH = 800, HEIGHT = 600, BITPERPIXEL = 32, MouseExclusive = 0,\r\n"
                          "  AutoOpen1to1Window = 0, PlaySound_Open1to1Window = 0, LockMouse = 1 }\r\n"));
    {
        auto s = std::make_unique<CSession>();
        // The order matters: the bridge is opened, the script is run so that OptionInfoList exists
        // in it, and only then does LoadOptionFile read the values. LoadFile takes the path with a
        // backslash and without the .lua ending.
        s->m_luaBridge.Open();
        ASSERT_TRUE(s->m_luaBridge.LoadFile("SaveData\\OptionInfo", false, true));
        s->LoadOptionFile();
        EXPECT_EQ(g_displayWidth, 800);
        EXPECT_EQ(g_displayHeight, 600);
        EXPECT_EQ(g_displayBitsPerPixel, 32);
        // WIDTH sets the window width as well as the display width.
        EXPECT_EQ(g_windowWidth, 800);
        EXPECT_EQ(s->m_isMouseExclusive, 0);
        EXPECT_EQ(s->m_isShowWhisperWnd, 0);
        EXPECT_EQ(s->m_isPlayWhisperOpenSound, 0);
        EXPECT_EQ(s->m_isShowWhisperWnd_Friend, 1);  // not in the file
        EXPECT_EQ(s->m_bLockMouse, 1);
    }
    platform::SetCurrentDirectory(old);

    // A new session whose bridge is neither opened nor given a file, so each option checked below
    // falls back to its default.
    auto s = std::make_unique<CSession>();
    s->m_monsterSnapOn_NoSkill = 1;
    // The first half left 800, 600 and 32 in these globals, which outlive the session. Clearing
    // them, and setting full screen to 1, shows that the values below were written by this call.
    g_displayWidth = g_displayHeight = g_displayBitsPerPixel = 0;
    g_isFullScreenMode = 1;
    s->LoadOptionFile();
    // The display mode goes to the shell's globals.
    EXPECT_EQ(g_isFullScreenMode, 0);
    EXPECT_EQ(g_displayWidth, 640);
    EXPECT_EQ(g_displayHeight, 480);
    EXPECT_EQ(g_displayBitsPerPixel, 16);
    EXPECT_EQ(g_windowWidth, 640);
    EXPECT_EQ(s->m_isMouseExclusive, 1);
    EXPECT_EQ(s->m_isShowWhisperWnd, 1);
    EXPECT_EQ(s->m_isPlayWhisperOpenSound, 1);
    EXPECT_EQ(s->m_isShowWhisperWnd_Friend, 1);
    EXPECT_EQ(s->m_bLockMouse, 0);
    EXPECT_EQ(s->m_isMonsterSnapOn, 1);  // taken from the no-skill setting
}

} // namespace
