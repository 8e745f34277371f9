#pragma once
// The notices of the HUD: the five corner buttons (base and job level up,
// a new quest, the cash shop and the quest window), the strip that shows an
// item just picked up for five seconds, and the strip beside the shop's
// purchase window that shows how two equipment values would change if a
// candidate item replaced the worn one.
#include <cstdint>
#include <string>

#include "data/items/item_info.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_layout.h"
#include "ui/window/ui_frame_wnd.h"

class UIWindowMgr;

// --- The corner buttons ---
// One 43 x 43 picture button (control 155) that opens the window it stands
// for. Clicking does not close it: the window manager does once the
// window concerned opens (level up, job level up, new quest).
class UINotifyButtonWnd final : public UIFrameWnd {
public:
    static constexpr int kCmdButton = 155;
    static constexpr int kStatusWnd = window_ids::kStatusWnd, kSkillListWnd = window_ids::kSkillTreeWnd,
                         kQuestWnd = window_ids::kNewQuestWnd, kCashShopWnd = window_ids::kCashShopWnd,
                         kShopWnd = window_ids::kShopWnd;
    static constexpr int kFoldedHeight = 17, kCmdRestore = 165;
    static constexpr uint16_t kOpenCashShop = 0x0844;

    // `windowId`: 21, 49, 143, 190 or 206.
    UINotifyButtonWnd(UIWindowMgr& manager, int windowId);

    void OnCreate(int cx, int cy) override;
    // The button is the whole picture.
    void OnDraw() override {}
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

private:
    void OnClick();

    UIWindowMgr& m_mgr;
};
// --- end of the corner buttons ---

// --- The item-obtain notice (window 58) ---
namespace item_obtain {

constexpr uint32_t kShownMs = 5000;
// The notice's width for a text `textWidth` pixels wide: 54 more, rounded
// up to a multiple of 28, at least 34.
int NoticeWidth(int textWidth);

} // namespace item_obtain

class UINotifyItemObtainWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kItemObtainedWnd;
    static constexpr int kMsgIdentified = 76, kMsgText = 36, kMsgItem = 34;

    explicit UINotifyItemObtainWnd(UIWindowMgr& manager);

    // Clicks go to what lies below.
    bool CanHitTest() override { return false; }
    void OnCreate(int, int) override {}
    // Closes itself five seconds after the last notice.
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    std::string m_iconName;    // item id text of the picture; empty for money
    std::string m_noticeText;  // sets the width
    uint32_t m_shownTime = 0;
    bool m_isMoney = false;
    ITEM_INFO m_item;
    bool m_identified = false;

private:
    void SetNotice(bool money, int count, const char* idText);

    UIWindowMgr& m_mgr;
};
// --- end of the item-obtain notice ---

// --- The parameter-change display (window 50) ---
class UIItemParamChangeDisplayWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kItemParamWnd;
    static constexpr int kMsgLayout = 34, kMsgCandidate = 64, kMsgRecompute = 60;
    static constexpr int kEquipSlots = 8;

    explicit UIItemParamChangeDisplayWnd(UIWindowMgr& manager);

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    int m_worn1 = 0, m_new1 = 0;
    int m_worn2 = 0, m_new2 = 0;
    int m_candidate1 = 0, m_candidate2 = 0;
    int m_replaced1 = 0, m_replaced2 = 0;
    std::string m_candidateId = "512";
    ITEMPARAMCHANGEDISPLAYWNDINFO* m_layout = nullptr;

private:
    void Recompute(bool newCandidate);
    void DrawPair(int labelX, const char* label, int worn, int now);

    UIWindowMgr& m_mgr;
};
// --- end of the parameter-change display ---

// Registers windows 21, 49, 143, 190, 206, 58 and 50 with the window
// manager's registry.
void RegisterNotifyWindows(UIWindowMgr& manager);
void UnregisterNotifyWindows();
