#pragma once
// Text balloons over the world and over windows: the base keeps lines and
// colours and lets the mouse pass; the translucent form sits on a box the
// window manager draws under it (GetTransBox) and sizes itself to its lines;
// the colour form draws one line with colour codes.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window/ui_window.h"

class UIBalloonText : public UIWindow {
public:
    UIBalloonText() { m_counter = 0; }
    bool CanHitTest() override { return false; }
    void OnProcess() override { ++m_counter; }
    void OnDraw() override;

    const std::vector<std::string>& Lines() const { return m_lines; }

    int m_fontHeight = 12;
    std::vector<std::string> m_lines;
    uint32_t m_textColor = 0xFFFFFF;  // 0x00BBGGRR
    uint32_t m_shadowColor = 0;
};

class UITransBalloonText : public UIBalloonText {
public:
    static constexpr uint32_t kDefaultBackColor = 0x66000000;  // ARGB

    // Nothing for an empty text; else the lines become the text broken at
    // `maxBytes` bytes (at blanks where possible).
    void SetText(const char* text, int maxBytes);
    void AddText(const char* text);
    // Replaces every line and colour by this one.
    void SetColorText(const char* text, uint32_t color);
    void AddColorText(const char* text, uint32_t color);
    // Index -1 is the last line; an empty text replaces nothing.
    void ReplaceLine(const char* text, int index);
    void SetFontHeight(int height);
    void SetBackColor(uint32_t argb) { m_box.color = argb; }
    uint32_t BackColor() const { return m_box.color; }

    void Resize(int cx, int cy) override;
    void Move(int x, int y) override;
    bool GetTransBox(UITransBox& box) override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;

    int16_t m_fontSelector = 0;
    UITransBox m_box{0, 0, 0, 0, 0, kDefaultBackColor, 0};
    std::vector<uint32_t> m_lineColors;  // 0 or missing: the text colour
    uint32_t m_frameColor = 0x5C5C5C;

protected:
    // Sizes the balloon to its lines and redraws it.
    void Measure();
    int LineHeight(const std::string& line);
};

class UIColorTransBalloonText : public UITransBalloonText {
public:
    void OnDraw() override;
};
