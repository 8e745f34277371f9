#pragma once
// The framed top-level window most windows derive from. A press on its own
// area (not on a child control) drags it: it turns translucent, follows the
// mouse, snaps to the screen edges and to the recorded edges of other
// windows, and carries the windows snapped to it when it anchors a snap
// group. Enter and Esc press its default and cancel buttons. It also draws
// the pieces every framed window shares: system box, title bar, body box
// and button bar.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window/ui_window.h"

class CActRes;
struct CActLayer;
class CBitmapRes;
class CSprRes;
struct CSprImage;
class UIBitmapButton;
struct CActMotion;
struct ITEM_INFO;

// One frame of an actor's first action, fitted into a box of a window.
struct ActMotionRecord {
    CSprRes* sprite = nullptr;
    CActRes* action = nullptr;
    int x = 0, y = 0;                // the box's top-left corner in the window
    int boxWidth = 0, boxHeight = 0;
    int periodMs = 0;                // one pass through the motions; 0 keeps the first
    bool fit = false;                // scale a larger motion down into the box
};

// An entry of the pop-up menus framed windows build: its text and command.
struct UIMenuItem {
    std::string text;
    int commandId = 0;
};

class UIFrameWnd : public UIWindow {
public:
    static constexpr uint32_t kDragAlpha = 128;
    static constexpr int kNoFramePressed = -1;

    bool IsFrameWnd() override { return true; }
    // Places the window, then snaps it to the edges in reach.
    void Move(int x, int y) override;
    void SaveDragOrigin() override;
    // To the drag origin plus (dx, dy), without snapping.
    void MoveFromDragOrigin(int dx, int dy) override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    // Adds the manager's snap shift and records the new rectangle.
    void SnapToEdges() override;
    // Enter (0) and Esc (1) become command 6 to the window itself with
    // m_defaultId or m_cancelId (nothing when that is 0) and go no further.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    std::vector<uint8_t> GetSnapshotData() override { return {}; }
    int GetWndType() override { return 1; }
    // While a replay is recorded: the window's command message 6 with its
    // four values, which playback sends the window again.
    void RecordReplayMsg(intptr_t a, intptr_t b, intptr_t c, intptr_t d);

    // --- Shared drawing (into the window's surface) ---
    // The tiled system box over (x, y, width, height); 0 stands for the
    // window's width or height.
    void DrawSysBox(int x = 0, int y = 0, int width = 0, int height = 0);
    // An item count at an icon placed at (x, y): plain, in black below
    // right; otherwise black with a white outline, moved 14 pixels right
    // while it has fewer than four digits.
    void DrawItemCount(int x, int y, int count, bool plain);
    // The item's picture at (x, y), keyed, from the item id written as text.
    void DrawItemIcon(int x, int y, const char* itemIdText, bool identified);
    // The same for an item record: identified when the record is, or forced.
    void DrawItemInfoIcon(int x, int y, const ITEM_INFO& item, bool forceIdentified);
    // The record's picture and, when it holds a count, the count.
    void DrawItemIconWithCount(int x, int y, const ITEM_INFO& item, bool forceIdentified, bool plain);
    // The item window's middle piece at (x, y), opaque.
    void DrawItemWinMid(int x, int y);
    // The title bar across the top (width 0: the window's); `base` adds the
    // base button's picture. Answers the bar's height (its middle picture's).
    int DrawTitleBar(bool base, const char* title, int width = 0);
    // The body from y down: the named picture, or (none or empty) a framed
    // box in the skin's colours.
    void DrawBodyBox(int y, int width = 0, const char* picture = nullptr);
    // `rows` button-bar rows stacked up from the bottom edge; style 0 uses
    // the default pictures, another the pictures numbered by it. Answers
    // the middle picture's height (0 when it is missing).
    int DrawButtonBar(int style, int width, int rows);

    // --- System buttons of the title bar (children of the window) ---
    // Built with the buttons themselves (ui/controls/ui_frame_buttons.cpp,
    // library qv_ui_controls): a window that adds them links that library.
    // The base button at (3, 3); it keeps the id no window reacts to.
    UIBitmapButton* AddBaseButton();
    // The close button (id 164) at (width - 14, 3) and the minimise button
    // (id 165) at (width - 28, 3), with their tooltips (width 0: the window's).
    UIBitmapButton* AddCloseButton(const char* tooltip, int width = 0);
    UIBitmapButton* AddMinimizeButton(const char* tooltip, int width = 0);

    // --- Actor pictures ---
    // The frame to show of `count` frames that pass once every `periodMs`,
    // by the clock alone; 0 for a period of 0 or less.
    static int GetAnimFrameIndex(int count, int periodMs);
    // Where and how large to draw the motion so it sits centred in a
    // boxWidth x boxHeight box, scaled down when the box is smaller than it.
    // False when there is nothing to draw (no box, no first layer picture).
    static bool FitMotionToBox(const CActMotion* motion, const CSprRes* sprite, int boxWidth, int boxHeight,
                               int* offsetX, int* offsetY, float* scale);
    // The frame of the record's first action due now, fitted into its box.
    void DrawActMotion(const ActMotionRecord& record);
    // A clip's image placed by the clip from the origin (x, y) onto the
    // window's surface, in the clip's colour; a palette image is coloured
    // by `palette` (nothing without one).
    void DrawSpriteClip(int x, int y, const CSprImage& image, const CActLayer& clip, const uint32_t* palette);
    // Layer 0 of one motion of the robe (garment) of a job, sex and robe
    // number at the origin (x, y): as a sprite overlay at the job's scale
    // and the window's alpha when `overlay` is set, else onto the surface.
    // Nothing for robe 0, a missing file or a layer without a picture.
    void DrawRobeSprite(int job, int sex, int robe, int x, int y, bool overlay, int action, int motion);

    // --- Fields ---
    int m_grabX = 0, m_grabY = 0;      // screen point of the press that started the drag
    int m_originX = 0, m_originY = 0;  // m_x, m_y when it started
    int m_defaultId = kNoId;           // Enter's command (0: none)
    int m_cancelId = kNoId;            // Esc's command (0: none)

protected:
    // The interface picture of that path, or null (then nothing is drawn).
    static CBitmapRes* UIPicture(const char* path);

private:
    // The drag's shift from the origin held so that the window, and the
    // group it carries as the anchor, stay whole on the screen.
    void KeepDragOnScreen(int* dx, int* dy);
};
