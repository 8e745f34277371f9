// The select window's drawing: background, counters, the selected
// character's map, and per box its marks, figure and deletion date.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "login/char_figure_overlay.h"
#include "login/char_select_wnd.h"
#include "text/checked_format.h"
#include "login/char_window_parts.h"
#include "login/character_info.h"
#include "session/session.h"
#include "text/language_globals.h"
#include "ui/controls/ui_static_bitmap.h"
#include "ui/window/ui_folder.h"

namespace {

// Colours keep red in the low byte, so 0x996F5A is blue 99, green 6F, red 5A.
constexpr uint32_t kLabelGrey = 0x5C5C5C, kCountColour = 0x996F5A, kCountBox = 0xE3CFC5, kWhite = 0xFFFFFF;
constexpr uint32_t kPageColour = 0x7F3CFF, kPageTotalColour = 0x666666, kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;  // red in the low byte
// The counter texts are drawn at 11 but measured at 12, so their computed widths leave a little
// room.
constexpr int kCounterFont = 11, kMeasureFont = 12;
// "(캐릭터/총 슬롯)": characters / slots; the other services read it in English.
constexpr const char* kCounterLabelKorean = "(\xC4\xB3\xB8\xAF\xC5\xCD/\xC3\xD1 \xBD\xBD\xB7\xD4)";
constexpr const char* kCounterLabelEnglish = "(Characters / Slots)";
// Must match the positions at which BuildChildren puts the boxes, or the marks and dates drift
// away from them.
constexpr int kBoxX[] = {56, 219, 382};

} // namespace

// The background covers the whole canvas and so comes first; if the picture cannot be had, the
// canvas is cleared to the colour key, so nothing of the previous frame remains. The map name is
// cut at its field size in case it has no terminating zero.
void UISelectCharWnd::OnDraw() {
    if (CBitmapRes* back = UIPicture(QV_UI_FOLDER "login_interface\\win_select2.bmp")) DrawBitmap(0, 0, back, false);
    else ClearDC(kColorKey);
    DrawCounters();
    if (const CHARACTER_INFO* info = CharacterAt(SelectedSlot())) {
        const std::string map(info->mapName, strnlen(info->mapName, sizeof info->mapName));
        const std::string shown = g_session.GetMapDisplayName(map);
        TextOutWithColor(70, 302, shown.c_str(), 0, 0, 12, kBlack, false);
    }
    for (int box = 0; box < kColumns; ++box) DrawSlot(box);
}

// Laid out from the right edge inwards. In a window 576 wide, a label of 120 starts at 446 and a
// count of 30 at 406; the box then runs from 396 to 566.
void UISelectCharWnd::DrawCounters() {
    const char* kCounterLabel = g_serviceType == 0 ? kCounterLabelKorean : kCounterLabelEnglish;
    const int labelWidth = GetTextWidth(kCounterLabel, 0, 0, kMeasureFont, false);
    const int labelX = m_w - labelWidth - 10;
    char count[32];
    std::snprintf(count, sizeof count, "%d / %d", m_charCount, m_slotTotal);
    const int countX = labelX - 10 - GetTextWidth(count, 0, 0, kMeasureFont, false);
    // The box reaches under the label too: it goes first, so both texts stay on top of it.
    FillRoundBox(countX - 10, 195, m_w - 10 - (countX - 10), 20, kCountBox);
    TextOutWithColor(labelX, 200, kCounterLabel, 0, 0, kCounterFont, kLabelGrey, false);
    TextOutWithOutline(countX, 200, count, 0, kCountColour, kWhite, 0, kCounterFont, false);
    char page[16], total[16];
    std::snprintf(page, sizeof page, "%d", m_page + 1);
    std::snprintf(total, sizeof total, " / %d", m_pageCount);
    const int pageWidth = GetTextWidth(page, 0, 0, kMeasureFont, false);
    // The page number and the total have different colours, so they are two texts, centred as one
    // by their joint width.
    const int left = (m_w - pageWidth - GetTextWidth(total, 0, 0, kMeasureFont, false)) / 2;
    TextOutWithOutline(left, 187, page, 0, kPageColour, kWhite, 0, kCounterFont, false);
    TextOutWithOutline(left + pageWidth, 187, total, 0, kPageTotalColour, kWhite, 0, kCounterFont, false);
}

// A slot with a character is never marked, even beyond the limits. For an empty one this is the
// opposite of the test by which PlaceButtons offers Make. The slot must be below m_slotTotal,
// which DrawSlot checks first.
bool UISelectCharWnd::IsNotAvailable(int slot) const {
    if (m_empty[size_t(slot)] == 0) return false;
    return slot >= SlotLimit(4) || slot >= SlotLimit(3);
}

// The kinds follow each other in slot order: with counts 6, 3 and 3, slots 0 to 5 have no mark, 6
// to 8 are premium and 9 to 11 billing. A kind with a count of 0 is skipped.
void UISelectCharWnd::DrawSlotMarks(int slot) {
    const int n = SlotLimit(0), p = SlotLimit(1), b = SlotLimit(2);
    const int x = (slot % kColumns) * 163;
    const char* first = nullptr;
    if (p >= 1 && slot >= n && slot < n + p) first = "Premium ";
    else if (b >= 1 && slot >= n + p && slot < n + p + b) first = "Billing ";
    if (!first) return;
    TextOutWithColor(x + 136, 50, first, 0, 0, 12, kBlack, false);
    TextOutWithColor(x + 142, 63, "Service", 0, 0, 12, kBlack, false);
}

void UISelectCharWnd::DrawSlot(int box) {
    const int slot = m_page * kColumns + box;
    if (slot >= m_slotTotal) return;
    DrawSlotMarks(slot);
    // The empty flag is tested first, so a figure is drawn only where ReadCharacters has filled a
    // preview; the record is then fetched afresh for its current counts and times.
    if (const CHARACTER_INFO* info = m_empty[size_t(slot)] ? nullptr : CharacterAt(slot)) {
        if (info->slotMovesLeft > 0 || info->renamesLeft > 0)
            if (CBitmapRes* mark = UIPicture(QV_UI_FOLDER "Add_Ons.bmp")) DrawBitmap(kBoxX[box] + 6, 40 + 5, mark, true);
        const CharFigureStyle style{.sex = g_session.GetSex(),
                                    .startTime = m_startTime,
                                    .accessory2Look = info->accessory2,
                                    .accessory3Look = info->accessory3,
                                    .extraHeadgears = true};
        OverlayFigureCanvas canvas(*this, CSession::GetBabyJobScale(info->job), m_n);
        // All boxes share one anchor, so a figure without matching attach points takes the offset
        // of the one drawn before it.
        DrawCharFigure(m_previews[size_t(slot)], style, m_n.Figures(), canvas, m_anchor);
        DrawDeletionDate(box, *info);
    }
    if (IsNotAvailable(slot)) TextOutWithColor((slot % kColumns) * 163 + 82, 107, "Not Available", 0, 0, 18, kBlack, false);
}

void UISelectCharWnd::DrawDeletionDate(int box, const CHARACTER_INFO& info) {
    if (info.deleteTime == 0) return;
    const time_t when = time_t(info.deleteTime);
    std::tm local{};
    // Converts to the machine's local time. tm_year counts from 1900 and tm_mon from 0, so 124 and
    // 0 are shown as 2024 and 1.
    localtime_r(&when, &local);
    const std::string text =
        text::CheckedFormat(m_n.MsgStr(2097), {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                               local.tm_min});
    const int boxWidth = m_boxes[box] ? m_boxes[box]->m_w : 0;
    const int x = kBoxX[box] + (boxWidth - GetTextWidth(text.c_str(), 0, 0, 12, false)) / 2;
    // Uses the same boundary as PlaceButtons: the date is blue while the wait lasts and turns red
    // from the second at which deletion is allowed.
    const bool passed = m_n.UnixTime() >= int64_t(info.deleteTime);
    TextOutWithColor(x, 80, text.c_str(), 0, 0, 12, passed ? kRed : kBlue, false);
}
