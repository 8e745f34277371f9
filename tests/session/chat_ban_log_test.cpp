// The chat-ban log: bans given and taken back, counted per server, and the
// log file read back at the next start, also when it is damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "data/data_test_env.h"
#include "platform/core/fs.h"
#include "session/prohibition_log.h"
#include "session/session.h"
#include "session/session_world.h"

using datatest::TempWorkDir;

namespace {

// One actor answers for both players, so it can't tell them apart; the id and GetActorName do
// that.
class StandingActor final : public ISessionActor {
public:
    int GetJob() const override { return 0; }
    int32_t GetGuildId() const override { return 0; }
    int GetScreenX() const override { return 0; }
    int GetScreenY() const override { return 0; }
    float GetScreenScale() const override { return 1.0f; }
};

// The players in view, by account id, with their names.
class PlayersInView final : public ISessionWorld {
public:
    ISessionActor* GetGameActorById(int32_t id) override { return names.count(id) ? &actor : nullptr; }
    ISessionActor* GetPlayer() override { return nullptr; }
    bool IsPvpMap() const override { return false; }
    bool IsBattlegroundMap() const override { return false; }
    // Looks the id up with count first, because names[id] on an unknown id would insert an empty
    // name and so put that player in view.
    std::string GetActorName(int32_t id) override { return names.count(id) ? names[id] : std::string(); }

    std::map<int32_t, std::string> names = {{7, "Wrenna"}, {9, "Obblin"}};
    StandingActor actor;
};

class ChatBanLogTest : public ::testing::Test {
protected:
    // Both are needed before a ban is added: the world decides who is in view and gives the name,
    // and the server name is stored with the ban and compared when bans are counted.
    ChatBanLogTest() {
        session.SetWorld(&world);
        session.m_serverName = "Brine";
    }
    // Reads the file anew on each call, so the tests see what was really written and not the
    // session's list. A file that can't be read counts as no records.
    std::vector<PROHIBITION_LOG_INFO> OnDisk() {
        const auto bytes = platform::ReadFile(kProhibitionLogFile);
        return bytes ? ReadProhibitionLog(bytes->data(), bytes->size()) : std::vector<PROHIBITION_LOG_INFO>{};
    }

    // Members are destroyed in reverse order, so the session goes first, while the world it was
    // given and the folder still exist.
    TempWorkDir dir;
    PlayersInView world;
    CSession session;
};

TEST_F(ChatBanLogTest, ATakeBackRemovesTheLaterBanAndHoldsAfterARestart) {
    session.AddProhibitionLog(7, 10);
    session.AddProhibitionLog(7, 30);
    ASSERT_EQ(OnDisk().size(), 2u);
    EXPECT_STREQ(OnDisk()[0].m_characterName, "Wrenna");
    EXPECT_STREQ(OnDisk()[0].m_serverName, "Brine");
    EXPECT_EQ(session.CountProhibitionLogByActor(7), 2);

    // Fewer minutes than the later ban: refused, nothing changes.
    EXPECT_EQ(session.RemoveProhibitionLog(7, 20), CSession::BanRemoval::Shorter);
    // Account 9 is in view but has no ban, which is a different answer from asking for too few
    // minutes.
    EXPECT_EQ(session.RemoveProhibitionLog(9, 60), CSession::BanRemoval::NoRecord);
    EXPECT_EQ(OnDisk().size(), 2u);
    // Exactly its minutes: the later one goes, in memory and on disk.
    EXPECT_EQ(session.RemoveProhibitionLog(7, 30), CSession::BanRemoval::Removed);
    ASSERT_EQ(session.m_chatBanList.size(), 1u);
    EXPECT_EQ(session.m_chatBanList[0].m_minutes, 10);
    ASSERT_EQ(OnDisk().size(), 1u);
    EXPECT_EQ(OnDisk()[0].m_minutes, 10);

    // A second session begins with an empty list, so the one ban it counts can only come from the
    // file. It needs the same server name, or the loaded ban would not be counted.
    CSession restarted;
    restarted.SetWorld(&world);
    restarted.m_serverName = "Brine";
    restarted.LoadProhibitionLog();
    EXPECT_EQ(restarted.CountProhibitionLogByActor(7), 1);
    EXPECT_STRNE(CSession::ChatBanRemovalText(CSession::BanRemoval::Removed), "");
}

TEST_F(ChatBanLogTest, BansOnAnotherServerAreNotCounted) {
    session.AddProhibitionLog(7, 10);
    session.m_serverName = "Moss";
    session.AddProhibitionLog(7, 10);
    session.AddProhibitionLog(7, 15);
    // All bans share one list and the current server name selects among them: two for "Moss", then
    // one for "Brine" once the name is switched back. The list holds three in the end. An account
    // in view without bans gives 0, one out of view gives -1.
    EXPECT_EQ(session.CountProhibitionLogByActor(7), 2);
    session.m_serverName = "Brine";
    EXPECT_EQ(session.CountProhibitionLogByActor(7), 1);
    EXPECT_EQ(session.CountProhibitionLogByActor(9), 0);
    EXPECT_EQ(session.CountProhibitionLogByActor(12), -1);  // not in view
    session.AddProhibitionLog(12, 10);                       // not in view: not recorded
    EXPECT_EQ(session.m_chatBanList.size(), 3u);
}

TEST_F(ChatBanLogTest, LongNamesAreCutToTheField) {
    world.names[7] = std::string(50, 'n');
    session.m_serverName = std::string(40, 's');
    session.AddProhibitionLog(7, 5);
    ASSERT_EQ(OnDisk().size(), 1u);
    // 31 characters remain of the 50 and of the 40, which leaves room for the closing zero that
    // strlen relies on.
    EXPECT_EQ(std::strlen(OnDisk()[0].m_characterName), 31u);
    EXPECT_EQ(std::strlen(OnDisk()[0].m_serverName), 31u);
}

// A file of two good records followed by `tail`, under the count given.
std::string Damaged(int32_t count, const std::string& tail) {
    PROHIBITION_LOG_INFO record;
    std::strcpy(record.m_characterName, "Wrenna");
    std::strcpy(record.m_serverName, "Brine");
    std::string file = WriteProhibitionLog({record, record});
    // Overwrites the count in the first four bytes, lowest byte first, and leaves the records
    // alone. The cast to unsigned makes -1 come out as four 0xFF bytes.
    for (int i = 0; i < 4; ++i) file[size_t(i)] = char((uint32_t(count) >> (8 * i)) & 0xFF);
    return file + tail;
}

std::string Int(int32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(char((uint32_t(value) >> (8 * i)) & 0xFF));
    return out;
}

// A record is two names, each behind a four-byte length that includes its closing zero, and then
// five numbers in 20 bytes. An empty name therefore has length 1, and 0 is refused. The damaged
// third record must not cost the two good ones before it. A count of 0x7FFFFFFF ends with the
// bytes, while a count of 1 ends the reading although a second record follows.
TEST(ProhibitionLogFileTest, ReadingEndsAtTheFirstBadRecord) {
    struct Case {
        const char* what;
        std::string file;
        size_t records;
    } cases[] = {
        {"a name length of 200", Damaged(3, Int(200) + std::string(200, 'x') + Int(1) + std::string(1, '\0')), 2},
        {"a name length of 33", Damaged(3, Int(33) + std::string(33, '\0')), 2},
        {"a name length of 0", Damaged(3, Int(0)), 2},
        {"a negative name length", Damaged(3, Int(-4)), 2},
        {"a name without its zero", Damaged(3, Int(3) + "abc" + Int(1) + std::string(1, '\0') + std::string(20, '\0')), 2},
        {"a record cut short", Damaged(3, Int(2) + std::string("a\0", 2) + Int(2)), 2},
        {"a count far beyond the bytes", Damaged(0x7FFFFFFF, ""), 2},
        {"a negative count", Damaged(-1, ""), 0},
        {"a count below the records", Damaged(1, ""), 1},
        {"three bytes", "abc", 0},
    };
    for (const Case& c : cases) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.file.data());
        EXPECT_EQ(ReadProhibitionLog(bytes, c.file.size()).size(), c.records) << c.what;
    }
}

TEST(ProhibitionLogFileTest, RecordsComeBackAsWritten) {
    PROHIBITION_LOG_INFO record;
    record.m_accountId = 2000001;
    record.m_characterId = 150001;
    record.m_minutes = 60;
    record.m_date = 2026u << 16 | 12u << 8 | 15u;
    record.m_time = 21u << 16 | 5u << 8 | 9u;
    std::strcpy(record.m_characterName, "Obblin");
    std::strcpy(record.m_serverName, "Moss");
    const std::string file = WriteProhibitionLog({record});
    const auto back = ReadProhibitionLog(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    ASSERT_EQ(back.size(), 1u);
    // Compares the whole record byte by byte, so the name fields must match behind their closing
    // zeros as well.
    EXPECT_EQ(std::memcmp(&back[0], &record, sizeof record), 0);
    // Count, two names with their lengths, five numbers.
    EXPECT_EQ(file.size(), 4u + 4 + 7 + 4 + 5 + 20);
}

}  // namespace
