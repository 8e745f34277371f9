#pragma once
// The repair list (window 107): the items the server offers to repair, each
// with the 13-byte record it came in. OK sends the chosen item's record
// back as it was received; Cancel, or OK on an empty list, names none.
#include <array>

#include "ui/manager/window_id.h"
#include "windows/items/crafting/list_choice_wnd.h"

class UIItemRepairWnd final : public UIListChoiceWnd {
public:
    static constexpr int kWindowId = window_ids::kRepairWnd;
    static constexpr uint16_t kTagOpen = 22150, kTagLine = 22152;
    static constexpr size_t kRecordBytes = 13;
    using Record = std::array<uint8_t, kRecordBytes>;

    UIItemRepairWnd();
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    std::vector<int> m_itemIndexes;
    std::vector<Record> m_repairRecords;

protected:
    void OnOk() override;
    void OnCancel() override;
};
