/*
 * Builds a new character from a name, a hair style and a hair colour, and shows it as a figure
 * that can be turned. The state lives in m_template: the scroll bars write to it, and Rebuild
 * derives the preview from it, which OnDraw then paints. OK checks the name, copies the finished
 * template into the session and tells the login mode to create the character. The name and
 * parameters are also handed to the login mode after most refusals.
 */
#include "login/char_make_wnd.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "login/change_name_wnd.h"  // IsReservedName
#include "login/char_figure_overlay.h"
#include "login/char_window_parts.h"
#include "login/login_messages.h"
#include "session/session.h"
#include "ui/controls/ui_button.h"
#include "ui/manager/ui_message_box.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kOkId = 147, kCancelId = 148, kTurnRight = 189, kTurnLeft = 190;
constexpr int kBackToChoice = 10004;
constexpr int kTooShort = 21, kBadName = 20, kEdgeBlank = 199, kNotAscii = 190, kTooLong = 531;
constexpr int kMinName = 4;
// The maker's name in Latin letters (the Korean script is checked with it).
constexpr const char* kMakerLatin = "lumetra";

} // namespace

UIMakeCharWnd::UIMakeCharWnd(login::ICharWindowNeighbours& neighbours) : m_n(neighbours) {}

bool UIMakeCharWnd::IsReservedName(const std::string& name) { return login::IsReservedName(name, kMakerLatin); }

void UIMakeCharWnd::OnCreate(int, int cy) {
    // The login mode answers with the address of its parameters as an integer. A null answer
    // leaves the stats and hair at zero.
    const auto* params = reinterpret_cast<const int32_t*>(m_n.SendModeMsg(login_msg::kMakeCharParamsOut));
    m_template = CHARACTER_INFO{};
    if (params) {
        for (int i = 0; i < 6; ++i) m_template.stats[i] = uint8_t(params[i]);
        // Index 7 is the hair style, as in SendNameAndParams. The colour at index 6 is not taken
        // over, so it starts at 0 like its bar.
        m_template.hairStyle = uint16_t(params[7]);
    }
    m_template.hp = m_template.maxHp = 100;
    m_template.sp = m_template.maxSp = 100;
    m_template.baseLevel = 1;
    m_template.skillPoints = 1;
    m_template.slot = g_session.m_selectedSlot;

    m_name = new UIBitmapEditCtrl;
    m_name->SetBitmap(QV_UI_FOLDER "login_interface\\name-edit.bmp");
    m_name->Create(m_name->m_w, m_name->m_h);
    m_name->Move(40, 142);
    m_name->SetMaxLength(kMaxName);
    m_name->m_id = kOkId;
    AddChild(m_name);
    UIBitmapButton* ok = AddPictureButton(*this, "btn_ok", kOkId, 57, 0);
    // The height is known only once the button exists, so it is created at y 0 and then moved to
    // sit 5 above the bottom edge. With cy 286 and a button 20 high, y is 261.
    ok->Move(57, cy - ok->m_h - 5);
    AddPictureButton(*this, "btn_cancel", kCancelId, 104, cy - ok->m_h - 5);
    m_defaultId = kOkId;
    m_cancelId = kCancelId;
    AddPictureButton(*this, "scroll1left", kTurnLeft, 20, 80)->SetToolTip(m_n.MsgStr(2174).c_str());
    AddPictureButton(*this, "scroll1right", kTurnRight, 110, 80)->SetToolTip(m_n.MsgStr(2175).c_str());
    m_styleBar = new UIScrollBar;
    m_styleBar->CreateAt(10, 190, UIScrollBar::kHorizontal, 130);
    m_styleBar->SetRange(kHairStyles - 1, 1, kHairStyles);
    // Styles count from 1 and bar positions from 0, so style 5 sits at position 4. The clamp puts
    // style 0 at position 0 and anything above 23 at position 22.
    m_styleBar->SetPos(std::clamp(int(m_template.hairStyle) - 1, 0, kHairStyles - 1));
    AddChild(m_styleBar);
    m_colourBar = new UIScrollBar;
    m_colourBar->CreateAt(10, 230, UIScrollBar::kHorizontal, 130);
    m_colourBar->SetRange(kHairColours - 1, 1, kHairColours);
    m_colourBar->SetPos(0);
    AddChild(m_colourBar);
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(m_name);
    Rebuild();
}

// Must follow each change to m_template or m_direction, since OnDraw paints m_preview alone.
// FillCharPreview resets the whole preview, so the action is set after it; it also takes the
// template by reference and writes its hair style.
void UIMakeCharWnd::Rebuild() {
    FillCharPreview(m_preview, m_template, g_session.GetSex(), 70, 123);
    m_preview.action = m_direction;
    Invalidate();
}

void UIMakeCharWnd::OnDraw() {
    ClearDC(kColorKey);
    if (CBitmapRes* back = UIPicture(QV_UI_FOLDER "login_interface\\win_make2.bmp")) DrawBitmap(0, 17, back, false);
    DrawTitleBar(false, m_n.MsgStr(2368).c_str());
    DrawButtonBar(0, m_w, 1);
    const CharFigureStyle style{.sex = g_session.GetSex(), .startTime = 0};
    OverlayFigureCanvas canvas(*this, 1.0f, m_n);
    // m_anchor is a member, so the head offset of the last matching frame carries over when a
    // motion has no matching attach points.
    DrawCharFigure(m_preview, style, m_n.Figures(), canvas, m_anchor);
}

void UIMakeCharWnd::ShowBox(int textId) { m_n.ErrorMsg(m_n.MsgStr(textId), 0); }

// Sends the name first, then eight numbers: the six stats, the hair colour and the hair style. The
// array lives only until this method returns, so the receiver must copy what it wants to keep.
void UIMakeCharWnd::SendNameAndParams() {
    m_n.SendModeMsg(login_msg::kMakeCharName, reinterpret_cast<intptr_t>(m_name->GetText()));
    const std::array<int32_t, 8> params = {m_template.stats[0], m_template.stats[1], m_template.stats[2],
                                           m_template.stats[3], m_template.stats[4], m_template.stats[5],
                                           m_template.hairColor, m_template.hairStyle};
    m_n.SendModeMsg(login_msg::kMakeCharParams, reinterpret_cast<intptr_t>(params.data()));
}

void UIMakeCharWnd::MakeCharacter() {
    const std::string name = m_name->GetText();
    // The length is counted in bytes, so two double-byte characters are enough to pass.
    if (name.size() < kMinName) {
        ShowBox(kTooShort);
        SendNameAndParams();
        return;
    }
    const bool control = CSession::HasControlChar(name);
    const bool clean = m_n.IsNameClean(name);
    // Only service type 1 demands ASCII; elsewhere this is true for any name.
    const bool ascii = m_n.ServiceType() != 1 || CSession::IsAsciiText(name);
    const bool edge = CSession::HasEdgeBlank(name);
    // Control characters and filtered words share one box and come before the other complaints,
    // which may follow it.
    if (control || !clean) {
        ShowBox(kBadName);
        if (!ascii) ShowBox(kNotAscii);
        if (edge) ShowBox(kEdgeBlank);
    } else if (ascii && !edge) {
        // The field is emptied and nothing goes to the login mode. Names that pass have at most 23
        // bytes, so the cleared 24-byte field below keeps a closing zero.
        if (name.size() >= kMaxName) {
            ShowBox(kTooLong);
            m_name->SetText("");
            return;
        }
        std::memset(m_template.name, 0, sizeof m_template.name);
        std::memcpy(m_template.name, name.data(), name.size());
        // The session record is filled before kCreateCharacter goes out. This also happens for a
        // reserved name, which then returns without a box or a message and leaves the window open.
        std::memcpy(g_session.m_newCharRecord, &m_template, sizeof m_template);
        if (IsReservedName(name)) return;
        m_n.SendModeMsg(login_msg::kCreateCharacter);
        // The window has to outlive this call, because SendNameAndParams below still reads m_name.
        if (IWindowServices* services = GetWindowServices()) services->QueueWindowDelete(this);
    } else if (ascii) {
        ShowBox(kEdgeBlank);
    } else {
        ShowBox(kNotAscii);
        if (edge) ShowBox(kEdgeBlank);
    }
    SendNameAndParams();
}

// The bar must be one of the window's two scroll bars, which SendMsg checks before the cast here
// relies on it. A line message carries its own step, while a page message moves by one.
int UIMakeCharWnd::Scroll(UIWindow* bar, int message, intptr_t a) {
    auto* scrolled = static_cast<UIScrollBar*>(bar);
    const int last = bar == m_styleBar ? kHairStyles - 1 : kHairColours - 1;
    const int step = message == UIScrollBar::kMsgLineH ? int(a) : message == UIScrollBar::kMsgPageUpH ? -1 : 1;
    const int before = scrolled->GetPos();
    const int pos = std::clamp(before + step, 0, last);
    scrolled->SetPos(pos);
    if (bar == m_styleBar) m_template.hairStyle = uint16_t(pos + 1);
    else m_template.hairColor = uint16_t(pos);
    Rebuild();
    // Returns the distance really moved: at the last position a step of 1 is clamped away and
    // gives 0.
    return pos - before;
}

intptr_t UIMakeCharWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kOkId) MakeCharacter();
        else if (a == kCancelId) {
            if (IWindowServices* services = GetWindowServices()) services->QueueWindowDelete(this);
            m_n.SendModeMsg(login_msg::kButton, kBackToChoice);
        } else if (a == kTurnRight || a == kTurnLeft) {
            // Turning left adds 7 instead of subtracting 1, which keeps the remainder from going
            // negative: direction 0 becomes 7.
            m_direction = (m_direction + (a == kTurnRight ? 1 : kDirections - 1)) % kDirections;
            Rebuild();
        }
        return 0;
    case UIScrollBar::kMsgLineH:
    case UIScrollBar::kMsgPageUpH:
    case UIScrollBar::kMsgPageDownH:
        if (sender && (sender == m_styleBar || sender == m_colourBar)) return Scroll(sender, message, a);
        return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
