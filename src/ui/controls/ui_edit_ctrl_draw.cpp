// Drawing the edit field: box, text or masks, selection, IME highlight and
// the blinking caret.
#include <algorithm>

#include "platform/core/clock.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/controls/ime_windows.h"
#include "ui/controls/ui_edit_ctrl.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/window_services.h"

namespace {

// Red lands in the low byte and the top byte is fixed at 0xFF, so Opaque(255, 0, 0) gives
// 0xFF0000FF. The masks keep an oversized channel from spilling into its neighbour.
uint32_t Opaque(int r, int g, int b) {
    return 0xFF000000u | static_cast<uint32_t>(r & 255) | static_cast<uint32_t>(g & 255) << 8 |
           static_cast<uint32_t>(b & 255) << 16;
}

// Same byte order as Opaque, but the top byte stays 0.
uint32_t TextColor(const UIEditCtrl::Rgb& c) {
    return static_cast<uint32_t>(c.r & 255) | static_cast<uint32_t>(c.g & 255) << 8 |
           static_cast<uint32_t>(c.b & 255) << 16;
}

// Visible in the first half of every second.
bool BlinkOn() {
    // The services' clock takes precedence over the platform one. At 1400 ms the quotient is 2, so
    // the caret shows; at 1700 ms it is 3 and the caret is hidden.
    IWindowServices* services = GetWindowServices();
    const uint32_t now = services ? services->NowMs() : platform::NowMs();
    return (now / 500) % 2 == 0;
}

// The caret hides while the chat window's edit has the focus with the chat
// line hidden.
bool CaretSuppressed() {
    IWindowServices* services = GetWindowServices();
    return services && services->IsChatEditFocused() && !services->IsChatInputShown();
}

} // namespace

void UIEditCtrl::OnDraw() {
    Rgb back = m_backColor;
    // A read-only box is 30 darker per channel. Channels of 30 or less are left alone so that none
    // turns negative: 255 becomes 225, 31 becomes 1, 30 stays.
    if (m_readOnly)
        for (int* c : {&back.r, &back.g, &back.b})
            if (*c > 30) *c -= 30;
    const uint32_t backColor = Opaque(back.r, back.g, back.b);
    if (m_plainBox) {
        ClearDC(backColor);
    } else {
        // The frame colour fills everything first and the inner fill starts at (1, 1), so the
        // order matters: reversed, the frame would cover the box.
        ClearDC(Opaque(m_frameColor.r, m_frameColor.g, m_frameColor.b));
        ClearDCRect(backColor, 1, 1, m_w - 1, m_h - 1);
    }
    m_textTop = 2;
    DrawEditText();
}

void UIEditCtrl::DrawEditText() {
    const uint32_t color = TextColor(m_textColor);
    // Without the focus only the text is drawn: no scroll update, highlight or caret.
    if (!IsFocused()) {
        const int x0 = TextOrigin();
        const std::string shown = m_passwordChar ? Masked(m_text.size()) : m_text;
        TextOutWithColor(x0, m_textTop, shown.c_str(), static_cast<int>(shown.size()), kFontKind, kFontHeight, color,
                         false);
        InvalidateParentIfFixed();
        return;
    }
    // The scroll follows the caret first, so this draw already shows it.
    Synchronize();
    const int x0 = TextOrigin();
    const int low = std::min(m_anchor, m_caret), high = std::max(m_anchor, m_caret);
    std::string shown;
    int b = low, c = high;
    if (m_passwordChar) {
        shown = Masked(m_text.size());
    } else {
        // The drawn string starts with the escape, so byte offsets into m_text shift by its
        // length, and the end also spans the composition. With a 3-byte escape, the caret at 5 and
        // a 2-byte composition, b is 8 and c is 10.
        const std::string escape = g_language->GetFontEscape(false);
        shown = escape + m_text;
        b = static_cast<int>(escape.size()) + low;
        c = static_cast<int>(escape.size()) + high + static_cast<int>(g_language->GetCompositionString().size());
    }
    const int d = b ? Width(shown, b) : 0;
    const int e = c ? Width(shown, c) : 0;
    auto draw = [&] {
        TextOutWithColor(x0, m_textTop, shown.c_str(), static_cast<int>(shown.size()), kFontKind, kFontHeight, color,
                         false);
    };
    int anchor = 0, caret = 0;
    g_language->GetSelection(anchor, caret);
    if (anchor != caret) {
        // The fill must come before the text, which it would otherwise cover.
        Highlight(d + x0, e - d);
        draw();
    } else if (!g_language->GetCompositionString().empty()) {
        PlaceImePopup(window_ids::kCandidateWnd, d);
        PlaceImePopup(window_ids::kKeyStrokeWnd, e);
        // Only the highlight blinks; the text is drawn in both phases. The minimum of 2 pixels
        // keeps a range without width visible.
        if (BlinkOn()) Highlight(d + x0, std::max(e - d, 2));
        draw();
    } else {
        draw();
        if (BlinkOn() && !CaretSuppressed())
            TextOutWithColor(d + x0 - 2, m_textTop, "|", 1, kFontKind, kFontHeight, color, false);
        InvalidateParentIfFixed();
    }
}

int UIEditCtrl::TextOrigin() {
    // A scrolled field starts its text left of the margin by the width of the hidden bytes, so the
    // first visible byte lands on the margin.
    return m_fixedOrigin || m_firstVisible == 0 ? kLeftMargin : kLeftMargin - Width(m_text, m_firstVisible);
}

void UIEditCtrl::Highlight(int x, int w) {
    // What lies left of the margin is taken off the width too, so the right edge stays put: 30
    // pixels starting 10 before the margin become 20 at the margin.
    if (x < kLeftMargin) {
        w -= kLeftMargin - x;
        x = kLeftMargin;
    }
    if (x >= m_w || w <= 0) return;
    w = std::min(w, m_w - x);
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(6, 2, r, g, b);
    FillBox(x, 0, w, m_h, Opaque(r, g, b));
}

void UIEditCtrl::PlaceImePopup(int windowId, int x) {
    IWindowServices* services = GetWindowServices();
    UIWindow* popup = services ? services->FindWindowById(windowId) : nullptr;
    // A null popup also covers missing services, so `services` can be used below.
    if (!popup) return;
    int y = m_h + 6;
    ClientToScreen(&x, &y);
    if (x + popup->m_w > services->GetScreenWidth()) x = services->GetScreenWidth() - popup->m_w;
    // When there is no room below, the popup goes 6 pixels above the field. With the field's top
    // at 500 and height 20, y is 526; a popup 100 high on a 600 high screen moves to 394 and ends
    // at 494.
    if (y + popup->m_h > services->GetScreenHeight()) y = y - 12 - m_h - popup->m_h;
    popup->Move(x, y);
}

bool UIEditCtrl::CaretShownNow() { return BlinkOn() && !CaretSuppressed(); }

void UIEditCtrl::InvalidateParentIfFixed() {
    if (m_fixedOrigin && m_parent) m_parent->Invalidate();
}
