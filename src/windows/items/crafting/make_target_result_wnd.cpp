/*
 * Shows whether making an item worked: the item's name is drawn twice, each time followed by a
 * text for success or failure. kMsgSetTarget supplies the item and the outcome and asks for a
 * redraw, and OnDraw builds everything from those two fields. Until that message comes, the window
 * draws item id 0 with the failure texts.
 */
#include "windows/items/crafting/make_target_result_wnd.h"

#include <string>

#include "data/items/item_info.h"
#include "text/msg_str.h"
#include "ui/manager/ui_message_box.h"
#include "ui/window/window_services.h"
#include "windows/items/item_name_drawing.h"

namespace {
constexpr int kFailedText = 428, kMadeText = 429, kFailedLineText = 430, kMadeLineText = 431;
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr int kFontHeight = 12;
} // namespace

UIMakeTargetResultWnd::UIMakeTargetResultWnd() { m_id = kWindowId; }

void UIMakeTargetResultWnd::OnCreate(int cx, int cy) {
    AddPictureButton(*this, "btn_ok", kOk, cx - 91, cy - 24);
    m_defaultId = kOk;
}

void UIMakeTargetResultWnd::OnDraw() {
    DrawBodyBox(DrawTitleBar(false, ""));
    DrawButtonBar(2, m_w, 1);
    ITEM_INFO target;
    // A temporary record with just the id, marked identified, is all DrawItemName is given.
    target.SetItemId(m_targetItemId);
    target.m_isIdentified = 1;
    const std::string first = MsgStr(m_isSuccess ? kMadeText : kFailedText);
    const std::string second = MsgStr(m_isSuccess ? kMadeLineText : kFailedLineText);
    int width = item_name::DrawItemName(*this, 16, 2, target, kBlack);
    TextOutWithShadow(16 + width + 16, 2, first.c_str(), 0, kBlack, kWhite, 0, kFontHeight);
    width = item_name::DrawItemName(*this, 16, 42, target, kBlack);
    TextOutWithShadow(16 + width + 16, 42, second.c_str(), 0, kBlack, kWhite, 0, kFontHeight);
}

intptr_t UIMakeTargetResultWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    switch (message) {
    // The button id is not checked, as OK is the one button OnCreate adds.
    case kMsgCommand:
        if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
        return 0;
    case kMsgSetTarget:
        m_targetItemId = static_cast<int>(a);
        // A nonzero b selects the success texts; zero leaves the flag as it is, and it starts at
        // 0.
        if (b != 0) m_isSuccess = 1;
        Invalidate();
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
