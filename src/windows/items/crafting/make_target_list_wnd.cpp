/*
 * Lets the player choose what to make and passes the target on. Lines arrive through kMsgAdd, and
 * a restored snapshot feeds its ids through that same message. OnOk either sends the make request
 * itself, for the jobs in kDirectJobs, or opens the material window and hands it the target.
 */
#include "windows/items/crafting/make_target_list_wnd.h"

#include <algorithm>
#include <iterator>

#include "game/mode_messages.h"
#include "replay/tagged_record.h"
#include "session/session.h"
#include "ui/window/window_services.h"

namespace {
constexpr int kMakeRequest = 130, kMsgSetTarget = 40, kMsgRestore = UIListChoiceWnd::kMsgRestore;
constexpr int kTitleText = 425;
} // namespace

UIMakeTargetListWnd::UIMakeTargetListWnd() : UIListChoiceWnd(kWindowId, kTitleText) { m_id = kWindowId; }

intptr_t UIMakeTargetListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                      intptr_t d) {
    switch (message) {
    case kMsgAdd: AddLine(static_cast<int>(a)); return 0;
    case kMsgRestore:
        RestoreEachValue<int32_t>(a, b, kTagOpen, kTagLine, [this](int32_t itemId) { SendMsg(this, kMsgAdd, itemId); });
        return 0;
    default: return UIListChoiceWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIMakeTargetListWnd::GetSnapshotData() {
    std::vector<std::vector<uint8_t>> lines;
    for (const int id : m_itemIds) {
        // Copied to an int32_t because RestoreEachValue takes only records exactly as wide as the
        // type it is asked for.
        const int32_t value = id;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        lines.emplace_back(bytes, bytes + sizeof value);
    }
    return MakeLineList(kTagOpen, kTagLine, lines);
}

void UIMakeTargetListWnd::OnOk() {
    // An empty list closes without a request; a filled list with no row selected stays open.
    if (LineCount() == 0) {
        Close();
        return;
    }
    const int line = Selection();
    if (line < 0) return;
    const int target = m_itemIds[static_cast<size_t>(line)];
    if (std::find(std::begin(kDirectJobs), std::end(kDirectJobs), g_session.m_job) != std::end(kDirectJobs)) {
        // The message carries a pointer to this window's own blank records, so it goes out before
        // Close.
        SendModeMsg(kMakeRequest, target, reinterpret_cast<intptr_t>(m_noMaterials));
    } else if (IWindowServices* services = GetWindowServices()) {
        if (UIWindow* materials = services->OpenWindowById(window_ids::kMakeTargetProcessWnd)) {
            materials->SendMsg(this, kMsgSetTarget, target);
            materials->Move(m_x, m_y);
        }
    }
    Close();
}

void UIMakeTargetListWnd::OnCancel() {
    // Target 0 stands for no choice here.
    SendModeMsg(kMakeRequest, 0, reinterpret_cast<intptr_t>(m_noMaterials));
    Close();
}
