// Writes one seed per window of the table: its index byte, then the list
// the window itself writes when it holds a few entries; then one per
// snapshot chunk as the game mode and the window manager write it over a
// small scene, and the route finder's as it guides, each also cut short and
// with a record's length past its end.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_game_chunks.h"
#include "fuzz_route_chunk.h"
#include "fuzz_windows.h"
#include "packets/appear_packets.h"
#include "packets/ground_packets.h"
#include "replay/tagged_record.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// Opens a request prompt the way its packet would; false for other windows.
bool FillPrompt(UIWindow& window, int id) {
    const auto name = reinterpret_cast<intptr_t>("Corwen Ashby");
    switch (id) {
    case UIExchangeAcceptWnd::kWindowId: window.SendMsg(nullptr, UIExchangeAcceptWnd::kMsgRequest, name); break;
    case UIJoinPartyAcceptWnd::kWindowId: window.SendMsg(nullptr, UIJoinPartyAcceptWnd::kMsgInvite, 5, name); break;
    case UIJoinGuildAcceptWnd::kWindowId: window.SendMsg(nullptr, UIJoinGuildAcceptWnd::kMsgInvite, 5, name); break;
    case UIBabyAcceptWnd::kWindowId: window.SendMsg(nullptr, UIBabyAcceptWnd::kMsgRequest, 5, name); break;
    case UIBabyAcceptWnd2::kWindowId: break;
    case UIJoinFriendAcceptWnd::kWindowId:
        window.SendMsg(nullptr, UIJoinFriendAcceptWnd::kMsgRequest, 5, 6, name);
        break;
    case UIStarPlaceAcceptWnd::kWindowId: window.SendMsg(nullptr, UIStarPlaceAcceptWnd::kMsgRequest, 10); break;
    default: return false;
    }
    return true;
}

// The crafting, refine and repair lists as their packets fill them: two
// targets, a target chosen, an offered sword (inventory index 6).
bool FillCrafting(UIWindow& window, int id) {
    static const uint8_t record[13] = {6, 0, 0xBD, 0x1B, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    switch (id) {
    case UIMakeTargetListWnd::kWindowId:
        window.SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, 7103);
        window.SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, 7101);
        return true;
    case UIMakeTargetProcessWnd::kWindowId: window.SendMsg(nullptr, UIMakeTargetProcessWnd::kMsgSetTarget, 7103); return true;
    case UIWeaponRefineWnd::kWindowId: window.SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, 7101, 6); return true;
    case UIItemRepairWnd::kWindowId:
        window.SendMsg(nullptr, UIListChoiceWnd::kMsgAdd, reinterpret_cast<intptr_t>(record));
        return true;
    default: return false;
    }
}

// Fills a window with a few entries the way its packets would.
void Fill(UIWindow& window, int id) {
    if (FillPrompt(window, id) || FillCrafting(window, id)) return;
    if (id == UIItemSellWnd2::kWindowId) {
        window.SendMsg(nullptr, UIItemBaseWnd::kMsgRefill, 1);  // exchange kind 1
        return;
    }
    if (id == UIItemSellWnd::kWindowId) return;  // its list holds only its two marks
    if (id == UIExchangeWnd::kWindowId) {
        static const char partner[] = "Corwen Ashby";
        window.SendMsg(nullptr, UIExchangeWnd::kMsgPartner, reinterpret_cast<intptr_t>(partner), 150001, 12);
        window.SendMsg(nullptr, UIExchangeWnd::kMsgPartnerLock);
        return;
    }
    window.SendMsg(nullptr, UIItemIdentifyWnd::kMsgClear);
    for (const uint16_t index : {uint16_t(2), uint16_t(3), uint16_t(5)}) {
        if (id == UIMakingArrowListWnd::kWindowId) {
            const uint16_t itemId = static_cast<uint16_t>(7000 + index);
            window.SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, reinterpret_cast<intptr_t>(&itemId));
        } else if (id == UISpellListWnd::kWindowId) {
            window.SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 10 + index);
        } else {
            window.SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 0, index);
        }
    }
    if (id == UIMakingArrowListWnd::kWindowId) window.SendMsg(nullptr, UIItemIdentifyWnd::kMsgLayout, 2);
    window.SendMsg(nullptr, UIItemIdentifyWnd::kMsgListDone);
}

// Lists that lie about their records, after a window's own list: a header
// cut short, a length past the end, and 4-byte records of 3 and 5 bytes.
bool WriteHostile(const std::string& folder, int index, const std::vector<uint8_t>& list) {
    const uint16_t begin = static_cast<uint16_t>(list[0] | list[1] << 8);
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    std::vector<std::vector<uint8_t>> lists;
    lists.emplace_back(list.begin(), list.begin() + 4);
    std::vector<uint8_t> past = MakeTaggedRecord(begin, nullptr, 0);
    AppendTaggedRecord(past, 20802, bytes, 4);
    past.resize(past.size() - 2);
    lists.push_back(past);
    for (const uint32_t width : {3u, 5u}) {
        std::vector<uint8_t> odd = MakeTaggedRecord(begin, nullptr, 0);
        AppendTaggedRecord(odd, 20802, bytes, width);
        AppendTaggedRecord(odd, static_cast<uint16_t>(begin + 1), nullptr, 0);
        lists.push_back(odd);
    }
    int n = 0;
    for (const std::vector<uint8_t>& hostile : lists) {
        std::vector<uint8_t> seed{static_cast<uint8_t>(index)};
        seed.insert(seed.end(), hostile.begin(), hostile.end());
        if (!Write(folder + "/hostile_" + std::to_string(index) + "_" + std::to_string(n++), seed)) return false;
    }
    return true;
}

MEMBER_INFO Member(int32_t aid, const char* name) {
    MEMBER_INFO member;
    member.m_aid = aid, member.m_gid = aid + 500, member.m_name = name, member.m_mapName = "tarnwick";
    return member;
}

// The session the session's chunks are written from: a party of three, a
// friend, a quest, worn and carried items, the pet, the memorial dungeon
// and the shortcut bar.
void FillSession() {
    g_session.m_level = 31, g_session.m_money = 12345, g_session.m_hp = 611, g_session.m_weight = 312;
    g_session.m_partyList = {Member(2000051, "Corwen Ashby"), Member(2000052, "Wenna Thistlecombe"),
                             Member(2000053, "Ada Quillon")};
    g_session.m_friendList = {Member(2000060, "Sefa Emberly")};
    g_session.m_partyName = "Lantern Walkers";
    QUEST_STATE_INFO quest;
    quest.m_questId = 7001, quest.m_huntKinds = 1, quest.m_huntMobId[0] = 1402, quest.m_huntNeeded[0] = 10;
    std::snprintf(quest.m_huntMobName[0], sizeof quest.m_huntMobName[0], "%s", "Mossback Toad");
    g_session.m_questList = {quest};
    ITEM_INFO tart;
    tart.SetItemId(501);
    tart.m_itemIndex = 2, tart.m_num = 20, tart.m_slotText = "Mill Tart";
    g_session.m_inventoryList.push_back(tart);
    g_session.m_equipment[2] = tart;
    g_session.m_petJob = 1002;
    std::snprintf(g_session.m_petName, sizeof g_session.m_petName, "%s", "Pip");
    g_session.m_memorialName = "Brannock's Cellar", g_session.m_memorialPriority = 2;
    g_session.m_shortcutSlots[0] = SHORTCUT_SLOT{0, 501, 0};
    g_session.m_shortcutSlots[37] = SHORTCUT_SLOT{1, 28, 5};
}

// The scene the game mode's chunks are written over: two walking and
// standing actors of one guild, a ground item, a skill object, a timed and
// an unlimited status and the actors' information.
void FillScene(fuzz_replay::GameChunkRig& rig) {
    packets::AppearArgs a;
    a.id = 2000051;
    a.job = 1;
    a.head = 2;
    a.x = 40;
    a.y = 42;
    a.dstX = 44;
    a.dstY = 42;
    a.guildId = 77;
    a.emblemVersion = 1;
    a.markValue = 3;
    a.effectFlags = 0x20;
    a.flag = 1;
    a.level = 12;
    a.name = "Corwen Ashby";
    rig.Dispatch(packets::Appear(0x0856, a));
    a.id = 2000052;
    a.posture = 2;
    a.name = "Wenna Thistlecombe";
    rig.Dispatch(packets::Appear(0x0857, a));
    a.id = 110002;
    a.job = 60;
    a.guildId = 0;
    a.posture = 0;
    a.name = "Lantern Keeper";
    rig.Dispatch(packets::Appear(0x0857, a));
    packets::GroundItemArgs item;
    item.objectId = 7001;
    item.itemId = 7001;
    item.x = 41;
    item.y = 43;
    item.count = 3;
    rig.Dispatch(packets::GroundItem(0x009D, item));
    packets::SkillUnitArgs unit;
    unit.unitId = 9001;
    unit.creatorId = 2000051;
    unit.x = 42;
    unit.y = 44;
    unit.unitType = 0x7E;
    rig.Dispatch(packets::SkillUnit(0x011F, unit));
    const uint32_t now = rig.clock.NowMs();
    rig.names.statuses = {{12, 999999, {1, 2, 3}}, {14, now + 5000, {0, 9000, 6000}}};
    rig.mode->m_actorInfoCache = {{2000051, {"Mill party", "Lanternwatch", "", "Keeper"}}};
    FillSession();
}

bool WriteChunk(const std::string& folder, const std::string& name, uint8_t pick, const std::vector<uint8_t>& block) {
    std::vector<uint8_t> seed{pick};
    seed.insert(seed.end(), block.begin(), block.end());
    if (!Write(folder + "/chunk_" + name, seed)) return false;
    // Cut one byte short, and its first content record's length past the end.
    std::vector<uint8_t> cut(seed.begin(), seed.end() - 1);
    if (!Write(folder + "/chunk_" + name + "_cut", cut)) return false;
    if (block.size() < 2 * kTaggedRecordHeader) return true;
    std::vector<uint8_t> past = seed;
    past[1 + kTaggedRecordHeader + 5] = 0x7F;
    return Write(folder + "/chunk_" + name + "_past_end", past);
}

// The route finder guiding over two maps to the mill's NPC, with a map
// result and a saved point among its results.
bool WriteRouteChunk(const std::string& folder, uint8_t pick) {
    fuzz_replay::RouteChunkRig rig;
    NAVI_REQUEST request;
    request.m_mapName = "mill";
    request.m_type = 2;
    request.m_x = 10;
    request.m_y = 6;
    request.m_flags = 7;
    if (!rig.navi.NavigateTo(request)) return false;
    rig.navi.m_results = {NAVI_SEARCH_RESULT::Make(1, rig.navi.m_maps[1].get()),
                          {0, rig.navi.m_maps[0].get(), 12, 12, " by the well"}};
    return WriteChunk(folder, std::to_string(fuzz_replay::kRouteChunk), pick, rig.navi.GetSnapshotData());
}

bool WriteChunkSeeds(const std::string& folder) {
    const uint8_t first = static_cast<uint8_t>(fuzz_replay::kSnapshotWindowCount);
    {
        fuzz_replay::GameChunkRig rig;
        rig.Enter();
        FillScene(rig);
        // The queue waits for its one battleground, called in by name.
        fuzz_replay::EntryQueueRig queue;
        queue.queue->SetCurrent(queue.list.Find(1));
        queue.queue->OnApplyResult(1, "reedmarsh");
        queue.queue->OnEntryRequest("reedmarsh", "ferry-bell");
        for (int i = 0; i < fuzz_replay::kGameChunkCount; ++i) {
            const int chunk = fuzz_replay::kGameChunks[i];
            const std::vector<uint8_t> block = chunk == fuzz_replay::kEntryQueueChunk ? queue.queue->MakeReplaySnapshot()
                                                                                      : rig.mode->BuildReplayChunk(chunk);
            if (!WriteChunk(folder, std::to_string(chunk), uint8_t(first + i), block)) return false;
        }
        rig.Leave();
    }
    // The window block: every window of the table with its own list.
    std::vector<uint8_t> windows = MakeTaggedRecord(20000, nullptr, 0);
    for (const auto& entry : fuzz_replay::kSnapshotWindows) {
        std::unique_ptr<UIWindow> window(entry.make());
        Fill(*window, entry.id);
        const std::vector<uint8_t> list = window->GetSnapshotData();
        AppendTaggedRecord(windows, uint16_t(20100 + entry.id), list.data(), uint32_t(list.size()));
    }
    AppendTaggedRecord(windows, 20001, nullptr, 0);
    const uint8_t windowPick = uint8_t(first + fuzz_replay::kGameChunkCount);
    return WriteChunk(folder, "18", windowPick, windows) &&
           WriteChunk(folder, "19", uint8_t(windowPick + 1), g_windowMgr.SnapshotManagerState()) &&
           WriteChunk(folder, "20", uint8_t(windowPick + 2), UIWindowMgr::SnapshotReserved()) &&
           WriteRouteChunk(folder, uint8_t(windowPick + 3));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    fuzz_replay::AddSampleInventory();
    for (int i = 0; i < fuzz_replay::kSnapshotWindowCount; ++i) {
        const auto& entry = fuzz_replay::kSnapshotWindows[i];
        // Lists need no surface: the window is filled and written uncreated.
        std::unique_ptr<UIWindow> window(entry.make());
        Fill(*window, entry.id);
        std::vector<uint8_t> seed{static_cast<uint8_t>(i)};
        const std::vector<uint8_t> list = window->GetSnapshotData();
        seed.insert(seed.end(), list.begin(), list.end());
        if (!Write(std::string(argv[1]) + "/window_" + std::to_string(entry.id), seed)) return 1;
        if (entry.id == UIItemPurchaseWnd::kWindowId && !WriteHostile(argv[1], i, list)) return 1;
        if (entry.id == UIJoinFriendAcceptWnd::kWindowId && !WriteHostile(argv[1], i, list)) return 1;
    }
    // Cut and malformed lists of the sell windows, which restore nothing.
    for (int i = 0; i < fuzz_replay::kSnapshotWindowCount; ++i) {
        const int id = fuzz_replay::kSnapshotWindows[i].id;
        if (id != UIItemSellWnd::kWindowId && id != UIItemSellWnd2::kWindowId) continue;
        const uint16_t open = id == UIItemSellWnd::kWindowId ? UIItemSellWnd::kSnapOpen : UIItemSellWnd2::kSnapOpen;
        const uint8_t kind[5] = {1, 0, 0, 0, 0};
        const struct {
            const char* name;
            std::vector<uint8_t> tail;
        } hostile[] = {
            {"cut_header", {0x42, 0x51, 4}},
            {"past_end", {0x42, 0x51, 40, 0, 0, 0, 1, 0}},
            {"kind_of_3", MakeTaggedRecord(UIItemSellWnd2::kSnapKind, kind, 3)},
            {"kind_of_5", MakeTaggedRecord(UIItemSellWnd2::kSnapKind, kind, 5)},
        };
        for (const auto& h : hostile) {
            std::vector<uint8_t> seed{static_cast<uint8_t>(i)};
            const std::vector<uint8_t> head = MakeTaggedRecord(open, nullptr, 0);
            seed.insert(seed.end(), head.begin(), head.end());
            seed.insert(seed.end(), h.tail.begin(), h.tail.end());
            if (!Write(std::string(argv[1]) + "/window_" + std::to_string(id) + "_" + h.name, seed)) return 1;
        }
    }
    // The trade window's lists with numbers and names of the wrong size,
    // which restore nothing.
    for (int i = 0; i < fuzz_replay::kSnapshotWindowCount; ++i) {
        if (fuzz_replay::kSnapshotWindows[i].id != UIExchangeWnd::kWindowId) continue;
        const uint8_t bytes[300] = {1, 2, 3, 4, 5};
        const struct {
            const char* name;
            uint16_t tag;
            uint32_t length;
        } hostile[] = {
            {"number_of_3", UIExchangeWnd::kTagNumber, 3},
            {"level_of_4", UIExchangeWnd::kTagLevel, 4},
            {"lock_of_5", UIExchangeWnd::kTagMyLocked, 5},
            {"name_of_260", UIExchangeWnd::kTagName, 260},
        };
        for (const auto& h : hostile) {
            std::vector<uint8_t> seed{static_cast<uint8_t>(i)};
            std::vector<uint8_t> list = MakeTaggedRecord(UIExchangeWnd::kTagBegin, nullptr, 0);
            AppendTaggedRecord(list, h.tag, bytes, h.length);
            AppendTaggedRecord(list, UIExchangeWnd::kTagEnd, nullptr, 0);
            seed.insert(seed.end(), list.begin(), list.end());
            if (!Write(std::string(argv[1]) + "/window_31_" + h.name, seed)) return 1;
        }
    }
    return WriteChunkSeeds(argv[1]) ? 0 : 1;
}
