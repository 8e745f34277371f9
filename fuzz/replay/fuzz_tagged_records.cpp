// Snapshot lists given back to windows (UI message 123), and the replay's
// snapshot chunks read back by the game mode and the window manager: the
// first byte picks the window from the table (or, past the table, the
// chunk), the rest is the list. However the records' tags and lengths lie,
// the restore reads inside the list and writes inside its fields, and what
// was restored is written again as a block its reader takes whole.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/emblem_file.h"
#include "fuzz_game_chunks.h"
#include "fuzz_route_chunk.h"
#include "fuzz_windows.h"
#include "../../tests/windows/items/no_prompt_neighbours.h"
#include "net/net_alerts.h"
#include "platform/core/fs.h"
#include "ui/manager/ui_window_registry.h"
#include "shell/neighbour_slot.h"

namespace {

// The game mode's handlers of the rebuilt list packets, as far as the
// windows see them: clear, one entry for each index, list done.
struct ListPackets final : IItemListPacketHandler {
    UIWindow* window = nullptr;
    void HandleListPacket(const uint8_t* packet, int length) override {
        if (!window) return;  // a window the window chunk opened
        window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgClear);
        for (int at = 4; at + 1 < length; at += 2)
            window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 0, packet[at] | packet[at + 1] << 8);
        window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgListDone);
    }
};

// The request prompts' game mode answers nowhere.
ListPackets& Handler() {
    static ListPackets handler;
    static windows_test::NoPromptNeighbours prompts;
    static const bool installed = [] {
        shell::Install<IItemListPacketHandler>(&handler);
        shell::Install<IRequestPromptNeighbours>(&prompts);
        fuzz_replay::AddSampleInventory();
        return true;
    }();
    (void)installed;
    return handler;
}

struct GameChunks;
GameChunks& Chunks();

// The game mode lives as long as the process. Its chunks are read in a
// folder of its own, the working folder only while an input runs (the
// emblems a chunk holds are written under it and go after each input, the
// folder at the end); a crash inside a read leaves its input there unless
// -artifact_prefix names a place.
struct GameChunks {
    GameChunks() {
        char pattern[] = "/tmp/qv_fuzz_chunks_XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        folder = pattern;
        home = platform::CurrentDirectory();
        std::atexit([] { platform::RemoveTree(Chunks().folder); });
        SetNetLog([](const std::string&) {});
        for (const auto& entry : fuzz_replay::kSnapshotWindows)
            RegisterWindowConstructor(entry.id, [make = entry.make](int) { return make(); });
    }
    std::string folder, home;
    fuzz_replay::GameChunkRig rig;
};

GameChunks& Chunks() {
    static GameChunks* chunks = new GameChunks;
    return *chunks;
}

// A chunk's reader, by the chunk's number: the position after the block, or
// -1 when it is none.
fuzz_replay::EntryQueueRig& Queue() {
    static fuzz_replay::EntryQueueRig* rig = new fuzz_replay::EntryQueueRig;
    return *rig;
}

int ReadChunk(CGameMode& mode, int chunk, const std::vector<uint8_t>& bytes) {
    if (chunk == fuzz_replay::kEntryQueueChunk) return Queue().queue->LoadReplaySnapshot(bytes);
    if (chunk >= fuzz_replay::kFirstSessionChunk && chunk <= fuzz_replay::kLastSessionChunk)
        return g_session.LoadReplayChunk(chunk, bytes);
    switch (chunk) {
    case 14: return mode.RestoreActorsSnapshot(bytes);
    case 15: return mode.RestoreGroundItems(bytes);
    case 16: return mode.RestoreSkillObjects(bytes);
    case 17: return mode.RestoreStatusTimers(bytes);
    case 21: return mode.RestoreGameModeSnapshot(bytes);
    default: return mode.RestoreActionLock(bytes);
    }
}

// The session's readers append to its lists: each input starts from
// empty ones, so that no input grows them for the next.
void ForgetSessionLists() {
    g_session.m_partyList.clear();
    g_session.m_friendList.clear();
    g_session.m_questList.clear();
    for (ITEM_LIST* list : {&g_session.m_inventoryList, &g_session.m_shopItemList, &g_session.m_purchaseList,
                            &g_session.m_spareItemList, &g_session.m_sellList, &g_session.m_storageList,
                            &g_session.m_cartList, &g_session.m_vendorItemList, &g_session.m_buyingStoreCandidates,
                            &g_session.m_myShopList, &g_session.m_vendorPurchaseList, &g_session.m_shopMakeList,
                            &g_session.m_vendorPurchaseSnapshot})
        list->clear();
}

void RunGameChunk(int chunk, const uint8_t* data, size_t size) {
    GameChunks& chunks = Chunks();
    fuzz_replay::GameChunkRig& rig = chunks.rig;
    if (chdir(chunks.folder.c_str()) != 0) std::abort();
    rig.Enter();
    const std::vector<uint8_t> bytes(data, data + size);
    ForgetSessionLists();
    const int read = ReadChunk(*rig.mode, chunk, bytes);
    if (read < -1 || read > int(size)) std::abort();
    const std::vector<uint8_t> again = chunk == fuzz_replay::kEntryQueueChunk ? Queue().queue->MakeReplaySnapshot()
                                                                               : rig.mode->BuildReplayChunk(chunk);
    if (ReadChunk(*rig.mode, chunk, again) != int(again.size())) std::abort();
    rig.Leave();
    platform::RemoveTree(chunks.folder + "/" + game::kEmblemFolder);
    if (chdir(chunks.home.c_str()) != 0) std::abort();
}

// The window manager's chunks: windows of the table opened by their
// records, the manager's drag-all state, the reserved block.
void RunWindowChunk(int chunk, const uint8_t* data, size_t size) {
    Chunks();
    Handler();
    const int read = chunk == fuzz_replay::kWindowChunk    ? g_windowMgr.RestoreWindows(data, int(size))
                     : chunk == fuzz_replay::kManagerChunk ? g_windowMgr.RestoreManagerSnapshot(data, int(size))
                                                           : g_windowMgr.SkipSnapshotBlock(data, int(size));
    if (read < -1 || read > int(size)) std::abort();
    for (const auto& entry : fuzz_replay::kSnapshotWindows) g_windowMgr.CloseWindowById(entry.id);
    g_windowMgr.PurgeDeletedWindows();
}

// The route finder's chunk, restored where playback restores it: read back
// inside the list, every route link one of the tables', and what was
// restored written again as a list its reader takes whole.
void RunRouteChunk(const uint8_t* data, size_t size) {
    static fuzz_replay::RouteChunkRig* rig = new fuzz_replay::RouteChunkRig;
    CNavi& navi = rig->navi;
    const int read = navi.ApplySnapshot(data, size);
    if (read < -1 || read > int(size) || !rig->RouteInTables()) std::abort();
    navi.ResumeGuidance();  // the map entry that follows
    navi.OnPlayerMoved(6, 10);
    const std::vector<uint8_t> again = navi.GetSnapshotData();
    if (navi.ApplySnapshot(again.data(), again.size()) != int(again.size())) std::abort();
    rig->env.chat.clear();
    rig->env.log.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    if (data[0] >= fuzz_replay::kSnapshotWindowCount) {
        const int pick = (data[0] - fuzz_replay::kSnapshotWindowCount) % (fuzz_replay::kGameChunkCount + 4);
        if (pick < fuzz_replay::kGameChunkCount) RunGameChunk(fuzz_replay::kGameChunks[pick], data + 1, size - 1);
        else if (pick == fuzz_replay::kGameChunkCount + 3) RunRouteChunk(data + 1, size - 1);
        else RunWindowChunk(fuzz_replay::kWindowChunk + pick - fuzz_replay::kGameChunkCount, data + 1, size - 1);
        return 0;
    }
    ListPackets& handler = Handler();
    const auto& entry = fuzz_replay::kSnapshotWindows[data[0]];
    std::unique_ptr<UIWindow> window(entry.make());
    window->Create(fuzz_replay::kWindowWidth, fuzz_replay::kWindowHeight);
    handler.window = window.get();
    window->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(data + 1), static_cast<intptr_t>(size - 1));
    // The restored state is written out again and walked once more.
    const std::vector<uint8_t> again = window->GetSnapshotData();
    window->SendMsg(nullptr, 123, reinterpret_cast<intptr_t>(again.data()), static_cast<intptr_t>(again.size()));
    handler.window = nullptr;
    return 0;
}
