// The session's own small rules: the masked player name, the sex shadow,
// bounded fixed texts, the count operations and the window interface.
#include "session/fixed_text.h"
#include "session/session.h"
#include "session/session_windows.h"
#include "shell/neighbour_slot.h"

#include <gtest/gtest.h>

#include "recording_session_windows.h"
#include "support/scoped_session.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// The name is stored masked and unmasked again on reading. It is treated as 64 raw bytes, so a
// zero must not end the copy, not even the one at index 0.
TEST(SessionPlayerName, MasksAllSixtyFourBytesAndRoundTrips) {
    auto s = std::make_unique<CSession>();
    char name[64];
    for (int i = 0; i < 64; ++i) name[i] = char(i % 5 == 0 ? 0 : 'a' + i % 26);  // zeros inside
    s->SetPlayerName(name);
    EXPECT_NE(std::memcmp(s->m_playerName, name, 64), 0) << "kept in plain text";
    EXPECT_EQ(std::memcmp(s->GetPlayerName(), name, 64), 0);

    // A full 64-byte name without terminator still comes back terminated.
    char full[64];
    std::memset(full, 'q', sizeof(full));
    s->SetPlayerName(full);
    // A length of 64 means the terminator sits at index 64, so the buffer handed out must hold at
    // least 65 bytes.
    EXPECT_EQ(std::strlen(s->GetPlayerName()), 64u);
}

TEST(SessionPlayerName, AShortNameIsZeroPaddedAndTheBufferIsReused) {
    auto s = std::make_unique<CSession>();
    char dirty[64];
    // The field is filled with 64 letters first, so that any byte the shorter name fails to clear
    // would show up as an x after index 11.
    std::memset(dirty, 'x', sizeof(dirty));
    s->SetPlayerName(dirty);
    s->SetPlayerName("Tamsin Orrel");  // a 13-byte buffer: nothing past it is read
    const char* first = s->GetPlayerName();
    EXPECT_STREQ(first, "Tamsin Orrel");
    for (int i = 12; i < 64; ++i) EXPECT_EQ(first[i], 0) << i;
    s->SetPlayerName("Brannoc");
    const char* second = s->GetPlayerName();
    // Both calls return the same buffer. A caller that wants to keep a name past the next call has
    // to copy it.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Brannoc");  // the first answer was overwritten
    EXPECT_EQ(s->PlayerName(), "Brannoc");
}

// The shadow is the value that counts. With m_sex forced to 0 and the shadow at 1, GetSex answers
// 1 and also writes 1 back to m_sex, so reading can change the session.
TEST(SessionSex, SetStoresBothAndGetRepairsFromTheShadow) {
    auto s = std::make_unique<CSession>();
    // Any stored value is 0 or 1; the 3 given here ends up as 1 in both fields.
    s->SetSex(3);
    EXPECT_EQ(s->m_sex, 1);
    EXPECT_EQ(s->m_sexShadow, 1);
    s->m_sex = 0;  // changed behind the shadow's back
    EXPECT_EQ(s->GetSex(), 1);
    EXPECT_EQ(s->m_sex, 1);
    s->SetSex(0);
    EXPECT_EQ(s->GetSex(), 0);
}

TEST(SessionFixedText, CopiesAreBoundedAndTerminated) {
    auto s = std::make_unique<CSession>();
    // Filling the field with z makes a missing terminator visible. The field has 20 bytes, so 19
    // letters of the long name fit before the final zero.
    std::memset(s->m_curMap, 'z', sizeof(s->m_curMap));
    SetFixedText(s->m_curMap, "emberfall_harbour_lower_docks");
    EXPECT_EQ(std::string(s->m_curMap), "emberfall_harbour_l");
    SetFixedText(s->m_curMap, "vell01");
    EXPECT_STREQ(s->m_curMap, "vell01");
    EXPECT_EQ(s->m_curMap[19], 0);
    // A null source empties the field instead of being read.
    SetFixedText(s->m_petName, nullptr);
    EXPECT_STREQ(s->m_petName, "");
}

TEST(SessionCounts, EachCountsItsOwnList) {
    auto s = std::make_unique<CSession>();
    // The two arrays run in parallel: entry i of the lists belongs to entry i of the counters, so
    // a new list needs its counter at the same place.
    ITEM_LIST* lists[] = {&s->m_inventoryList, &s->m_shopItemList, &s->m_purchaseList,
                          &s->m_sellList, &s->m_storageList, &s->m_cartList,
                          &s->m_vendorItemList, &s->m_buyingStoreCandidates, &s->m_myShopList,
                          &s->m_vendorPurchaseList, &s->m_shopMakeList};
    int (CSession::*counts[])() const = {
        &CSession::GetInventoryCount, &CSession::GetShopItemCount, &CSession::GetPurchaseItemCount,
        &CSession::GetSellItemCount, &CSession::GetStorageItemCount, &CSession::GetCartItemCount,
        &CSession::GetVendorItemCount, &CSession::GetBuyingStoreCandidateCount,
        &CSession::GetMyShopItemCount, &CSession::GetVendorPurchaseCount,
        &CSession::GetShopMakeItemCount};
    // Each list gets its own size, from 1 to 11, and all are filled before the first count. A
    // counter that reads a neighbour's list then gives a wrong number.
    for (size_t i = 0; i < std::size(lists); ++i) lists[i]->resize(i + 1);
    for (size_t i = 0; i < std::size(lists); ++i) EXPECT_EQ((s.get()->*counts[i])(), int(i + 1)) << i;
    s->m_partyList.resize(3);
    s->m_friendList.resize(4);
    EXPECT_EQ(s->GetPartyMemberCount(), 3);
    EXPECT_EQ(s->GetFriendCount(), 4);
    s->m_ignoredWhisperNames.push_back("Quell");
    // Comparing addresses shows that the getter hands out the session's own list, so later changes
    // are visible through it.
    EXPECT_EQ(&s->GetIgnoredWhisperNames(), &s->m_ignoredWhisperNames);
    // 35 is the highest index accepted; 36 and -1 give an empty text instead of reading outside
    // the slots.
    s->m_shortcutTexts[35] = "Frost Lance";
    EXPECT_EQ(s->GetShortcutText(35), "Frost Lance");
    EXPECT_EQ(s->GetShortcutText(36), "");
    EXPECT_EQ(s->GetShortcutText(-1), "");
}

TEST(SessionCounts, CashShopCategoriesAreTheTenListsInOrder) {
    for (int category = 0; category < 10; ++category) {
        // A fresh session for each round keeps exactly one category filled, so the emptiness test
        // has to look at all ten lists and a count must not leak into another category.
        auto s = std::make_unique<CSession>();
        ASSERT_TRUE(s->IsCashShopEmpty());
        s->m_cashShopLists[size_t(category)].resize(size_t(category) + 1);
        EXPECT_FALSE(s->IsCashShopEmpty()) << category;
        for (int c = 0; c < 10; ++c) EXPECT_EQ(s->GetCashShopItemCount(c), c == category ? category + 1 : 0);
    }
    CSession s;
    // A category outside 0 to 9 counts as empty.
    EXPECT_EQ(s.GetCashShopItemCount(10), 0);
    EXPECT_EQ(s.GetCashShopItemCount(-1), 0);
}

TEST(SessionWindows, NotificationsGoThroughTheInstalledInterfaceOnly) {
    auto s = std::make_unique<CSession>();
    // This call relies on an empty slot, so a test that installs windows has to take them out
    // again. Without windows, notifying does nothing.
    s->RedrawPlayerInfoWnds();  // none installed: no window is told
    RecordingSessionWindows windows;
    shell::Install<ISessionWindows>(&windows);
    s->RedrawPlayerInfoWnds();
    EXPECT_EQ(windows.calls, std::vector<std::string>{"redraw players"});
    EXPECT_EQ(s->Windows(), &windows);
    shell::Install<ISessionWindows>(nullptr);
}

} // namespace

namespace {

// The same skill id goes into two tabs with different maximum levels, 5 and 9, so the level found
// tells which tab was searched first.
TEST(SessionSkillTree, TabsTakeTheirSkillsAndAreSearchedInOrder) {
    auto s = std::make_unique<CSession>();
    SKILL_INFO skill;
    skill.m_isValid = 1;
    skill.m_skillId = 28;
    skill.m_maxLevel = 5;
    s->AddSkill(1, skill);
    skill.m_maxLevel = 9;
    s->AddSkill(2, skill);
    s->AddSkill(3, skill);   // no fourth tab
    s->AddSkill(-1, skill);
    EXPECT_EQ(s->m_skillTreeTabs[0].size(), 0u);
    EXPECT_EQ(s->m_skillTreeTabs[1].size(), 1u);
    EXPECT_EQ(s->m_skillTreeTabs[2].size(), 1u);
    // The pointer leads into the tab's own record, so what is written through it changes the skill
    // tree. An id that no tab holds gives null.
    SKILL_INFO* found = s->FindSkill(28);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_maxLevel, 5);  // tab 1 before tab 2
    found->m_needSkills.emplace_back(1, 3);  // the record itself, not a copy
    EXPECT_EQ(s->m_skillTreeTabs[1].front().m_needSkills.size(), 1u);
    EXPECT_EQ(s->FindTreeSkill(29), nullptr);
}

// What a test writes into the session, in every field group and beside
// them, is back as it was once the test's guard goes; the world and clock
// the test gave the session are taken back.
TEST(ScopedSessionTest, EveryGroupAndLooseFieldIsPutBack) {
    // Each row pairs a write with a test that tells whether the old state is in place. The same
    // test is used twice: it must fail after the write and hold once the guard is gone.
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<bool()> unchanged;
    };
    // The values are read before any guard exists, and the rows compare with these copies instead
    // of assuming a fresh session, because g_session is shared with other tests.
    const int32_t aid = g_session.m_aid, hp = g_session.m_hp, money = g_session.m_money, pet = g_session.m_petId;
    const size_t party = g_session.m_partyList.size(), marks = g_session.m_mapMarks.size();
    const std::string name = g_session.GetPlayerName();
    // This switch is a global outside the session, and the guard has to put it back as well.
    const int lightmap = g_lightmapOn;
    const uint8_t whispers = g_session.m_pendingWhisperCount;
    const std::vector<Case> cases = {
        {"identity", [] { g_session.m_aid = 2000777; }, [&] { return g_session.m_aid == aid; }},
        {"status", [] { g_session.m_hp = 4321; }, [&] { return g_session.m_hp == hp; }},
        {"money", [] { g_session.m_money = 999; }, [&] { return g_session.m_money == money; }},
        {"table group's pet", [] { g_session.m_petId = 31; }, [&] { return g_session.m_petId == pet; }},
        {"masked name", [] { g_session.SetPlayerName("Odile"); },
         [&] { return g_session.GetPlayerName() == name; }},
        {"party list", [] { g_session.m_partyList.push_back({}); },
         [&] { return g_session.m_partyList.size() == party; }},
        {"late group's marks", [] { g_session.m_mapMarks[7] = {}; },
         [&] { return g_session.m_mapMarks.size() == marks; }},
        {"loose whisper count", [] { g_session.m_pendingWhisperCount = 9; },
         [&] { return g_session.m_pendingWhisperCount == whispers; }},
        {"lightmap switch", [] { g_lightmapOn = !g_lightmapOn; }, [&] { return g_lightmapOn == lightmap; }},
        {"wall clock", [] { g_session.m_wallClockMs = [] { return int64_t(5); }; },
         [] { return !g_session.m_wallClockMs || g_session.m_wallClockMs() != 5; }},
    };
    for (const Case& c : cases) {
        {
            // The guard is created before the write, so it can keep the old state, and it restores
            // that state at the closing brace. The check inside the block stops a write without
            // effect from passing as a successful restore.
            support::ScopedSession kept;
            c.write();
            EXPECT_FALSE(c.unchanged()) << c.what << ": the write did not reach the session";
        }
        EXPECT_TRUE(c.unchanged()) << c.what;
    }
}

} // namespace
