/*
 * Runs two small dialogs that turn a player's choice into a message for the current game mode. The
 * cart window builds one button per look the level has reached and codes the look in the button's
 * id, which its SendMsg turns back into a look number. The graffiti window must first receive the
 * skill data by message, then sends it on together with the typed text. Both record their commands
 * for replay before acting on them. The registration at the end also covers the two slot machine
 * windows.
 */
#include "windows/quest/skill_item_wnds.h"

#include <algorithm>
#include <iterator>

#include "files/formats/bitmap_res.h"
#include "game/character_requests.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_sprite_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"
#include "windows/quest/slot_machine_wnds.h"

namespace {

constexpr int kLevelThresholds[] = {0, 40, 65, 80, 90, 100, 110, 120, 130};
constexpr const char* kEffectFolder = "\xC0\xCC\xC6\xD1\xC6\xAE\\";  // the effect folder
// The carts by kind: the hand cart, its eight variants, the gift-box cart
// and two carts of the data.
constexpr const char* kCartSprites[cart_looks::kKinds] = {
    "\xBC\xD5\xBC\xF6\xB7\xB9",         "\xBC\xD5\xBC\xF6\xB7\xB9" "1", "\xBC\xD5\xBC\xF6\xB7\xB9" "2",
    "\xBC\xD5\xBC\xF6\xB7\xB9" "3",     "\xBC\xD5\xBC\xF6\xB7\xB9" "4", "\xBC\xD5\xBC\xF6\xB7\xB9" "5",
    "\xBC\xD5\xBC\xF6\xB7\xB9" "6",     "\xBC\xD5\xBC\xF6\xB7\xB9" "7", "\xBC\xD5\xBC\xF6\xB7\xB9" "8",
    "\xBC\xB1\xB9\xB0\xBB\xF3\xC0\xDA\xC4\xAB\xC6\xAE", "lantern_cart", "reed_cart"};

void SendModeMsg(int message, intptr_t a) {
    if (IWindowServices* services = GetWindowServices()) services->SendModeMsg(message, a, 0);
}

void CloseWindow(int id) {
    if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(id);
}

} // namespace

namespace cart_looks {

// The comparison is strict: level 40 has passed just the threshold 0 and gets 1 look, level 41
// gets 2, and level 0 gets none. Nine thresholds make 9 the highest result.
int LookCount(int baseLevel) {
    return int(std::count_if(std::begin(kLevelThresholds), std::end(kLevelThresholds),
                             [baseLevel](int threshold) { return baseLevel > threshold; }));
}

// A kind outside the table yields an empty name instead of a read past its end.
const char* SpriteName(int kind) { return kind >= 0 && kind < kKinds ? kCartSprites[kind] : ""; }

// Starts from a grid of five per row and then nudges single looks. Look 7 sits in column 2, row 1:
// x is 140 + 13 = 153 and y is 82 + 28 = 110.
void LookPlace(int k, int* x, int* y) {
    int px = kColumnStep * (k % kPerRow), py = kRowStep * (k / kPerRow) + kFirstRowY;
    switch (k) {
    case 0: case 1: case 9: case 10: py -= 13; break;
    case 3: px += 18; py -= 10; break;
    case 4: px += 15; py -= 5; break;
    case 5: case 6: case 7: case 8: px += 13; break;
    case 11: py -= 23; break;
    default: break;
    }
    *x = px;
    *y = py;
}

// Subtracting one keeps a full row from opening the next: 5 looks need 98 pixels, 6 need 196.
int WindowHeight(int count, int firstHeight) {
    return count < 1 ? firstHeight : kRowHeight * ((count - 1) / kPerRow) + kRowHeight;
}

} // namespace cart_looks

// --- The cart choice ---

void UISelectCartWnd::OnCreate(int cx, int cy) {
    AddCloseButton("");
    // The level is read once here, so a level gained while the window is open does not add a look.
    m_cartCount = cart_looks::LookCount(g_session.m_level);
    for (int k = 0; k < m_cartCount; ++k) {
        auto* look = new UISpriteButton;
        look->Create(cart_looks::kLookSize, cart_looks::kLookSize);
        look->SetSprActName((std::string(kEffectFolder) + cart_looks::SpriteName(k) + ".spr").c_str());
        int x = 0, y = 0;
        cart_looks::LookPlace(k, &x, &y);
        look->Move(x, y);
        // The id carries the look's index, and SendMsg subtracts kFirstLookId to get it back. The
        // ids must therefore stay consecutive.
        look->m_id = cart_looks::kFirstLookId + k;
        AddChild(look);
    }
    // With no looks the window keeps the height it was created with.
    if (m_cartCount >= 1) Resize(cx, cart_looks::WindowHeight(m_cartCount, cy));
}

void UISelectCartWnd::OnDraw() {
    const int bar = DrawTitleBar(true, MsgStr(kTitleText));
    DrawBodyBox(bar);
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // The corner pictures are placed by their own size, so they meet the bottom edge whatever
    // height OnCreate chose.
    if (CBitmapRes* left = services->GetUIBitmap(QV_UI_FOLDER "sysboxs_ld.bmp"))
        DrawBitmap(0, m_h - left->m_height, left, true);
    if (CBitmapRes* right = services->GetUIBitmap(QV_UI_FOLDER "sysboxs_rd.bmp"))
        DrawBitmap(m_w - right->m_width, m_h - right->m_height, right, true);
}

// Presses below the top strip are dropped, so they do not reach the frame's own handling.
void UISelectCartWnd::OnLBtnDown(int x, int y) {
    if (y <= kDragStrip) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UISelectCartWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    RecordReplayMsg(a, b, c, d);
    if (a == kCmdClose) {
        CloseWindow(kWindowId);
    } else if (a >= cart_looks::kFirstLookId && a < cart_looks::kFirstLookId + m_cartCount) {
        // Look numbers are sent counting from 1: button 9002 goes out as 3.
        SendModeMsg(kModeChooseLook, a - cart_looks::kFirstLookId + 1);
        CloseWindow(kWindowId);
    }
    return 0;
}

// --- The graffiti text ---

void UIGraffiStrboxWnd::OnCreate(int, int) {
    m_edit = new UIEditCtrl;
    m_edit->Create(240, 16);
    m_edit->Move(22, 50);
    m_edit->SetMaxLength(kMaxChars);
    m_edit->SetBackColor(242, 242, 242);
    AddChild(m_edit);
    // Gives the edit field the focus so that the player can type without clicking it first.
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_edit);
    AddPictureButton(*this, "btn_ok", kCmdOk, 189, 96);
    AddPictureButton(*this, "btn_cancel", kCmdCancel, 234, 96);
    m_defaultId = kCmdOk;
}

void UIGraffiStrboxWnd::OnDraw() {
    const int bar = DrawTitleBar(false, nullptr);
    DrawBodyBox(bar);
    DrawButtonBar(2, m_w, 1);
    const char* prompt = MsgStr(kPromptText);
    // The white copy, offset by one pixel, goes first and the black prompt covers it, leaving a
    // light edge.
    TextOutWithColor(17, 23, prompt, 0, 0, 12, 0xFFFFFF, false);
    TextOutWithColor(16, 22, prompt, 0, 0, 12, 0x000000, false);
}

intptr_t UIGraffiStrboxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgSkill) {
        // Copies the four numbers, so the sender's array may go away afterwards. A null pointer
        // leaves the earlier values in place; this message has to come before OK, or the zeros
        // from construction are sent.
        if (const auto* record = reinterpret_cast<const int32_t*>(a)) std::copy(record, record + 4, m_skill);
        return 0;
    }
    if (message != kMsgCommand) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    RecordReplayMsg(a, b, c, d);
    if (a != kCmdOk && a != kCmdCancel) return 0;
    if (a == kCmdOk) {
        // The record lives on this stack frame and is passed by address, so it is valid just for
        // the duration of the SendModeMsg call.
        game::GroundSkillText record;
        record.skillId = m_skill[0];
        record.x = m_skill[1];
        record.y = m_skill[2];
        record.level = m_skill[3];
        record.text = m_edit ? m_edit->GetText() : "";
        SendModeMsg(kModeWriteText, reinterpret_cast<intptr_t>(&record));
    }
    // OK and cancel both end here. Deletion is queued rather than done at once because this method
    // is still running on the object.
    if (IWindowServices* services = GetWindowServices()) services->QueueWindowDelete(this);
    return 0;
}

// --- Registration ---

void RegisterSkillItemWindows() {
    RegisterWindowConstructor(UISelectCartWnd::kWindowId, [](int) -> UIWindow* { return new UISelectCartWnd; });
    RegisterWindowConstructor(UIGraffiStrboxWnd::kWindowId, [](int) -> UIWindow* { return new UIGraffiStrboxWnd; });
    RegisterWindowConstructor(UIPetTamingDeceiveWnd::kWindowId, [](int) -> UIWindow* { return new UIPetTamingDeceiveWnd; });
    RegisterWindowConstructor(CUICollectionSystemWnd::kWindowId, [](int) -> UIWindow* { return new CUICollectionSystemWnd; });
}

// Keep this list in step with the registrations above, or a constructor stays behind.
void UnregisterSkillItemWindows() {
    for (int id : {UISelectCartWnd::kWindowId, UIGraffiStrboxWnd::kWindowId, UIPetTamingDeceiveWnd::kWindowId,
                   CUICollectionSystemWnd::kWindowId})
        UnregisterWindowConstructor(id);
}
