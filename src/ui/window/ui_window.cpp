#include "ui/window/ui_window.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "render/dc_bitmap.h"
#include "render/surface.h"
#include "render/text/text_dc.h"
#include "text/text_markup.h"
#include "ui/skin/skin_mgr.h"

UIWindow::UIWindow() = default;
UIWindow::~UIWindow() = default;

void UIWindow::Create(int width, int height) {
    Resize(width, height);
    OnCreate(width, height);
}

void UIWindow::Move(int x, int y) {
    m_x = x;
    m_y = y;
}

// --- Drawing surface, messages and drawing helpers of the IME windows ---

void UIWindow::Resize(int width, int height) {
    m_w = width;
    m_h = height;
    if (width <= 0 || height <= 0) {
        m_surface.reset();
    } else if (!m_surface) {
        m_surface.reset(CreateDCBitmap(width, height));
    } else {
        m_surface->Resize(width, height);
    }
    Invalidate();
}

void UIWindow::OnCreate(int, int) {}
void UIWindow::OnDraw() {}
void UIWindow::OnWheel(int) {}

intptr_t UIWindow::SendMsg(UIWindow*, int, intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

void UIWindow::Draw() {
    if (!m_dirty) return;
    m_dirty = false;
    OnDraw();
}

namespace {

// RRGGBB of a colour code at p, as 0x00BBGGRR; -1 when there is none.
long long ColourCodeAt(const char* p, const char* end) {
    if (!IsColourCode(p, end)) return -1;
    const std::string hex(p + 1, 6);
    const auto rgb = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// The bytes to draw: `length` (0: the whole text), never past a NUL.
int TextLength(const char* text, int length) {
    return length > 0 ? static_cast<int>(strnlen(text, static_cast<size_t>(length)))
                      : static_cast<int>(std::strlen(text));
}

} // namespace

void UIWindow::TextOutWithColor(int x, int y, const char* text, int length, int fontKind, int fontHeight,
                                uint32_t color, bool bold) {
    if (!m_surface || !text) return;
    CTextDC dc(m_surface.get());
    dc.SetFont(fontKind, fontHeight, bold);
    dc.SetBkMode(CTextDC::kTransparent);
    const char* p = text;
    const char* end = text + TextLength(text, length);
    while (p < end) {
        const long long code = ColourCodeAt(p, end);
        if (code >= 0) {
            color = static_cast<uint32_t>(code);
            p += 7;
            continue;
        }
        const char* run = p;
        while (p < end && ColourCodeAt(p, end) < 0) ++p;
        dc.SetTextColor(color);
        const int n = static_cast<int>(p - run);
        dc.TextOut(x, y, run, n);
        TextSize size;
        dc.GetTextExtent(run, n, &size);
        x += size.cx;
    }
}

int UIWindow::GetTextWidth(const char* text, int length, int fontKind, int fontHeight, bool bold) {
    if (!text) return 0;
    CDCBitmap scratch(1, 1);
    CTextDC dc(m_surface ? static_cast<CDC*>(m_surface.get()) : &scratch);
    dc.SetFont(fontKind, fontHeight, bold);
    TextSize size;
    dc.GetTextExtent(text, TextLength(text, length), &size);
    return size.cx;
}

void UIWindow::FillBox(int x, int y, int width, int height, uint32_t color) {
    if (!m_surface) return;
    const SurfaceRect rect{x, y, x + width, y + height};
    m_surface->FillRect(&rect, color | 0xFF000000u);
}

void UIWindow::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t color) {
    if (!m_surface) return;
    // Pixel centres inside the triangle or on its edges.
    auto edge = [](long long ax, long long ay, long long bx, long long by, long long px, long long py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const int left = std::max(0, std::min({x1, x2, x3}));
    const int right = std::min(m_w - 1, std::max({x1, x2, x3}));
    const int top = std::max(0, std::min({y1, y2, y3}));
    const int bottom = std::min(m_h - 1, std::max({y1, y2, y3}));
    for (int py = top; py <= bottom; ++py) {
        for (int px = left; px <= right; ++px) {
            const long long e1 = edge(x1, y1, x2, y2, px, py);
            const long long e2 = edge(x2, y2, x3, y3, px, py);
            const long long e3 = edge(x3, y3, x1, y1, px, py);
            const bool inside = (e1 >= 0 && e2 >= 0 && e3 >= 0) || (e1 <= 0 && e2 <= 0 && e3 <= 0);
            if (inside) FillBox(px, py, 1, 1, color);
        }
    }
}

// --- end of the IME windows' drawing ---

// --- Frame window of the IME windows ---

intptr_t UIFrameWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message == kMsgEnter || message == kMsgEsc) {
        m_lastCommand = message == kMsgEnter ? m_enterTarget : m_escTarget;
        return UIWindow::SendMsg(sender, kMsgCommand, m_lastCommand, 0, 0, 0);
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

void UIFrameWnd::DrawSysBox(int x, int y, int width, int height) {
    if (width == 0) width = m_w;
    if (height == 0) height = m_h;
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(2, 2, r, g, b);
    FillBox(x, y, width, height, static_cast<uint32_t>(r) | g << 8 | b << 16);
    // The placeholder frame: a one-pixel border where the skin's corner and
    // edge tiles will go.
    GetSkinMgr().GetColorChip(22, 2, r, g, b);
    const uint32_t frame = static_cast<uint32_t>(r) | g << 8 | b << 16;
    FillBox(x, y, width, 1, frame);
    FillBox(x, y + height - 1, width, 1, frame);
    FillBox(x, y, 1, height, frame);
    FillBox(x + width - 1, y, 1, height, frame);
}
// --- end of the frame window ---
