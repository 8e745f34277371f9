#pragma once
// The single-line text field. The client has one input line, owned by the
// active language object (`g_language`): the field with the keyboard focus
// loads its text into that line when it gains the focus and copies the line
// (with any IME composition) back into its own text whenever it is drawn,
// read or loses the focus. Without the focus its own text is the value.
// Texts are bytes in the client code page; indices are byte indices.
#include <cstdint>
#include <string>

#include "ui/window/ui_window.h"

class UIEditCtrl : public UIWindow {
public:
    static constexpr int kWndType = 2;
    static constexpr int kMsgUp = 18, kMsgDown = 19;
    static constexpr int kMaxSetLength = 246;
    // Font of every edit text: kind 0, 12 pixels, not bold.
    static constexpr int kFontKind = 0, kFontHeight = 12;
    // Room kept right of the caret, and the text's left margin.
    static constexpr int kRightSpare = 12, kLeftMargin = 3;

    UIEditCtrl();

    bool CanGetFocus() override { return !m_readOnly; }
    void OnDraw() override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    // Enter (0) goes to the parent, which reads the text, then the input line
    // is emptied. Always 0.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    int GetWndType() override { return kWndType; }
    // A masked (password or PIN) field lends a replay no text.
    std::string GetReplayEditText() override { return m_passwordChar ? std::string() : std::string(GetText()); }
    void SetReplayEditText(const std::string& text) override { SetText(text.c_str()); }

    virtual void SetText(const char* text);
    virtual void DrawEditText();
    // Cuts the text at a character boundary within the maximum length and
    // pads it with spaces to exactly that length (only when it is longer).
    virtual void TrimToMaxLength();

    const char* GetText();
    int GetTextLength();
    void SelectAll();
    void SetCaret(int position);
    void SetTextColor(int r, int g, int b);
    void SetBackColor(int r, int g, int b);
    void SetFrameColor(int r, int g, int b);
    // At most kMaxSetLength.
    void SetMaxLength(int length);
    bool IsFocused() const;

    struct Rgb {
        int r, g, b;
    };

    int m_anchor = 0;
    int m_caret = 0;
    int m_passwordChar = 0;  // 0: plain; else its low byte is shown per text byte
    int m_maxLength = 255;
    int m_plainBox = 1;  // 1: filled with the back colour; 0: framed
    Rgb m_backColor{255, 255, 255};
    Rgb m_frameColor{0, 0, 0};
    Rgb m_textColor{0, 0, 0};
    int m_firstVisible = 0;  // horizontal scroll: first byte shown
    int m_textTop = 0;
    int m_fixedOrigin = 0;  // drawn from the first byte; the parent redrawn after each draw
    std::string m_tooltip;
    bool m_readOnly = false;
    std::string m_text;

protected:
    // Copies the focused input line into the text and follows the caret
    // with the horizontal scroll.
    void Synchronize();
    // Where the first byte is drawn: left of the box by the scrolled bytes.
    int TextOrigin();
    void Highlight(int x, int w);
    // Moves an open IME popup under the control's point x, kept on screen.
    void PlaceImePopup(int windowId, int x);
    // Width of the first n bytes of `text` in the edit font.
    int Width(const std::string& text, int n);
    std::string Masked(size_t length) const;
    void InvalidateParentIfFixed();
    // The blinking caret shows now (first half of every second, not hidden
    // by the chat line).
    static bool CaretShownNow();
    // Cuts the text at the last character boundary within the maximum length.
    void CutToMaxLength();

private:
    void FollowCaret(int oldCaret, bool clamped);
};

// Enter moves the focus to the next field of the parent (from the last back
// to the first), then goes to the parent; the input line is kept.
class UIEditCtrl2 : public UIEditCtrl {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};

// A field drawn on a picture.
class UIBitmapEditCtrl : public UIEditCtrl {
public:
    void OnDraw() override;
    // Stores the picture name and takes the picture's size (the surface is
    // made by Create afterwards).
    void SetBitmap(const char* name);
    std::string m_bitmapName;
};

// Commits on Enter and on losing the focus: the parent gets message 6 with
// the control's id.
class UIEditCtrlVarId : public UIEditCtrl {
public:
    void OnKillFocus() override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    void SetText(const char* text) override;
};
