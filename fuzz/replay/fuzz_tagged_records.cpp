// Snapshot lists given back to windows (UI message 123): the first byte
// picks the window from the table, the rest is the list. However the
// records' tags and lengths lie, the restore reads inside the list and
// writes inside its fields.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_windows.h"
#include "shell/neighbour_slot.h"
#include "windows/items/trade/request_prompt_neighbours.h"

namespace {

// The game mode's handlers of the rebuilt list packets, as far as the
// windows see them: clear, one entry for each index, list done.
struct ListPackets final : IItemListPacketHandler {
    UIWindow* window = nullptr;
    void HandleListPacket(const uint8_t* packet, int length) override {
        window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgClear);
        for (int at = 4; at + 1 < length; at += 2)
            window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgAdd, 0, packet[at] | packet[at + 1] << 8);
        window->SendMsg(nullptr, UIItemIdentifyWnd::kMsgListDone);
    }
};

// The request prompts' game mode: their answers and the partner's name go
// nowhere.
struct PromptNeighbours final : IRequestPromptNeighbours {
    void SendModeMsg(int, intptr_t, intptr_t, intptr_t) override {}
    void SendPacket(const uint8_t*, int) override {}
    void SetTradePartnerName(const std::string&) override {}
    int ServiceType() override { return 0; }
    void SetNpcDeal() override {}
};

ListPackets& Handler() {
    static ListPackets handler;
    static PromptNeighbours prompts;
    static const bool installed = [] {
        shell::Install<IItemListPacketHandler>(&handler);
        shell::Install<IRequestPromptNeighbours>(&prompts);
        fuzz_replay::AddSampleInventory();
        return true;
    }();
    (void)installed;
    return handler;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    ListPackets& handler = Handler();
    const auto& entry = fuzz_replay::kSnapshotWindows[data[0] % fuzz_replay::kSnapshotWindowCount];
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
