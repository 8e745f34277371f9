// Writes one seed per window of the table: its index byte, then the list
// the window itself writes when it holds a few entries.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_windows.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// Fills a window with a few entries the way its packets would.
void Fill(UIWindow& window, int id) {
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
    }
    return 0;
}
