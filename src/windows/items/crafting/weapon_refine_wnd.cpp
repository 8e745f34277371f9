/*
 * Offers items to refine and answers with the inventory index of the chosen one. Each line has an
 * item id for its name and an index for the answer, kept at the same position in m_itemIds and
 * m_itemIndexes. Live and restored lines both come in through kMsgAdd, which fills the two
 * together.
 */
#include "windows/items/crafting/weapon_refine_wnd.h"

#include <array>
#include <cstring>

#include "replay/tagged_record.h"

namespace {
constexpr int kRefineRequest = 183, kNothingChosen = -1, kTitleText = 910;
} // namespace

UIWeaponRefineWnd::UIWeaponRefineWnd() : UIListChoiceWnd(kWindowId, kTitleText) { m_id = kWindowId; }

intptr_t UIWeaponRefineWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                    intptr_t d) {
    switch (message) {
    case kMsgAdd:
        AddLine(static_cast<int>(a));
        m_itemIndexes.push_back(static_cast<int>(b));
        return 0;
    case kMsgRestore:
        RestoreEachValue<std::array<int32_t, 2>>(a, b, kTagOpen, kTagLine, [this](const std::array<int32_t, 2>& pair) {
            SendMsg(this, kMsgAdd, pair[0], pair[1]);
        });
        return 0;
    default: return UIListChoiceWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIWeaponRefineWnd::GetSnapshotData() {
    std::vector<std::vector<uint8_t>> lines;
    for (size_t i = 0; i < m_itemIds.size() && i < m_itemIndexes.size(); ++i) {
        // The order, id and then index, must match how kMsgRestore reads pair[0] and pair[1].
        const int32_t pair[2] = {m_itemIds[i], m_itemIndexes[i]};
        std::vector<uint8_t> bytes(sizeof pair);
        std::memcpy(bytes.data(), pair, sizeof pair);
        lines.push_back(std::move(bytes));
    }
    return MakeLineList(kTagOpen, kTagLine, lines);
}

void UIWeaponRefineWnd::OnOk() {
    if (LineCount() == 0) {
        // Goes through OnCancel rather than just Close, so the -1 answer is still sent.
        OnCancel();
        return;
    }
    const int line = Selection();
    // Selection vouches only for m_itemIds, so the row is checked against the indexes too.
    if (line < 0 || line >= static_cast<int>(m_itemIndexes.size())) return;
    SendModeMsg(kRefineRequest, m_itemIndexes[static_cast<size_t>(line)]);
    Close();
}

void UIWeaponRefineWnd::OnCancel() {
    SendModeMsg(kRefineRequest, kNothingChosen);
    Close();
}
