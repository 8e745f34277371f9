// The zone server's list packets: skill entries, the mail box, auction
// pages, item logs, store search results, cash shop categories, the
// mercenary's record, the quest list, navigation requests and the merge
// list. Each case hands packets to the list group alone over the packet
// fakes and checks the session's lists, the window calls and what the
// client sent back; hostile counts and cut packets read only the whole
// records they hold.
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "../data/data_test_env.h"
#include "data/items/item_info_mgr.h"
#include "game/packets/mail_entry.h"
#include "game/time_scheduler.h"
#include "fake_route_finder.h"
#include "game/packets/zone_list_packets.h"
#include "net/net_alerts.h"
#include "npc_packet_fixture.h"
#include "packet_group_fixture.h"
#include "packets/zone_list_packets.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

using namespace gametest;
using packets::Bytes;

namespace {

// Feeds hand-built server packets to one packet group and compares what lands in the global
// session, the fake windows and the fake connection. The list fixture's Receive wipes the recorded
// calls first, so a check after it sees one packet's effects. The session's lists live on between
// packets, so cases reset or refill them. Several cases prefill a list on purpose, which tells a
// list that was emptied from one that was never touched. The intake fixture at the end runs its
// bytes through a whole game mode instead, where finding each packet's length matters too.
constexpr int kMailWnd = window_ids::kMailListWnd, kAuctionWnd = window_ids::kAuctionWnd;
constexpr int kLogWnd = window_ids::kGuildStorageLogWnd, kSearchWnd = window_ids::kStoreSearchWnd;
constexpr int kMergeWnd = window_ids::kItemMergeWnd;

// The session's lists the list packets fill, empty; no route asked for.
void ResetLists() {
    // g_session and g_routeFinder are global and outlive a test, so whatever is left here would be
    // counted by the next test or by the next pass of a case loop.
    g_session.m_skillList.clear();
    g_session.m_homunSkillList.clear();
    g_session.m_merSkillList.clear();
    // The restored-skill test depends on this: its second case expects no stored level for skill
    // 8013, which the first case has just stored.
    g_session.ClearSkillLevelTables();
    g_session.m_mailList.clear();
    g_session.m_auctionList.clear();
    for (auto& list : g_session.m_guildStorageLogs) list.clear();
    g_session.ClearStoreSearchResults();
    g_session.ClearCashShopLists();
    g_session.ClearQuestStateList();
    gametest::g_routeFinder.m_requests.clear();
}

// The list group alone over the packet fakes, the connection connected for
// its requests and the route finder its navigation asks.
class ZoneListPacketTest : public PacketGroupTest<game::ZoneListPackets> {
protected:
    ZoneListPacketTest() {
        // The item manager has to exist before the names are set. 7001 gets its identified name
        // here because the item log test compares a display name built from that id.
        EXPECT_TRUE(CItemInfoMgr::CreateInstance());
        CItemInfoMgr::GetInstance()->SetIdentifiedNames(7001, "Apple Tart", "apple_tart");
        Reset();
        // The callback holds this fixture's address, so the destructor has to take it out before
        // netLog goes away.
        SetNetLog([this](const std::string& line) { netLog.push_back(line); });
    }
    ~ZoneListPacketTest() override {
        SetNetLog(nullptr);
        // The lists are emptied while the item manager still stands, because some of their records
        // carry items.
        Reset();
        CItemInfoMgr::DestroyInstance();
    }
    static void Reset() { ResetLists(); }
    // Hides the base Receive. Window state set up in windows.open is not a record and survives the
    // wipe, so a case can open its window first and then receive.
    void Receive(const Bytes& packet) {
        ClearRecords();
        PacketGroupTest::Receive(packet);
    }
    std::vector<std::string> Chat() const { return chat.Messages(); }
    // "window:message(a,b)" of every window message.
    std::vector<std::string> Msgs() const {
        std::vector<std::string> out;
        for (const auto& m : windows.windowMsgArgs)
            out.push_back(std::to_string(m[0]) + ":" + std::to_string(m[1]) + "(" + std::to_string(m[2]) + "," +
                          std::to_string(m[3]) + ")");
        return out;
    }
    // A packet cut to `length` bytes, its length word saying so.
    static Bytes Cut(Bytes packet, size_t length) {
        // The length word is rewritten low byte first, so the result is a well-framed short packet
        // and not one that promises more than it holds. A cut to 153 bytes stores 0x99 and 0x00.
        // The packet comes in by value, so the caller's copy stays whole.
        packet.resize(length);
        packet[2] = uint8_t(length & 0xFF);
        packet[3] = uint8_t(length >> 8);
        return packet;
    }

    std::vector<std::string> netLog;
    datatest::FakeText dataText;
    // Built from the base class's connection and sockets, which are constructed before this
    // class's own members.
    SentBytes Sent{connection, sockets};
    shell::ScopedInstall<game::IRouteFinder> routeFinderInstalled{&gametest::g_routeFinder};
};

// The ids without a handler are read by the connection's length table and
// skipped by the game mode's pump under its pending routes: the game mode's
// own intake, so a whole game mode.
class ZoneListIntakeTest : public NpcPacketTest {
protected:
    ZoneListIntakeTest() { ResetLists(); }
    ~ZoneListIntakeTest() override { ResetLists(); }
};

// A known skill with one need, the id before it at 3, so 8013 needs 8012. The skill entry packet
// carries neither name nor needs, so finding both afterwards proves that the old record was
// updated and not replaced.
SKILL_INFO Skill(int id, int level, const char* name) {
    SKILL_INFO skill;
    skill.m_isValid = 1;
    skill.m_skillId = id;
    skill.m_level = level;
    skill.m_name = name;
    skill.m_needSkills = {{id - 1, 3}};
    return skill;
}

// The packet id picks the owner: 0x010E the player, 0x0239 the homunculus, 0x029E the mercenary. A
// skill already in that list takes the new level, cost, range and upgrade mark and keeps the rest;
// one that is not there is added under the name "Unknown-Skill" with no needs.
TEST_F(ZoneListPacketTest, SkillEntriesMergeIntoTheirOwnersList) {
    struct Case {
        const char* name;
        uint16_t packetId;
        bool known;
        std::list<SKILL_INFO>* list;
    };
    const Case cases[] = {
        {"the player's known skill keeps its name and needs", 0x010E, true, &g_session.m_skillList},
        {"the player's new skill", 0x010E, false, &g_session.m_skillList},
        {"the homunculus's known skill", 0x0239, true, &g_session.m_homunSkillList},
        {"the mercenary's new skill", 0x029E, false, &g_session.m_merSkillList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        std::list<SKILL_INFO>* lists[] = {&g_session.m_skillList, &g_session.m_homunSkillList,
                                          &g_session.m_merSkillList};
        if (c.known) c.list->push_back(Skill(8013, 1, "Reed Snare"));
        // Set beforehand so that the check for 0 shows the entry itself ends the wait for a
        // skill-up answer.
        state.m_skillUpPending = 1;
        Receive(packets::SkillEntry(c.packetId, 8013, 4, 22, 9, 1));
        EXPECT_EQ(state.m_skillUpPending, 0);
        // All three lists are looked at, so an entry put into another owner's list fails here as
        // well as one missing from its own.
        for (std::list<SKILL_INFO>* list : lists) EXPECT_EQ(list->size(), list == c.list ? 1u : 0u);
        ASSERT_EQ(c.list->size(), 1u);
        const SKILL_INFO& got = c.list->front();
        EXPECT_EQ(got.m_skillId, 8013);
        EXPECT_EQ(got.m_level, 4);
        EXPECT_EQ(got.m_spCost, 22);
        EXPECT_EQ(got.m_attackRange, 9);
        EXPECT_EQ(got.m_upgradable, 1);
        EXPECT_EQ(std::string(got.m_name), c.known ? "Reed Snare" : "Unknown-Skill");
        EXPECT_EQ(got.m_needSkills.size(), c.known ? 1u : 0u);
    }
}

// The packet carries the skill id alone, so the handler has to find which list holds the skill and
// take the level from the session's table. Skill 8013 stands at 5; with {2, 7} stored it goes to
// 2, the first of the pair, and with nothing stored it stays at 5.
TEST_F(ZoneListPacketTest, RestoredSkillGoesBackToItsStoredLevel) {
    struct Case {
        const char* name;
        bool stored;
        int level;
    };
    const Case cases[] = {{"a stored level", true, 2}, {"no stored level: unchanged", false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        g_session.m_homunSkillList.push_back(Skill(8013, 5, "Reed Snare"));
        if (c.stored) g_session.m_skillLevelMap[8013] = {2, 7};
        Receive(packets::SkillRestored(8013));
        ASSERT_EQ(g_session.m_homunSkillList.size(), 1u);
        EXPECT_EQ(g_session.m_homunSkillList.front().m_level, c.level);
        EXPECT_TRUE(g_session.m_skillList.empty());
    }
    Reset();
    Receive(packets::SkillRestored(8013));  // in no list: nothing
    EXPECT_TRUE(g_session.m_skillList.empty() && g_session.m_homunSkillList.empty() && g_session.m_merSkillList.empty());
}

// A mail list packet is an 8 byte head with the count, then 73 bytes a mail. The old list is
// dropped in every case here, but new mails are stored and the window refreshed only while the
// mail window is open.
TEST_F(ZoneListPacketTest, MailListIsKeptForTheOpenWindowOnly) {
    const std::vector<packets::MailListEntry> two{{3301, "Seed order", 0, "Corwen Ashby", 100},
                                                  {3302, "Mill rent", 1, "Isel Brookhollow", 200}};
    struct Case {
        const char* name;
        bool open;
        Bytes packet;
        std::vector<uint32_t> ids;
        bool refreshed;
    };
    // The count is an upper limit and the packet's length the other one. The cut to 8 + 73 + 72
    // bytes leaves the second mail one byte short, so 3301 alone is kept. Count 0 and a bare head
    // that claims 3 both leave the list empty, but the first refreshes the window and the second
    // does not.
    const Case cases[] = {
        {"count 0, window open: emptied and refreshed", true, packets::MailList(0, {}), {}, true},
        {"count 3, window closed: stays empty", false, packets::MailList(3, two), {}, false},
        {"two mails, window open", true, packets::MailList(2, two), {3301, 3302}, true},
        {"count 2^31-1: only the whole entries", true, packets::MailList(INT32_MAX, two), {3301, 3302}, true},
        {"count -1: none", true, packets::MailList(-1, two), {}, true},
        {"count 1 of two: the first", true, packets::MailList(1, two), {3301}, true},
        {"second entry one byte short", true, Cut(packets::MailList(2, two), 8 + 73 + 72), {3301}, true},
        {"length 8 with a count: emptied, window left alone", true, packets::MailList(3, {}), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four blank mails stand in the list beforehand, so an expected empty list means the
        // packet cleared it, also with the window closed.
        g_session.m_mailList.assign(4, MAIL_ENTRY{});
        windows.open = c.open ? std::vector<int>{kMailWnd} : std::vector<int>{};
        Receive(c.packet);
        std::vector<uint32_t> ids;
        for (const MAIL_ENTRY& mail : g_session.m_mailList) ids.push_back(uint32_t(game::MailEntryId(mail)));
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(Msgs(), c.refreshed ? std::vector<std::string>{"117:60(0,0)"} : std::vector<std::string>{});
    }
    // The entries are kept byte for byte: the read mark and the sender.
    windows.open = {kMailWnd};
    Receive(packets::MailList(2, two));
    ASSERT_EQ(g_session.m_mailList.size(), 2u);
    EXPECT_EQ(g_session.m_mailList[1].m_bytes[kMailReadMarkAt], 1);
    // The sender starts at byte 45 of the raw entry. The second mail is the one checked, which
    // also shows that the step from one entry to the next is right.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_session.m_mailList[1].m_bytes + 45)), "Isel Brookhollow");
}

// Unlike the mail list, the page is stored whether or not the window is open; a closed window just
// gets no message.
TEST_F(ZoneListPacketTest, AuctionPageIsKeptAlsoWhileTheWindowIsClosed) {
    const std::vector<packets::AuctionEntry> two{{41, "Corwen Ashby", 7001}, {42, "Rowan Fieldmarch", 7101}};
    struct Case {
        const char* name;
        bool open;
        Bytes packet;
        std::vector<uint32_t> ids;
        std::vector<std::string> msgs;
    };
    // The refresh carries the packet's first number, so a page built with 3 gives "120:60(1,3)".
    // Count 0 and count 5 can both come as a bare 12 byte head: 0 is a true empty page and
    // refreshes, while 5 without entries empties the list and sends no message.
    const Case cases[] = {
        {"a page, window open", true, packets::AuctionPage(3, 2, two), {41, 42}, {"120:60(1,3)"}},
        {"a page, window closed: kept", false, packets::AuctionPage(3, 2, two), {41, 42}, {}},
        {"count 5, length 12: emptied, not refreshed", true, packets::AuctionPage(3, 5, {}), {}, {}},
        {"count 0: emptied and refreshed", true, packets::AuctionPage(4, 0, {}), {}, {"120:60(1,4)"}},
        {"count 2^31-1", true, packets::AuctionPage(1, INT32_MAX, two), {41, 42}, {"120:60(1,1)"}},
        {"count -1", true, packets::AuctionPage(1, -1, two), {}, {"120:60(1,1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.m_auctionList.assign(3, AUCTION_ENTRY{});
        windows.open = c.open ? std::vector<int>{kAuctionWnd} : std::vector<int>{};
        Receive(c.packet);
        std::vector<uint32_t> ids;
        for (const AUCTION_ENTRY& entry : g_session.m_auctionList) {
            uint32_t id = 0;
            // The entry is a raw byte block, so the id is copied out of its first four bytes;
            // reading it through a cast pointer could break alignment and aliasing rules.
            std::memcpy(&id, entry.m_bytes, sizeof id);
            ids.push_back(id);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(Msgs(), c.msgs);
    }
}

// "kind:second name" of a list.
std::string LogList(const std::vector<GUILD_STORAGE_LOG>& list) {
    std::string out;
    for (const GUILD_STORAGE_LOG& e : list) out += (out.empty() ? "" : " ") + std::to_string(e.m_kind) + ":" + e.m_secondName;
    return out;
}

// Result 0 means more pages follow, 1 marks the last page, and the other results tried here are
// errors. Until the last page the entries pile up in list 0 in arrival order and no window opens;
// the last page sorts them, splits them by kind and opens the log window.
TEST_F(ZoneListPacketTest, ItemLogPagesCollectUntilTheLastAndAnErrorDiscardsThem) {
    client.texts = {{2543, "The log is closed to you."}, {1816, "The log could not be read."}};
    auto& logs = g_session.m_guildStorageLogs;
    Receive(packets::ItemLogPage(0, 2, {{1, 7001, 2, 1, "Corwen", "Alder"}, {1, 7001, 2, 2, "Corwen", "\xB0\xA1"}}));
    Receive(packets::ItemLogPage(0, 1, {{1, 7101, 2, 1, "Isel", "Moss"}}));
    EXPECT_TRUE(windows.opened.empty());
    // Still in arrival order, with the split lists empty, because no last page has come yet.
    EXPECT_EQ(LogList(logs[0]), "1:Alder 2:\xB0\xA1 1:Moss");
    EXPECT_TRUE(logs[1].empty() && logs[2].empty());
    Receive(packets::ItemLogPage(1, 1, {{1, 7101, 2, 3, "Isel", "Birch"}}));
    // Sorted across pages, greatest text first, bytes taken as unsigned.
    EXPECT_EQ(LogList(logs[0]), "2:\xB0\xA1 1:Moss 3:Birch 1:Alder");
    // List 0 holds everything, list 1 takes kind 1, and list 2 takes kinds 2 and 3 together. Both
    // split lists keep the sorted order. The name starting with byte 0xB0 sorts first; as a signed
    // char it would be negative and come last.
    EXPECT_EQ(LogList(logs[1]), "1:Moss 1:Alder");
    EXPECT_EQ(LogList(logs[2]), "2:\xB0\xA1 3:Birch");
    EXPECT_EQ(windows.opened, std::vector<int>{kLogWnd});
    EXPECT_EQ(logs[0][3].m_firstName, "Corwen");
    // The expected text is built from an identified item with the same id, so the test follows the
    // item code's own naming and does not fix the wording here.
    EXPECT_EQ(logs[0][3].m_itemDisplayName, ITEM_INFO{[] {
                                                  ITEM_INFO item;
                                                  item.SetItemId(7001);
                                                  item.m_isIdentified = 1;
                                                  return item;
                                              }()}.GetDisplayName());

    struct Case {
        const char* name;
        int16_t result;
        std::string line;
    };
    // Result 2 has its own line, text 2543; result 7 gets the general one, text 1816.
    const Case errors[] = {{"result 2", 2, "The log is closed to you."}, {"result 7", 7, "The log could not be read."}};
    for (const Case& c : errors) {
        SCOPED_TRACE(c.name);
        // Puts a fresh entry in first, so the error page has a half-collected log to throw away;
        // all three lists must then be empty.
        Receive(packets::ItemLogPage(0, 1, {{1, 7001, 2, 1, "Corwen", "Alder"}}));
        Receive(packets::ItemLogPage(c.result, 0, {}));
        EXPECT_EQ(Chat(), std::vector<std::string>{"1 " + c.line + " 255 0"});
        for (const auto& list : logs) EXPECT_TRUE(list.empty());
    }
    // Hostile counts read only the whole entries.
    Receive(packets::ItemLogPage(0, -1, {{1, 7001, 2, 1, "Corwen", "Alder"}}));
    EXPECT_TRUE(logs[0].empty());
    Receive(packets::ItemLogPage(0, SHRT_MAX, {{1, 7001, 2, 1, "Corwen", "Alder"}}));
    // The page with count -1 stored nothing, so the single entry comes from this page alone
    // although it claims 32767.
    EXPECT_EQ(logs[0].size(), 1u);
    // A name that fills its field without a zero ends at the field.
    Receive(packets::ItemLogPage(2, 0, {}));
    // The error page just before emptied the lists, so this entry stands alone. The 30 letters are
    // cut to the 24 byte field, and "Alder" after it shows that the long name did not spill into
    // the next field.
    Receive(packets::ItemLogPage(0, 1, {{1, 7001, 2, 1, std::string(30, 'r'), "Alder"}}));
    ASSERT_EQ(logs[0].size(), 1u);
    EXPECT_EQ(logs[0][0].m_firstName, std::string(24, 'r'));
    EXPECT_EQ(logs[0][0].m_secondName, "Alder");
}

// The packet's first number starts a new search, the second says whether more pages follow, and
// the third is the page. Only a page with the first number 0 appends here, so 2 results plus 1
// make 3.
TEST_F(ZoneListPacketTest, StoreSearchPagesAppendUntilANewSearch) {
    const packets::StoreFound tart{11, 12, "Corwen's stall", 7001, 0, 150, 4, 2};
    const packets::StoreFound sword{21, 22, "Mill yard", 7101, 4, 9000, 1, 0};
    windows.open = {kSearchWnd};
    Receive(packets::StoreSearchResult(1, 1, 0, {tart, sword}));
    // The opening page sends message 350 before 147; the follow-up page sends 147 alone.
    EXPECT_EQ(Msgs(), (std::vector<std::string>{"181:60(1,350)", "181:60(1,147)"}));
    Receive(packets::StoreSearchResult(0, 0, 1, {tart}));
    EXPECT_EQ(Msgs(), std::vector<std::string>{"181:60(1,147)"});
    ASSERT_EQ(g_session.m_storeSearchResults.size(), 3u);
    EXPECT_EQ(g_session.m_storeSearchMorePages, 0);
    EXPECT_EQ(g_session.m_storeSearchPage, 1);
    const STORE_SEARCH_RECORD& second = g_session.m_storeSearchResults[1];
    EXPECT_EQ(second.m_shopName, "Mill yard");
    EXPECT_EQ(second.m_firstId, 21u);
    EXPECT_EQ(second.m_price, 9000u);
    EXPECT_EQ(second.m_amount, 1);
    EXPECT_EQ(second.m_item.GetItemId(), 7101);
    EXPECT_EQ(second.m_item.m_type, 4);
    EXPECT_EQ(second.m_item.m_isIdentified, 1);
    EXPECT_EQ(g_session.m_storeSearchResults[0].m_item.m_refiningLevel, 2);
    // A new search starts the list again; an entry one byte short is not read.
    windows.open.clear();
    // The head is 7 bytes and an entry 106, so this cut keeps the first entry and loses the second
    // by one byte. The window is closed now: the results are still stored, only the messages are
    // missing.
    Receive(Cut(packets::StoreSearchResult(1, 0, 0, {tart, sword}), 7 + 106 + 105));
    EXPECT_TRUE(Msgs().empty());
    ASSERT_EQ(g_session.m_storeSearchResults.size(), 1u);
    EXPECT_EQ(g_session.m_storeSearchResults[0].m_shopName, "Corwen's stall");
}

// There are ten categories, 0 to 9, and a packet for another number leaves them all as they were.
// Items of category 8 get stock -1 and tab 0xFFFF, where the other categories tried get stock 0
// and their own number as the tab.
TEST_F(ZoneListPacketTest, CashItemListsFillTheirCategory) {
    struct Case {
        const char* name;
        int16_t count, category;
        int listed;  // the category's list, -1 none
        size_t entries;
        int32_t stock;
        uint16_t tab;
    };
    const Case cases[] = {
        {"category 3", 2, 3, 3, 2, 0, 3},
        {"category 8: stock unknown, not on sale", 2, 8, 8, 2, -1, 0xFFFF},
        {"category 10 is dropped", 2, 10, -1, 0, 0, 0},
        {"category -1 is dropped", 2, -1, -1, 0, 0, 0},
        {"count -1", -1, 2, 2, 0, 0, 2},
        {"count 32767: the whole entries", SHRT_MAX, 2, 2, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.ClearCashShopLists();
        Receive(packets::CashItemList(c.count, c.category, {{7001, 25}, {7101, 400}}));
        // Goes through all ten lists, so items stored under a wrong category are caught too.
        for (int category = 0; category < 10; ++category) {
            const auto& list = g_session.m_cashShopLists[size_t(category)];
            EXPECT_EQ(list.size(), category == c.listed ? c.entries : 0u) << category;
        }
        // Without this, category -1 would index far outside the lists, and back() on the empty
        // list of the count -1 case would be undefined.
        if (c.listed < 0 || c.entries == 0) continue;
        const ITEM_INFO& item = g_session.m_cashShopLists[size_t(c.listed)].back();
        EXPECT_EQ(item.GetItemId(), 7101);
        EXPECT_EQ(item.m_price, 400);
        EXPECT_EQ(item.m_price2, 400);
        EXPECT_EQ(item.m_itemIndex, -1);
        EXPECT_EQ(item.m_type, 4);
        EXPECT_EQ(item.m_isIdentified, 1);
        EXPECT_EQ(item.m_num, c.stock);
        EXPECT_EQ(item.m_wearState, c.tab);
    }
    // Receive does not clear netLog, so this counts over the whole loop: categories 10 and -1 were
    // both refused, yet they share one line.
    EXPECT_EQ(netLog.size(), 1u);  // the unknown categories are logged once
}

// A new record also empties the mercenary's skill list, so skills have to arrive after it. The ten
// record values keep packet order: the level, the five words, then values 15 to 18. The negative
// numbers show that the sign survives.
TEST_F(ZoneListPacketTest, MercenaryRecordFillsTheSession) {
    packets::MercenaryRecord record;
    record.id = 77001;
    record.values = {1, 2, 3, 4, 5, 6, 7, -8};
    record.name = std::string(26, 'm');  // no zero within the field
    record.level = 30;
    record.words = {1000, 1200, 80, 90, 1800};
    record.value15 = -3;
    record.value16 = 16;
    record.value17 = 17;
    record.value18 = 18;
    g_session.m_merSkillList.push_back(Skill(8201, 1, "Guard"));
    Receive(packets::MercenaryInfo(record));
    EXPECT_TRUE(g_session.m_merSkillList.empty());
    EXPECT_EQ(g_session.m_merId, 77001);
    EXPECT_EQ(g_session.m_myMercenaryInSight, 1);
    EXPECT_EQ(std::string(g_session.m_merName), std::string(24, 'm'));
    EXPECT_EQ(std::vector<int32_t>(g_session.m_merInfo, g_session.m_merInfo + 8),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, -8}));
    EXPECT_EQ(std::vector<int32_t>(g_session.m_merRecord, g_session.m_merRecord + 10),
              (std::vector<int32_t>{30, 1000, 1200, 80, 90, 1800, -3, 16, 17, 18}));
}

// Records vary in length, since each holds its own number of hunt entries. The session keeps three
// of them, but the reader must still step over all five of the first quest, or the second would be
// read from the middle of the fourth entry.
TEST_F(ZoneListPacketTest, QuestListKeepsThreeEntriesAndReadsOnlyWholeRecords) {
    const std::vector<packets::QuestListEntry> five{
        {1, 1, 5, "Mossback Toad"}, {2, 2, 6, "Reed Crab"}, {3, 3, 7, "Pond Heron"}, {4, 4, 8, "Mill Rat"},
        {5, 5, 9, "Ash Moth"}};
    const packets::QuestListRecord first{9001, 1, 0, five};
    // One day, five hours and seven minutes after the epoch, 104820 seconds, so hour and minute
    // can be told from those of a start at 0.
    const packets::QuestListRecord second{9002, 0, 86400 + 3600 * 5 + 60 * 7, {{6, 0, 3, std::string(30, 'n')}}};
    const packets::QuestListRecord negative{9003, 1, -50, {}};
    Receive(packets::QuestList(3, {first, second, negative}));
    ASSERT_EQ(g_session.m_questList.size(), 3u);
    const QUEST_STATE_INFO& a = g_session.m_questList.front();
    // The expected date comes from the same calendar the game uses, because the local date of time
    // 0 may be 1969 or 1970, depending on the time zone.
    const std::tm epoch = game::SystemCalendar().Local(0);
    EXPECT_EQ(a.m_questId, 9001u);
    EXPECT_EQ(a.m_isActive, 1);
    EXPECT_EQ(a.m_endYear, epoch.tm_year + 1900);
    EXPECT_EQ(a.m_endMonth, epoch.tm_mon + 1);
    EXPECT_EQ(a.m_endDay, epoch.tm_mday);
    EXPECT_EQ(a.m_endHour + a.m_endMinute, 0);
    EXPECT_EQ(a.m_huntKinds, 3);
    EXPECT_EQ(std::string(a.m_huntMobName[2]), "Pond Heron");
    EXPECT_EQ(a.m_huntCount[1], 2);
    EXPECT_EQ(a.m_huntNeeded[1], 6);
    // The record after five entries is read at its place.
    const QUEST_STATE_INFO& b = *std::next(g_session.m_questList.begin());
    const std::tm later = game::SystemCalendar().Local(second.startTime);
    EXPECT_EQ(b.m_questId, 9002u);
    EXPECT_EQ(b.m_endHour, later.tm_hour);
    EXPECT_EQ(b.m_endMinute, later.tm_min);
    EXPECT_EQ(b.m_huntMobId[0], 6u);
    EXPECT_EQ(std::string(b.m_huntMobName[0]), std::string(24, 'n'));
    EXPECT_EQ(g_session.m_questList.back().m_endHour, 0);  // a negative start counts as 0

    struct Case {
        const char* name;
        Bytes packet;
        std::vector<uint32_t> ids;
    };
    const Bytes both = packets::QuestList(2, {first, second});
    // A record counts only if its head and all its hunt entries fit. One byte off the end drops
    // the whole second quest and keeps 9001. A head takes 15 bytes, so 8 + 14 leaves no whole
    // record at all.
    const Case cases[] = {
        {"count 2^31-1: the records the packet holds", packets::QuestList(INT32_MAX, {second, negative}), {9002, 9003}},
        {"count -1: none", packets::QuestList(-1, {second}), {}},
        {"count 1 of two", packets::QuestList(1, {second, negative}), {9002}},
        {"the second record one byte short", Cut(both, both.size() - 1), {9001}},
        {"a record head one byte short", Cut(both, 8 + 14), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_session.ClearQuestStateList();
        Receive(c.packet);
        std::vector<uint32_t> ids;
        for (const QUEST_STATE_INFO& q : g_session.m_questList) ids.push_back(q.m_questId);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(ZoneListPacketTest, NavigationRequestReachesTheRouteFinder) {
    struct Case {
        uint8_t digits;
        int flags;
    };
    // The byte is read as three decimal digits, each a switch: hundreds give 1, tens 2 and ones 4.
    // So 101 becomes 1 + 4 = 5 and 110 becomes 1 + 2 = 3; the order is the reverse of what binary
    // digits would give.
    const Case cases[] = {{0, 0}, {1, 4}, {10, 2}, {101, 5}, {110, 3}, {111, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.digits));
        gametest::g_routeFinder.m_requests.clear();
        Receive(packets::NavigateTo(2, c.digits, 9, "tarnwick", 120, -4, -7));
        ASSERT_EQ(gametest::g_routeFinder.m_requests.size(), 1u);
        const NAVI_REQUEST& request = gametest::g_routeFinder.m_requests[0];
        EXPECT_EQ(request.m_flags, c.flags);
        EXPECT_EQ(request.m_mapName, "tarnwick");
        EXPECT_EQ(request.m_type, 2);
        EXPECT_EQ(request.m_flagByte, 9);
        EXPECT_EQ(request.m_x, 120);
        EXPECT_EQ(request.m_y, -4);
        EXPECT_EQ(request.m_id, -7);
    }
    gametest::g_routeFinder.m_requests.clear();
    Receive(packets::NavigateTo(1, 0, 0, std::string(20, 'q'), 1, 1, 1));  // no zero in the name
    ASSERT_EQ(gametest::g_routeFinder.m_requests.size(), 1u);
    // The map name field is 16 bytes, so a 20 letter name without a zero ends there and does not
    // run on into the numbers after it.
    EXPECT_EQ(gametest::g_routeFinder.m_requests[0].m_mapName, std::string(16, 'q'));
}

// A bare 4 byte packet means there is nothing to merge, and the client answers at once with the
// two byte packet 0x0974 and opens no window. Otherwise the indices, two bytes each, go to the
// window as a list with its count: 10 bytes make 3.
TEST_F(ZoneListPacketTest, MergeListOpensTheWindowOrSaysNothingToMerge) {
    struct Case {
        const char* name;
        std::vector<int16_t> indices;
        bool windowMade;
        Bytes sent;
        std::vector<int> opened;
        std::vector<std::string> msgs;
    };
    const Case cases[] = {
        {"length 4: nothing to merge", {}, true, {0x74, 0x09}, {}, {}},
        {"length 10: three indices", {3, 5, 9}, true, {}, {kMergeWnd}, {"227:34(list,3)"}},
        {"the window cannot be made: dropped", {3, 5, 9}, false, {}, {kMergeWnd}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.open = c.windowMade ? std::vector<int>{kMergeWnd} : std::vector<int>{};
        // Takes away bytes sent earlier, so the next call returns only what this packet caused.
        Sent();
        Receive(packets::MergeItemList(c.indices));
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(windows.opened, c.opened);
        std::vector<std::string> msgs;
        for (const auto& m : windows.windowMsgArgs)
            msgs.push_back(std::to_string(m[0]) + ":" + std::to_string(m[1]) + "(list," + std::to_string(m[3]) + ")");
        // The list argument is a pointer that changes from run to run, so the text has the word
        // "list" in its place and only the count is compared.
        EXPECT_EQ(msgs, c.msgs);
    }
}

TEST_F(ZoneListIntakeTest, UnbodiedIdsAreReadByLengthAndLetGo) {
    // Each id is read by its table length and let go; the packet after it
    // is still worked.
    struct Case {
        uint16_t id;
        size_t size;
        bool variable;
    };
    // 0x0133 carries its own length, 12, while 0x01A3 is a fixed 5 bytes and has no length word to
    // fill in.
    for (const Case& c : {Case{0x0133, 12, true}, Case{0x01A3, 5, false}}) {
        SCOPED_TRACE(c.id);
        // The finder is global, so a request left from the first pass would make the count at the
        // end two.
        gametest::g_routeFinder.m_requests.clear();
        Bytes packet(c.size, 0x41);
        packet[0] = uint8_t(c.id & 0xFF);
        packet[1] = uint8_t(c.id >> 8);
        if (c.variable) {
            packet[2] = uint8_t(c.size);
            packet[3] = 0;
        }
        log.clear();
        // Both packets arrive as one run of bytes. If the first were read too long or too short,
        // the next id would be taken from the wrong place and the navigation request would not
        // reach the finder.
        Receive(packets::Join({packet, packets::NavigateTo(1, 0, 0, "tarnwick", 1, 2, 3)}));
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(gametest::g_routeFinder.m_requests.size(), 1u);
    }
}

} // namespace
