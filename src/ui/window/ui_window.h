#pragma once
// Placeholder for the window base class until the UI toolkit is built: a
// rectangle on the screen that the window manager lists. Only what the
// shell's tooltip and the IME windows need.
#include <cstdint>
#include <memory>

class CDCBitmap;

class UIWindow {
public:
    UIWindow();
    virtual ~UIWindow();
    UIWindow(const UIWindow&) = delete;
    UIWindow& operator=(const UIWindow&) = delete;

    virtual void Create(int width, int height);
    virtual void Move(int x, int y);

    int m_x = 0, m_y = 0;
    int m_w = 0, m_h = 0;

    // --- Drawing surface, messages and drawing helpers of the IME windows ---
    virtual void Resize(int width, int height);
    // Builds the child controls (the base window has none).
    virtual void OnCreate(int width, int height);
    // Draws the window on its surface (the base window draws nothing).
    virtual void OnDraw();
    virtual void OnWheel(int delta);
    // UI messages; the base answers 0 to every message.
    virtual intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                             intptr_t d = 0);
    // Marks the window for redrawing: the next Draw calls OnDraw.
    virtual void Invalidate() { m_dirty = true; }
    // Redraws the surface when it was invalidated.
    void Draw();
    bool IsInvalidated() const { return m_dirty; }

    UIWindow* m_parent = nullptr;
    CDCBitmap* GetSurface() { return m_surface.get(); }

    // Colours are 0x00BBGGRR. A "^" and six hexadecimal digits inside a text
    // switch the colour (RRGGBB) of the text after them; `length` 0 is the
    // whole text.
    void TextOutWithColor(int x, int y, const char* text, int length, int fontKind, int fontHeight,
                          uint32_t color, bool bold);
    int GetTextWidth(const char* text, int length, int fontKind, int fontHeight, bool bold);
    // Clipped to the surface.
    void FillBox(int x, int y, int width, int height, uint32_t color);
    void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t color);

private:
    std::unique_ptr<CDCBitmap> m_surface;
    bool m_dirty = true;
    // --- end of the IME windows' drawing ---
};

// --- Frame window of the IME windows ---
// The frame-window base: Enter (message 0) and Esc (message 1) become
// message 6 with the window's Enter or Esc target id.
class UIFrameWnd : public UIWindow {
public:
    static constexpr int kMsgEnter = 0, kMsgEsc = 1, kMsgCommand = 6;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // The system box over (x, y, width, height), 0 meaning the window's: a
    // frame and the inside in colour chip (2, 2).
    void DrawSysBox(int x = 0, int y = 0, int width = 0, int height = 0);

    int m_enterTarget = 0, m_escTarget = 0;
    // The last message 6 this window gave (its target id), for the toolkit
    // that will route it.
    intptr_t m_lastCommand = -1;
};
// --- end of the frame window ---
