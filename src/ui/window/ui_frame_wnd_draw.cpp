// The pieces framed windows share: the tiled system box, item counts, the
// title bar, the body box and the bottom button bar. Pictures that cannot be
// loaded are skipped and count as 0 x 0.
#include <cstdio>
#include <string>

#include "data/items/item_info.h"
#include "files/formats/bitmap_res.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/ui_frame_wnd.h"
#include "ui/window/window_services.h"

namespace {

// The interface folder, in the client's code page.
const std::string kBasicFolder = QV_BASIC_INTERFACE;

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

// Packs the chip with red in the low byte, the order the fill calls take, and forces the alpha
// byte to 255: r 0x10, g 0x20, b 0x30 give 0xFF302010. The three parts start at zero, so a chip
// that the skin leaves unset comes out black.
uint32_t Chip(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(column, row, r, g, b);
    return 0xFF000000u | r | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

int Width(const CBitmapRes* picture) { return picture ? picture->m_width : 0; }
int Height(const CBitmapRes* picture) { return picture ? picture->m_height : 0; }

// Tiles of width `tile` covering `span` (none when either is not positive).
int CoverCount(int span, int tile) { return span <= 0 || tile <= 0 ? 0 : (span + tile - 1) / tile; }

} // namespace

// The null prefix picks the interface folder's pictures, and the last argument false makes the
// colour 0 unused: the inside takes the skin's chip instead.
void UIFrameWnd::DrawSysBox(int x, int y, int width, int height) {
    DrawSysBoxAt(nullptr, x, y, width, height, 0, false);
}

void UIFrameWnd::DrawItemCount(int x, int y, int count, bool plain) {
    if (count == 0) return;
    // Sixteen bytes hold every 32-bit number, the longest being the 11 characters of -2147483648
    // and the closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    constexpr int kFontKind = 0, kFontHeight = 11;
    if (plain) {
        TextOutWithColor(x + 16, y + 20, text, 0, kFontKind, kFontHeight, kBlack, false);
        return;
    }
    // Four or more digits need the room, so they start at the left edge: with x = 100, a count of
    // 999 starts at 114 and one of 1000 at 100.
    const int left = count < 1000 ? x + 14 : x;
    // The outline is the same number in white, moved one pixel right, left, down and up. The black
    // number must come last, or the white copies would cover it.
    const int outline[4][2] = {{left + 1, y + 15}, {left - 1, y + 15}, {left, y + 16}, {left, y + 14}};
    for (const auto& at : outline) TextOutWithColor(at[0], at[1], text, 0, kFontKind, kFontHeight, kWhite, false);
    TextOutWithColor(left, y + 15, text, 0, kFontKind, kFontHeight, kBlack, false);
}

// Draws keyed at the picture's own size. Without services or an item id there is no path to look
// up, so nothing is drawn.
void UIFrameWnd::DrawItemIcon(int x, int y, const char* itemIdText, bool identified) {
    IWindowServices* services = GetWindowServices();
    if (!services || !itemIdText) return;
    const std::string path = services->GetItemPicturePath(itemIdText, identified);
    if (CBitmapRes* picture = UIPicture(path.c_str())) DrawBitmap(x, y, picture, true);
}

void UIFrameWnd::DrawItemInfoIcon(int x, int y, const ITEM_INFO& item, bool forceIdentified) {
    DrawItemIcon(x, y, item.m_itemName.c_str(), item.m_isIdentified != 0 || forceIdentified);
}

// The icon goes first so that the number lies on top of it.
void UIFrameWnd::DrawItemIconWithCount(int x, int y, const ITEM_INFO& item, bool forceIdentified, bool plain) {
    DrawItemInfoIcon(x, y, item, forceIdentified);
    DrawItemCount(x, y, item.m_num, plain);
}

void UIFrameWnd::DrawItemWinMid(int x, int y) {
    if (CBitmapRes* picture = UIPicture((kBasicFolder + "itemwin_mid.bmp").c_str())) DrawBitmap(x, y, picture, false);
}

// --- Title bar, body box and button bar ---

int UIFrameWnd::DrawTitleBar(bool base, const char* title, int width) {
    if (width == 0) width = m_w;
    CBitmapRes* left = UIPicture((kBasicFolder + "titlebar_left.bmp").c_str());
    CBitmapRes* right = UIPicture((kBasicFolder + "titlebar_right.bmp").c_str());
    CBitmapRes* mid = UIPicture((kBasicFolder + "titlebar_mid.bmp").c_str());
    // The middle picture alone gives the bar's height, which places the title and is handed back
    // to the caller.
    const int l = Width(left), r = Width(right), m = Width(mid), h = Height(mid);
    DrawBitmap(0, 0, left, false);
    DrawBitmap(width - r, 0, right, false);
    // The middle goes over the right piece where the span is not whole tiles.
    const int tiles = CoverCount(width - r - l, m);
    // With a width of 100, end pieces of 10 and a middle of 30, the span is 80 and (80 + 29) / 30
    // gives 3 tiles, covering 10 to 99 and so the whole right piece.
    for (int i = 0; i < tiles; ++i) DrawBitmap(l + m * i, 0, mid, false);
    if (title && *title) {
        // The white copy lies one pixel right of and below the black one and is drawn first, which
        // leaves it showing as a light edge.
        TextOutWithColor(19, h - 13, title, 0, 0, 12, kWhite, false);
        TextOutWithColor(18, h - 14, title, 0, 0, 12, kBlack, false);
    }
    if (base) DrawBitmap(3, 3, UIPicture((kBasicFolder + "sys_base_off.bmp").c_str()), true);
    return h;
}

// A named picture replaces the whole box: it is drawn at y in its own size, and the width is not
// used.
void UIFrameWnd::DrawBodyBox(int y, int width, const char* picture) {
    if (picture && *picture) {
        DrawBitmap(0, y, UIPicture(picture), false);
        return;
    }
    if (width == 0) width = m_w;
    const uint32_t frame = Chip(14, 6), inside = Chip(2, 2);
    // The three fills below depend on this order. The outline goes down first, and the inside
    // colour is then laid over it.
    DrawRoundBox(0, y, width, m_h - y, frame);
    // Five full rows square off the rounded top corners, so the side lines start right at y rather
    // than three pixels lower.
    FillBox(0, y, width, 5, frame);
    // Leaves one column of the frame colour at each side and starts at y itself, so no frame line
    // remains along the top.
    FillBox(1, y, width - 2, m_h - y - 2, inside);
    // Fills the row above the bottom line but stops two pixels short of each side, keeping the
    // frame pixels that round the lower corners.
    FillBox(2, m_h - 2, width - 4, 1, inside);
}

int UIFrameWnd::DrawButtonBar(int style, int width, int rows) {
    if (width == 0) width = m_w;
    auto picture = [style](const char* part) {
        char name[64];
        // Style 0 has no number in its names: "left" becomes btnbar_left.bmp, while style 2 gives
        // btnbar_left2.bmp.
        if (style == 0) std::snprintf(name, sizeof name, "btnbar_%s.bmp", part);
        else std::snprintf(name, sizeof name, "btnbar_%s%d.bmp", part, style);
        return UIPicture((kBasicFolder + name).c_str());
    };
    CBitmapRes* left = picture("left");
    CBitmapRes* right = picture("right");
    // The left piece's height is the distance between rows for all three pieces.
    const int l = Width(left), r = Width(right), pitch = Height(left);
    // Rows are stacked upward from the window's bottom edge, k = 1 being the lowest.
    for (int k = 1; k <= rows; ++k) DrawBitmap(0, m_h - k * pitch, left, false);
    for (int k = 1; k <= rows; ++k) DrawBitmap(width - r, m_h - k * pitch, right, false);
    CBitmapRes* mid = picture("mid");
    // The end pieces are already drawn when the middle is missing; the caller then gets a height
    // of 0.
    if (!mid) return 0;
    const int tiles = CoverCount(width - r - l, Width(mid));
    for (int k = 1; k <= rows; ++k)
        for (int i = 0; i < tiles; ++i) DrawBitmap(l + Width(mid) * i, m_h - k * pitch, mid, false);
    // The height of one middle picture, whatever the number of rows.
    return Height(mid);
}
