// The lists the zone server fills for windows. Skill entries merge into the
// session's skill lists; the mail box and an auction page are kept byte for
// byte for their windows; the item log collects pages until the last one
// and then opens its window sorted; store search results and cash shop
// categories become item records; the mercenary's record and the quest list
// fill the session. A navigation request goes to the route finder and the
// merge list to the item-merge window.
//
// Every count a packet states is bounded by the whole records its length
// holds, so that no entry is read past the packet.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/packets/zone_list_packets.h"

#include "data/items/item_info.h"
#include "actors/game_actor.h"
#include "data/lua/skill_info.h"
#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "game/route_finder.h"
#include "game/packets/quest_packets.h"
#include "net/net_alerts.h"
#include "net/qvn_connection.h"
#include "session/session.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::PacketReader;

constexpr int kUiMergeList = 34;
constexpr int kMailHeader = 8, kMailEntry = 73, kAuctionHeader = 12, kAuctionEntry = 83;
constexpr int kItemLogHeader = 8, kItemLogEntry = 83;
constexpr int kStoreSearchHeader = 7, kStoreSearchEntry = 106;
constexpr int kCashHeader = 8, kCashEntry = 6, kCashCategories = 10, kSaleCategory = 8;
constexpr int kQuestHeader = 8, kQuestRecordHead = 15, kQuestEntry = 32, kQuestEntriesKept = 3;
constexpr int kMergeHeader = 4;
constexpr int kItemLogMore = 0, kItemLogLast = 1, kItemLogRefused = 2;
constexpr int kItemLogRefusedMsg = 2543, kItemLogFailedMsg = 1816;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint16_t kNothingToMerge = 0x0974;

// How many whole records of `size` bytes follow `header` bytes, at most the
// count the packet states; a negative count reads none.
int BoundedCount(int stated, int length, int header, int size) {
    if (stated <= 0 || length < header) return 0;
    return std::min(stated, (length - header) / size);
}

template <class Entry>
Entry BlockAt(const uint8_t* packet, int at) {
    Entry entry;
    std::memcpy(entry.m_bytes, packet + at, sizeof entry.m_bytes);
    return entry;
}

// One 83-byte item log entry, with the item's shown name.
GUILD_STORAGE_LOG ItemLogEntry(const PacketReader& r, int at) {
    GUILD_STORAGE_LOG entry;
    entry.m_logValue1 = r.U32(at);
    entry.m_logValue2 = r.U32(at + 6);
    entry.m_kind = r.U8(at + 10);
    entry.m_itemValue = r.U32(at + 11);
    entry.m_itemByte = r.U8(at + 23);
    entry.m_itemWord = r.I16(at + 24);
    for (int i = 0; i < 4; ++i) entry.m_cards[i] = r.U16(at + 26 + 2 * i);
    entry.m_firstName = r.Text(at + 34, 24);
    entry.m_secondName = r.Text(at + 58, 24);
    entry.m_lastByte = r.U8(at + 82);
    ITEM_INFO item;
    item.SetItemId(r.U16(at + 4));
    item.m_refiningLevel = entry.m_itemWord;
    for (int i = 0; i < 4; ++i) item.m_slot[i] = entry.m_cards[i];
    item.m_isIdentified = entry.m_itemByte;
    item.m_type = int32_t(entry.m_itemValue);
    entry.m_itemDisplayName = item.GetDisplayName();
    return entry;
}

STORE_SEARCH_RECORD StoreSearchEntry(const PacketReader& r, int at) {
    STORE_SEARCH_RECORD found;
    found.m_firstId = r.U32(at);
    found.m_secondId = r.U32(at + 4);
    found.m_shopName = r.Text(at + 8, 80);
    found.m_item.SetItemId(r.U16(at + 88));
    found.m_item.m_type = r.U8(at + 90);
    found.m_price = r.U32(at + 91);
    found.m_amount = r.I16(at + 95);
    found.m_item.m_refiningLevel = r.U8(at + 97);
    for (int i = 0; i < 4; ++i) found.m_item.m_slot[i] = r.I16(at + 98 + 2 * i);
    found.m_item.m_isIdentified = 1;
    return found;
}

// A quest record of the list at `at`, whose entries past the third are
// skipped; the walk is the caller's.
QUEST_STATE_INFO QuestRecord(const PacketReader& r, int at, int entries) {
    QUEST_STATE_INFO quest;
    quest.m_questId = r.U32(at);
    quest.m_isActive = r.U8(at + 4);
    const int32_t start = std::max<int32_t>(r.I32(at + 9), 0);
    game::SetQuestDate(quest, uint32_t(start));
    quest.m_huntKinds = uint8_t(std::min(entries, kQuestEntriesKept));
    for (int j = 0; j < quest.m_huntKinds; ++j) {
        const int entry = at + kQuestRecordHead + kQuestEntry * j;
        quest.m_huntMobId[j] = r.U32(entry);
        quest.m_huntCount[j] = int16_t(r.U16(entry + 4));
        quest.m_huntNeeded[j] = int16_t(r.U16(entry + 6));
        const std::string name = r.Text(entry + 8, 24);
        std::memcpy(quest.m_huntMobName[j], name.data(), name.size());
    }
    return quest;
}

} // namespace

namespace game {

int NavigationFlags(uint8_t digits) {
    int value = digits, flags = 0;
    if (value >= 100) {
        flags = 1;
        value -= 100;
    }
    if (value >= 10) {
        flags += 2;
        value -= 10;
    }
    if (value >= 1) flags += 4;
    return flags;
}

void ZoneListPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<ZoneListPackets> kRoutes[] = {
        {0x010E, &ZoneListPackets::OnPlayerSkillEntry},    // 0x010E
        {0x0239, &ZoneListPackets::OnHomunSkillEntry},     // 0x0239
        {0x029E, &ZoneListPackets::OnMerSkillEntry},       // 0x029E
        {0x0441, &ZoneListPackets::OnSkillRestored},       // 0x0441
        {0x0240, &ZoneListPackets::OnMailList},            // 0x0240
        {0x0252, &ZoneListPackets::OnAuctionPage},         // 0x0252
        {0x09DA, &ZoneListPackets::OnItemLog},             // 0x09DA
        {0x0836, &ZoneListPackets::OnStoreSearchResult},   // 0x0836
        {0x08CA, &ZoneListPackets::OnCashItemList},        // 0x08CA
        {0x029B, &ZoneListPackets::OnMercenaryInfo},       // 0x029B
        {0x097A, &ZoneListPackets::OnQuestList},           // 0x097A
        {0x08E2, &ZoneListPackets::OnNavigateTo},          // 0x08E2
        {0x096D, &ZoneListPackets::OnMergeItemList},       // 0x096D
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// --- Skill entries ---
void ZoneListPackets::OnPlayerSkillEntry(const uint8_t* p, int n) { OnSkillEntry(p, n, SkillOwner::Player); }
void ZoneListPackets::OnHomunSkillEntry(const uint8_t* p, int n) { OnSkillEntry(p, n, SkillOwner::Homunculus); }
void ZoneListPackets::OnMerSkillEntry(const uint8_t* p, int n) { OnSkillEntry(p, n, SkillOwner::Mercenary); }

// The record the session holds keeps what the entry does not carry (name,
// kind, required skills); a skill the session does not know starts empty.
void ZoneListPackets::OnSkillEntry(const uint8_t* p, int n, SkillOwner owner) {
    m_context.state.m_skillUpPending = 0;
    const PacketReader r(p, n);
    const int id = r.U16(2);
    SKILL_INFO skill = owner == SkillOwner::Player       ? g_session.GetPlayerSkillInfo(id)
                       : owner == SkillOwner::Homunculus ? g_session.GetHomunSkillInfo(id)
                                                         : g_session.GetMerSkillInfo(id);
    skill.m_skillId = id;
    skill.m_level = r.I16(4);
    skill.m_spCost = r.I16(6);
    skill.m_attackRange = r.I16(8);
    skill.m_upgradable = r.U8(10);
    g_session.UpdateSkillLevelMap(skill);
    switch (owner) {
    case SkillOwner::Player:
        g_session.AddPlayerSkill(skill, true);
        g_session.RefreshSkillWnds();
        break;
    case SkillOwner::Homunculus:
        g_session.AddHomunSkill(skill, true);
        g_session.RefreshHomunSkillWnds();
        break;
    case SkillOwner::Mercenary:
        g_session.AddMerSkill(skill, true);
        g_session.RefreshMerSkillWnds();
        break;
    }
}

void ZoneListPackets::OnSkillRestored(const uint8_t* p, int n) {
    g_session.RestoreSkillInfo(PacketReader(p, n).U16(2));
}

// --- The mail box and auction pages ---
void ZoneListPackets::OnMailList(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    std::vector<MAIL_ENTRY>& mails = g_session.m_mailList;
    mails.clear();
    const bool open = windows.HasWindow(window_ids::kMailListWnd);
    const int32_t stated = r.I32(4);
    if (stated != 0) {
        if (!open || n == kMailHeader) return;
        for (int i = 0, count = BoundedCount(stated, n, kMailHeader, kMailEntry); i < count; ++i)
            mails.push_back(BlockAt<MAIL_ENTRY>(p, kMailHeader + kMailEntry * i));
    }
    // The window leaves its list alone while a mail is being read.
    if (open) windows.SendWindowMsg(window_ids::kMailListWnd, window_msg::kRefresh);
}

void ZoneListPackets::OnAuctionPage(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    std::vector<AUCTION_ENTRY>& page = g_session.m_auctionList;
    page.clear();
    const int32_t stated = r.I32(8);
    if (stated != 0) {
        if (n == kAuctionHeader) return;
        for (int i = 0, count = BoundedCount(stated, n, kAuctionHeader, kAuctionEntry); i < count; ++i)
            page.push_back(BlockAt<AUCTION_ENTRY>(p, kAuctionHeader + kAuctionEntry * i));
    }
    if (m_context.windows.HasWindow(window_ids::kAuctionWnd))
        m_context.windows.SendWindowMsg(window_ids::kAuctionWnd, window_msg::kRefresh, 1, r.I32(4));
}

// --- Item logs, store search results and cash shop categories ---
void ZoneListPackets::OnItemLog(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    auto& logs = g_session.m_guildStorageLogs;
    const int result = r.I16(4);
    if (result != kItemLogMore && result != kItemLogLast) {
        const int text = result == kItemLogRefused ? kItemLogRefusedMsg : kItemLogFailedMsg;
        m_context.chat.ChatUiMessage(ui_msg::kChatLine, m_context.client.MsgStr(text), kRed, 0);
        for (auto& list : logs) list.clear();
        return;
    }
    for (int i = 0, count = BoundedCount(r.I16(6), n, kItemLogHeader, kItemLogEntry); i < count; ++i)
        logs[0].push_back(ItemLogEntry(r, kItemLogHeader + kItemLogEntry * i));
    if (result == kItemLogMore) return;
    std::stable_sort(logs[0].begin(), logs[0].end(), [](const GUILD_STORAGE_LOG& a, const GUILD_STORAGE_LOG& b) {
        return std::lexicographical_compare(b.m_secondName.begin(), b.m_secondName.end(), a.m_secondName.begin(),
                                            a.m_secondName.end(), [](char x, char y) {
                                                return uint8_t(x) < uint8_t(y);
                                            });
    });
    for (const GUILD_STORAGE_LOG& entry : logs[0]) logs[entry.m_kind == 1 ? 1 : 2].push_back(entry);
    m_context.windows.OpenWindow(window_ids::kGuildStorageLogWnd);
}

void ZoneListPackets::OnStoreSearchResult(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    const bool hasWindow = windows.HasWindow(window_ids::kStoreSearchWnd);
    if (r.U8(4) != 0) {
        if (hasWindow) windows.SendWindowMsg(window_ids::kStoreSearchWnd, window_msg::kRefresh, 1, 350);
        g_session.m_storeSearchResults.clear();
    }
    g_session.m_storeSearchMorePages = r.U8(5);
    g_session.m_storeSearchPage = r.U8(6);
    const int count = n < kStoreSearchHeader ? 0 : (n - kStoreSearchHeader) / kStoreSearchEntry;
    for (int i = 0; i < count; ++i)
        g_session.m_storeSearchResults.push_back(StoreSearchEntry(r, kStoreSearchHeader + kStoreSearchEntry * i));
    if (windows.HasWindow(window_ids::kStoreSearchWnd))
        windows.SendWindowMsg(window_ids::kStoreSearchWnd, window_msg::kRefresh, 1, 147);
}

// A category outside the ten lists addresses none: the packet is dropped.
void ZoneListPackets::OnCashItemList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int category = r.I16(6);
    if (category < 0 || category >= kCashCategories) {
        static bool s_logged = false;
        if (!s_logged) NetLog("a cash shop list of an unknown category was dropped");
        s_logged = true;
        return;
    }
    ITEM_LIST& list = g_session.m_cashShopLists[size_t(category)];
    for (int i = 0, count = BoundedCount(r.I16(4), n, kCashHeader, kCashEntry); i < count; ++i) {
        const int at = kCashHeader + kCashEntry * i;
        ITEM_INFO item;
        item.m_type = 4;
        item.SetItemId(r.U16(at));
        item.SetSlotText(item.GetDisplayName());
        item.m_price = item.m_price2 = int32_t(r.U32(at + 2));
        item.m_itemIndex = -1;
        item.m_isIdentified = 1;
        // Special offers: the stock is not known yet and the offer is not on
        // sale until the server says so.
        item.m_num = category == kSaleCategory ? -1 : 0;
        item.m_wearState = category == kSaleCategory ? uint16_t(0xFFFF) : uint16_t(category);
        list.push_back(item);
    }
}

// --- The mercenary's record and the quest list ---
void ZoneListPackets::OnMercenaryInfo(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    g_session.m_merSkillList.clear();
    g_session.m_merId = r.I32(2);
    g_session.m_myMercenaryInSight = 1;
    if (CGameActor* actor = m_context.mode.FindActor(g_session.m_merId)) g_session.m_merJob = actor->GetJob();
    const std::string name = r.Text(22, 24);
    std::memset(g_session.m_merName, 0, sizeof g_session.m_merName);
    std::memcpy(g_session.m_merName, name.data(), name.size());
    for (int i = 0; i < 8; ++i) g_session.m_merInfo[i] = r.I16(6 + 2 * i);
    int32_t* record = g_session.m_merRecord;  // values 9 to 18
    record[0] = r.I16(46);
    record[1] = r.I32(48);
    g_session.InvalidateMerInfoWnd();
    record[3] = r.I32(56);
    g_session.InvalidateMerInfoWnd();
    record[2] = r.I32(52);
    g_session.InvalidateMerInfoWnd();
    record[4] = r.I32(60);
    g_session.InvalidateMerInfoWnd();
    record[6] = r.I16(68);
    record[7] = r.I32(70);
    record[8] = r.I32(74);
    record[9] = r.I16(78);
    record[5] = r.I32(64);
}

// A record is read only while its whole head and entries are in the packet;
// only the first three entries fit a quest record.
void ZoneListPackets::OnQuestList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int32_t stated = r.I32(4);
    int at = kQuestHeader;
    for (int32_t i = 0; i < stated && at + kQuestRecordHead <= n; ++i) {
        const int entries = std::max<int>(r.I16(at + 13), 0);
        if (at + kQuestRecordHead + kQuestEntry * entries > n) break;
        g_session.SetQuestState(QuestRecord(r, at, entries));
        at += kQuestRecordHead + kQuestEntry * entries;
    }
    g_session.RefreshQuestWnds();
}

// --- Navigation and item merging ---
void ZoneListPackets::OnNavigateTo(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    NAVI_REQUEST request;
    request.m_mapName = r.Text(5, 16);
    request.m_type = r.U8(2);
    request.m_flags = NavigationFlags(r.U8(3));
    request.m_flagByte = r.U8(4);
    request.m_x = r.I16(21);
    request.m_y = r.I16(23);
    request.m_id = r.I16(25);
    shell::Need<IRouteFinder>().NavigateTo(std::move(request));
}

void ZoneListPackets::OnMergeItemList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int count = n < kMergeHeader ? 0 : (n - kMergeHeader) / 2;
    if (count == 0) {
        uint8_t answer[2] = {uint8_t(kNothingToMerge & 0xFF), uint8_t(kNothingToMerge >> 8)};
        // The length table gives the answer's length; one that disagrees
        // with the two bytes the answer has sends the two.
        int size = m_context.connection.GetPacketSize(kNothingToMerge);
        if (size <= 0 || size > int(sizeof answer)) size = int(sizeof answer);
        m_context.connection.SendPacket(size, answer);
        return;
    }
    std::vector<int16_t> indices;
    for (int i = 0; i < count; ++i) indices.push_back(r.I16(kMergeHeader + 2 * i));
    IGameWindows& windows = m_context.windows;
    windows.OpenWindow(window_ids::kItemMergeWnd);
    if (windows.HasWindow(window_ids::kItemMergeWnd))
        windows.SendWindowMsg(window_ids::kItemMergeWnd, kUiMergeList, intptr_t(indices.data()), count);
}

} // namespace game
