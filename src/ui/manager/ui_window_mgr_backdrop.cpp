// The screen layers behind the windows: the wallpaper, the login backdrop
// whose decorations the player can drag aside, and the build serial drawn
// as an outlined watermark in the top left corner when the backdrop's tape
// strip is low enough.
#include "ui/manager/ui_window_mgr.h"

#include "render/surface.h"
#include "render/tex_mgr.h"
#include "ui/manager/screen_layer_neighbours.h"
#include "ui/window/ui_folder.h"

#include <cstdio>

namespace {

// Draws the layers under the windows through the installed layer neighbour; without one nothing is
// drawn. DrawLoginBackdrop first turns the mouse state into offsets kept in m_backdrop and then
// paints with them, so a drag shows in the same frame. It also stores the top of the tape strip,
// which DrawSerialWatermark compares with the screen height, so the backdrop has to be drawn
// before the watermark can follow it. The wallpaper is separate: one surface, filled by
// SetWallpaper and stretched by DrawWallpaper.
constexpr char kUiFolder[] = QV_UI_FOLDER;
constexpr char kTileName[] = "T_\xB9\xE8\xB0\xE6%d-%d.bmp";         // background tile (row, column)
constexpr char kAltTileName[] = "T2_\xB9\xE8\xB0\xE6%d-%d.bmp";
constexpr char kTapeName[] = "T_\xC5\xD7\xC0\xD4%d.tga";            // tape piece 1..4
constexpr char kGradeName[] = "T_GameGrade.tga";
constexpr char kRatingName[] = "T_Rating.tga";
constexpr char kSmallTileName[] = "T_R%d.tga";
// A fixed serial of this build: 38 characters.
constexpr char kBuildSerial[] = "QV-CLIENT-BUILD-2026-1214-0001-LINUX64";
constexpr int kWatermarkMargin = 80;
// The serial's place: the top left corner, above every log-in window (the
// lower right, where the tape strip runs, is under the connection list on
// small screens).
constexpr int kWatermarkInset = 8;

enum Drag : uint8_t { kNone = 0, kTiles = 1, kRating = 2, kGrade = 3, kTape = 4, kExtra = 5 };

// Formats with one number ignore the second argument. A name longer than 63 characters would be
// cut to fit the buffer.
std::string UiPicture(const char* format, int a = 0, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return std::string(kUiFolder) + name;
}

} // namespace

void UIWindowMgr::SetWallpaper(const TexBitmap* bitmap) {
    if (!bitmap) {
        m_wallpaper.reset();
        return;
    }
    // Made only when there is none, so a null bitmap or ReleaseWallpaper has to come first to get
    // a surface of another size.
    if (!m_wallpaper && Layers()) m_wallpaper = Layers()->CreateWallpaperSurface(bitmap->width, bitmap->height);
    if (m_wallpaper && !bitmap->pixels.empty())
        m_wallpaper->Update(0, 0, bitmap->width, bitmap->height, bitmap->pixels.data(), false, 0);
}

void UIWindowMgr::ReleaseWallpaper() { m_wallpaper.reset(); }

void UIWindowMgr::DrawWallpaper() {
    // Lets RedrawAllWindowsOnce run again. It stands before the early return, so this happens even
    // when there is no wallpaper to draw.
    m_redrawOnceDone = 0;
    if (!m_wallpaper || !Layers()) return;
    // Centres the manager's screen on the device: a 1024 wide screen on a 1280 wide device starts
    // at x = 128.
    m_wallpaper->DrawSurfaceStretch((Layers()->DeviceWidth() - m_screenWidth) / 2,
                                    (Layers()->DeviceHeight() - m_screenHeight) / 2, m_screenWidth, m_screenHeight);
}

void UIWindowMgr::DrawLoginBackdrop() {
    if (!Layers()) return;
    Backdrop& d = m_backdrop;
    const int sw = Layers()->DeviceWidth(), sh = Layers()->DeviceHeight();
    // One cell of the 4 by 3 grid that everything below is measured in; on a 1024x768 device both
    // c and b are 256.
    const int16_t c = static_cast<int16_t>(sw / 4), b = static_cast<int16_t>(sh / 3);
    const int serviceType = Neighbours() ? Neighbours()->ServiceType() : 0;
    const int variant = Layers()->StartupVariant();
    // A left edge of 0 means not placed yet. The picture then goes 10 pixels from the right
    // border: 100 wide on a 1024 wide device, it starts at 914.
    if (d.grade[0] == 0) {
        d.grade[0] = sw - d.grade[2] - 10;
        if (d.grade[1] == 0) d.grade[1] = 10;
    }

    if (Input() && !m_captureWnd) {
        const WindowMgrMouseState m = Input()->ReadMouse();
        const int primary = m.swapped ? m.right : m.left;
        const double px = m.x, py = m.y;
        auto inside = [](double v, double lo, double hi) { return lo < v && v < hi; };
        // State 1 chooses the piece under the pointer and state 2 moves it by the mouse's deltas.
        // The choice stays in m_backdrop between frames; a press on nothing stores kNone, so the
        // moves after it do nothing.
        if (primary == 1) {
            uint8_t drag = kNone;
            if (inside(px, d.grade[0], d.grade[0] + d.grade[2]) && inside(py, d.grade[1], d.grade[1] + d.grade[3]))
                drag = kGrade;
            // The area that answers is narrower than the picture: with c = 256 and no offset it
            // runs from 844.8 to 998.4, while the picture is drawn from 793. Where areas overlap,
            // the later test overwrites the earlier one.
            if (inside(px, d.ageX + 3.3 * c, d.ageX + 3.9 * c) && inside(py, d.ageY + 2.4 * b, d.ageY + 2.8 * b))
                drag = kRating;
            if (inside(px, d.tilesX + 0.1 * c, d.tilesX + 1.8 * c) && inside(py, d.tilesY + 0.3 * b, d.tilesY + 1.2 * b))
                drag = kTiles;
            if (serviceType != 0 && variant != 0 && inside(px, d.extraX + 2.2 * c, d.extraX + 3.5 * c) &&
                inside(py, d.extraY, d.extraY + 3.0 * b))
                drag = kExtra;
            // Tested by height alone, because the strip spans the whole width. Being last, it wins
            // over the other pieces.
            if (inside(py, d.tapeY + 2.7 * b, d.tapeY + 3.0 * b)) drag = kTape;
            d.drag = drag;
        } else if (primary == 2) {
            switch (d.drag) {
            case kTiles: d.tilesX += m.dx, d.tilesY += m.dy; break;
            case kRating: d.ageX += m.dx, d.ageY += m.dy; break;
            case kGrade: d.grade[0] += m.dx, d.grade[1] += m.dy; break;
            case kTape:
                if (d.tapeY + m.dy >= 0) d.tapeY += m.dy;  // never above its first place
                break;
            case kExtra: d.extraX += m.dx; break;
            default: break;
            }
        }
    }

    const char* tileName = serviceType != 0 && variant == 0 ? kAltTileName : kTileName;
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 4; ++column)
            Layers()->DrawPicture(UiPicture(tileName, row, column).c_str(), (column - 1) * c, (row - 1) * b, c, b);
    // The height is the difference of the two truncated edges, so the strip ends exactly at
    // tapeBottom. With b = 256 and no offset it runs from 640 to 768.
    const int tapeTop = static_cast<int>(d.tapeY + 2.5 * b), tapeBottom = static_cast<int>(d.tapeY + 3.0 * b);
    for (int piece = 1; piece <= 4; ++piece)
        Layers()->DrawPicture(UiPicture(kTapeName, piece).c_str(), (piece - 1) * c, tapeTop, c, tapeBottom - tapeTop);
    d.tapeTop = static_cast<int16_t>(tapeTop);
    Layers()->DrawPicture(UiPicture(kGradeName).c_str(), d.grade[0], d.grade[1], d.grade[2], d.grade[3]);
    const int ratingTop = static_cast<int>(d.ageY + 2.4 * b);
    Layers()->DrawPicture(UiPicture(kRatingName).c_str(), static_cast<int>(d.ageX + 3.1 * c), ratingTop, c,
                          static_cast<int>(ratingTop + 0.5 * b) - ratingTop);
    const int firstTop = static_cast<int>(d.tilesY + 0.1 * b);
    // Column 0 draws pieces 1 and 3, column 1 draws pieces 2 and 4. The lower piece of each pair
    // is half a cell high.
    for (int column = 0; column < 2; ++column) {
        const int left = static_cast<int>(d.tilesX + column * c + 0.2 * c);
        Layers()->DrawPicture(UiPicture(kSmallTileName, 1 + column).c_str(), left, firstTop, c, b);
        Layers()->DrawPicture(UiPicture(kSmallTileName, 3 + column).c_str(), left, firstTop + b, c,
                              static_cast<int>(0.5 * b));
    }
}

void UIWindowMgr::DrawSerialWatermark() {
    if (!Layers()) return;
    const int sh = Layers()->DeviceHeight();
    // On a 768 high device the strip's top must be at 688 or lower. It starts at 640, so the
    // player has to drag it down 48 pixels before the serial appears.
    if (m_backdrop.tapeTop + kWatermarkMargin < sh) return;
    const int x = kWatermarkInset, y = kWatermarkInset;
    // Four black passes around it, then the white text.
    const ScreenTextPass passes[] = {
        {x + 1, y, 0x000000}, {x - 1, y, 0x000000}, {x, y + 1, 0x000000}, {x, y - 1, 0x000000}, {x, y, 0xFFFFFF}};
    Layers()->DrawScreenTextPasses(kBuildSerial, passes, 5);
}
