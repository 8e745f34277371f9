#pragma once
// The unified-server character choice window (id 127): every character of
// the unified list stands in a grid with a check box above it; the player
// checks up to nine and confirms, and their ids go out in 0x28c. A balloon
// shows a character's name and numbers while the mouse rests on it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "login/char_preview.h"
#include "login/char_window_neighbours.h"
#include "login/character_info.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UICheckBox;
class UIBitmapButton;

// The balloon's two columns: labels on the left, values on the right.
class UICharInfoBalloonText final : public UITransBalloonText {
public:
    void OnDraw() override;
};

namespace login {
// Where a figure and its check box stand in the grid of `columns`.
struct UnifiedCell {
    int boxX, boxY, figureX, figureY;
};
UnifiedCell UnifiedCellOf(int slot, int columns);
// The slot under a point of the window, or -1.
int UnifiedSlotAt(int x, int y, int windowWidth, int columns);
// The 46-byte choice: the account id and up to nine character ids.
std::vector<uint8_t> BuildUnifiedChoice(uint32_t accountId, const std::vector<uint32_t>& charIds);
// The balloon's label and value lines of a record.
std::vector<std::string> CharInfoLines(const CHARACTER_INFO& info, const std::string& jobName);
} // namespace login

class UISelCharForUServerWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kSelCharForUServerWnd;
    static constexpr int kSlots = 18, kMaxChecked = 9;
    static constexpr int kOkId = 147, kCheckId = 176;

    // The character count is the session's, read at construction.
    explicit UISelCharForUServerWnd(login::ICharWindowNeighbours& neighbours);
    // A balloon left in the manager's draw list is the manager's; one that
    // never reached a manager goes with the window.
    ~UISelCharForUServerWnd() override;

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    // The figures lie over the window: redrawn every frame.
    void OnProcess() override { Invalidate(); }
    void OnMouseMove(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The record under a point of the window, or null.
    CHARACTER_INFO* CharacterAtPoint(int x, int y);
    // Shows the balloon of the character under (x, y), or removes it.
    void UpdateInfoBalloon(int x, int y, int colour);

    // The window's width for a character count.
    static int WidthFor(int charCount) { return charCount > 12 ? 783 : 540; }

    int m_charCount = 0;
    int m_columns = 6;
    int m_checked = 0;
    std::array<CHAR_PREVIEW_INFO, kSlots> m_previews;
    std::array<int, kSlots> m_empty{};
    std::array<int16_t, kSlots> m_accessory2{};
    uint32_t m_createdAt = 0;
    std::array<UICheckBox*, kSlots> m_boxes{};
    UIBitmapButton* m_ok = nullptr;
    UICharInfoBalloonText* m_balloon = nullptr;
    std::vector<std::string> m_balloonLines;

private:
    CHARACTER_INFO* RecordOfSlot(int slot);
    void OnCheckChanged(UIWindow* box);
    void OnOk();

    login::ICharWindowNeighbours& m_n;
    CharFigureAnchor m_anchor;
};
