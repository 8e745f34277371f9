// What the navigation window draws (the title, the compact strip's status
// and the picture box of the wide form), its files of places, its help
// window, and the manager's hook that puts the picture under its surface.
#include <algorithm>

#include "navigation/navi_data_file.h"
#include "navigation/navi_neighbours.h"
#include "navigation/navi_route.h"
#include "navigation/navigation_wnd.h"
#include "render/screen_prims.h"
#include "render/texture.h"
#include "text/msg_str.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box_ctrls.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/window/window_services.h"

namespace {

// Surface colours, 0xAABBGGRR.
constexpr uint32_t kBlack = 0xFF000000, kBoxGrey = 0xFF646464, kRouteDot = 0xFFF0F00A, kRedMark = 0xFF0000FF,
                   kYellowMark = 0xFF00FFFF, kCrossLine = 0xFF1414C8, kLabelShadow = 0xFF1E1E1E,
                   kLabelText = 0xFFE6E6E6;
// The grey box spans 6 to 136 across and 37 to 167 down. With the picture area's right and bottom
// edges at 135 and 166, a full 128-pixel picture starts at (7, 38) and leaves a one-pixel grey
// border on every side.
constexpr int kBoxX = 6, kBoxY = 37, kBoxSide = 130;
constexpr int kPictureRight = 135, kPictureBottom = 166;
constexpr int kFontHeight = 12;
constexpr int kSpritePeriodMs = 1500;
constexpr int kTickStep = 100;
constexpr int kHelpTitleMsg = 2240, kCloseTipMsg = 2202;
constexpr int kAddTextWidth = 48;
// The help text's lines: message ids, 0 for a blank line.
constexpr int kHelpLines[] = {2241, 0,    2242, 2243, 2244, 0,    2245, 2246, 2247, 0,    2248,
                              0,    2249, 0,    2250, 0,    2251, 0,    2252, 0,    2253, 2254,
                              0,    2255, 2256, 0,    2257, 0,    2258, 0,    2259, 2260};

}  // namespace

// --- The picture box ---

UINavigationWnd::PictureBox UINavigationWnd::ComputePictureBox() const {
    // OnDraw and DrawPictureLayer both take their geometry from here, so the square cleared in the
    // surface and the picture drawn beneath it coincide. A change made in only one of them would
    // misalign the two.
    PictureBox box;
    box.markerX = g_navi.m_markerX;
    box.markerY = g_navi.m_markerY;
    if (g_navi.m_pictureMode == 2) {
        switch (g_navi.m_shown.kind) {
        case 2:
            box.size = 58;
            box.spriteWidth = 67;
            // The factor is 58/128, so a marker at 64 moves to 29. A coordinate of -1 means no
            // marker and must not be scaled: int(-0.453125) is 0, which would turn it into a
            // visible mark at the edge.
            if (box.markerX > -1 && box.markerY > -1) {
                box.markerX = int(box.markerX * 0.453125);
                box.markerY = int(box.markerY * 0.453125);
            }
            break;
        case 3:
            box.size = 32;
            box.spriteWidth = 128;
            break;
        default: break;
        }
    }
    // Smaller pictures stay anchored to the bottom right corner. Size 58 gives (77, 108), which
    // leaves room on the left for the 67-pixel sprite box that ends at 74.
    box.x = kPictureRight - box.size;
    box.y = kPictureBottom - box.size;
    return box;
}

// Painting runs from back to front: frame, grey box, sprite, the cleared picture square, then the
// route, marks and labels. The docked strip stops after its status text, and the narrow form stops
// after the frame.
void UINavigationWnd::OnDraw() {
    DrawTitleBar(false, m_title.c_str());
    DrawBodyBox(17);
    if (g_navi.m_docked) {
        TextOutWithColor(6, 20, m_status.c_str(), 0, 0, kFontHeight, kBlack, false);
        return;
    }
    if (!IsScreen()) return;
    FillBox(kBoxX, kBoxY, kBoxSide, kBoxSide, kBoxGrey);
    const PictureBox box = ComputePictureBox();
    if (g_navi.m_pictureMode == 2) {
        ActMotionRecord sprite;
        sprite.sprite = g_navi.m_actorSpr;
        sprite.action = g_navi.m_actorAct;
        sprite.x = 7;
        sprite.y = 38;
        sprite.boxWidth = box.spriteWidth;
        sprite.boxHeight = 128;
        sprite.periodMs = kSpritePeriodMs;
        sprite.fit = true;
        DrawActMotion(sprite);
    }
    // The picture itself comes from the layer under the surface.
    ClearDCRect(kColorKey, box.x, box.y, box.x + box.size, box.y + box.size);

    // From here on, drawing lands on the square just cleared, so it shows over the picture. Moved
    // above the clearing, these marks would be wiped out.
    const int s = box.size;
    // Route points are kept in 128-pixel picture units. In a 58-pixel box a point at 64 lands at
    // 64 * 58 / 128 = 29, with fractions cut off.
    const auto toBox = [&](int v) { return int(v * s / 128); };
    const std::string currentMap = g_navi.CurrentMapName();
    // The route dots and the player's mark need guidance in state 2 and the player on the map
    // being shown. The empty-name test keeps two unknown maps from counting as a match.
    const bool onShownMap =
        g_navi.m_guideState == 2 && !currentMap.empty() && g_navi.GetShownMapName() == currentMap;
    if (onShownMap) {
        for (const CNavi::Point& p : g_navi.m_minimapPath)
            FillBox(box.x + toBox(p.x), box.y + toBox(p.y), 2, 2, kRouteDot);
        int32_t px = 0, py = 0;
        if (shell::Need<INaviNeighbours>().GetPlayerCell(px, py)) {
            // The conversion receives the box side, so its result is used without toBox. A
            // negative coordinate means there is nothing to mark.
            const auto at = CNavi::CellToPicture(g_navi.FindMapOrAlias(currentMap), px, py, s);
            if (at[0] >= 0 && at[1] >= 0) {
                FillBox(box.x + at[0] - 1, box.y + at[1] - 1, 3, 3, kRedMark);
                FillBox(box.x + at[0], box.y + at[1], 1, 1, kYellowMark);
            }
        }
    }
    if (box.markerX >= 0 && box.markerY >= 0 && box.x >= 0 && box.y >= 0) {
        const int mx = box.x + box.markerX, my = box.y + box.markerY;
        // The goal's cross lines are left out while the route is shown with list page 1. The small
        // square at the goal is drawn either way.
        if (!(onShownMap && g_navi.m_listPage == 1)) {
            FillBox(box.x, my - 1, s, 2, kCrossLine);
            FillBox(mx - 1, box.y, 2, s, kCrossLine);
        }
        FillBox(mx - 2, my - 2, 4, 4, kRedMark);
        FillBox(mx - 1, my - 1, 2, 2, kYellowMark);
    }
    // Label positions are used directly as window coordinates, without the box offset or scaling.
    // The shadow goes first, one pixel down and right, so the light text stays on top.
    for (const NAVI_LABEL& label : g_navi.m_labels) {
        if (label.kind != g_navi.m_pictureMode) continue;
        TextOutWithColor(label.x + 1, label.y + 1, label.text.c_str(), 0, 0, kFontHeight, kLabelShadow, false);
        TextOutWithColor(label.x, label.y, label.text.c_str(), 0, 0, kFontHeight, kLabelText, false);
    }
}

// This draws in screen coordinates, hence the added window position. The black square goes down
// first, so a goal with no picture shows black instead of whatever lies behind the window.
void UINavigationWnd::DrawPictureLayer() {
    if (g_navi.m_docked || !IsScreen() || !m_show) return;
    const PictureBox box = ComputePictureBox();
    const int x = m_x + box.x, y = m_y + box.y;
    DrawFilledRect(x, y, box.size, box.size, 0xFF000000);
    if (g_navi.m_picture) DrawTexturedRect(x, y, box.size, box.size, 0xFFFFFFFF, g_navi.m_picture);
}

// Repaints the window while picture mode 2 is on, so that the sprite animates. The stamp is a
// position within the current second: when the clock wraps, say from 950 to 20, it resets to 0
// without a repaint, and the next one comes once the position exceeds 100.
void UINavigationWnd::Tick() {
    if (g_navi.m_docked || g_navi.m_pictureMode != 2) return;
    IWindowServices* services = GetWindowServices();
    const uint32_t t = (services ? services->NowMs() : 0) % 1000;
    if (t < m_stamp) {
        m_stamp = 0;
    } else if (t - m_stamp > kTickStep) {
        m_stamp = t;
        Invalidate();
    }
}

// --- Files of places ---

void UINavigationWnd::ListDataFiles() {
    IWindowServices* services = GetWindowServices();
    if (!services) return;
    // An open drop-down is closed before the names are read again, so its lines can't outlive the
    // list they came from. If the folder yields no files, none is opened in its place.
    if (services->FindWindowById(window_ids::kComboBoxWnd)) services->CloseWindowById(window_ids::kComboBoxWnd);
    m_dataFiles.clear();
    const std::string client = m_neighbours.clientFolder ? m_neighbours.clientFolder() : std::string(".");
    m_dataFiles = navi::ListDataFiles(client + "/" + navi::kDataFolder);
    if (m_dataFiles.empty()) return;
    UIWindow* list = services->OpenWindowById(window_ids::kComboBoxWnd);
    if (!list) return;
    for (const std::string& name : m_dataFiles)
        list->SendMsg(this, UIComboBoxDefWnd::kMsgAddLine, reinterpret_cast<intptr_t>(name.c_str()));
    list->SendMsg(this, UIComboBoxDefWnd::kMsgSelect, 0);
    list->Resize(kDropDownWidth, DropDownHeight(int(m_dataFiles.size())));
    if (auto* owner = dynamic_cast<IDropDownOwnerSlot*>(list)) owner->SetOwner(this);
    // The list is 160 wide, so starting 165 from the right edge leaves a 5-pixel margin. The point
    // is converted because the list is a separate window placed in screen coordinates.
    int x = m_w - 165, y = 36;
    ClientToScreen(&x, &y);
    list->Move(x, y);
}

void UINavigationWnd::LoadDataFile(int index) {
    // The index counts in m_dataFiles, the order in which ListDataFiles added its lines. The
    // negative test must precede the cast to size_t.
    if (index < 0 || size_t(index) >= m_dataFiles.size() || m_dataFiles[size_t(index)].empty()) return;
    const std::string& name = m_dataFiles[size_t(index)];
    // Only a name the listing gave: no folder part reaches past the folder.
    if (!navi::IsDataFileName(name)) return;
    const std::string client = m_neighbours.clientFolder ? m_neighbours.clientFolder() : std::string(".");
    std::string bytes;
    // The file is read before the old results are cleared, so a failed read leaves the current
    // list as it was.
    if (!navi::ReadDataFileBytes(client + "/" + navi::kDataFolder + "/" + name, bytes)) return;
    g_navi.ClearResults();
    for (const std::string& line : navi::SplitDataLines(bytes)) g_navi.AddUserPoint(navi::SplitDataWords(line));
    // The replay block is recorded only when the file produced at least one result.
    if (g_navi.ResultCount() > 0) RecordReplayBlock(911, g_navi.SaveResults());
    FillResultList();
    // Sends the window the list button's own command, so loading a file follows the same path as
    // pressing that button.
    SendMsg(this, kMsgCommand, kListId);
}

// --- The manager's hook ---

void NavigationWindowHooks::DrawNavigationPicture(UIWindow* navigation) {
    if (auto* window = dynamic_cast<UINavigationWnd*>(navigation)) window->DrawPictureLayer();
}

// --- The help window ---

void UINavigationHelpWnd::OnCreate(int cx, int cy) {
    m_viewer = new UITextViewer;
    m_viewer->Create(cx - 10, cy - 27);
    m_viewer->Move(5, 22);
    m_viewer->m_bgRed = m_viewer->m_bgGreen = m_viewer->m_bgBlue = 210;
    AddChild(m_viewer);
    // A zero id adds a single space, which makes a blank line between paragraphs.
    for (int id : kHelpLines)
        m_viewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(id ? MsgStr(id) : " "),
                          kAddTextWidth);
    AddCloseButton(MsgStr(kCloseTipMsg));
}

void UINavigationHelpWnd::OnDraw() {
    DrawTitleBar(false, MsgStr(kHelpTitleMsg));
    DrawBodyBox(17);
}

// Nothing is passed on to the base class; any message but the close button's command is dropped
// with 0.
intptr_t UINavigationHelpWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kMsgCommand && a == UIButton::kCloseButtonId)
        if (IWindowServices* services = GetWindowServices()) services->CloseWindowById(kWindowId);
    return 0;
}
