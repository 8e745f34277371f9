// The character server's replies as the login mode reads them: every list
// form, creation and deletion results, the second password, renaming and
// the map choice.
#include <gtest/gtest.h>

#include <cstring>

#include "login/char_packets.h"
#include "login_mode_fixture.h"
#include "shell/mode_mgr.h"
#include "testserver/char_server.h"

namespace {

using testserver::CharRecord;

// Ids count up from firstId, but slots restart at 0 on each call: Characters(3, 4) gives ids 4, 5,
// 6 in slots 0, 1, 2.
std::vector<CharRecord> Characters(size_t count, uint32_t firstId = 1) {
    std::vector<CharRecord> chars;
    for (size_t i = 0; i < count; ++i)
        chars.push_back({uint32_t(firstId + i), uint8_t(i), "Wenna" + std::to_string(i), "tarnwick01.gat"});
    return chars;
}

// g_session outlives a test, so the constructor sets the fields that would colour later results
// and the destructor takes the clock away again. Packets go straight to the mode; a connection is
// needed only by the tests that read what was sent back.
class CharServerTest : public LoginModeTest {
protected:
    CharServerTest() {
        Start(CLoginMode::kNotice);
        // The clock stands still, so deletion times can be compared exactly. The cast comes before
        // the multiplication because the product does not fit in 32 bits.
        g_session.m_wallClockMs = [] { return int64_t(1'800'000'000) * 1000; };
        g_session.m_secondPwdMode = 0;
        g_session.m_renameCharId = 0;
        std::memset(g_session.m_renameName, 0, sizeof g_session.m_renameName);
    }
    ~CharServerTest() override { g_session.m_wallClockMs = nullptr; }
    void Packet(const std::vector<uint8_t>& bytes) { mode->OnCharServerPacket(bytes.data(), int(bytes.size())); }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const Box& box : rec.windows.boxes) texts.push_back(box.text);
        return texts;
    }
    // Fields are written low byte first: two bytes of id, then four per word, cut off or filled
    // with zeros to reach size. Reply(0x28e, {1}, 4) gives 8e 02 01 00. The id is stored without a
    // check, so size must be at least 2.
    static std::vector<uint8_t> Reply(uint16_t id, std::initializer_list<uint32_t> words, size_t size) {
        std::vector<uint8_t> p(size, 0);
        p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
        size_t at = 2;
        for (uint32_t w : words) {
            for (int i = 0; i < 4 && at < size; ++i) p[at++] = uint8_t(w >> (8 * i));
        }
        return p;
    }
};

// A page of three records is full and a shorter one ends the list: 3, 3, 2 ends with 8 stored. The
// cases share one mode, so the last one, ending with nothing stored, also shows that a new list
// drops the old records.
TEST_F(CharServerTest, PagedListsEndWithTheirFirstShortPage) {
    struct Case { std::vector<size_t> pages; bool ended; size_t stored; } cases[] = {
        {{3, 3, 2}, true, 8},
        {{3, 3}, false, 6},     // exactly 6: a page of 0 must follow
        {{3, 3, 0}, true, 6},
        {{0}, true, 0},
    };
    for (const Case& c : cases) {
        Packet(testserver::PagedHeader(9));
        mode->RequestState(-1);
        uint32_t id = 1;
        for (size_t n : c.pages) {
            Packet(testserver::ListPage(Characters(n, id)));
            id += uint32_t(n);
        }
        EXPECT_EQ(mode->PendingState(), c.ended ? CLoginMode::kCharChoice : -1) << c.pages.size();
        EXPECT_EQ(mode->m_chars.size(), c.stored);
        if (c.ended) EXPECT_EQ(g_session.m_charCount, int(c.stored));
        // Names keep .gat while pages are still to come and become .rsw when the list ends. The
        // guard is needed because back() on an empty vector is undefined.
        if (c.stored) EXPECT_STREQ(mode->m_chars.back().mapName, c.ended ? "tarnwick01.rsw" : "tarnwick01.gat");
    }
}

TEST_F(CharServerTest, PageRequestsAreAsManyAsAListCanHold) {
    const SERVER_ADDR charServer{"127.0.0.1", 6121};
    ASSERT_TRUE(connection.Connect(&charServer));
    Packet(testserver::PageCount(2));
    EXPECT_EQ(Sent(), (std::vector<uint8_t>{0xa1, 0x09, 0xa1, 0x09}));
    Packet(testserver::PageCount(0xffffffff));  // 15 pages hold the longest list and its end
    // Sent() still holds the first four bytes. 42 records at three a page fill 14 pages, and a
    // short one must follow the last full page, which makes 15 requests of two bytes.
    EXPECT_EQ(Sent().size(), 4u + 2 * 15);
}

TEST_F(CharServerTest, APageThatWouldPassFortyTwoIsRefusedWhole) {
    Packet(testserver::PagedHeader(9));
    // These pages carry ids 1 to 42 and none is short, so the list is full but still open when the
    // next page arrives.
    for (int page = 0; page < 14; ++page) Packet(testserver::ListPage(Characters(3, uint32_t(1 + 3 * page))));
    ASSERT_EQ(mode->m_chars.size(), 42u);
    Packet(testserver::ListPage(Characters(1, 100)));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"CHARACTER_INFO Cnt Over 43 / 42"});
    EXPECT_EQ(mode->m_chars.size(), 42u);
    EXPECT_EQ(mode->m_charsReceived, 42);
    // A page whose length is no whole number of records stores nothing either.
    std::vector<uint8_t> ragged = testserver::ListPage(Characters(1, 200));
    ragged.resize(ragged.size() - 1);
    Packet(ragged);
    EXPECT_EQ(BoxTexts().back(), "CHARACTER_INFO size error!! CHARACTER_INFO size : 144");
    EXPECT_EQ(mode->m_chars.size(), 42u);
}

TEST_F(CharServerTest, PagedDeletionTimesBecomeWallClockTimes) {
    Packet(testserver::PagedHeader(9));
    auto chars = Characters(2);
    chars[1].deleteSeconds = 600;
    Packet(testserver::ListPage(chars));
    // Zero must stay zero rather than become the current time, because it marks a character with
    // no deletion reserved.
    EXPECT_EQ(mode->m_chars[0].deleteTime, 0u);
    EXPECT_EQ(mode->m_chars[1].deleteTime, 1'800'000'600u);
}

TEST_F(CharServerTest, OtherListFormsAreBoundedAndNeverNegative) {
    // 0x6b keeps its state, counts whole records, and a length below its header gives none.
    Packet(testserver::ClassicList(Characters(2)));
    EXPECT_EQ(mode->m_chars.size(), 2u);
    EXPECT_EQ(mode->PendingState(), -1);
    // With the length set to 24, taking off the header leaves less than nothing. The count has to
    // come out as 0, not as a huge unsigned number.
    std::vector<uint8_t> shortList = testserver::ClassicList({});
    shortList.resize(24);
    shortList[2] = 24;
    Packet(shortList);
    EXPECT_TRUE(mode->m_chars.empty());
    EXPECT_EQ(BoxTexts().back(), "CHARACTER_INFO size error!! character num : 0  CHARACTER_INFO size : 144");
    // 0x448: state 7; never more than 42 records.
    Packet(testserver::PlainList(Characters(45)));
    EXPECT_EQ(mode->m_chars.size(), 42u);
    EXPECT_EQ(g_session.m_charCount, 42);
    EXPECT_EQ(mode->PendingState(), CLoginMode::kCharChoice);
    // 0x28b: the records are the last whole ones; state 19.
    Packet(testserver::UnifiedList(Characters(3, 70)));
    EXPECT_EQ(mode->m_chars.size(), 3u);
    EXPECT_EQ(mode->m_chars.front().charId, 70u);
    EXPECT_EQ(mode->PendingState(), CLoginMode::kUnifiedCharChoice);
}

TEST_F(CharServerTest, CreationAndDeletionKeepTheCountTrue) {
    Packet(testserver::PlainList(Characters(42)));
    std::vector<uint8_t> made(146, 0);
    made[0] = 0x6d;
    const auto record = testserver::CharRecordBytes({900, 7, "Ossery", "tarnwick01.gat"});
    std::memcpy(made.data() + 2, record.data(), record.size());
    Packet(made);  // a full list takes no more
    EXPECT_EQ(mode->m_chars.size(), 42u);
    EXPECT_EQ(g_session.m_charCount, 42);
    // The session gets the record byte for byte, .gat name included, even when the list has no
    // room for it.
    EXPECT_EQ(0, std::memcmp(g_session.m_newCharRecord, record.data(), 144));

    Packet(testserver::PlainList(Characters(2)));
    Packet(made);
    ASSERT_EQ(mode->m_chars.size(), 3u);
    EXPECT_STREQ(mode->m_chars.back().name, "Ossery");
    EXPECT_STREQ(mode->m_chars.back().mapName, "tarnwick01.rsw");

    // 0x6f removes the selected slot's record, and lowers the count only then.
    g_session.m_selectedSlot = 5;  // no record there
    Packet(Reply(0x6f, {}, 2));
    // The list holds slots 0, 1 and 7, so slot 5 matches nothing.
    EXPECT_EQ(g_session.m_charCount, 3);
    g_session.m_selectedSlot = 0;
    Packet(Reply(0x6f, {}, 2));
    ASSERT_EQ(mode->m_chars.size(), 2u);
    EXPECT_EQ(mode->m_chars[0].charId, 2u);  // the others keep their order
    EXPECT_EQ(g_session.m_charCount, 2);
    EXPECT_EQ(mode->PendingState(), CLoginMode::kCharChoice);
}

// The words of a 0x828 reply are the character id, the result (1 for success) and the seconds
// left. An unknown id changes no deletion time, yet the reply still asks for kCharChoice.
TEST_F(CharServerTest, DeletionReservationsFindTheirCharacter) {
    Packet(testserver::PlainList(Characters(2)));
    // The list itself has already asked for kCharChoice, so that request is cleared to make the
    // reply's own visible.
    mode->RequestState(-1);
    Packet(Reply(0x828, {77, 1, 300}, 14));  // an id not in the list
    EXPECT_EQ(mode->m_chars[0].deleteTime, 0u);
    EXPECT_EQ(mode->m_chars[1].deleteTime, 0u);
    EXPECT_EQ(mode->PendingState(), CLoginMode::kCharChoice);
    Packet(Reply(0x828, {2, 1, 300}, 14));
    EXPECT_EQ(mode->m_chars[1].deleteTime, 1'800'000'300u);
    Packet(Reply(0x82c, {2, 1}, 10));
    EXPECT_EQ(mode->m_chars[1].deleteTime, 0u);
    struct Case { uint16_t id; uint32_t result; const char* box; } boxes[] = {
        {0x828, 4, "T1818"}, {0x828, 9, "T1816"}, {0x82a, 6, "T2369"}, {0x82c, 2, "T1817"},
    };
    for (const Case& c : boxes) {
        // Only 0x828 carries the third word, for 14 bytes; at a size of 10 Reply drops it.
        Packet(Reply(c.id, {2, c.result, 0}, c.id == 0x828 ? 14 : 10));
        EXPECT_EQ(BoxTexts().back(), c.box) << std::hex << c.id << " " << c.result;
    }
    // A reported deletion waits for the new list.
    mode->RequestState(-1);
    Packet(Reply(0x82a, {2, 1}, 10));
    EXPECT_EQ(mode->PendingState(), -1);
}

TEST_F(CharServerTest, SecondPasswordStates) {
    struct Case { uint16_t state; int mode; std::vector<std::string> boxes; bool closes; } cases[] = {
        {0, 0, {}, true}, {1, 2, {}, false}, {2, 4, {}, false}, {3, 3, {}, false}, {4, 5, {}, false},
        {5, -1, {"T1896"}, true}, {6, -1, {"T1897"}, true}, {7, 1, {}, false},
    };
    for (const Case& c : cases) {
        // -1 is none of the modes 0 to 5, so it shows where a state leaves the mode alone, as 5
        // and 6 do.
        g_session.m_secondPwdMode = -1;
        rec.windows.boxes.clear();
        rec.windows.closed.clear();
        mode->RequestState(-1);
        Packet(testserver::PinState(0xabc0 + c.state, 4242, c.state));
        EXPECT_EQ(g_session.m_keypadSeed, 0xabc0u + c.state);
        EXPECT_EQ(g_session.m_secondPwdMode, c.mode) << c.state;
        EXPECT_EQ(BoxTexts(), c.boxes) << c.state;
        EXPECT_EQ(rec.windows.closed == std::vector<int>{199}, c.closes) << c.state;
        EXPECT_EQ(mode->PendingState(), CLoginMode::kCharChoice);
        // Each case sends the same 4242, so a later state could not tell its own write from an
        // earlier one.
        if (c.state >= 1 && c.state <= 4) EXPECT_EQ(g_session.m_secondPwdAid, 4242u);
    }
    mode->RequestState(-1);
    Packet(testserver::PinState(1, 1, 9));  // no such state
    EXPECT_EQ(mode->PendingState(), -1);
}

// State 8 reports a wrong PIN. The first two show T1892; the third shows T1907 and stops both the
// mode's loop and the manager's, which is why the manager's flag is raised beforehand.
TEST_F(CharServerTest, TheThirdWrongPinQuitsAndStateOneForgetsTheCount) {
    g_modeMgr.m_isLooping = 1;
    Packet(testserver::PinState(1, 1, 8));
    Packet(testserver::PinState(1, 1, 2));  // states 2 to 4 keep the count
    Packet(testserver::PinState(1, 1, 8));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"T1892", "T1892"}));
    EXPECT_EQ(mode->m_isLooping, 1);
    Packet(testserver::PinState(1, 1, 8));
    EXPECT_EQ(BoxTexts().back(), "T1907");
    EXPECT_EQ(mode->m_isLooping, 0);
    EXPECT_EQ(g_modeMgr.m_isLooping, 0);
    g_modeMgr.m_isLooping = 1;
    Packet(testserver::PinState(1, 1, 1));
    EXPECT_EQ(mode->m_pinFailCount, 0);
}

// The mode decides what opens after window 5: nothing for 0 and 1, 199 for 2 and 3, 200 for 4 and
// 5. The set-up flag becomes 0 with 199 and 1 with 200; otherwise the test's -1 remains.
TEST_F(CharServerTest, StateSevenOpensTheKeypadOfTheMode) {
    // Mode 3 starts the change flow (Change pressed); mode 4 the set-up
    // window past its first row (Change, then OK with 1).
    constexpr int kUiButton = 6;  // a button of the window pressed
    using Presses = std::vector<std::vector<intptr_t>>;
    struct Case { int mode; std::vector<int> opened; int setUp; Presses presses; } cases[] = {
        {0, {5}, -1, {}},           {1, {5}, -1, {}},
        {2, {5, 199}, 0, {}},       {3, {5, 199}, 0, {{199, 255, 0}}},
        {4, {5, 200}, 1, {{200, 255, 0}, {200, 147, 1}}}, {5, {5, 200}, 1, {}},
    };
    for (const Case& c : cases) {
        g_session.m_secondPwdMode = c.mode;
        g_session.m_isSecondPwdSetUp = -1;
        rec.windows.opened.clear();
        rec.windows.messages.clear();
        mode->RequestState(CLoginMode::kCharChoice);
        Frame();
        EXPECT_EQ(rec.windows.opened, c.opened) << c.mode;
        EXPECT_EQ(g_session.m_isSecondPwdSetUp, c.setUp) << c.mode;
        Presses presses;
        // Only button presses on windows 199 and up are compared, so other messages do not matter.
        // In {200, 147, 1} the button is 147 and its value 1.
        for (const WindowMsg& m : rec.windows.messages)
            if (m.id >= 199 && m.message == kUiButton) presses.push_back({m.id, m.a, m.b});
        EXPECT_EQ(presses, c.presses) << c.mode;
    }
}

TEST_F(CharServerTest, PinResultsTakeTheNewSeed) {
    std::vector<uint8_t> p = Reply(0x8bb, {}, 8);
    p[2] = 2;  // result 2
    p[4] = 0x11, p[5] = 0x22;
    Packet(p);
    // The seed starts at byte 4, low byte first, so 11 22 reads as 0x2211.
    EXPECT_EQ(g_session.m_keypadSeed, 0x2211u);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"T1896"});
    EXPECT_EQ(rec.windows.closed, std::vector<int>{200});
    EXPECT_EQ(mode->PendingState(), CLoginMode::kCharChoice);
}

TEST_F(CharServerTest, RenameQuestionFormatsOnlyTheExpectedText) {
    g_session.m_renameCharId = 31;
    std::memset(g_session.m_renameName, 'z', sizeof g_session.m_renameName);  // no end within its field
    rec.windows.answers = {login::kAnswerYes};
    const SERVER_ADDR charServer{"127.0.0.1", 6121};
    ASSERT_TRUE(connection.Connect(&charServer));
    Packet(Reply(0x28e, {1}, 4));
    ASSERT_EQ(rec.windows.boxes.size(), 1u);
    EXPECT_EQ(rec.windows.boxes[0].kind, login::kBoxYesNo);
    const std::vector<uint8_t> sent = Sent();
    // Without this check, end() - 6 could lie before the beginning. Those six bytes are 0x28f and
    // the character id 31.
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(sent.end() - 6, sent.end()), (std::vector<uint8_t>{0x8f, 0x02, 31, 0, 0, 0}));
}

TEST_F(CharServerTest, UnsafeMapNamesAreNeverOffered) {
    // After four header bytes come entries of 20, a four-byte state and a 16-byte name each,
    // starting at 4, 24 and 44. The zero fill ends the names copied in.
    std::vector<uint8_t> p(4 + 20 * 3, 0);
    p[0] = 0x40, p[1] = 0x08, p[2] = uint8_t(p.size());
    std::memcpy(&p[4 + 4], "../x.gat", 8);
    std::memcpy(&p[24 + 4], "ice_fld02.gat", 13);
    p[44] = 1;  // not selectable
    std::memcpy(&p[44 + 4], "fog_fld03.gat", 13);
    Packet(p);
    ASSERT_EQ(mode->m_mapStates.size(), 1u);
    // The index is the entry's place in the packet, not in the filtered list, so the second entry
    // keeps 1 although it is the only one left.
    EXPECT_EQ(mode->m_mapStates[0].index, 1);
    EXPECT_EQ(mode->PendingState(), CLoginMode::kMapChoice);
    p.resize(p.size() - 1);
    p[2] = uint8_t(p.size());
    Packet(p);
    EXPECT_EQ(BoxTexts().back(), "mismatch MapState size(size = 20)");
}

// The stem is what stands before the last four characters, whatever they are: "mapname" loses
// "name" just as others lose ".gat". One forbidden character, such as a blank or a slash, refuses
// the whole name.
TEST(CharPackets, MapNamesBecomeFileNamesOnlyWhenPlain) {
    struct Case { const char* name; std::optional<std::string> stem; } cases[] = {
        {"mapname", "map"}, {"ab", std::nullopt}, {"../x.gat", std::nullopt}, {"", std::nullopt},
        {"prt@fild-08.gat", "prt@fild-08"}, {"a b.gat", std::nullopt}, {"x\\y.gat", std::nullopt},
        {"0123456789abcdefXYZ", "0123456789ab"},  // terminated at 16 characters
    };
    for (const Case& c : cases) EXPECT_EQ(login::SafeMapStem(c.name), c.stem) << c.name;
    char shortName[16] = "abcd";
    // Four characters leave nothing before the ending, so the name stays as it is, whereas an
    // unsafe name is emptied.
    login::ToWorldFileName(shortName);
    EXPECT_STREQ(shortName, "abcd");
    char unsafe[16] = "../../etc.gat";
    login::ToWorldFileName(unsafe);
    EXPECT_STREQ(unsafe, "");
}

// The 24 bits run from the highest down: ten for x, ten for y, four for the direction. For 12 34
// 56, x = 0x12 * 4 + (0x34 >> 6) = 72, y = (0x34 & 0x3f) * 16 + 5 = 837, and the direction is 6.
TEST(CharPackets, PackedPositions) {
    struct Case { uint8_t b[3]; int x, y, dir; } cases[] = {
        {{0xff, 0xff, 0xff}, 1023, 1023, 15}, {{0x12, 0x34, 0x56}, 72, 837, 6}, {{0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const login::EntryPosition pos = login::UnpackPosition(c.b);
        EXPECT_EQ(pos.x, c.x);
        EXPECT_EQ(pos.y, c.y);
        EXPECT_EQ(pos.dir, c.dir);
        // The test server packs it back the same way.
        const auto accept = testserver::ZoneAccept(0, c.x, c.y, c.dir, false);
        EXPECT_EQ(std::vector<uint8_t>(accept.begin() + 6, accept.begin() + 9), std::vector<uint8_t>(c.b, c.b + 3));
    }
}

} // namespace
