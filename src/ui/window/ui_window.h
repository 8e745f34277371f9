#pragma once
// The base of every window and control: a rectangle with its own drawing
// surface, an ordered list of owned children, a show flag, an id, a state and
// an alpha that fades. Each window draws itself into its surface in OnDraw;
// DrawTree copies redrawn children into their parents, and the window manager
// puts each top-level surface on the screen modulated by GetColor.
//
// Positions are relative to the parent (screen for a top-level window); the
// mouse operations get points in the window's own coordinates. Fill and text
// colours are 0xAABBGGRR (red in the low byte); 0xFFFF00FF is the colour key.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/mode_messages.h"

class CBitmapRes;
class CDCBitmap;
class CFontCache;
struct DRAG_INFO;
class CRenderQuad;
struct CSprImage;
struct CActLayer;

// The translucent rectangle the manager draws under a window.
struct UITransBox {
    int x = 0, y = 0, w = 0, h = 0;
    int reserved1 = 0;
    uint32_t color = 0;  // ARGB
    int reserved2 = 0;
};

class UIWindow {
public:
    static constexpr int kNoId = 436;
    static constexpr uint32_t kColorKey = 0xFFFF00FF;
    static constexpr int kMsgEnter = 0, kMsgEsc = 1, kMsgCommand = 6;
    static constexpr int kModeMsgCancelDrag = mode_msg::kCancelDrag;

    UIWindow();
    virtual ~UIWindow();
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;

    // --- Virtual operations ---
    virtual void Resize(int cx, int cy);
    virtual bool IsFrameWnd() { return false; }
    virtual bool WantsInfoRedraw() { return false; }
    virtual void Move(int x, int y);
    virtual bool CanGetFocus() { return false; }
    virtual bool GetTransBox(UITransBox& box);
    virtual bool IsClickThrough() { return false; }
    virtual bool CanHitTest() { return true; }
    // A dragged item or skill dropped here: the base cancels the drag.
    virtual void DragAndDrop(int x, int y, const DRAG_INFO* drag);
    virtual void SaveLayout() {}
    virtual void SaveDragOrigin() {}
    virtual void MoveFromDragOrigin(int dx, int dy);
    virtual void SetShow(bool show) { m_show = show ? 1 : 0; }
    virtual bool IsShow() { return m_show != 0; }
    // Called by Create once the surface exists; windows build their children.
    virtual void OnCreate(int cx, int cy);
    virtual void OnDestroy() {}
    virtual void OnProcess() {}
    // Draws the window into its surface.
    virtual void OnDraw() {}
    virtual void NoOpHook() {}
    virtual void OnSize(int cx, int cy);
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    virtual void OnLBtnDown(int x, int y);
    virtual void OnLBtnDblClk(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnMouseHover(int x, int y);
    virtual void OnGlobalMouseMove(int x, int y);
    // The base sets cursor action 0 on the current mode.
    virtual void OnSetCursor(int x, int y);
    virtual void OnLBtnUp(int x, int y);
    virtual void OnRBtnDown(int x, int y);
    virtual void OnRBtnUp(int x, int y);
    virtual void OnRBtnDblClk(int x, int y);
    virtual void OnWheel(int delta);
    virtual void SnapToEdges() {}
    // Enter (0) and Esc (1) go on to the parent; always answers 0.
    virtual intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                             intptr_t d = 0);
    virtual void Invalidate() { m_isDirty = 1; }
    virtual void OnInvalidateAll() {}
    // Advances the fade: white with the window's alpha (ARGB).
    virtual uint32_t GetColor();
    virtual bool HasCustomTransBox(UITransBox& box);
    virtual void DrawCustomTransBox() {}
    virtual std::vector<uint8_t> GetSnapshotData() { return {}; }
    virtual int GetWndType() { return 0; }
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    // What an edit control lends a replay's edit-text record (nothing for a
    // masked one) and takes back from it; other windows have no text there.
    virtual std::string GetReplayEditText() { return {}; }
    virtual void SetReplayEditText(const std::string&) {}

    // --- Replay records (ui_window_replay.cpp): written only while a replay
    // is recorded ---
    // The texts of the edit-control children (window type 2, child order)
    // as one record, when the window's replay flag 6 is set. The record's
    // length; 14 with nothing written for a window without edit controls;
    // 0 when not recording or the flag is off.
    int RecordReplayEditTexts();
    // Sets the edit-control children's texts from such a record's data,
    // the count first; a length of 0 leaves its control as it is. The bytes
    // read, or 0 for a count of 0; a count or a length that passes the
    // bytes left ends the reading there, and a text is cut at 259 bytes.
    int RestoreEditTexts(const uint8_t* data, size_t size);
    // A command with a text (its first 100 bytes).
    void RecordReplayTextMsg(int32_t value, const char* text);
    // An item dropped at (x, y) on the window, or on the window of
    // `targetId` (-1: this one), when the flag 5 of that window is set.
    void RecordReplayItemDrop(int x, int y, const DRAG_INFO* drag, int targetId);
    // A block of bytes under a record head of its own (no window id).
    void RecordReplayBlock(int kind, const std::vector<uint8_t>& block);

    // --- Tree and lifecycle ---
    // Makes a new surface of cx x cy (the colour key), then OnCreate, OnSize.
    void Create(int cx, int cy);
    void AddChild(UIWindow* child);
    // Tells the manager to forget the child, then destroys it.
    void DeleteChild(UIWindow* child);
    void DeleteAllChildren();
    UIWindow* GetTopWindow();
    bool IsChildOf(const UIWindow* window) const;
    void ClientToScreen(int* x, int* y) const;
    // (x, y) in the parent's coordinates; the deepest window there or null.
    UIWindow* HitTest(int x, int y);
    void DrawTree(bool force);
    void InvalidateAll();
    void ResetStateAll();
    UIWindow* GetNextFocusChild(UIWindow* current);
    UIWindow* GetPrevFocusChild(UIWindow* current);
    UIWindow* FindChildBySerial(int serial);
    // Starts a fade toward `alpha` now.
    void FadeTo(uint32_t alpha);

    CDCBitmap* GetSurface() { return m_dc.get(); }
    bool IsInvalidated() const { return m_isDirty != 0; }

    // --- Drawing (colours 0xAABBGGRR, clipped to the surface) ---
    void ClearDC(uint32_t color);
    void ClearDCRect(uint32_t color, int left, int top, int right, int bottom);
    void FillBox(int x, int y, int w, int h, uint32_t color);
    void DrawBox(int x, int y, int w, int h, uint32_t color);
    void DrawRoundBox(int x, int y, int w, int h, uint32_t color);
    void FillRoundBox(int x, int y, int w, int h, uint32_t color);
    void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t color);
    void DrawBitmap(int x, int y, CBitmapRes* bitmap, bool keyed);
    void DrawBitmapStretch(int x, int y, int w, int h, CBitmapRes* bitmap, bool keyed);
    void DrawBitmapTinted(int tint, int x, int y, CBitmapRes* bitmap, bool keyed, bool rebuild);
    // The "new item" mark at (x, y), opaque.
    void DrawNewItemMark(int x, int y);
    // The system box over (x, y, width, height), 0 standing for the window's
    // width or height, tiled from the 14-pixel pictures `prefix` + "lu.bmp",
    // "mu", "ru", "lm", "rm", "ld", "md", "rd" (no prefix: the interface
    // folder's "sysbox_"). The inside is filled with `color`, or with the
    // skin's colour chip (2, 2) when `useColor` is false.
    void DrawSysBoxAt(const char* prefix, int x, int y, int width, int height, uint32_t color, bool useColor);

    // --- Text (font = kind and height; length 0 = up to the zero) ---
    void TextOutWithColor(int x, int y, const char* text, int len, int fontKind, int fontHeight, uint32_t color,
                          bool bold);
    void TextOutOpaque(int x, int y, const char* text, int len, int fontKind, int fontHeight, uint32_t color,
                       uint32_t background);
    void TextOutRightAlign(int right, int y, const char* text, int len, int fontKind, int fontHeight,
                           uint32_t color);
    void TextOutWithShadow(int x, int y, const char* text, int len, uint32_t color, uint32_t shadow, int fontKind,
                           int fontHeight);
    void TextOutWithOutline(int x, int y, const char* text, int len, uint32_t color, uint32_t outline,
                            int fontKind, int fontHeight, bool bold);
    void TextOutWithSideShadow(int x, int y, const char* text, uint32_t color, uint32_t second, int len,
                               int fontKind, int fontHeight);
    void TextOutOutlineShifted(int x, int y, const char* text, int len, uint32_t color, uint32_t outline,
                               int fontKind, int fontHeight, bool bold);
    void TextOutVertical(int x, int y, const char* text, int len, int fontKind, int fontHeight, uint32_t color);
    // Colour codes applied; *color gives the first colour and gets the last.
    void TextOutWithColorCodes(int x, int y, const char* text, int len, uint32_t* color, int fontKind,
                               int fontHeight);
    void DrawAmountText(long long amount, const char* text, int x, int y);

    int GetTextWidth(const char* text, int len, int fontKind, int fontHeight, bool bold);
    int GetTextHeight(const char* text, int len, int fontKind, int fontHeight, bool bold);
    int GetTextHeightVertical(const char* text, int len, int fontKind, int fontHeight, bool bold);
    int GetColorTextWidth(const char* text, int len, int fontKind, int fontHeight, bool bold);
    // The text, or a copy ending in "..." in a static buffer.
    const char* ShortenText(const char* text, int maxWidth, int fontKind, int fontHeight, bool bold);
    // The text, or its leading whole characters within `maxBytes` (static).
    static const char* CutTextToLength(const char* text, int maxBytes);

    // "^RRGGBB" at the text's start: read into `color`, the text after it.
    static const char* ParseColorCode(const char* text, uint32_t* color);
    static const char* FindColorCode(const char* from, const char* end);

    // Pixel-width line breaking (font kind 0, height 12); appends to `lines`.
    static void WrapText(const char* text, std::vector<std::string>& lines, int width);
    static void WrapTextPlain(const char* text, std::vector<std::string>& lines, std::vector<bool>& hardBreaks,
                              int width);

    // --- Sprite overlays (over the window, after its surface) ---
    // Queues a quad showing `image` placed by `layer` at (x, y) in window
    // coordinates (the window's position is added); colour is ARGB.
    void DrawSpriteOverlay(int x, int y, const CSprImage* image, const CActLayer* layer, float zoom, float angle,
                           uint32_t color, const uint32_t* palette);
    // Hands the queued quads to the renderer and empties the queue.
    void FlushOverlayQuads();

    // The fonts texts are drawn and measured with (the process's by default).
    static void SetFontCache(CFontCache* cache);

    // --- Fields ---
    UIWindow* m_parent = nullptr;
    int m_w = 0, m_h = 0;
    int m_x = 0, m_y = 0;
    std::unique_ptr<CDCBitmap> m_dc;
    int m_show = 1;
    int m_id = kNoId;
    int m_state = 0;
    int m_counter = 0;
    uint32_t m_targetAlpha = 255;
    uint32_t m_fadeStart = 0;
    uint32_t m_alpha = 255;
    int m_layer = 4;
    std::list<UIWindow*> m_children;
    int m_isDirty = 1;
    std::vector<CRenderQuad*> m_overlayQuads;  // the renderer's, not owned
    int m_serial = 0;
};

// The framed window, which most windows derive from.
#include "ui/window/ui_frame_wnd.h"
