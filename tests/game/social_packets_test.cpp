// The party, booking, guild, friend, family, chat-room and whisper-block
// packets: their chat lines (text, colour, display type), the windows they
// open, and the guild emblems they store in the emblem cache.
#include <filesystem>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "../files/temp_dir.h"
#include "bitmaps/bitmap_writer.h"
#include "bitmaps/emblem_writer.h"
#include "data/tables/guild_info.h"
#include "data/tables/table_neighbours.h"
#include "game/mode_messages.h"
#include "game/packets/guild_result_packets.h"
#include "game/packets/social_packets.h"
#include "net/net_alerts.h"
#include "packet_group_fixture.h"
#include "packets/friend_packets.h"
#include "packets/guild_packets.h"

using namespace gametest;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kRed = 255, kYellow = 65535, kNotice = 16776960;

// The social group alone over the packet fakes, the mode's lines reaching
// the chat, with the guild results' group beside it.
class SocialPacketTest : public ChatPacketGroupTest<game::SocialPackets> {
protected:
    SocialPacketTest() {
        game::GuildResultPackets(context).Register(pump);
        shell::Install<IGuildSession>(&g_session);
        g_session.m_isNoTrade = 0;
        g_guildInfo.Clear();
        g_session.SetPlayerName("Rowan Fieldmarch");
        names.yellow.clear();
        windows.textMsgs = {{28, 44}};  // the other windows take their name after an id
    }
    ~SocialPacketTest() override {
        shell::Install<IGuildSession>(nullptr);
        g_guildInfo.Clear();
    }
    static std::string Line(const std::string& text, uint32_t colour, int type) {
        return "1 " + text + " " + std::to_string(colour) + " " + std::to_string(type);
    }
};

TEST_F(SocialPacketTest, ResultsBecomeChatLines) {
    struct Case {
        packets::Bytes packet;
        std::vector<std::string> chat;
    };
    const std::string expLine = "text 291 - text 292 : ";
    const Case cases[] = {
        {packets::SocialByte(0x00FA, 0), {"shown", Line("text 77", kNotice, 0)}},
        {packets::SocialByte(0x00FA, 3), {"shown", Line("text 1387", kRed, 0)}},
        {packets::SocialByte(0x00FA, 9), {"shown"}},
        {packets::PartyExpShare(1), {"shown", Line(expLine + "text 288", kYellow, 11)}},
        {packets::PartyExpShare(2), {"shown", Line("text 373", kYellow, 11)}},
        // A value with no text changes the option and prints nothing.
        {packets::PartyExpShare(3), {"shown"}},
        // Pick-up value 5 has no text: the experience and sharing lines only.
        {packets::PartyOptions(0, 5, 1),
         {"shown", Line(expLine + "text 287", kYellow, 11), Line("text 291 - text 738 : text 288", kYellow, 11)}},
        {packets::PartyOptions(2, 1, 7),
         {"shown", Line(expLine + "text 287(text 1535)", kYellow, 11), Line("text 291 - text 293 : text 290", kYellow, 11)}},
        {packets::SocialByte(0x02C9, 1), {Line("text 1325", 0x64FFFF, 0)}},
        {packets::SocialByte(0x02C9, 0), {Line("text 1326", 0x64FFFF, 0)}},
        // Disbanding: result 1 in display type 0, 0 and 2 in the guild's.
        {packets::GuildDisbanded(0), {Line("text 400", kYellow, 4)}},
        {packets::GuildDisbanded(1), {Line("text 401", kYellow, 0)}},
        {packets::GuildDisbanded(2), {Line("text 402", kYellow, 4)}},
        {packets::GuildDisbanded(3), {}},
        {packets::GuildLeaveText("Corwen Ashby"), {Line("text 367", kYellow, 4)}},
        {packets::GuildResult(0x0167, 0), {Line("text 374", kNotice, 4)}},
        {packets::GuildResult(0x0167, 3), {Line("text 405", kYellow, 4)}},
        {packets::GuildResult(0x0169, 2), {"shown", Line("text 380", kNotice, 4)}},
        {packets::GuildResult(0x0169, 4), {"shown", Line("text 2090", kRed, 4)}},
        {packets::GuildResult(0x0173, 5), {Line("text 1717", kYellow, 4)}},
        {packets::GuildResult(0x0173, 6), {}},
        {packets::GuildResult(0x0181, 0), {Line("text 495", kNotice, 4)}},
        {packets::GuildResult(0x0181, 3), {Line("text 1718", kRed, 4)}},
        {packets::GuildResult(0x01B8, 2), {Line("text 685", 0x2323FA, 0)}},
        {packets::GuildResult(0x01B8, 5), {}},
        {packets::PartnerNotice("Corwen Ashby"), {"shown", Line("text 836", kNotice, 0)}},
        {packets::SocialByte(0x00D6, 1), {"shown", Line("text 65", kRed, 0)}},
        {packets::SocialByte(0x00D6, 7), {}},
        {packets::SocialByte(0x00DA, 4), {"shown", Line("text 55", kRed, 0)}},
        {packets::SocialByte(0x00DA, 3), {}},
        {packets::WhisperBlockResult(1, 0), {"shown", Line("text 60", kYellow, 0)}},
        {packets::WhisperBlockResult(0, 1), {"shown", Line("text 59", kYellow, 0)}},
        {packets::WhisperBlockResult(2, 0), {"shown"}},
        {packets::WhisperBlockList({}), {"shown", Line("text 62", kNotice, 0)}},
        {packets::WhisperBlockList({"Corwen Ashby", std::string(30, 'q')}),
         {"shown", Line("text 63", kNotice, 0), Line("Corwen Ashby", kNotice, 0),
          Line(std::string(24, 'q'), kNotice, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.packet));
        Receive(c.packet);
        EXPECT_EQ(Chat(), c.chat);
    }
    EXPECT_EQ(g_session.m_partySettings[0], 2);
    EXPECT_EQ(g_session.m_partySettings[1], 1);
    EXPECT_EQ(g_session.m_partyInviteAllowed, 0);
}

TEST_F(SocialPacketTest, ListsCountWholeEntriesOnly) {
    // A block list with ten stray bytes after its last whole name, and one
    // shorter than its head.
    packets::Bytes odd = packets::WhisperBlockList({"Corwen Ashby"});
    odd.insert(odd.end(), 10, 'x');
    odd[2] = uint8_t(odd.size());
    Receive(odd);
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", Line("text 63", kNotice, 0), Line("Corwen Ashby", kNotice, 0)}));
}

TEST_F(SocialPacketTest, RequestsOpenTheirWindows) {
    Receive(packets::GuildInvitation(7001, "Lanternwatch"));
    EXPECT_EQ(windows.opened, (std::vector<int>{70}));
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"70:73"}));
    EXPECT_EQ(windows.windowMsgArgs[0][2], 7001);

    Receive(packets::FamilyRequest(0x01E2, 2000030, 150030, std::string(30, 'm')));
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"104:90"}));
    EXPECT_EQ(state.m_familyRequestIds, (std::array<int32_t, 2>{2000030, 150030}));

    Receive(packets::SocialByte(0x0253, 2));
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"119:91"}));

    state.m_chatRoomTitle = "Mill talk";
    state.m_chatJoinPending = 1;
    Receive(packets::SocialByte(0x00D6, 0));
    EXPECT_EQ(Chat(), (std::vector<std::string>{"shown", Line("text 64", kNotice, 0)}));
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"28:34", "28:43", "28:44"}));
    EXPECT_EQ(windows.windowTexts, (std::vector<std::string>{"Rowan Fieldmarch"}));
    EXPECT_EQ(state.m_isChatRoomOwner, 1);
    EXPECT_EQ(state.m_chatJoinPending, 0);
}

// "/notrade" (or a marked account) refuses a friend request at once,
// without the window.
TEST_F(SocialPacketTest, FriendRequestsAnsweredOrRefused) {
    Receive(packets::FriendRequest(2000020, 150020, "Tamsin Weir"));
    EXPECT_EQ(windows.opened, (std::vector<int>{109}));
    EXPECT_EQ(windows.windowMsgArgs[0][2], 2000020);
    EXPECT_EQ(windows.windowMsgArgs[0][3], 150020);
    EXPECT_TRUE(mode.postedArgs.empty());
    EXPECT_TRUE(mode.sent.empty());
    g_session.m_isNoTrade = 1;
    Receive(packets::FriendRequest(2000020, 150020, "Tamsin Weir"));
    EXPECT_TRUE(windows.opened.empty());
    // The refusal's mode message: SocialRequestTest.EachMessageSendsItsRequestOrIsRefused checks its bytes.
    using Msgs = std::vector<std::array<intptr_t, 5>>;
    EXPECT_EQ(mode.postedArgs, (Msgs{{mode_msg::kFriendAnswer, 2000020, 150020, 0, 0}}));
    EXPECT_TRUE(mode.sent.empty());  // the mode sends it
}

TEST_F(SocialPacketTest, BookingResultsKeepOrCloseTheBoard) {
    Receive(packets::BookingResult(0x0803, 2));
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"text 1941"}));
    Receive(packets::BookingResult(0x0803, 0));
    EXPECT_EQ(windows.opened, (std::vector<int>{164}));
    Receive(packets::BookingResult(0x0807, 2));
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"text 1828"}));
    EXPECT_TRUE(windows.closed.empty());
    Receive(packets::BookingResult(0x0807, 3));
    EXPECT_EQ(windows.closed, (std::vector<int>{164}));
    Receive(packets::BookingResult(0x0807, 4));
    EXPECT_TRUE(windows.closed.empty());
    // No list window: an empty search result shows nothing.
    Receive(packets::BookingResults(0, {}));
    EXPECT_TRUE(windows.boxes.empty());
}

// What changes the booking list's rows (a search's answer, a new, removed
// or changed booking) has the open list drawn again (its redraw command,
// 247), so the answer shows without a click on the list; with the list
// closed no window is told.
TEST_F(SocialPacketTest, BookingChangesRedrawTheOpenList) {
    struct NoAlarm final : ISeekPartyListWindow {
        bool IsOpen() override { return false; }
        bool MatchesSearch(const PARTY_BOOKING_ENTRY&) override { return false; }
        void PlayAlarm() override {}
    } list;
    shell::ScopedInstall<ISeekPartyListWindow> installList{&list};
    using Args = std::vector<std::array<intptr_t, 6>>;
    const packets::Bytes record(48, 0);
    const int16_t jobs[6] = {1, 5, -1, -1, -1, -1};
    const struct {
        const char* what;
        packets::Bytes packet;
    } cases[] = {
        {"a search's answer", packets::BookingResults(0, record)},
        {"a new booking", packets::BookingNew(record)},
        {"a booking removed", packets::BookingRemoved(7)},
        {"a booking's jobs changed", packets::BookingJobs(7, jobs)},
    };
    for (const bool open : {true, false}) {
        windows.open = open ? std::vector<int>{169} : std::vector<int>{};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (open ? " with the list open" : " with the list closed"));
            windows.windowMsgArgs.clear();
            Receive(c.packet);
            const Args redraw{{169, 6, 247, 0, 0, 0}};
            EXPECT_EQ(windows.windowMsgArgs, open ? redraw : Args{});
        }
    }
    windows.open.clear();
}

TEST_F(SocialPacketTest, ColouredTalkIsCutAndIgnoredActorsSkipped) {
    Receive(packets::ColouredTalk(5001, 0x3366CC, "Lanterns at dusk"));
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line("Lanterns at dusk", 0x3366CC, 0)}));
    Receive(packets::ColouredTalk(5001, 0x3366CC, std::string(300, 'l'), false));
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line(std::string(255, 'l'), 0x3366CC, 0)}));
    g_session.IgnoreActorChat(5001);
    Receive(packets::ColouredTalk(5001, 0x3366CC, "Lanterns at dusk"));
    EXPECT_TRUE(Chat().empty());
    g_session.UnignoreActorChat(5001);
}

// --- Guild emblems in the emblem cache ---
class GuildEmblemTest : public SocialPacketTest {
protected:
    GuildEmblemTest() {
        fs::create_directories(work);
        names.workingFolder = work.string();
        g_session.m_serverName = "Tarnwick";
        bitmaps::Picture lantern{24, 24, std::vector<uint32_t>(24 * 24, 0xFFE0A020)};
        emblem = bitmaps::WriteEbm(bitmaps::WriteBmp24(lantern));
        SetNetLog([this](const std::string& line) { netLog.push_back(line); });
    }
    ~GuildEmblemTest() override {
        SetNetLog(nullptr);
    }
    // Every file under the temporary folder, relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (!entry.is_directory()) out.push_back(fs::relative(entry.path(), root).generic_string());
        return out;
    }

    TempDir temp;
    fs::path root = temp.Path();
    fs::path work = root / "world";
    std::vector<uint8_t> emblem;
    std::vector<std::string> netLog;
};

TEST_F(GuildEmblemTest, NewVersionReplacesTheOldFile) {
    Receive(packets::GuildEmblem(7001, 3, emblem));
    Receive(packets::GuildEmblem(7001, 4, emblem));
    EXPECT_EQ(Files(), (std::vector<std::string>{"world/_tmpEmblem/Tarnwick_7001_4.ebm"}));
    std::ifstream in(work / "_tmpEmblem" / "Tarnwick_7001_4.ebm", std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), emblem);
}

TEST_F(GuildEmblemTest, OversizedOrTruncatedEmblemsStoreNothing) {
    Receive(packets::GuildEmblem(7001, 3, std::vector<uint8_t>(8193, 1)));
    Receive(packets::GuildEmblem(7001, 3, std::vector<uint8_t>(9000, 1)));
    packets::Bytes truncated = packets::GuildEmblem(7001, 3, {});
    truncated.resize(10);
    truncated[2] = 10;
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(netLog, (std::vector<std::string>{"a guild emblem was refused: 8193 bytes, guild 7001"}));
    // Shorter than its head (the pump hands it on as it came): nothing is read of it.
    Receive(truncated);
    EXPECT_TRUE(Files().empty());
}

// A server name from the account server never leads the file out of the
// cache folder: it is made a plain name part, or nothing is stored.
TEST_F(GuildEmblemTest, HostileServerNamesStayInTheFolder) {
    for (const std::string& name : std::vector<std::string>{"..", "a/b", "*", std::string(40, 's'), "..\\..\\x"}) {
        SCOPED_TRACE(name);
        g_session.m_serverName = name;
        Receive(packets::GuildEmblem(7001, 5, emblem));
        for (const std::string& file : Files()) {
            EXPECT_EQ(file.rfind("world/_tmpEmblem/", 0), 0u) << file;
            EXPECT_EQ(file.find('/', std::string("world/_tmpEmblem/").size()), std::string::npos) << file;
        }
    }
}

} // namespace
