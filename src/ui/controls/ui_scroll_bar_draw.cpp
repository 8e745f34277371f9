// The scroll bars' pictures: the picture-drawn bar in both orientations and
// the three flat variants.
#include <algorithm>

#include "ui/controls/ui_pictures.h"
#include "ui/window/ui_folder.h"
#include "ui/controls/ui_scroll_bar.h"

namespace {

// "유저인터페이스\" and "유저인터페이스\basic_interface\" in the client code page.
struct BarPictures {
    // First means top or left and second bottom or right, so one layout serves both orientations.
    const char* firstArrow;
    const char* track;
    const char* secondArrow;
    const char* thumbStart;
    const char* thumbMiddle;
    const char* thumbEnd;
};
constexpr BarPictures kVerticalPictures = {
    QV_UI_FOLDER "scroll0up.bmp",     QV_UI_FOLDER "scroll0mid.bmp",     QV_UI_FOLDER "scroll0down.bmp",
    QV_UI_FOLDER "scroll0bar_up.bmp", QV_UI_FOLDER "scroll0bar_mid.bmp", QV_UI_FOLDER "scroll0bar_down.bmp",
};
constexpr BarPictures kHorizontalPictures = {
    QV_UI_FOLDER "scroll1left.bmp",     QV_UI_FOLDER "scroll1mid.bmp",     QV_UI_FOLDER "scroll1right.bmp",
    QV_UI_FOLDER "scroll1bar_left.bmp", QV_UI_FOLDER "scroll1bar_mid.bmp", QV_UI_FOLDER "scroll1bar_right.bmp",
};
constexpr const char* kDialUp = QV_BASIC_INTERFACE "dialscr_up.bmp";
constexpr const char* kDialDown = QV_BASIC_INTERFACE "dialscr_down.bmp";
constexpr const char* kLightUp = QV_BASIC_INTERFACE "dialscr_up1.bmp";
constexpr const char* kLightDown = QV_BASIC_INTERFACE "dialscr_down1.bmp";
constexpr const char* kThinTrack = QV_BASIC_INTERFACE "scrollbar.bmp";
constexpr const char* kThinThumb = QV_BASIC_INTERFACE "scroll_bar.bmp";

// Pixel steps between neighbouring track tiles and thumb pieces; they are fixed and not read from
// the pictures.
constexpr int kTile = 13;
constexpr int kThumbPiece = 4;

// Colours as 0xAABBGGRR.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | b << 16 | g << 8 | r; }

// The number of track tiles along a bar: a remainder adds one, so lengths
// that leave -12..-1 still give one tile.
int TrackTileCount(int free) { return free / kTile + (free % kTile != 0 ? 1 : 0); }

} // namespace

void UIScrollBar::OnDraw() {
    // Cleared before the activity test, so a bar that has just become inactive loses its old
    // picture.
    ClearDC(kColorKey);
    if (!IsActive()) return;
    if (m_orientation == kVertical)
        DrawVertical();
    else if (m_orientation == kHorizontal)
        DrawHorizontal();
}

void UIScrollBar::DrawVertical() {
    const BarPictures& pics = kVerticalPictures;
    const int a = m_arrowSize, h = m_h;
    DrawBitmap(0, 1, FindUIPicture(pics.firstArrow), false);
    // With height 126 and arrows of 13 the argument is 99, so 8 tiles start at 13, 26 and so on to
    // 104.
    const int tiles = TrackTileCount(h - a - 14);
    for (int k = 0; k < tiles; ++k) DrawBitmap(0, a + kTile * k, FindUIPicture(pics.track), false);
    // One more tile is set to end at h - a; the box below then wipes what the loop drew past that
    // edge, from 113 on in the example, before the arrow is drawn.
    DrawBitmap(0, h - a - kTile, FindUIPicture(pics.track), false);
    FillBox(0, h - a, m_w, kTile, kColorKey);
    DrawBitmap(0, h - a - 1, FindUIPicture(pics.secondArrow), true);
    const int s = a + GetThumbOffset(), t = GetThumbSize();
    DrawBitmap(0, s, FindUIPicture(pics.thumbStart), true);
    // A thumb at 50 of length 25 gets middle pieces at 54 to 70 in steps of 4; the end piece at 71
    // comes after them and so lies on top. A thumb of 8 has only its two ends.
    for (int y = s + kThumbPiece; y < s + t - kThumbPiece; y += kThumbPiece)
        DrawBitmap(0, y, FindUIPicture(pics.thumbMiddle), true);
    DrawBitmap(0, s + t - kThumbPiece, FindUIPicture(pics.thumbEnd), true);
}

void UIScrollBar::DrawHorizontal() {
    const BarPictures& pics = kHorizontalPictures;
    const int a = m_arrowSize, w = m_w;
    DrawBitmap(1, 0, FindUIPicture(pics.firstArrow), false);
    // The vertical layout turned on its side: width 100 with arrows of 13 leaves 73, which makes 6
    // tiles.
    const int tiles = TrackTileCount(w - a - 14);
    for (int k = 0; k < tiles; ++k) DrawBitmap(a + kTile * k, 0, FindUIPicture(pics.track), false);
    DrawBitmap(w - a - kTile, 0, FindUIPicture(pics.track), false);
    FillBox(w - a, 0, kTile, m_h, kColorKey);
    DrawBitmap(w - a - 1, 0, FindUIPicture(pics.secondArrow), true);
    const int s = a + GetThumbOffset(), t = GetThumbSize();
    DrawBitmap(s, 0, FindUIPicture(pics.thumbStart), true);
    for (int x = s + kThumbPiece; x < s + t - kThumbPiece; x += kThumbPiece)
        DrawBitmap(x, 0, FindUIPicture(pics.thumbMiddle), true);
    DrawBitmap(s + t - kThumbPiece, 0, FindUIPicture(pics.thumbEnd), true);
}

void UIScrollBar2::OnDraw() {
    ClearDC(kColorKey);
    if (!IsActive() || m_orientation != kVertical) return;
    const int a = m_arrowSize, h = m_h;
    FillBox(0, 11, 10, h - 21, Rgb(0, 0, 0));
    DrawBitmap(0, 0, FindUIPicture(kDialUp), false);
    // One pixel lower and one shorter, the box still ends where the hit test ends the thumb:
    // offset 20 and size 30 fill rows 31 to 59.
    FillBox(0, a + GetThumbOffset() + 1, 10, GetThumbSize() - 1, Rgb(165, 170, 175));
    DrawBitmap(0, h - a - 1, FindUIPicture(kDialDown), false);
}

void UIScrollBar3::OnDraw() {
    ClearDC(kColorKey);
    if (!IsActive() || m_orientation != kVertical) return;
    const int a = m_arrowSize, h = m_h, t = GetThumbSize();
    FillBox(0, 10, 9, h - 20, Rgb(241, 241, 241));
    DrawBitmap(0, 0, FindUIPicture(kLightUp), false);
    // A thumb longer than h - 20 gets no box: at height 100 a size of 82 draws nothing, while 40
    // draws 39 rows.
    const int thumbLength = t > h - 20 ? 0 : t - 1;
    FillBox(0, std::max(a + GetThumbOffset(), 9) + 1, 9, thumbLength, Rgb(233, 233, 233));
    DrawBitmap(0, h - a, FindUIPicture(kLightDown), false);
    // Set after the size was read, so the first draw still uses the minimum of 8; later draws and
    // hit tests take the proportional size.
    m_minThumb = 0;
}

void UIScrollBar4::OnDraw() {
    ClearDC(kColorKey);
    if (!IsActive() || m_orientation != kHorizontal) return;
    DrawBitmap(0, 0, FindUIPicture(kThinTrack), true);
    // IsActive has ruled out a maximum of 0. With width 112 and thumb 12, position 5 of 10 gives
    // 50; the arrow size of 0 makes this agree with GetThumbOffset, which the hit test uses.
    const int offset = static_cast<int>(static_cast<long long>(m_w - m_thumbLength) * m_pos / m_maxPos);
    DrawBitmap(offset, 0, FindUIPicture(kThinThumb), true);
    m_minThumb = 0;
}
