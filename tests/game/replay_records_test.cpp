// The replay's client events acted out in playback (and refused outside
// it), and the game mode's snapshot chunks written and read back: ground
// items, the action lock, status timers, the actor information and the
// actors in sight.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "actors/ground_item.h"
#include "actors/player.h"
#include "data/lua/neighbours.h"
#include "data/tables/guild_info.h"
#include "files/emblem_file.h"
#include "game/replay_event_records.h"
#include "fake_route_finder.h"
#include "game_services_fixture.h"
#include "../actors/fake_player_neighbours.h"
#include "../actors/pc_fixture.h"
#include "packets/appear_packets.h"
#include "packets/character_packets_looks.h"
#include "packets/ground_packets.h"
#include "packets/zone_social_packets.h"
#include "platform/core/fs.h"
#include "replay/tagged_record.h"
#include "ui/balloon/ui_title_boxes.h"

using namespace gametest;

namespace {

// A client event: the head (id, kind, total length), then the body.
std::vector<uint8_t> Event(uint16_t kind, const std::vector<uint8_t>& body, int lengthField = -1) {
    // The head is three 16-bit fields, 6 bytes, and the length counts it: a body of 4 bytes gives
    // 10. A lengthField of 0 or more replaces the true length, so that a case can send a record
    // that lies about its size.
    const size_t total = 6 + body.size();
    const uint32_t length = lengthField < 0 ? uint32_t(total) : uint32_t(lengthField);
    // All three fields go low byte first: the id is 0x08AE, and kind 900, which is 0x0384, becomes
    // 84 03.
    std::vector<uint8_t> record{0xAE, 0x08, uint8_t(kind), uint8_t(kind >> 8), uint8_t(length), uint8_t(length >> 8)};
    record.insert(record.end(), body.begin(), body.end());
    return record;
}

// Builds a body in one chained expression. Each call returns the same object, so reading .bytes at
// the end copies the vector before the temporary is gone.
struct Body {
    std::vector<uint8_t> bytes;
    Body& U32(uint32_t v) {
        // Shifting writes the low byte first whatever the host's byte order: 174 becomes AE 00 00
        // 00.
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    // With field 0 the text is written bare, without a zero. Otherwise it is filled with zeros up
    // to the field: "Wenna Reed" in 25 bytes is 10 letters and 15 zeros. A text longer than its
    // field is not cut and would shift all that follows.
    Body& Text(const std::string& text, size_t field = 0) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        if (field > text.size()) bytes.insert(bytes.end(), field - text.size(), 0);
        return *this;
    }
};

// A drop record's body: window, point and the drag fields.
std::vector<uint8_t> Drop(int32_t window, int32_t sourceKind, int32_t count, int32_t itemType) {
    // The body is 366 bytes: 12 for window and point, 32 for eight drag values, 1 flag, 300 for
    // three texts, 20 for five values and 1 last byte. The point is fixed at 5, 6, which the drop
    // cases look for.
    Body b;
    b.U32(uint32_t(window)).U32(5).U32(6);
    // The cases vary only the source kind, count and item type; the rest are constants. The -1
    // goes through uint32_t and is written as four FF bytes.
    for (int32_t v : {sourceKind, 3, 10, 0, count, -1, itemType, 0}) b.U32(uint32_t(v));
    b.bytes.push_back(1);
    // The second text is read back as itemIdText and the third as itemName, so the order of the
    // three matters.
    b.Text("tonic", 100).Text("501", 100).Text("Meadow Tonic", 100);
    for (int i = 0; i < 5; ++i) b.U32(0);
    b.bytes.push_back(0);
    return b.bytes;
}

// The item labels' texts.
struct LabelText final : IDataText {
    // Answers each id with a text made from it, so that item labels can be built without a real
    // text table.
    std::string MsgStr(int id) override { return "msg" + std::to_string(id); }
    int ServiceType() override { return 0; }
    unsigned CodePage() override { return 0; }
};

class ReplayRecordsTest : public GameServicesTest {
protected:
    // State 6 is playback, in which client events are acted out. The replay object is a singleton,
    // so the destructor puts state 1 back for the tests that follow; tests here that write
    // snapshots switch to 1 themselves.
    ReplayRecordsTest() { MemoryReplay::Instance().SetState(6); }
    // The map is left while the player characters' neighbours still stand.
    ~ReplayRecordsTest() override {
        // Has to be called in this body: pcNeighbours is destroyed right after it, before the base
        // class's destructor runs.
        Leave();
        MemoryReplay::Instance().SetState(1);
    }
    // Hands the record straight to the mode, without the queue that Deliver fills and PumpPackets
    // empties, so its effects can be checked as soon as this returns.
    void Play(const std::vector<uint8_t>& record) { mode->DispatchPacket(record.data(), int(record.size())); }
    // Looks only at the message number, not its values, and finds anything posted since ModeMsgs()
    // was last cleared.
    bool Posted(int msg) {
        return std::any_of(ModeMsgs().begin(), ModeMsgs().end(), [msg](const auto& m) { return m.first == msg; });
    }
    FakePcNeighbours pcNeighbours{actorNeighbours};  // player characters the appear images make
};

} // namespace

// Each event against what playback does with it, from a clean state.
TEST_F(ReplayRecordsTest, EventsAreActedOutWithinTheirRecords) {
    // The record is played first and check runs afterwards; what only names the case in a failure.
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        std::function<void()> check;
    };
    const auto noWindowMsg = [this] { EXPECT_TRUE(windows.windowMsgArgs.empty()); };
    // The title's length 9 and the password's length 0 come first, then the room's four values,
    // then the text. "Mill talk" is exactly 9 letters, so nothing is left over.
    const std::vector<uint8_t> chatRoom = Body().U32(9).U32(0).U32(20).U32(1).U32(2).U32(3).Text("Mill talk").bytes;
    std::vector<uint8_t> dropOneShort = Drop(22, 4, 5, 0);
    dropOneShort.pop_back();
    // A recorded request: a map name of 29 bytes with its zero, kind, option
    // bits, quiet byte, cell and id.
    std::vector<uint8_t> navigation = Body().Text(std::string(29, 'm'), 30).U32(2).bytes;
    // Two single bytes follow the 34 bytes so far, 30 of name and 4 of kind, so the three values
    // after them start at offset 36, which is fixed by the layout and not padded. The whole body
    // is 48 bytes.
    navigation.push_back(5);
    navigation.push_back(1);
    // Body{navigation} starts the builder from a copy of the bytes gathered so far, so that U32
    // can go on appending.
    navigation = Body{navigation}.U32(4).U32(15).U32(1002).bytes;
    const Case cases[] = {
        {"an unknown kind", Event(950, Body().U32(41).U32(147).U32(0).U32(0).U32(0).bytes), noWindowMsg},
        {"147 for window 174 is dropped", Event(900, Body().U32(174).U32(147).U32(0).U32(0).U32(0).bytes), noWindowMsg},
        {"147 for window 41 is sent as 148", Event(900, Body().U32(41).U32(147).U32(1).U32(2).U32(3).bytes),
         [this] {
             // The entry holds the window, 6, the message and its three values. Only the message
             // differs from the record: 148 where 147 was recorded.
             ASSERT_EQ(windows.windowMsgArgs.size(), 1u);
             EXPECT_EQ(windows.windowMsgArgs[0], (std::array<intptr_t, 6>{41, 6, 148, 1, 2, 3}));
         }},
        {"a window outside the table", Event(900, Body().U32(300).U32(5).U32(0).U32(0).U32(0).bytes), noWindowMsg},
        {"a waiting message box's answer", Event(900, Body().U32(436).U32(147).U32(0).U32(0).U32(0).bytes),
         [this] {
             // Window 436 is not among the open windows set in the loop, yet its answer is sent,
             // and here 147 stays 147.
             ASSERT_EQ(windows.windowMsgArgs.size(), 1u);
             EXPECT_EQ(windows.windowMsgArgs[0], (std::array<intptr_t, 6>{436, 6, 147, 0, 0, 0}));
         }},
        {"a command one byte short", Event(900, Body().U32(41).U32(5).U32(0).U32(0).Text("abc").bytes), noWindowMsg},
        {"a drop on window 36 leaves the flag clear", Event(901, Drop(36, 7, 5, 0)),
         [this] {
             // The flag stood at 7 before the record, so 0 shows that the drop wrote it and did
             // not merely leave it alone.
             EXPECT_EQ(mode->m_dropAllowed, 0);
             EXPECT_EQ(mode->m_dragInfo.itemName, "Meadow Tonic");
             EXPECT_EQ(mode->m_dragInfo.itemIdText, "501");
             EXPECT_EQ(windows.dropsInWindow, (std::vector<std::array<int, 3>>{{36, 5, 6}}));
             EXPECT_TRUE(Posted(18));
         }},
        {"a drop of one on window 8 keeps the flag", Event(901, Drop(8, 6, 1, 0)),
         [this] { EXPECT_EQ(mode->m_dropAllowed, 7); }},
        {"a drop of one on window 22 sets it", Event(901, Drop(22, 4, 1, 0)),
         [this] { EXPECT_EQ(mode->m_dropAllowed, 1); }},
        {"a drop one byte short", Event(901, dropOneShort),
         [this] {
             // A body of 365 bytes instead of 366 is refused as a whole: no window gets the drop
             // and the flag keeps its starting 7.
             EXPECT_TRUE(windows.dropsInWindow.empty());
             EXPECT_EQ(mode->m_dropAllowed, 7);
         }},
        {"edit texts of an open window", Event(902, Body().U32(41).U32(1).U32(3).Text("abc").bytes),
         [this] {
             ASSERT_EQ(windows.editTexts.size(), 1u);
             EXPECT_EQ(windows.editTexts[0].first, 41);
             // The 11 bytes are the body after the window id: 4 for the count, 4 for the text's
             // length and 3 for "abc". They are handed on unparsed.
             EXPECT_EQ(windows.editTexts[0].second.size(), 11u);
         }},
        {"the trade-add count", Event(903, Body().U32(17).bytes), [this] { EXPECT_EQ(mode->m_tradeAddCount, 17); }},
        {"a chat room without password", Event(904, chatRoom),
         [this] {
             // The password length of 0 yields an empty string and takes nothing from the title,
             // which is cut by its own length.
             EXPECT_EQ(mode->m_chatRoomTitle, "Mill talk");
             EXPECT_EQ(mode->m_chatRoomPassword, "");
             EXPECT_EQ(mode->m_chatRoomValues, (std::array<int32_t, 4>{20, 1, 2, 3}));
         }},
        {"a chat room whose title passes the end", Event(904, Body().U32(90).U32(0).U32(20).U32(1).U32(2).U32(3).Text("Mill").bytes),
         [this] { EXPECT_EQ(mode->m_chatRoomTitle, "before"); }},
        {"another mode message is skipped", Event(905, Body().U32(70).U32(10000).U32(0).U32(0).bytes),
         [this] { EXPECT_FALSE(Posted(70)); }},
        {"the taming skill's message", Event(905, Body().U32(69).U32(10000).U32(4).U32(5).bytes),
         [this] {
             // One record gives two messages: 69 as recorded, and 71 with it.
             EXPECT_TRUE(Posted(69));
             EXPECT_TRUE(Posted(71));
         }},
        {"a whisper", Event(906, Body().Text("Wenna Reed", 25).Text("By the mill", 223).bytes),
         [this] {
             // Both fields are padded with zeros, and the text must end at the first of them, or
             // the comparison would fail on the padding.
             EXPECT_EQ(mode->m_whisperTarget, "Wenna Reed");
             EXPECT_EQ(mode->m_lastWhisperText, "By the mill");
         }},
        {"the window opened", Event(909, Body().U32(203).bytes),
         [this] { EXPECT_EQ(windows.opened, (std::vector<int>{203})); }},
        {"the reserved kind", Event(908, Body().U32(203).U32(1).U32(2).Text("x", 4).bytes), noWindowMsg},
        {"a navigation request", Event(910, navigation),
         [] {
             ASSERT_EQ(gametest::g_routeFinder.m_requests.size(), 1u);
             const NAVI_REQUEST& r = gametest::g_routeFinder.m_requests[0];
             // Twenty-nine letters and a zero fill the 30-byte field to the end, the longest name
             // that still has its zero.
             EXPECT_EQ(r.m_mapName, std::string(29, 'm'));
             EXPECT_EQ(r.m_type, 2);
             EXPECT_EQ(r.m_flags, 5);
             EXPECT_EQ(r.m_flagByte, 1);
             EXPECT_EQ(r.m_x, 4);
             EXPECT_EQ(r.m_y, 15);
             EXPECT_EQ(r.m_id, 1002);
         }},
        {"a navigation request one byte short",
         Event(910, std::vector<uint8_t>(navigation.begin(), navigation.end() - 1)),
         [] { EXPECT_TRUE(gametest::g_routeFinder.m_requests.empty()); }},
        {"a list of saved points closes the drop-down list",
         Event(911, Body().U32(1).U32(0).Text("tarnwick01", 20).U32(3).U32(4).U32(0).bytes),
         [this] {
             ASSERT_EQ(gametest::g_routeFinder.m_loaded.size(), 1u);
             // The whole body reaches the route finder: 4 + 4 + 20 + 12 = 40 bytes, without the 6
             // of the event head.
             EXPECT_EQ(gametest::g_routeFinder.m_loaded[0].size(), 40u);
             EXPECT_EQ(windows.closed, std::vector<int>{26});
         }},
        {"a list whose length field is shorter than its head",
         Event(911, Body().U32(1).U32(0).Text("tarnwick01", 20).U32(3).U32(4).U32(0).bytes, 2),
         [this] {
             // The length field says 2, less than the head's own 6, so taking the head off it
             // would go below zero. Such a record must be dropped before its body is used, and the
             // drop-down list stays open.
             EXPECT_TRUE(gametest::g_routeFinder.m_loaded.empty());
             EXPECT_TRUE(windows.closed.empty());
         }},
    };
    // The cases share one mode and one set of fakes, so whatever a check reads as "nothing
    // happened" is reset here. Fields such as m_dragInfo are not reset; a new case that expects
    // them unchanged must add them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gametest::g_routeFinder.m_requests.clear();
        gametest::g_routeFinder.m_loaded.clear();
        windows.closed.clear();
        // Window 300 is absent on purpose, and so is 436, whose answer has to go through all the
        // same.
        windows.open = {41, 174, 36, 8, 22, 26};
        windows.windowMsgArgs.clear();
        windows.dropsInWindow.clear();
        windows.editTexts.clear();
        windows.opened.clear();
        ModeMsgs().clear();
        // 7 is neither of the values the drop cases see written, 0 and 1, so a flag left untouched
        // can be told from one that was set.
        mode->m_dropAllowed = 7;
        mode->m_chatRoomTitle = "before";
        Play(c.record);
        c.check();
    }
}

// A server of the live game cannot drive the windows with this packet.
TEST_F(ReplayRecordsTest, EventsAreIgnoredOutsidePlayback) {
    // Overrides the playback state set in the constructor. Both records are well formed and window
    // 41 is open, so the state alone is what stops them.
    MemoryReplay::Instance().SetState(1);
    windows.open = {41};
    Play(Event(900, Body().U32(41).U32(5).U32(0).U32(0).U32(0).bytes));
    Play(Event(903, Body().U32(17).bytes));
    EXPECT_TRUE(windows.windowMsgArgs.empty());
    EXPECT_EQ(mode->m_tradeAddCount, 0);
}

// Ground items: record 207 is the item's packet as the server sent it,
// with the count its label ends in; read back, the item lies there again.
TEST_F(ReplayRecordsTest, GroundItemsAreWrittenAsTheirPacketsAndReadBack) {
    MemoryReplay::Instance().SetState(1);
    LabelText labels;
    // Declared after the labels it points to, so it is destroyed first and the installed pointer
    // does not outlast the object.
    shell::ScopedInstall<IDataText> labelsInstalled{&labels};
    packets::GroundItemArgs args;
    args.objectId = 7001;
    args.itemId = 501;
    args.x = 40;
    args.y = 52;
    args.subX = 4;
    args.subY = 12;
    args.count = 1;
    Deliver(packets::GroundItem(0x009D, args));
    mode->PumpPackets();
    CItem* item = mode->World()->GetItemById(7001);
    ASSERT_NE(item, nullptr);
    // The item came with a count of 1, but the label now says 12 with more text after the number.
    // The block is expected to carry 12, so the count is taken from the label and not from the
    // packet that made the item.
    item->m_label = "Meadow Tonic 12 ab";
    const std::vector<uint8_t> block = mode->BuildGroundItemsSnapshot();
    args.count = 12;
    const packets::Bytes expected = packets::GroundItem(0x009D, args);
    // A list is an opening record, the data records and a closing record whose tag is the opening
    // one plus 1; the outer two carry no data. The lambda is called at once so that want can be
    // const.
    const std::vector<uint8_t> want = [&] {
        std::vector<uint8_t> list = MakeTaggedRecord(15000, nullptr, 0);
        const std::vector<uint8_t> record = MakeTaggedRecord(207, expected.data(), uint32_t(expected.size()));
        list.insert(list.end(), record.begin(), record.end());
        const std::vector<uint8_t> end = MakeTaggedRecord(15001, nullptr, 0);
        list.insert(list.end(), end.begin(), end.end());
        return list;
    }();
    EXPECT_EQ(block, want);

    // Without this the item would still be lying there and the last check would pass even if
    // nothing was read back.
    ASSERT_TRUE(mode->World()->RemoveItem(7001));
    // The reader returns how many bytes it consumed, so the block's own size means it got through
    // to the closing record.
    EXPECT_EQ(mode->RestoreGroundItems(block), int(block.size()));
    EXPECT_NE(mode->World()->GetItemById(7001), nullptr);
}

// Blocks that lie: another first tag, a record one byte short of its
// fixed width, a length past the end.
TEST_F(ReplayRecordsTest, SnapshotBlocksRefuseWhatDoesNotFit) {
    MemoryReplay::Instance().SetState(1);
    struct Case {
        const char* what;
        std::function<int()> read;
        int result;
    };
    // Builds a list with one record in it. With closed false the end record is left out, so the
    // bytes stop right after the data.
    const auto block = [](uint16_t open, uint16_t tag, const std::vector<uint8_t>& data, bool closed = true) {
        std::vector<uint8_t> list = MakeTaggedRecord(open, nullptr, 0);
        const std::vector<uint8_t> record = MakeTaggedRecord(tag, data.data(), uint32_t(data.size()));
        list.insert(list.end(), record.begin(), record.end());
        if (closed) {
            const std::vector<uint8_t> end = MakeTaggedRecord(uint16_t(open + 1), nullptr, 0);
            list.insert(list.end(), end.begin(), end.end());
        }
        return list;
    };
    std::vector<uint8_t> pastTheEnd = block(14000, 14011, {1, 0, 0, 0}, false);
    // The opening record takes 6 bytes and the second record's tag two more, which puts its length
    // at byte 8. It now claims 200 bytes where 4 are left.
    pastTheEnd[8] = 200;  // the record's length
    const std::vector<uint8_t> lockShort = block(14000, 14011, {1, 0, 0});
    const std::vector<uint8_t> lockWhole = block(14000, 14011, {1, 0, 0, 0});
    // Sixteen bytes against a fixed width of 17 for this packet.
    const std::vector<uint8_t> itemShort = block(15000, 207, std::vector<uint8_t>(16, 0x9D));
    // The results tell the refusals apart. A wrong or absent opening tag gives -1. A record of the
    // wrong width is skipped and the list still read to its end, so the whole size comes back. A
    // length past the end stops the reading after the opening record, which gives 6.
    const Case cases[] = {
        {"an action-lock block opened by another tag", [&] { return mode->RestoreActionLock(block(15000, 14011, {1, 0, 0, 0})); }, -1},
        {"an empty block", [&] { return mode->RestoreGroundItems({}); }, -1},
        {"a lock one byte short", [&] { return mode->RestoreActionLock(lockShort); }, int(lockShort.size())},
        {"a length past the end", [&] { return mode->RestoreActionLock(pastTheEnd); }, 6},
        {"a ground item one byte short", [&] { return mode->RestoreGroundItems(itemShort); }, int(itemShort.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every lock record here carries a 1, so a lock still at 0 afterwards proves that its data
        // was not taken.
        mode->m_actionLocked = 0;
        EXPECT_EQ(c.read(), c.result);
        EXPECT_EQ(mode->m_actionLocked, 0);
    }
    EXPECT_TRUE(mode->World()->m_items.size() == 0);
    // The same block with all four bytes is accepted, so the refusals above come from the damage
    // and not from a reader that takes nothing. Building it again gives the same bytes.
    EXPECT_EQ(mode->RestoreActionLock(lockWhole), int(lockWhole.size()));
    EXPECT_EQ(mode->m_actionLocked, 1);
    EXPECT_EQ(mode->BuildActionLockSnapshot(), lockWhole);
}

// Status timers keep 999999 and 0 as they are and store the time left of
// the others; read back, the list is the same and the timed one's clock
// starts again.
TEST_F(ReplayRecordsTest, StatusTimersAreWrittenWithTheTimeLeftAndRestarted) {
    MemoryReplay::Instance().SetState(1);
    const uint32_t now = clock.NowMs();
    // Each entry is the status, its end tick and three values. The third ends 5000 ms from now,
    // which the test clock makes exact.
    names.statuses = {{12, 999999, {1, 2, 3}}, {13, 0, {4, 5, 6}}, {14, now + 5000, {0, 9000, 6000}}};
    const std::vector<uint8_t> block = mode->BuildStatusTimersSnapshot();
    names.statuses.clear();
    names.statusTimers.clear();
    EXPECT_EQ(mode->RestoreStatusTimers(block), int(block.size()));
    ASSERT_EQ(names.statuses.size(), 3u);
    EXPECT_EQ(names.statuses[0].endTick, 999999u);
    EXPECT_EQ(names.statuses[1].endTick, 0u);
    // The tick comes back as the 5000 ms that were left, not as now + 5000: the block holds a
    // span, so it does not depend on the clock at the time of writing.
    EXPECT_EQ(names.statuses[2].endTick, 5000u);
    EXPECT_EQ(names.statuses[2].values, (std::array<int32_t, 3>{0, 9000, 6000}));
    // 0 restarts too (it is not the unlimited 999999): over its own values.
    EXPECT_EQ(names.statusTimers, (std::vector<std::string>{"set 13 5 4294967290 4294967295",
                                                             "set 14 9000 4294966296 3000"}));
}

// The actor information: an entry whose texts are all empty comes back
// empty; an image that lies about a length keeps only the entries before.
TEST_F(ReplayRecordsTest, ActorInformationIsReadBackWithinItsBytes) {
    mode->m_actorInfoCache = {{2000077, {"Mill party", "Lanternwatch", "", "Keeper"}}, {2000078, {"", "", "", ""}}};
    std::vector<uint8_t> image;
    // The builder returns the number of entries, the one with four empty texts included; the
    // reader below returns bytes.
    EXPECT_EQ(mode->BuildActorInfoCacheImage(image), 2);
    const auto cache = mode->m_actorInfoCache;
    mode->m_actorInfoCache.clear();
    EXPECT_EQ(mode->RestoreActorInfoCache(image.data(), image.size()), int(image.size()));
    EXPECT_EQ(mode->m_actorInfoCache, cache);

    std::vector<uint8_t> lying = image;
    // A length of 255 runs past the end of this small image. The damage is in the first entry, so
    // there are none before it to keep.
    lying[8] = 0xFF;  // the first text's length
    mode->RestoreActorInfoCache(lying.data(), lying.size());
    // The cache held both entries when the damaged image was read, so an empty one shows that
    // reading clears the old contents first.
    EXPECT_TRUE(mode->m_actorInfoCache.empty());
    mode->m_actorInfoCache.clear();
    std::vector<uint8_t> none;
    // An empty cache returns 0 and appends nothing, not even a count.
    EXPECT_EQ(mode->BuildActorInfoCacheImage(none), 0);
    EXPECT_TRUE(none.empty());
}

// An actor standing in sight is written as the appear packet that made it,
// byte for byte as the tools' encoder writes that packet: a player
// character with its marks, effect flags and flag byte, sitting; a
// non-player actor (which keeps no marks) standing. Read back into a
// fresh map, the same actors stand there again; an empty map is the
// block's two records alone.
TEST_F(ReplayRecordsTest, ActorsInSightAreWrittenAsTheirAppearPacketsAndReadBack) {
    MemoryReplay::Instance().SetState(1);
    // Neighbouring fields get different values where possible, such as 5, 6 and 7 for the
    // accessories, so that two fields swapped in the written packet show up in the byte
    // comparison.
    packets::AppearArgs pc;
    pc.id = 2000051;
    pc.job = 1;
    pc.sex = 1;
    pc.x = 40, pc.y = 42, pc.dir = 4;
    pc.speed = 140;
    pc.bodyState = 0, pc.healthState = 0, pc.effectState = 0;
    pc.head = 3, pc.weapon = 1, pc.accessory = 5, pc.accessory2 = 6, pc.accessory3 = 7;
    pc.headPalette = 2, pc.bodyPalette = 0, pc.headDir = 1, pc.robe = 0;
    pc.guildId = 77, pc.emblemVersion = 4, pc.markValue = 3, pc.effectFlags = 0x20, pc.flag = 1;
    pc.xSize = 0, pc.ySize = 0, pc.posture = 2;
    pc.level = 12, pc.font = 0;
    pc.name = "Corwen Ashby";
    // Fields not set here keep the encoder's defaults, and the packet built from the actor must
    // reproduce those as well.
    packets::AppearArgs npc;
    npc.id = 110030;
    npc.job = 61;
    npc.x = 4, npc.y = 15, npc.dir = 2;
    npc.level = 1;
    npc.name = "Brannock Tew";
    const struct {
        const char* what;
        packets::AppearArgs args;
    } cases[] = {{"a sitting player character", pc}, {"a standing pedlar", npc}};

    EXPECT_EQ(mode->BuildActorsSnapshot(), MakeEmptyTaggedList(10000)) << "an empty map";
    std::vector<packets::Bytes> images;
    for (const auto& c : cases) {
        images.push_back(packets::Appear(0x0857, c.args));
        Deliver(images.back());
        mode->m_actorNameCache[int32_t(c.args.id)] = c.args.name;
    }
    mode->PumpPackets();
    // The expected list has one record 210 for each actor, in the order in which the packets were
    // delivered.
    std::vector<uint8_t> want = MakeTaggedRecord(10000, nullptr, 0);
    for (const packets::Bytes& image : images) AppendTaggedRecord(want, 210, image.data(), uint32_t(image.size()));
    AppendTaggedRecord(want, 10001, nullptr, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto* actor = dynamic_cast<CGameActor*>(mode->World()->GetGameActorById(int32_t(cases[i].args.id)));
        ASSERT_NE(actor, nullptr);
        // Each actor is compared alone before the whole block, so that a failure names the actor
        // whose packet differs.
        EXPECT_EQ(mode->BuildActorAppearPacket(*actor), images[i]);
    }
    const std::vector<uint8_t> block = mode->BuildActorsSnapshot();
    EXPECT_EQ(block, want);

    // Leaving and entering gives a new map without the two actors. The grid is set again for it
    // before the restore, since the actors need their cells, such as 40, 42, to exist.
    Leave();
    Enter();
    SetGrid(400, 400);
    EXPECT_EQ(mode->RestoreActorsSnapshot(block), int(block.size()));
    for (const auto& c : cases) EXPECT_NE(mode->World()->GetGameActorById(int32_t(c.args.id)), nullptr) << c.what;
}

// The titles over actors in sight (a chat room's sign, a vending shop's
// and a buying store's title) follow their owner's appear image as the
// packets that put them there, and put them up again on playback; a title
// record of the wrong size is passed over.
TEST_F(ReplayRecordsTest, TitlesOverActorsAreWrittenAsTheirPacketsAndShownAgain) {
    CReplayMgr::Instance().SetState(1);
    // The seller gets two titles and the host one, so the test also shows that each title goes
    // back to its own owner.
    packets::AppearArgs host, seller;
    host.id = 2000061, host.job = 1, host.sex = 1, host.x = 30, host.y = 31, host.level = 9;
    host.name = "Marra Quill";
    seller.id = 2000062, seller.job = 1, seller.x = 33, seller.y = 31, seller.level = 20;
    seller.name = "Tobin Reed";
    const packets::Bytes sign = packets::ChatRoomSign(0x00D7, int32_t(host.id), 501, 20, 3, 1, "Lantern fair talk");
    const packets::Bytes shop = packets::VendingTitle(seller.id, "Mill goods");
    const packets::Bytes store = packets::BuyingTitle(seller.id, std::string(80, 'w'));
    for (const packets::Bytes& p : {packets::Appear(0x0857, host), packets::Appear(0x0857, seller), sign, shop, store})
        Deliver(p);
    mode->PumpPackets();

    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> titles;
    const std::vector<uint8_t> block = mode->BuildActorsSnapshot();
    ReadTaggedRecordList(block, 10000, [&](const TaggedRecord& r) {
        // Appear images are passed over, which leaves the titles in block order. The data is
        // copied because it is used after the reader is done.
        if (r.header.tag != 210) titles.emplace_back(r.header.tag, std::vector<uint8_t>(r.data, r.data + r.header.length));
    });
    const std::vector<std::pair<uint16_t, std::vector<uint8_t>>> want = {{201, sign}, {202, shop}, {204, store}};
    EXPECT_EQ(titles, want);

    Leave();
    Enter();
    SetGrid(400, 400);
    // A later buying-store title one byte short of its packet is passed over.
    std::vector<uint8_t> replayed(block.begin(), block.end() - int(kTaggedRecordHeader));
    const packets::Bytes shortStore = packets::BuyingTitle(seller.id, "Short");
    // The closing record was cut off the end of the block above, so this one still lies inside the
    // list; a new closing record follows it. The size given is one byte less than the packet,
    // while the record's own header is consistent.
    AppendTaggedRecord(replayed, 204, shortStore.data(), uint32_t(shortStore.size() - 1));
    AppendTaggedRecord(replayed, 10001, nullptr, 0);
    // The whole size comes back: the short title is skipped without ending the list.
    ASSERT_EQ(mode->RestoreActorsSnapshot(replayed), int(replayed.size()));
    auto* hostActor = dynamic_cast<CGameActor*>(mode->World()->GetGameActorById(int32_t(host.id)));
    auto* sellerActor = dynamic_cast<CGameActor*>(mode->World()->GetGameActorById(int32_t(seller.id)));
    ASSERT_TRUE(hostActor && sellerActor);
    // The three titles use three slots: the room sign in m_nameBalloon, the vending title in
    // m_nameBalloon2 and the buying title in m_nameBalloon3. The casts are checked, so a box of
    // another type gives null.
    const auto* room = dynamic_cast<const UIChatRoomTitle*>(hostActor->m_nameBalloon);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->m_room.title, "Lantern fair talk");
    EXPECT_EQ(room->m_room.roomId, 501);
    EXPECT_EQ(room->m_room.currentMembers, 3);
    const auto* shopBox = dynamic_cast<const UIMerchantShopTitle*>(sellerActor->m_nameBalloon2);
    const auto* storeBox = dynamic_cast<const UIMerchantShopTitle*>(sellerActor->m_nameBalloon3);
    ASSERT_TRUE(shopBox && storeBox);
    EXPECT_EQ(shopBox->m_title, "Mill goods");
    // Still the 80 letters, so the later "Short" title did not replace them.
    EXPECT_EQ(storeBox->m_title, std::string(80, 'w'));
}

// The scene's names, emblems and guild (chunk 21): two actors of one guild
// and emblem version pack their emblem once; read back into a fresh folder
// the emblem file is written again, the player takes the guild; an emblem
// whose name would leave the emblem folder is refused, not written.
TEST_F(ReplayRecordsTest, OneEmblemPerGuildIsWrittenAndReadBackWithinTheEmblemFolder) {
    MemoryReplay::Instance().SetState(1);
    // The working folder and the server name come back however the test ends.
    struct Restore {
        // Both values are taken before the test changes them. A failed ASSERT returns from the
        // function, and the destructor then still puts them back.
        std::string home = platform::CurrentDirectory(), server = g_session.m_serverName;
        ~Restore() {
            platform::SetCurrentDirectory(home);
            g_session.m_serverName = server;
        }
    } restore;
    // The emblem is placed in the first folder only, so a file found in the second can only have
    // been written by the restore.
    const std::string before = ::testing::TempDir() + "replay_emblems_before", after = ::testing::TempDir() + "replay_emblems_after";
    for (const std::string& folder : {before, after}) {
        // An earlier run that stopped at a failed ASSERT leaves its folders behind, as they are
        // removed only on the last line of the test.
        platform::RemoveTree(folder);
        ASSERT_TRUE(platform::CreateDirectories(folder + "/" + game::kEmblemFolder));
    }
    g_session.m_serverName = "Tarnwick";
    // The server name is set just before, so that the file is stored under the name the snapshot
    // will look for.
    const std::string emblemName = g_session.MakeEmblemFileName(77, 4);
    ASSERT_FALSE(emblemName.empty());
    const std::vector<uint8_t> emblem = {'E', 'B', 'M', 1, 2, 3};
    ASSERT_TRUE(platform::WriteFile(before + "/" + game::kEmblemFolder + "/" + emblemName, emblem.data(), emblem.size()));
    mode->World()->CreatePlayer();
    mode->World()->m_player->SetGuildInfo(77, 4);
    for (uint32_t id : {2000051u, 2000052u}) {
        packets::AppearArgs a;
        a.id = id;
        a.job = 1;
        a.x = 40, a.y = 42;
        a.guildId = 77, a.emblemVersion = 4;
        Deliver(packets::Appear(0x0857, a));
    }
    mode->PumpPackets();
    mode->m_actorInfoCache = {{2000051, {"Mill party", "Lanternwatch", "", "Keeper"}}};

    // The emblem folder is looked up relative to the working folder, so this must come before the
    // snapshot is built.
    ASSERT_TRUE(platform::SetCurrentDirectory(before));
    const std::vector<uint8_t> block = mode->BuildGameModeSnapshot();
    std::vector<std::string> emblems;
    // Collects the names in the emblem records, tag 13002, and requires the list to end at its
    // closing record. The player and both actors carry guild 77 with version 4, yet a single name
    // is expected.
    EXPECT_EQ(ReadTaggedRecordList(block, 13000, [&](const TaggedRecord& r) {
                  if (r.header.tag == 13002)
                      if (const auto read = game::ReadEmblemRecord(r.data, r.header.length)) emblems.push_back(read->name);
              }).end,
              TaggedListEnd::Closed);
    EXPECT_EQ(emblems, std::vector<std::string>{emblemName});

    // All that the block should bring back is wiped first: the cache, the player's guild and the
    // user's guild record. Otherwise the old values would satisfy the checks below.
    mode->m_actorInfoCache.clear();
    mode->World()->m_player->SetGuildInfo(0, 0);
    g_guildInfo.Clear();
    ASSERT_TRUE(platform::SetCurrentDirectory(after));
    EXPECT_EQ(mode->RestoreGameModeSnapshot(block), int(block.size()));
    const auto written = platform::ReadFile(after + "/" + game::kEmblemFolder + "/" + emblemName);
    // The optional is tested before it is dereferenced, so a file that was not written fails the
    // check and does not crash the test.
    EXPECT_TRUE(written && *written == emblem);
    EXPECT_EQ(mode->m_actorInfoCache.size(), 1u);
    EXPECT_EQ(mode->World()->m_player->m_guildId, 77);
    EXPECT_EQ(mode->World()->m_player->m_emblemVersion, 4);
    // The user's own guild record takes them too (guild chat and the guild
    // windows read it).
    EXPECT_EQ(g_guildInfo.m_guildId, 77);
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 4);
    // This record is a global as well, and guild 77 must not reach later tests.
    g_guildInfo.Clear();

    std::vector<uint8_t> hostile = MakeTaggedRecord(13000, nullptr, 0);
    // The list itself is well formed and only the name leads out of the folder, so the name alone
    // is the reason for the refusal.
    const std::vector<uint8_t> outside = game::BuildEmblemRecord("../x_1_1.ebm", emblem);
    AppendTaggedRecord(hostile, 13002, outside.data(), uint32_t(outside.size()));
    AppendTaggedRecord(hostile, 13001, nullptr, 0);
    // The refused emblem is skipped like any record that does not fit, and the list is still read
    // to its end.
    EXPECT_EQ(mode->RestoreGameModeSnapshot(hostile), int(hostile.size()));
    EXPECT_FALSE(platform::ReadFile(after + "/x_1_1.ebm").has_value());
    EXPECT_FALSE(platform::ReadFile(after + "/" + game::kEmblemFolder + "/../x_1_1.ebm").has_value());

    // The working folder has to be left before it is removed, as Windows does not delete a
    // process's current directory. The destructor of restore would run too late for that.
    ASSERT_TRUE(platform::SetCurrentDirectory(restore.home));
    for (const std::string& folder : {before, after}) platform::RemoveTree(folder);
}
