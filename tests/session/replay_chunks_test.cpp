// The session's replay snapshot chunks: each written from a session in the
// middle of play, read into a fresh session and compared field by field;
// and the hostile chunks a replay file may hold.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "replay/tagged_record.h"
#include "session/session.h"

namespace {

constexpr int kSessionChunks[] = {3, 4, 6, 7, 8, 9, 10, 13};

MEMBER_INFO Member(int32_t aid, const char* name, const char* map, int32_t role) {
    MEMBER_INFO m;
    m.m_isFound = 1, m.m_aid = aid, m.m_gid = aid + 500, m.m_name = name, m.m_mapName = map;
    m.m_role = role, m.m_state = 0, m.m_colour = 0x00FF8800u + uint32_t(aid);
    return m;
}

ITEM_INFO Item(int32_t id, int32_t index, int32_t count) {
    ITEM_INFO item;
    item.SetItemId(id);
    item.m_itemIndex = index, item.m_num = count, item.m_refiningLevel = 4;
    item.m_slotText = "Mill Tart";
    return item;
}

QUEST_STATE_INFO Quest(uint32_t id) {
    QUEST_STATE_INFO q;
    q.m_questId = id, q.m_isActive = 1, q.m_endYear = 2027, q.m_endMonth = 3, q.m_endDay = 14;
    q.m_huntKinds = 2, q.m_huntMobId[0] = 1402, q.m_huntMobId[1] = 1407;
    q.m_huntCount[0] = 3, q.m_huntNeeded[0] = 10, q.m_huntNeeded[1] = 5;
    std::strcpy(q.m_huntMobName[0], "Mossback Toad");
    std::strcpy(q.m_huntMobName[1], "Reed Wisp");
    return q;
}

// Rowan in the middle of an evening's play: a party of three, a tart in the
// bag and a sword worn, two quests, the pet out, no homunculus, the
// memorial dungeon waited for and the shortcut bar filled.
void FillPlaying(CSession& s) {
    s.m_aid = 2000001, s.m_gid = 150001, s.m_job = 7, s.m_exp = 4210, s.m_level = 31, s.m_expNext = 9000;
    s.m_jobLevel = 17, s.m_skillPoint = 3, s.m_money = 12345, s.m_hp = 611, s.m_maxHp = 820;
    s.m_sp = 95, s.m_maxSp = 140, s.m_jobExp = 77, s.m_jobExpNext = 500, s.m_sv0 = 150;
    for (int i = 0; i < 6; ++i) s.m_stat[i] = 20 + i, s.m_statRaiseValue[i] = 2 + i, s.m_statBonus[i] = i;
    s.m_attackDelay = 1400, s.m_sv41 = 88, s.m_sv51 = 12, s.m_head = 5, s.m_weapon = 2, s.m_robe = 9;
    s.m_charServerWords[2] = 44, s.m_canDragWnd = 1;
    s.m_weight = 312, s.m_maxWeight = 2400, s.m_cartType = 1, s.m_cartItemCount = 4;
    s.m_questList = {Quest(7001), Quest(7002)};
    s.m_partyList = {Member(2000001, "Rowan", "tarnwick", 0), Member(2000002, "Ada Quillon", "tarnwick", 1),
                     Member(2000003, "Corwen Ashby", "reedmarsh", 1)};
    s.m_friendList = {Member(2000009, "Sefa Emberly", "tarnwick", 0)};
    s.m_partyName = "Lantern Walkers", s.m_isPartyLeader = 1, s.m_partyInviteAllowed = 1;
    s.m_inventoryList = {Item(501, 2, 20), Item(1201, 3, 1)};
    s.m_storageList = {Item(909, 7, 55)};
    s.m_equipment[2] = Item(1101, 4, 1);
    s.m_myExchangeMoney = 300;
    s.m_homunState = -1;
    s.m_petId = 3100042, s.m_petJob = 1002, s.m_petIntimacy = 250, s.m_petFullness = 60;
    std::strcpy(s.m_petName, "Pip");
    s.m_merId = 41, s.m_merHp = 300;
    std::strcpy(s.m_merName, "Holt the Spear");
    s.m_memorialOpen = 1, s.m_memorialName = "Brannock's Cellar", s.m_memorialPriority = 2;
    s.m_memorialDestroyTime = 1800, s.m_memorialEnterLimit = 600;
    s.m_shortcutSlots[0] = SHORTCUT_SLOT{0, 501, 0};
    s.m_shortcutSlots[35] = SHORTCUT_SLOT{1, 28, 5};
    s.m_shortcutSlots[37] = SHORTCUT_SLOT{0, 909, 0};
}

std::vector<uint16_t> Tags(const std::vector<uint8_t>& list, uint16_t open) {
    std::vector<uint16_t> tags;
    ReadTaggedRecordList(list, open, [&tags](const TaggedRecord& r) { tags.push_back(r.header.tag); });
    return tags;
}

std::vector<uint8_t> List(uint16_t open, const std::vector<std::vector<uint8_t>>& records) {
    std::vector<uint8_t> list = MakeTaggedRecord(open, nullptr, 0);
    for (const auto& r : records) list.insert(list.end(), r.begin(), r.end());
    const auto close = MakeTaggedRecord(uint16_t(open + 1), nullptr, 0);
    list.insert(list.end(), close.begin(), close.end());
    return list;
}

std::vector<uint8_t> Record(uint16_t tag, const std::vector<uint8_t>& data) {
    return MakeTaggedRecordOfBuffer(tag, data);
}

std::vector<uint8_t> Word(int32_t v) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

std::vector<uint8_t> Bytes(size_t n, uint8_t fill) { return std::vector<uint8_t>(n, fill); }

} // namespace

// Every chunk read into a fresh session gives the same chunk again, and is
// not what a fresh session writes: the values travelled.
TEST(SessionReplayChunks, EachChunkComesBackWholeInAFreshSession) {
    CSession playing, fresh, untouched;
    FillPlaying(playing);
    for (int chunk : kSessionChunks) {
        SCOPED_TRACE(chunk);
        const std::vector<uint8_t> bytes = playing.MakeReplayChunk(chunk);
        EXPECT_EQ(fresh.LoadReplayChunk(chunk, bytes), int(bytes.size()));
        EXPECT_EQ(fresh.MakeReplayChunk(chunk), bytes);
        EXPECT_NE(untouched.MakeReplayChunk(chunk), bytes);
    }
    EXPECT_TRUE(playing.MakeReplayChunk(11).empty());  // never written
    EXPECT_EQ(fresh.LoadReplayChunk(11, {}), -1);
}

// The fields the player sees after the restore, one by one. The lists and
// worn items of a character the client held before are replaced, not added
// to.
TEST(SessionReplayChunks, TheRestoredSessionHoldsThePlayersState) {
    CSession playing, fresh;
    FillPlaying(playing);
    fresh.m_inventoryList = {Item(7001, 2, 5)};
    fresh.m_partyList = {Member(3000001, "Wend Harrowby", "tarnwick", 0)};
    fresh.m_equipment[5] = Item(2301, 9, 1);
    for (int chunk : kSessionChunks) fresh.LoadReplayChunk(chunk, playing.MakeReplayChunk(chunk));
    EXPECT_EQ(fresh.m_equipment[5].m_itemIndex, 0);

    EXPECT_EQ(fresh.m_aid, 2000001);
    EXPECT_EQ(fresh.m_gid, 150001);
    EXPECT_EQ(fresh.m_level, 31);
    EXPECT_EQ(fresh.m_jobLevel, 17);
    EXPECT_EQ(fresh.m_money, 12345);
    EXPECT_EQ(fresh.m_hp, 611);
    EXPECT_EQ(fresh.m_maxSp, 140);
    EXPECT_EQ(fresh.m_stat[5], 25);
    EXPECT_EQ(fresh.m_statBonus[3], 3);
    EXPECT_EQ(fresh.m_sv51, 12);
    EXPECT_EQ(fresh.m_weight, 312);
    EXPECT_EQ(fresh.m_maxWeight, 2400);

    // A party of three comes back as three members in their order.
    ASSERT_EQ(fresh.m_partyList.size(), 3u);
    std::vector<std::string> names;
    for (const MEMBER_INFO& m : fresh.m_partyList) names.push_back(m.m_name);
    EXPECT_EQ(names, (std::vector<std::string>{"Rowan", "Ada Quillon", "Corwen Ashby"}));
    EXPECT_EQ(fresh.m_partyList.back().m_mapName, "reedmarsh");
    EXPECT_EQ(fresh.m_partyList.back().m_colour, 0x00FF8800u + 2000003u);
    ASSERT_EQ(fresh.m_friendList.size(), 1u);
    EXPECT_EQ(fresh.m_friendList.front().m_name, "Sefa Emberly");
    EXPECT_EQ(fresh.m_partyName, "Lantern Walkers");

    ASSERT_EQ(fresh.m_inventoryList.size(), 2u);
    EXPECT_EQ(fresh.m_inventoryList.front().m_num, 20);
    EXPECT_EQ(fresh.m_inventoryList.front().m_slotText, "Mill Tart");
    EXPECT_EQ(fresh.m_storageList.size(), 1u);
    EXPECT_EQ(fresh.m_equipment[2].m_itemIndex, 4);
    EXPECT_EQ(fresh.m_equipment[2].m_refiningLevel, 4);

    ASSERT_EQ(fresh.m_questList.size(), 2u);
    EXPECT_EQ(fresh.m_questList.back().m_questId, 7002u);
    EXPECT_STREQ(fresh.m_questList.front().m_huntMobName[1], "Reed Wisp");
    EXPECT_EQ(fresh.m_questList.front().m_huntNeeded[1], 5);
    EXPECT_EQ(fresh.m_questList.front().m_endDay, 14);

    EXPECT_EQ(fresh.m_homunState, -1);
    EXPECT_EQ(fresh.m_petJob, 1002);
    EXPECT_STREQ(fresh.m_petName, "Pip");
    EXPECT_STREQ(fresh.m_merName, "Holt the Spear");

    EXPECT_EQ(fresh.m_memorialOpen, 1);
    EXPECT_EQ(fresh.m_memorialName, "Brannock's Cellar");
    EXPECT_EQ(fresh.m_memorialEnterLimit, 600u);

    EXPECT_EQ(+fresh.GetShortcutSlot(35).m_id, 28u);
    EXPECT_EQ(+fresh.GetShortcutSlot(35).m_count, 5);
    EXPECT_EQ(+fresh.GetShortcutSlot(37).m_id, 909u);
}

// Without a homunculus the chunk still holds each of its records, with the
// session's empty values; the restore empties the quest list it replaces.
TEST(SessionReplayChunks, AnAbsentHomunculusIsWrittenWithItsEmptyValues) {
    CSession session;
    session.m_homunState = -1;
    const std::vector<uint16_t> tags = Tags(session.MakeReplayCompanions(), 5000);
    const std::set<uint16_t> have(tags.begin(), tags.end());
    for (uint16_t tag = 5101; tag <= 5134; ++tag) EXPECT_TRUE(have.count(tag)) << tag;

    CSession restored;
    restored.m_questList = {Quest(9)};
    EXPECT_EQ(restored.LoadReplayQuestList(CSession().MakeReplayQuestList()), 12);
    EXPECT_TRUE(restored.m_questList.empty());
}

// A party chunk of three members whose 4015 record claims more bytes than
// the chunk holds.
std::vector<uint8_t> PartyPastItsChunk() {
    CSession three;
    three.m_partyList = {Member(1, "Rowan", "t", 0), Member(2, "Ada", "t", 1), Member(3, "Corwen", "t", 1)};
    three.m_partyName = "Kept";
    std::vector<uint8_t> bytes = three.MakeReplayParty();
    for (size_t p = kTaggedRecordHeader; p + kTaggedRecordHeader <= bytes.size();) {
        CTaggedRecordHeader h;
        ReadTaggedRecordHeader(bytes.data(), bytes.size(), p, h);
        if (h.tag == 4015) {
            const uint32_t past = uint32_t(bytes.size());
            std::memcpy(&bytes[p + 2], &past, 4);
            break;
        }
        p += kTaggedRecordHeader + h.length;
    }
    return bytes;
}

// Eleven worn items for an array of ten slots.
std::vector<uint8_t> ElevenWornItems() {
    std::vector<uint8_t> items;
    for (int i = 0; i < 11; ++i) {
        const auto one = Item(1101 + i, 20 + i, 1).SaveSnapshot();
        items.insert(items.end(), one.begin(), one.end());
    }
    return List(4500, {Record(4601, items)});
}

// What a hostile replay file may hold: each record is refused at its field,
// never copied past one, and the rest of the chunk is still read.
TEST(SessionReplayChunks, HostileChunksAreRefusedAtTheirFields) {
    std::vector<uint8_t> brokenMember = List(251, {Record(256, {'Z', 'e', 'd'})});
    brokenMember[kTaggedRecordHeader + 2] = 0xFF;  // the name record runs past its member list
    const struct Case {
        const char* what;
        int chunk;
        std::vector<uint8_t> bytes;
        bool opened;
    } cases[] = {
        {"empty", 3, {}, false},
        {"another chunk's opening", 3, List(2000, {Record(1016, Word(99))}), false},
        {"one-byte word", 3, List(1000, {Record(1016, {7}), Record(1051, Word(5))}), true},
        {"five-byte word", 3, List(1000, {Record(1016, Bytes(5, 7)), Record(1051, Word(5))}), true},
        {"260-byte text", 7, List(4000, {Record(4013, Bytes(260, 'x')), Record(4014, Bytes(259, 'a'))}), true},
        {"name block without its zero", 9, List(5000, {Record(5303, Bytes(32, 'P'))}), true},
        {"name block one byte long", 9, List(5000, {Record(5102, {'H'})}), true},
        {"quest one byte too long", 6, List(3500, {Record(3510, Bytes(205, 1)), Record(3510, Bytes(204, 0))}), true},
        {"shortcut block one byte short", 13, List(7000, {Record(7100, Bytes(251, 9)), Record(7101, Bytes(14, 0))}),
         true},
        {"member record past its list", 7, List(4000, {Record(4015, brokenMember)}), true},
        {"nested list past its chunk", 7, PartyPastItsChunk(), true},
        {"eleven items in ten slots", 8, ElevenWornItems(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        CSession session;
        session.m_level = 12, session.m_partyName = "Kept";
        session.m_shortcutSlots[3] = SHORTCUT_SLOT{0, 501, 0};
        const int read = session.LoadReplayChunk(c.chunk, c.bytes);
        EXPECT_EQ(read != -1, c.opened);
        EXPECT_LE(read, int(c.bytes.size()));
        EXPECT_EQ(session.m_level, 12);
        EXPECT_EQ(session.m_partyName, "Kept");
        EXPECT_EQ(session.m_petName[31], 0);
        EXPECT_EQ(session.m_homunName[0], 0);
        switch (c.chunk) {
        case 3: EXPECT_EQ(session.m_money, c.opened ? 5 : 0); break;  // the next record is still read
        case 6: EXPECT_EQ(session.m_questList.size(), 1u); break;     // the whole record only
        case 7:
            EXPECT_TRUE(session.m_partyList.empty());
            if (what == "260-byte text") EXPECT_EQ(session.m_pendingPartyName, std::string(259, 'a'));
            break;
        case 8:
            EXPECT_EQ(session.m_equipment[0].m_itemIndex, 20);
            EXPECT_EQ(session.m_equipment[9].m_itemIndex, 29);
            break;
        case 9:
            if (what == "name block without its zero") EXPECT_EQ(std::string(session.m_petName), std::string(31, 'P'));
            break;
        case 13: EXPECT_EQ(+session.GetShortcutSlot(3).m_id, 501u); break;
        default: break;
        }
    }
}
