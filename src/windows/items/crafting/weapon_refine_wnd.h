#pragma once
// The refine list (window 111): the items the server offers to refine. OK
// names the chosen item's inventory index; Cancel, or OK on an empty list,
// names none (-1).
#include "ui/manager/window_id.h"
#include "windows/items/crafting/list_choice_wnd.h"

class UIWeaponRefineWnd final : public UIListChoiceWnd {
public:
    static constexpr int kWindowId = window_ids::kRefineWnd;
    static constexpr uint16_t kTagOpen = 22200, kTagLine = 22202;

    UIWeaponRefineWnd();
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

    std::vector<int> m_itemIndexes;

protected:
    void OnOk() override;
    void OnCancel() override;
};
