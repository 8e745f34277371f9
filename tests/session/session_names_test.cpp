// The session's small name and number services: the look-alike test (with
// names past the 24-byte buffer), typed numbers and names, party colours,
// layout scaling, the admin right, emblem file names, underscores in
// double-byte text and hit sounds.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "data/tables/guild_info.h"
#include "platform/core/project_rand.h"
#include "render/text/language_values.h"
#include "session/session.h"
#include "session/session_accounts.h"
#include "shell/globals.h"

namespace {

// The comparison answers like strcmp: 0 means the two names pass for each other, 1 means they do
// not. The rows sit on both sides of each limit: two letters in front or two differing positions
// still match, while five in front or three differing positions do not.
TEST(SessionNames, LookAlikeNames) {
    const std::string longA(40, 'q');
    std::string longB = longA;
    // The change covers offsets 25 to 35, and the last byte compared is offset 22. If those eleven
    // positions were compared, the pair would break the limit of two differences and give 1.
    longB.replace(25, 11, 11, 'z');  // past the 23 bytes compared: cut off, never read
    struct Case {
        std::string a, b;
        int expected;
        const char* why;
    };
    // "Bxramble" needs more than a position-by-position count: after the extra x each later letter
    // is shifted by one, so nearly every position differs although a single letter was added.
    const Case cases[] = {
        {"Il", "lI", 0, "capital i and small L are one letter"},
        {"xxBram", "Bram", 0, "two letters put in front"},
        {"xBram", "Bram", 0, "one letter put in front"},
        {"xxxxxBram", "Bram", 1, "five letters in front"},
        {"Wilmar", "Wixmqr", 0, "two positions differ"},
        {"Wilmar", "Wxxxar", 1, "three positions differ"},
        {"Bxramble", "Bramble", 0, "one letter slipped in"},
        {"Wren", "Wren", 0, "the same name"},
        {"Orla", "Dunstan", 1, "another name"},
        {longA, longB, 0, "long names are cut to 23 bytes"},
        {longA + "x", longA, 0, "both cut to the same 23 bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSession::CompareLookAlikeName(c.a.c_str(), c.b.c_str()), c.expected) << c.why;
    // A null name is answered as a different name, so it must not be read.
    EXPECT_EQ(CSession::CompareLookAlikeName(nullptr, "Wren"), 1);
}

// Both lookups use the tolerant comparison, so a true answer means "this name or one close to it",
// not an exact entry in the list.
TEST(SessionNames, FriendsAndGuildMembersLookAlike) {
    CSession session;
    MEMBER_INFO friendEntry;
    friendEntry.m_name = "Wilmar";
    session.m_friendList.push_back(friendEntry);
    // The third letter is a capital i standing in for the small L of "Wilmar".
    EXPECT_TRUE(session.IsFriendName("WiImar"));
    EXPECT_TRUE(session.IsFriendName("xxWilmar"));
    EXPECT_FALSE(session.IsFriendName("Dunstan"));

    GUILD_MEMBER_INFO member{};
    member.m_charName = "Orlaith";
    g_guildInfo.AddMember(member);
    // The zero in place of the O changes one position, within the two that may differ.
    EXPECT_TRUE(session.IsGuildMemberLookAlike("0rlaith"));
    EXPECT_FALSE(session.IsGuildMemberLookAlike("Bramble"));
    // The guild record is global, so a member left here would still be found by tests that run
    // later in the same process.
    g_guildInfo.ClearMembers();
}

// Commas are taken out in place and the rest moves forward, with blanks filling the end so that
// the length stays the same: "12,3,4" has six characters and becomes "1234" plus two blanks.
// Digits and blanks pass as a number; a letter or a minus sign does not, yet the commas are
// removed even when the answer is false.
TEST(SessionNames, TypedNumbersAndNames) {
    struct Case {
        const char* text;
        const char* after;
        bool number;
    };
    for (const Case& c : {Case{"1,000", "1000 ", true}, Case{"1a", "1a", false}, Case{"12,3,4", "1234  ", true},
                          Case{"", "", true}, Case{"1 000", "1 000", true}, Case{",-5", "-5 ", false}}) {
        // The text is copied because the call writes into it, and a string literal must not be
        // written to. The longest row needs seven bytes with its terminator.
        char buffer[16];
        std::strcpy(buffer, c.text);
        EXPECT_EQ(CSession::StripCommasAndCheckNumber(buffer), c.number) << c.text;
        EXPECT_STREQ(buffer, c.after) << c.text;
    }
    EXPECT_FALSE(CSession::StripCommasAndCheckNumber(nullptr));

    // An empty text counts as having an edge blank, while a blank between two words does not
    // count.
    EXPECT_TRUE(CSession::HasEdgeBlank(""));
    EXPECT_TRUE(CSession::HasEdgeBlank(" Wren"));
    EXPECT_TRUE(CSession::HasEdgeBlank("Wren "));
    EXPECT_FALSE(CSession::HasEdgeBlank("Wren Ash"));

    for (int ch : {'-', 'h', 'o'}) EXPECT_FALSE(CSession::IsPlainTalkChar(ch)) << char(ch);
    EXPECT_TRUE(CSession::IsPlainTalkChar('a'));
}

// Indexes 0 to 15 are accepted. Index 15 shares the colour of index 3, so two members can look
// alike and the colour does not identify a member.
TEST(SessionNames, PartyMemberColours) {
    EXPECT_EQ(CSession::GetPartyMemberColor(0), 0xFF0A3278u);
    EXPECT_EQ(CSession::GetPartyMemberColor(3), 0xFF780000u);
    EXPECT_EQ(CSession::GetPartyMemberColor(15), CSession::GetPartyMemberColor(3));
    EXPECT_EQ(CSession::GetPartyMemberColor(14), 0xFF320032u);
    // An index below 0 or above 15 gets this one grey instead of reading outside the colours.
    for (int other : {-1, 16, 1000}) EXPECT_EQ(CSession::GetPartyMemberColor(other), 0xFF323232u) << other;
}

// Layouts are drawn for 1280 by 1024. x becomes x * width / 1280; y becomes y * (height - 17) /
// 1024, rounded, plus 17 for the band at the top. At 1024 by 768 the factor for y is 751 / 1024,
// so 0 lands on 17 and 1024 on 768.
TEST(SessionNames, LayoutRectanglesScaleToTheClientSize) {
    // The client size is global; it is put back at the end so that other tests keep the size they
    // expect.
    const int width = g_windowWidth, height = g_windowHeight;
    g_windowWidth = 1024;
    g_windowHeight = 768;
    int32_t whole[4] = {0, 0, 1280, 1024};
    CSession::ScaleLayoutRect(whole);
    EXPECT_EQ(whole[0], 0);
    EXPECT_EQ(whole[1], 17);
    EXPECT_EQ(whole[2], 1024);
    EXPECT_EQ(whole[3], 768);
    int32_t inner[4] = {640, 512, 100, 100};  // y: 512 * 751 / 1024 = 375.5 rounds up
    CSession::ScaleLayoutRect(inner);
    EXPECT_EQ(inner[0], 512);
    EXPECT_EQ(inner[1], 376 + 17);
    EXPECT_EQ(inner[2], 80);
    // 100 * 751 / 1024 is 73.3, which rounds down, where 375.5 above rounds up.
    EXPECT_EQ(inner[3], 73 + 17);
    CSession::ScaleLayoutRect(nullptr);
    g_windowWidth = width;
    g_windowHeight = height;
}

// The world map's rectangles of every listed page and the pages' bounds
// scale to the client size; a page past the count the table gave stays.
TEST(SessionNames, WorldMapRectanglesScaleToTheClientSize) {
    const int width = g_windowWidth, height = g_windowHeight;
    g_windowWidth = 640;
    g_windowHeight = 529;  // 512 rows below the band: y halves
    CSession session;
    const auto rect = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        WORLDMAP_RECT out;
        out.m_mapName = "tarnwick01";
        out.m_left = l, out.m_top = t, out.m_right = r, out.m_bottom = b, out.m_valid = 1;
        return out;
    };
    // A vector of the four corners lets one EXPECT_EQ compare a rectangle and print all its
    // numbers on failure.
    const auto corners = [](const WORLDMAP_RECT& r) { return std::vector<int32_t>{r.m_left, r.m_top, r.m_right, r.m_bottom}; };
    // The count is one lower than the number of pages held, so page 1 must keep its numbers: 100,
    // 200, 300, 400 stay, while on page 0 they become 50, 117, 150, 217.
    session.m_worldMapPageCount = 1;
    session.m_worldMapPages.assign(2, {});
    session.m_worldMapPages[0]["tarnwick01"] = rect(100, 200, 300, 400);
    session.m_worldMapPages[1]["tarnwick02"] = rect(100, 200, 300, 400);
    session.m_worldMapPageBounds[0] = rect(0, 0, 1280, 1024);
    EXPECT_EQ(session.ScaleWorldMapRects(), 1);
    EXPECT_EQ(corners(session.m_worldMapPages[0]["tarnwick01"]), (std::vector<int32_t>{50, 117, 150, 217}));
    EXPECT_EQ(corners(session.m_worldMapPages[1]["tarnwick02"]), (std::vector<int32_t>{100, 200, 300, 400}));
    EXPECT_EQ(corners(session.m_worldMapPageBounds[0]), (std::vector<int32_t>{0, 17, 640, 529}));
    // The loop has to stop at the smaller of the count and the pages held. Page 1 is the one
    // checked because it still had its unscaled numbers before this call.
    session.m_worldMapPageCount = 5;  // more than the pages read: only those there
    EXPECT_EQ(session.ScaleWorldMapRects(), 1);
    EXPECT_EQ(corners(session.m_worldMapPages[1]["tarnwick02"]), (std::vector<int32_t>{50, 117, 150, 217}));
    g_windowWidth = width;
    g_windowHeight = height;
}

class ListedAccounts final : public ISessionAccounts {
public:
    bool IsAdminAccount(int32_t accountId) override { return accountId == 2000001; }
};

// The right needs three things at once: an installed account list, the session's account on it,
// and kind 7. The first loop runs before the install to show that kind 7 alone is refused.
TEST(SessionNames, OnlyKindSevenForAListedAccount) {
    CSession session;
    for (int kind = 0; kind <= 9; ++kind) EXPECT_FALSE(session.HasAdminRight(kind)) << "no list: kind " << kind;
    ListedAccounts accounts;
    // The guard is declared after the list, so it is destroyed first and the slot does not point
    // at a dead object.
    shell::ScopedInstall<ISessionAccounts> install(&accounts);
    for (const int32_t aid : {2000001, 2000002}) {
        session.m_aid = aid;
        for (int kind = 0; kind <= 9; ++kind)
            EXPECT_EQ(session.HasAdminRight(kind), aid == 2000001 && kind == 7) << aid << " kind " << kind;
    }
}

TEST(SessionNames, EmblemFileNames) {
    CSession session;
    // Version 0 or below selects the stock picture, whose path has folders and leaves the server
    // name out.
    EXPECT_EQ(session.MakeEmblemFileName(12, 0), "..\\data\\texture\\effect\\flagGraffiti12.ebm");
    EXPECT_EQ(session.MakeEmblemFileName(12, -1), "..\\data\\texture\\effect\\flagGraffiti12.ebm");
    struct Case {
        const char* server;
        int32_t guild;
        std::string expected;
    };
    // Slashes, backslashes and colons in the server name each turn into an underscore, since the
    // name becomes part of a file name. Dots stay, because without a separator they cannot change
    // the folder. A negative guild id gives no name at all.
    for (const Case& c : {Case{"Fenmoor", 12, "Fenmoor_12_3.ebm"},
                          Case{"..\\..\\up", 12, ".._.._up_12_3.ebm"},  // never a folder step
                          Case{"a/b:c", 7, "a_b_c_7_3.ebm"},
                          Case{"", 12, "__12_3.ebm"},
                          Case{"Fenmoor", -5, ""}}) {  // not a plain emblem name
        session.m_serverName = c.server;
        const std::string name = session.MakeEmblemFileName(c.guild, 3);
        EXPECT_EQ(name, c.expected) << c.server;
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << c.server;
    }
}

TEST(SessionNames, ItemNameColours) {
    ITEM_INFO item;
    EXPECT_EQ(CSession::GetItemNameColor(item), 0xFFAAAAAAu) << "unidentified";
    item.m_isIdentified = 1;
    EXPECT_EQ(CSession::GetItemNameColor(item), 0xFFFFFFFFu);
    // A worn item is yellow even though it is also identified, so the wear state is decided ahead
    // of the white of identified items.
    item.m_wearState = 2;
    EXPECT_EQ(CSession::GetItemNameColor(item), 0xFFFFFF00u);
}

TEST(SessionNames, UnderscoresStepByCharacters) {
    const int codePage = g_codePage;
    // The code page decides which bytes begin a two-byte character. Under 949 the byte 0x81 does,
    // so the underscore after it belongs to that character.
    g_codePage = 949;
    CSession session;
    EXPECT_EQ(session.ReplaceUnderscores("Iron_Sword_"), "Iron Sword ");
    // 0x81 leads a character whose second byte is 0x5F: it stays.
    EXPECT_EQ(session.ReplaceUnderscores("\x81_a_"), "\x81_a ");
    g_codePage = codePage;
}

TEST(SessionNames, HitSoundsFollowTheSeededSequence) {
    std::set<std::string> fire, wind, normal;
    // A fixed seed makes the 64 rounds draw the same sounds in each run, so the test cannot fail
    // by chance, and 64 rounds are enough for every variant to turn up.
    qv::SeedRand(20261215);
    for (int i = 0; i < 64; ++i) {
        fire.insert(CSession::GetHitSoundName(3));
        wind.insert(CSession::GetHitSoundName(4));
        normal.insert(CSession::GetHitSoundName(0));
    }
    EXPECT_EQ(fire, (std::set<std::string>{"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"}));
    EXPECT_EQ(wind, (std::set<std::string>{"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"}));
    EXPECT_EQ(normal.size(), 4u);
    EXPECT_TRUE(normal.count("_enemy_hit_normal4.wav"));
    qv::SeedRand(7);
    const std::string first = CSession::GetHitSoundName(1);
    qv::SeedRand(7);
    EXPECT_EQ(CSession::GetHitSoundName(1), first) << "one seed, one sound";
}

} // namespace
