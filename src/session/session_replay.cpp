// The session's replay snapshot chunks 3 to 11 and 13: the character, more
// character state, the quests, the party, the items, the companions, the
// memorial dungeon and the shortcut slots, each a list of tagged records.
// Every field is named once, in a table the writer and the reader share, so
// that what is written is what is read back and no copy passes its field.
#include <algorithm>
#include <array>
#include <list>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "replay/replay_recorder.h"
#include "replay/replay_recorder.h"
#include "replay/tagged_fields.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "session/session_replay_start.h"

namespace {

// The opening tags of the chunks (the closing tag is one more).
constexpr uint16_t kCharInfoTag = 1000, kCharInfo2Tag = 2000, kQuestTag = 3500, kPartyTag = 4000,
                   kMemberTag = 251, kItemsTag = 4500, kCompanionTag = 5000, kMemorialTag = 5500,
                   kShortcutTag = 7000;
// Item list number i has the tag 4510 + i and equipment array number i the tag 4601 + i, so the 13
// lists take 4510 to 4522 and the six arrays 4601 to 4606.
constexpr uint16_t kQuestRecord = 3510, kPartyMembers = 4015, kFriendMembers = 4016, kFirstItemList = 4510,
                   kFirstEquipArray = 4601, kShortcutPages = 7100, kShortcutExtra = 7101;
constexpr size_t kQuestRecordSize = 204;
// How far the texts of the party and the memorial dungeon are read back.
constexpr size_t kLongText = 259;
// The session keeps both kinds in one array: slots 0 to 35 are the pages, 36 and 37 the extra
// ones.
constexpr int kPageSlots = 36, kExtraSlots = 2;

// A list starts with a record that has a tag and no data; the records are appended to it and
// CloseList must end it with the same tag.
std::vector<uint8_t> OpenList(uint16_t tag) {
    std::vector<uint8_t> list;
    AppendTaggedRecord(list, tag, nullptr, 0);
    return list;
}

// The quest list, for instance, opens with 3500 and closes with 3501, so the number after an
// opening tag cannot be used for a field.
void CloseList(std::vector<uint8_t>& list, uint16_t tag) { AppendTaggedRecord(list, uint16_t(tag + 1), nullptr, 0); }

std::vector<uint8_t> WriteFieldList(uint16_t tag, const ChunkFields& fields) {
    return WriteTaggedFieldList(tag, fields);
}

template <typename Apply>
int ReadChunk(const std::vector<uint8_t>& chunk, uint16_t tag, Apply&& apply) {
    return ReadTaggedChunk(chunk, tag, apply);
}

// The field table is bound to the session's own members, so values arrive there record by record
// and are not collected first.
int ReadFieldList(const std::vector<uint8_t>& chunk, uint16_t tag, const ChunkFields& fields) {
    return ReadChunk(chunk, tag, [&fields](const TaggedRecord& r) { fields.Read(r); });
}

// The elements of a nested list, one after the other inside the record's
// data: each element is read by `element` (the bytes it took, or 0 or less
// when the data there does not start an element) and only an element read
// whole is kept. The walk never leaves the record, so the number of
// elements is bounded by the record's size.
template <typename Element>
void ReadNested(const TaggedRecord& record, Element&& element) {
    const std::vector<uint8_t> data(record.data, record.data + record.header.length);
    size_t pos = 0;
    while (pos < data.size()) {
        // The element is given the whole rest of the record, because nothing in front of it tells
        // its length; it has to find its own end.
        const int took = element(data.data() + pos, data.size() - pos);
        // Stopping at 0 or less also keeps the loop from standing still on the same byte.
        if (took <= 0) break;
        pos += size_t(took);
    }
}

// --- Party members ---

ChunkFields MemberFields(MEMBER_INFO& m) {
    // Adding a field here adds it to both writing and reading; a tag already used in recordings
    // must keep its meaning.
    ChunkFields f;
    f.Raw(253, m.m_isFound).Raw(254, m.m_aid).Raw(255, m.m_gid);
    f.Text(256, m.m_name, kLongText).Text(257, m.m_mapName, kLongText);
    f.Raw(258, m.m_role).Raw(259, m.m_state).Raw(260, m.m_colour);
    return f;
}

std::vector<uint8_t> WriteMembers(const std::list<MEMBER_INFO>& members) {
    std::vector<uint8_t> out;
    // The member is copied because MemberFields needs one it can write to, while the list is
    // const.
    for (MEMBER_INFO member : members) {
        const std::vector<uint8_t> one = WriteFieldList(kMemberTag, MemberFields(member));
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

void ReadMembers(const TaggedRecord& record, std::list<MEMBER_INFO>& members) {
    ReadNested(record, [&members](const uint8_t* data, size_t size) {
        // A fresh member for each element means that a field missing from the record keeps its
        // default and not the value of the member before.
        MEMBER_INFO member;
        const ChunkFields fields = MemberFields(member);
        const TaggedListResult read =
            ReadTaggedRecordList(data, size, kMemberTag, [&fields](const TaggedRecord& r) { fields.Read(r); });
        // A member whose closing tag was not reached is dropped, and the 0 ends the walk; members
        // read before it stay in the list.
        if (read.end != TaggedListEnd::Closed) return 0;
        members.push_back(member);
        return int(read.consumed);
    });
}

// --- Items ---

std::vector<uint8_t> WriteItems(const ITEM_INFO* items, size_t count) {
    // The snapshots follow one another without a count or separator, so reading relies on
    // LoadSnapshot to report how many bytes it used.
    std::vector<uint8_t> out;
    for (size_t i = 0; i < count; ++i) {
        const std::vector<uint8_t> one = items[i].SaveSnapshot();
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

std::vector<uint8_t> WriteItemList(const ITEM_LIST& list) {
    // WriteItems walks a plain array, so the list's items are copied into a vector first.
    const std::vector<ITEM_INFO> items(list.begin(), list.end());
    return WriteItems(items.data(), items.size());
}

// Each item read is handed to `keep`; it answers false once no more are
// taken.
template <typename Keep>
void ReadItems(const TaggedRecord& record, Keep&& keep) {
    bool taking = true;
    ReadNested(record, [&](const uint8_t* data, size_t size) {
        // Once keep has refused, returning 0 ends the walk in ReadNested, even if bytes are left.
        if (!taking) return 0;
        ITEM_INFO item;
        const int took = item.LoadSnapshot(data, size);
        // An item that failed to load is not handed to keep.
        if (took > 0) taking = keep(item);
        return took;
    });
}

// --- Quests: one 204-byte record each ---

// Offsets of the quest record's fields; the rest of the record is zero.
constexpr size_t kQuestId = 0, kQuestActive = 4, kQuestEnd = 5, kQuestHuntKinds = 15, kQuestMobIds = 16,
                 kQuestCounts = 28, kQuestNames = 34, kQuestNeeded = 187;
// Checks the offsets against the record type: three names of 51 bytes from offset 34 end at 187,
// where the needed counts start, and their 6 bytes end at 193 of 204.
constexpr size_t kMobNameBytes = sizeof(QUEST_STATE_INFO::m_huntMobName[0]);
static_assert(kQuestNeeded == kQuestNames + 3 * kMobNameBytes && kQuestNeeded + 6 <= kQuestRecordSize);

std::vector<uint8_t> QuestRecord(const QUEST_STATE_INFO& q) {
    // Starting from zeros fixes the content of the bytes behind the last field.
    std::vector<uint8_t> r(kQuestRecordSize, 0);
    std::memcpy(&r[kQuestId], &q.m_questId, 4);
    r[kQuestActive] = q.m_isActive;
    // The five values of the end time take 10 bytes, offsets 5 to 14. Like several others they
    // start at an odd offset, which is why the fields are copied with memcpy and not written
    // through typed pointers.
    const int16_t end[5] = {q.m_endYear, q.m_endMonth, q.m_endDay, q.m_endHour, q.m_endMinute};
    std::memcpy(&r[kQuestEnd], end, sizeof end);
    r[kQuestHuntKinds] = q.m_huntKinds;
    std::memcpy(&r[kQuestMobIds], q.m_huntMobId, sizeof q.m_huntMobId);
    std::memcpy(&r[kQuestCounts], q.m_huntCount, sizeof q.m_huntCount);
    std::memcpy(&r[kQuestNames], q.m_huntMobName, sizeof q.m_huntMobName);
    std::memcpy(&r[kQuestNeeded], q.m_huntNeeded, sizeof q.m_huntNeeded);
    return r;
}

// The mirror of QuestRecord, using the same offsets. It reads up to byte 193 without a check, so
// the caller must have made sure of the record's size.
QUEST_STATE_INFO QuestFromRecord(const uint8_t* r) {
    QUEST_STATE_INFO q;
    std::memcpy(&q.m_questId, r + kQuestId, 4);
    q.m_isActive = r[kQuestActive];
    int16_t end[5];
    std::memcpy(end, r + kQuestEnd, sizeof end);
    q.m_endYear = end[0], q.m_endMonth = end[1], q.m_endDay = end[2], q.m_endHour = end[3], q.m_endMinute = end[4];
    // A recording may hold a larger number; the three hunting arrays have three places, so code
    // counting up to this value stays inside them.
    q.m_huntKinds = std::min<uint8_t>(r[kQuestHuntKinds], 3);
    std::memcpy(q.m_huntMobId, r + kQuestMobIds, sizeof q.m_huntMobId);
    std::memcpy(q.m_huntCount, r + kQuestCounts, sizeof q.m_huntCount);
    std::memcpy(q.m_huntMobName, r + kQuestNames, sizeof q.m_huntMobName);
    // The last byte of each name is set to zero, so a recorded name that fills its 51 bytes still
    // ends.
    for (auto& name : q.m_huntMobName) name[kMobNameBytes - 1] = 0;
    std::memcpy(q.m_huntNeeded, r + kQuestNeeded, sizeof q.m_huntNeeded);
    return q;
}

} // namespace

// --- Chunk 3: the character ---

namespace {
// The one table for chunk 3, used for writing and for reading. Words takes one tag per value: six
// stats from 1024 use 1024 to 1029, so the next group starts at 1030 and the attack delay at 1036.
// A field put in between would have to respect these ranges.
ChunkFields CharInfoFields(CSession& s) {
    ChunkFields f;
    f.Raw(1010, s.m_aid).Raw(1011, s.m_gid).Raw(1012, s.m_snapshotWord).Raw(1013, s.m_snapshotFloat);
    f.Raw(1014, s.m_job).Raw(1015, s.m_exp).Raw(1016, s.m_level).Raw(1017, s.m_statusPoint);
    f.Raw(1018, s.m_expNext).Raw(1019, s.m_jobLevel).Raw(1020, s.m_skillPoint).Raw(1021, s.m_guildSkillPoints);
    f.Raw(1022, s.m_homunSkillPoint).Raw(1023, s.m_merSkillPoint);
    f.Words(1024, s.m_stat, 6).Words(1030, s.m_statRaiseValue, 6);
    f.Raw(1036, s.m_attackDelay);
    // The place in this list decides the tag, from 1037 for m_sv41 to 1049 for m_sv51. The order
    // does not follow the numbers in the names, and sorting or inserting would give recorded
    // values to other fields.
    int32_t* const variables[] = {&s.m_sv41, &s.m_sv47, &s.m_sv54, &s.m_sv45, &s.m_sv46, &s.m_sv42, &s.m_sv43,
                                  &s.m_sv44, &s.m_sv48, &s.m_sv49, &s.m_sv50, &s.m_sv52, &s.m_sv51};
    for (size_t i = 0; i < std::size(variables); ++i) f.Raw(uint16_t(1037 + i), *variables[i]);
    f.Raw(1050, s.m_ammoItemIndex).Raw(1051, s.m_money);
    f.Raw(1052, s.m_hp).Raw(1053, s.m_maxHp).Raw(1054, s.m_jobExpNext).Raw(1055, s.m_jobExp);
    f.Raw(1056, s.m_sp).Raw(1057, s.m_sv0).Raw(1058, s.m_sv4).Raw(1059, s.m_maxSp);
    // These eight take 1060 to 1067 by their place in the list, right up to the body state at
    // 1068.
    int32_t* const looks[] = {&s.m_head,        &s.m_weapon,     &s.m_shield,     &s.m_bodyPalette,
                              &s.m_headPalette, &s.m_accessory1, &s.m_accessory2, &s.m_accessory3};
    for (size_t i = 0; i < std::size(looks); ++i) f.Raw(uint16_t(1060 + i), *looks[i]);
    f.Raw(1068, s.m_bodyState).Raw(1069, s.m_healthState).Raw(1070, s.m_effectState).Raw(1071, s.m_robe);
    f.Words(1086, s.m_charServerWords, 4);
    f.Raw(1092, s.m_chatTarget).Raw(1098, s.m_canDragWnd);
    return f;
}
} // namespace

std::vector<uint8_t> CSession::MakeReplayCharInfo() { return WriteFieldList(kCharInfoTag, CharInfoFields(*this)); }

// The values go straight into the session, and the windows are not redrawn here, unlike in
// LoadReplayCharInfo2.
int CSession::LoadReplayCharInfo(const std::vector<uint8_t>& chunk) {
    return ReadFieldList(chunk, kCharInfoTag, CharInfoFields(*this));
}

// --- Chunk 4: more character state ---

namespace {
ChunkFields CharInfo2Fields(CSession& s) {
    ChunkFields f;
    // The six bonuses use tags 2010 to 2015.
    f.Words(2010, s.m_statBonus, 6).Raw(2016, s.m_attackRange).Raw(2017, s.m_weight).Raw(2018, s.m_maxWeight);
    f.Raw(2019, s.m_cartItemCount).Raw(2020, s.m_cartMaxCount).Raw(2021, s.m_cartWeight);
    f.Raw(2022, s.m_cartMaxWeight).Raw(2023, s.m_cartType);
    return f;
}
} // namespace

std::vector<uint8_t> CSession::MakeReplayCharInfo2() { return WriteFieldList(kCharInfo2Tag, CharInfo2Fields(*this)); }

// The status windows show the restored values as the status packets would.
int CSession::LoadReplayCharInfo2(const std::vector<uint8_t>& chunk) {
    const int read = ReadFieldList(chunk, kCharInfo2Tag, CharInfo2Fields(*this));
    // The redraw comes after the whole chunk has been read, and is left out for a chunk that was
    // refused with -1.
    if (read != -1) RedrawPlayerInfoWnds();
    return read;
}

// --- Chunk 6: the quest list ---

std::vector<uint8_t> CSession::MakeReplayQuestList() {
    std::vector<uint8_t> list = OpenList(kQuestTag);
    // Each quest is a record of its own with the same tag, so the number of quests follows from
    // the number of records and an empty list is just the opening and closing tags.
    for (const QUEST_STATE_INFO& quest : m_questList) {
        const std::vector<uint8_t> record = QuestRecord(quest);
        AppendTaggedRecord(list, kQuestRecord, record.data(), uint32_t(record.size()));
    }
    CloseList(list, kQuestTag);
    return list;
}

// The list read replaces the session's; a chunk that is not a quest list
// leaves it.
int CSession::LoadReplayQuestList(const std::vector<uint8_t>& chunk) {
    // The quests are gathered in a local list first, so that the session's own list is still whole
    // if the chunk turns out to be refused.
    std::list<QUEST_STATE_INFO> quests;
    const int read = ReadChunk(chunk, kQuestTag, [&quests](const TaggedRecord& r) {
        // The exact size is demanded because QuestFromRecord reads at fixed offsets; a record of
        // another size is skipped and the rest are still read.
        if (r.header.tag == kQuestRecord && r.header.length == kQuestRecordSize)
            quests.push_back(QuestFromRecord(r.data));
    });
    if (read == -1) return -1;
    // The old list is cleared through the session's own method before the new one is moved in.
    ClearQuestStateList();
    m_questList = std::move(quests);
    return read;
}

// --- Chunk 7: the party ---
// A member list read replaces the session's (one left from an earlier
// character would otherwise be doubled); so do the item lists of chunk 8.

namespace {
ChunkFields PartyFields(CSession& s) {
    ChunkFields f;
    f.Raw(4010, s.m_partyInviteAllowed).Raw(4012, s.m_isPartyLeader);
    f.Text(4013, s.m_partyName, kLongText).Text(4014, s.m_pendingPartyName, kLongText);
    return f;
}
} // namespace

// The two member lists are nested: the members of a list, each with its own opening and closing
// tag, together form the data of one record.
std::vector<uint8_t> CSession::MakeReplayParty() {
    std::vector<uint8_t> list = OpenList(kPartyTag);
    PartyFields(*this).Write(list);
    const std::vector<uint8_t> party = MakeTaggedRecordOfBuffer(kPartyMembers, WriteMembers(m_partyList));
    const std::vector<uint8_t> friends = MakeTaggedRecordOfBuffer(kFriendMembers, WriteMembers(m_friendList));
    list.insert(list.end(), party.begin(), party.end());
    list.insert(list.end(), friends.begin(), friends.end());
    CloseList(list, kPartyTag);
    return list;
}

int CSession::LoadReplayParty(const std::vector<uint8_t>& chunk) {
    const ChunkFields fields = PartyFields(*this);
    return ReadChunk(chunk, kPartyTag, [this, &fields](const TaggedRecord& r) {
        // A list is cleared when its own record turns up, so a chunk without that record leaves
        // the session's list as it was. The comma keeps clearing and reading together in one
        // branch.
        if (r.header.tag == kPartyMembers) m_partyList.clear(), ReadMembers(r, m_partyList);
        else if (r.header.tag == kFriendMembers) m_friendList.clear(), ReadMembers(r, m_friendList);
        else fields.Read(r);
    });
}

// --- Chunk 8: the items ---

namespace {
constexpr int kItemLists = 13, kEquipArrays = 6;

// The position in this array is the list's tag minus 4510: the inventory is 4510, the purchase
// list 4512, the vendor purchase snapshot 4522. Changing the order would load recorded items into
// the wrong lists; a new list belongs at the end, with kItemLists raised.
std::array<ITEM_LIST*, kItemLists> ItemLists(CSession& s) {
    return {&s.m_inventoryList, &s.m_shopItemList,    &s.m_purchaseList,         &s.m_spareItemList,
            &s.m_sellList,      &s.m_storageList,     &s.m_cartList,             &s.m_vendorItemList,
            &s.m_buyingStoreCandidates, &s.m_myShopList, &s.m_vendorPurchaseList, &s.m_shopMakeList,
            &s.m_vendorPurchaseSnapshot};
}

// Here too the position decides the tag, from 4601 for m_equipment to 4606 for
// m_otherExchangeItems.
std::array<EQUIP_ARRAY*, kEquipArrays> EquipArrays(CSession& s) {
    return {&s.m_equipment,         &s.m_viewedEquipment,  &s.m_costumeEquipment,
            &s.m_viewedCostumeEquipment, &s.m_myExchangeItems, &s.m_otherExchangeItems};
}

ChunkFields ItemWords(CSession& s) {
    ChunkFields f;
    f.Raw(4701, s.m_myExchangeMoney).Raw(4702, s.m_otherExchangeMoney);
    return f;
}
} // namespace

std::vector<uint8_t> CSession::MakeReplayItems() {
    std::vector<uint8_t> list = OpenList(kItemsTag);
    ItemWords(*this).Write(list);
    const auto lists = ItemLists(*this);
    // Writer and reader both go through ItemLists, so the two sides cannot disagree about which
    // tag belongs to which list.
    for (int i = 0; i < kItemLists; ++i) {
        const std::vector<uint8_t> record = MakeTaggedRecordOfBuffer(uint16_t(kFirstItemList + i), WriteItemList(*lists[size_t(i)]));
        list.insert(list.end(), record.begin(), record.end());
    }
    const auto arrays = EquipArrays(*this);
    for (int i = 0; i < kEquipArrays; ++i) {
        // The whole array is written, empty slots included, because an item's slot is known on
        // reading only from its place in the sequence.
        const EQUIP_ARRAY& slots = *arrays[size_t(i)];
        const std::vector<uint8_t> record =
            MakeTaggedRecordOfBuffer(uint16_t(kFirstEquipArray + i), WriteItems(slots.data(), slots.size()));
        list.insert(list.end(), record.begin(), record.end());
    }
    CloseList(list, kItemsTag);
    return list;
}

int CSession::LoadReplayItems(const std::vector<uint8_t>& chunk) {
    const ChunkFields words = ItemWords(*this);
    const auto lists = ItemLists(*this);
    const auto arrays = EquipArrays(*this);
    return ReadChunk(chunk, kItemsTag, [&](const TaggedRecord& r) {
        const int tag = r.header.tag;
        // Turns the tag back into an index, and the range test keeps it inside the array: 4512
        // gives list 2. Tags in neither range go to the two money fields below.
        if (tag >= kFirstItemList && tag < kFirstItemList + kItemLists) {
            ITEM_LIST& items = *lists[size_t(tag - kFirstItemList)];
            items.clear();
            // A list has no fixed size, so the answer is true for each item and reading goes on to
            // the end of the record.
            ReadItems(r, [&items](const ITEM_INFO& item) { return items.push_back(item), true; });
        } else if (tag >= kFirstEquipArray && tag < kFirstEquipArray + kEquipArrays) {
            EQUIP_ARRAY& slots = *arrays[size_t(tag - kFirstEquipArray)];
            // Emptying the slots first means that a record holding fewer items leaves the
            // remaining slots empty and not with the old equipment.
            slots.fill(ITEM_INFO{});
            size_t next = 0;
            ReadItems(r, [&slots, &next](const ITEM_INFO& item) {
                slots[next++] = item;
                // Answering false after the last slot stops ReadItems before next could index past
                // the array.
                return next < slots.size();
            });
        } else {
            words.Read(r);
        }
    });
}

// --- Chunk 9: the companions ---

namespace {
// One table for the four companions, each with its own hundred of tags: 51, 52, 53 and 54. The
// runs made by Words meet the next tag exactly, as with the seven values from 5117 to 5123 and the
// six command words from 5124 to 5129, so lengthening one would run into its neighbour.
ChunkFields CompanionFields(CSession& s) {
    ChunkFields f;
    // The homunculus.
    f.Raw(5101, s.m_homunId).Name(5102, s.m_homunName).Words(5103, s.m_homunInfo, 8).Raw(5111, s.m_homunState);
    f.Raw(5112, s.m_homunFlag).Raw(5113, s.m_homunHp).Raw(5114, s.m_homunMaxHp).Raw(5115, s.m_homunSp);
    f.Raw(5116, s.m_homunMaxSp).Words(5117, s.m_homunValues, 7).Words(5124, s.m_homunCommand, 6);
    // Of the AI state array the first element is recorded; the mercenary's is handled the same way
    // below.
    f.Raw(5130, s.m_myHomunInSight).Raw(5131, s.m_homunJob).Raw(5132, s.m_homunAiState[0]);
    f.Raw(5133, s.m_homunLevel).Raw(5134, s.m_homunIntimacy);
    // The mercenary.
    f.Raw(5201, s.m_merId).Name(5202, s.m_merName).Words(5203, s.m_merInfo, 8);
    f.Raw(5211, s.m_merHp).Raw(5212, s.m_merMaxHp).Raw(5213, s.m_merState).Raw(5214, s.m_merFlag);
    f.Raw(5215, s.m_merSp).Raw(5216, s.m_merMaxSp).Words(5217, s.m_merValues, 5).Words(5222, s.m_merCommand, 6);
    f.Raw(5228, s.m_myMercenaryInSight).Raw(5229, s.m_merAiState[0]);
    // The pet.
    f.Raw(5301, s.m_petId).Raw(5302, s.m_petNameFlag).Name(5303, s.m_petName).Raw(5304, s.m_petActorValue);
    f.Raw(5305, s.m_petJob).Raw(5306, s.m_petShownNumber).Raw(5307, s.m_petFullness).Raw(5308, s.m_petIntimacy);
    f.Raw(5309, s.m_petPrevFullness).Raw(5310, s.m_petEquip);
    // The spirit companion.
    f.Raw(5401, s.m_spiritId).Words(5402, s.m_companion4Hp, 2).Words(5404, s.m_companion4Sp, 2);
    return f;
}
} // namespace

std::vector<uint8_t> CSession::MakeReplayCompanions() {
    return WriteFieldList(kCompanionTag, CompanionFields(*this));
}

int CSession::LoadReplayCompanions(const std::vector<uint8_t>& chunk) {
    return ReadFieldList(chunk, kCompanionTag, CompanionFields(*this));
}

// --- Chunk 10: the memorial dungeon ---

namespace {
ChunkFields MemorialFields(CSession& s) {
    ChunkFields f;
    f.Raw(5510, s.m_memorialOpen).Raw(5511, s.m_layoutX).Raw(5512, s.m_layoutY).Raw(5513, s.m_memorialPriority);
    // The first of the memorial words is recorded and the others are left alone on reading.
    f.Raw(5514, s.m_memorialWords[0]).Text(5515, s.m_memorialName, kLongText);
    f.Raw(5516, s.m_memorialState).Raw(5517, s.m_memorialDestroyTime).Raw(5518, s.m_memorialEnterLimit);
    return f;
}
} // namespace

std::vector<uint8_t> CSession::MakeReplayMemorialDungeon() {
    return WriteFieldList(kMemorialTag, MemorialFields(*this));
}

// The caller opens the memorial dungeon window when the open flag came back
// as 1.
int CSession::LoadReplayMemorialDungeon(const std::vector<uint8_t>& chunk) {
    return ReadFieldList(chunk, kMemorialTag, MemorialFields(*this));
}

// --- Chunk 13: the shortcut slots ---

std::vector<uint8_t> CSession::MakeReplayShortcuts() {
    // The slots are written as raw memory, so this guards the recorded layout: 36 packed slots of
    // 7 bytes are 252 bytes and two are 14. Padding or a new member in the slot would stop the
    // build here.
    static_assert(sizeof(SHORTCUT_SLOT) * kPageSlots == 252 && sizeof(SHORTCUT_SLOT) * kExtraSlots == 14);
    std::vector<uint8_t> list = OpenList(kShortcutTag);
    // The two blocks are written from one array, the second starting directly behind the 36 page
    // slots.
    AppendTaggedRecord(list, kShortcutPages, m_shortcutSlots.data(), uint32_t(sizeof(SHORTCUT_SLOT) * kPageSlots));
    AppendTaggedRecord(list, kShortcutExtra, m_shortcutSlots.data() + kPageSlots,
                       uint32_t(sizeof(SHORTCUT_SLOT) * kExtraSlots));
    CloseList(list, kShortcutTag);
    return list;
}

// Each block replaces its slots only when it is exactly their size.
int CSession::LoadReplayShortcuts(const std::vector<uint8_t>& chunk) {
    return ReadChunk(chunk, kShortcutTag, [this](const TaggedRecord& r) {
        const size_t pages = sizeof(SHORTCUT_SLOT) * kPageSlots, extra = sizeof(SHORTCUT_SLOT) * kExtraSlots;
        // The length is tested before the copy, since memcpy takes its size from the slots and not
        // from the record.
        if (r.header.tag == kShortcutPages && r.header.length == pages) {
            ClearShortcutSlots();
            std::memcpy(static_cast<void*>(m_shortcutSlots.data()), r.data, pages);
        } else if (r.header.tag == kShortcutExtra && r.header.length == extra) {
            ClearExtraShortcutSlots();
            // The extra slots start at index 36; copying them does not touch the pages, so either
            // block can be restored without the other.
            std::memcpy(static_cast<void*>(m_shortcutSlots.data() + kPageSlots), r.data, extra);
        }
    });
}

// --- By chunk number ---

namespace {
// Both switches below use these numbers, and they have to agree with kReplaySessionChunks, which
// decides whether WriteOpening asks the session for a chunk at all.
constexpr int kCharInfoChunk = 3, kCharInfo2Chunk = 4, kQuestChunk = 6, kPartyChunk = 7, kItemsChunk = 8,
              kCompanionChunk = 9, kMemorialChunk = 10, kShortcutChunk = 13;
} // namespace

bool CSession::IsReplaySessionChunk(int chunk) {
    return std::find(std::begin(kReplaySessionChunks), std::end(kReplaySessionChunks), chunk) !=
           std::end(kReplaySessionChunks);
}

// A number without a case gives an empty vector, without even an opening tag.
std::vector<uint8_t> CSession::MakeReplayChunk(int chunk) {
    switch (chunk) {
    case kCharInfoChunk: return MakeReplayCharInfo();
    case kCharInfo2Chunk: return MakeReplayCharInfo2();
    case kQuestChunk: return MakeReplayQuestList();
    case kPartyChunk: return MakeReplayParty();
    case kItemsChunk: return MakeReplayItems();
    case kCompanionChunk: return MakeReplayCompanions();
    case kMemorialChunk: return MakeReplayMemorialDungeon();
    case kShortcutChunk: return MakeReplayShortcuts();
    default: return {};  // chunk 11 is never written
    }
}

// The -1 for an unknown number is the same answer the loaders give for a chunk that is not theirs,
// so a caller cannot tell the two apart.
int CSession::LoadReplayChunk(int chunk, const std::vector<uint8_t>& bytes) {
    switch (chunk) {
    case kCharInfoChunk: return LoadReplayCharInfo(bytes);
    case kCharInfo2Chunk: return LoadReplayCharInfo2(bytes);
    case kQuestChunk: return LoadReplayQuestList(bytes);
    case kPartyChunk: return LoadReplayParty(bytes);
    case kItemsChunk: return LoadReplayItems(bytes);
    case kCompanionChunk: return LoadReplayCompanions(bytes);
    case kMemorialChunk: return LoadReplayMemorialDungeon(bytes);
    case kShortcutChunk: return LoadReplayShortcuts(bytes);
    default: return -1;
    }
}

// Resets the pet's job alone; unlike ResetPetInfo it leaves the pet's equipment value.
void CSession::ResetForReplay() { m_petJob = -1; }

// --- A recording's start ---
namespace {

// A skill list as the zone server sends it: u16 id, u16 length, then 37
// bytes per skill (u16 id, u32 type, i16 level, i16 spell points, i16
// range, 24 name bytes holding at most 23 of the name and always a zero,
// u8 upgradable).
std::vector<uint8_t> SkillListPacket(uint16_t id, const std::list<SKILL_INFO>& skills) {
    constexpr size_t kHeader = 4, kEntry = 37, kNameBytes = 24;
    // The buffer gets its final size at once, filled with zeros, which also pads the names. Two
    // skills make 4 + 2 * 37 = 78 bytes.
    std::vector<uint8_t> packet(kHeader + kEntry * skills.size(), 0);
    // Writes the lowest bytes of the value, low byte first, whatever the machine's own order:
    // 0x010F with width 2 becomes 0F 01. Bytes above the width are dropped.
    const auto put = [&packet](size_t at, uint32_t value, int width) {
        for (int i = 0; i < width; ++i) packet[at + size_t(i)] = uint8_t(value >> (8 * i));
    };
    put(0, id, 2);
    // The length counts the header too. The field has 16 bits, which is room for 1771 skills.
    put(2, uint32_t(packet.size()), 2);
    size_t at = kHeader;
    for (const SKILL_INFO& skill : skills) {
        put(at, uint32_t(skill.m_skillId), 2);
        put(at + 2, uint32_t(skill.m_type), 4);
        // A negative level keeps its meaning through the cast, since the low 16 bits are the same
        // in the i16 the packet holds.
        put(at + 6, uint32_t(skill.m_level), 2);
        put(at + 8, uint32_t(skill.m_spCost), 2);
        put(at + 10, uint32_t(skill.m_attackRange), 2);
        // A skill without a name keeps its 24 zero bytes. Copying at most 23 leaves the last one
        // zero.
        if (skill.m_name) std::memcpy(&packet[at + 12], skill.m_name, strnlen(skill.m_name, kNameBytes - 1));
        packet[at + 36] = skill.m_upgradable ? 1 : 0;
        at += kEntry;
    }
    return packet;
}

} // namespace

// Copies the session's values as they are at the moment of the call; later changes in the session
// do not reach the result.
ReplayStartInfo session_replay::MakeStartInfo(CSession& session) {
    ReplayStartInfo info;
    info.cellX = session.m_playerX;
    info.cellY = session.m_playerY;
    info.dir = session.m_playerDir;
    // The map name is read up to its zero or to the end of the array, whichever comes first.
    info.mapName.assign(session.m_curMap, strnlen(session.m_curMap, sizeof session.m_curMap));
    info.mapType = session.m_mapType;
    info.playerName = session.GetPlayerName();
    info.sex = session.GetSex();
    info.accountId = session.m_aid;
    info.charId = session.m_gid;
    return info;
}

// The order of writing is the snapshot chunks, the header, the map type packet and then the three
// skill lists. The caller supplies otherChunk for the chunks in kRecordingChunks that the session
// does not make itself.
void session_replay::WriteOpening(CSession& session, IReplayRecorder& replay,
                                  const std::function<std::vector<uint8_t>(int)>& otherChunk) {
    for (int chunk : kRecordingChunks)
        replay.WriteChunk(chunk, CSession::IsReplaySessionChunk(chunk) ? session.MakeReplayChunk(chunk) : otherChunk(chunk));
    replay.WriteHeader(IReplayRecorder::kFileHeader);
    const int32_t type = session.m_mapType;
    // Built by hand in the same form as the skill packets: the id 0x01D6 with its low byte first,
    // then the low 16 bits of the map type.
    const uint8_t mapType[4] = {0xD6, 0x01, uint8_t(type), uint8_t(type >> 8)};
    replay.WritePacket(int(sizeof mapType), mapType, IReplayRecorder::kImmediateRecord, 0);
    // The skill lists are held by reference and not copied, so the table is good only while the
    // session's lists exist.
    const struct {
        uint16_t packetId;
        const std::list<SKILL_INFO>& skills;
    } lists[] = {{0x010F, session.m_skillList}, {0x0235, session.m_homunSkillList}, {0x029D, session.m_merSkillList}};
    // An empty skill list is written as well, as a bare header of 4 bytes whose length field says
    // 4.
    for (const auto& list : lists) {
        const std::vector<uint8_t> packet = SkillListPacket(list.packetId, list.skills);
        replay.WritePacket(int(packet.size()), packet.data(), IReplayRecorder::kImmediateRecord, 0);
    }
}
