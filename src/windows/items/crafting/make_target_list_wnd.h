#pragma once
// The list of what can be made (window 79), sent by the server: the player
// picks a target and presses OK; the material window then takes the
// materials, or for a few jobs the request goes out at once.
#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "windows/items/crafting/list_choice_wnd.h"

class UIMakeTargetListWnd final : public UIListChoiceWnd {
public:
    static constexpr int kWindowId = window_ids::kMakeTargetListWnd;
    // Snapshot tags: the list's opening tag (closing: one more) and a line's.
    static constexpr uint16_t kTagOpen = 22050, kTagLine = 22052;
    // The jobs whose choice goes out without materials.
    static constexpr int kDirectJobs[] = {4054, 4060, 4096};

    UIMakeTargetListWnd();
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override;

protected:
    void OnOk() override;
    void OnCancel() override;

private:
    // The three empty material records a request without materials names.
    ITEM_INFO m_noMaterials[3];
};
