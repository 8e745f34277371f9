/*
 * Shows the state of an input method: candidate words, the text being composed and the reading.
 * RefreshImeWindows opens or closes the candidate and key-stroke windows by the language object's
 * counts and sends the candidate window one page of words. The candidate and composition windows
 * copy what a message brings and size themselves to it, while the key-stroke window reads the
 * language object as it draws. g_languageKind picks the layout, so measuring and drawing have to
 * branch on it alike.
 */
#include "ui/controls/ime_windows.h"

#include <algorithm>
#include <cstdio>

#include "text/language.h"
#include "text/language_globals.h"
#include "ui/manager/window_id.h"
#include "ui/skin/skin_mgr.h"

namespace {

constexpr int kFontKind = 0, kFontHeight = 12;
constexpr uint32_t kBlack = 0;

uint32_t Chip(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    GetSkinMgr().GetColorChip(column, row, r, g, b);
    // Packs an opaque colour with red in the low byte and blue in the third: 0x11, 0x22, 0x33
    // become 0xFF332211.
    return 0xFF000000u | r | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

} // namespace

// --- Candidate window ---

std::string UICandidateWnd::Label(int i) const {
    char label[300];
    // Labels count from 1 while i counts from 0. Text past 299 bytes is cut.
    std::snprintf(label, sizeof label, "%d %s", i + 1, m_texts[static_cast<size_t>(i)].c_str());
    return label;
}

int UICandidateWnd::LabelWidth(int i) {
    return GetTextWidth(Label(i).c_str(), 0, kFontKind, kFontHeight, false);
}

void UICandidateWnd::OnCreate(int, int) {}

intptr_t UICandidateWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    if (message != kMsgSetCandidates) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const auto* texts = reinterpret_cast<const std::string*>(a);
    const auto* page = reinterpret_cast<const CandidatePage*>(b);
    if (texts == nullptr || page == nullptr) return 0;
    // Copies a full page whatever the count says, so the sender must supply kCandidatesPerPage
    // strings, with unused ones left empty.
    std::copy(texts, texts + kCandidatesPerPage, m_texts.begin());
    m_page = *page;
    // The drawing loops index m_texts up to this count, so an outside value is brought into range
    // before use.
    m_page.count = std::clamp(m_page.count, 0, kCandidatesPerPage);
    int width = 0;
    int height = m_h;
    // Kind 2 stacks the candidates, so the widest sets the width and three of them give a height
    // of 74. Other kinds use one row: labels of 30 and 40 add up to 38 + 48, and the 22 for the
    // margins makes 108.
    if (g_languageKind == 2) {
        for (int i = 0; i < m_page.count; ++i) width = std::max(width, LabelWidth(i) + 8);
        height = 20 * m_page.count + 14;
    } else {
        for (int i = 0; i < m_page.count; ++i) width += LabelWidth(i) + 8;
    }
    Resize(width + 22, height);
    Invalidate();
    return 0;
}

void UICandidateWnd::OnDraw() {
    DrawSysBox();
    const int kind = g_languageKind;
    if (kind == 2) {
        for (int i = 0; i < m_page.count; ++i) {
            const int y = 12 + 20 * i;
            const std::string label = Label(i);
            // The highlight goes down before the text, or it would cover it. It reaches 2 pixels
            // past the label on both sides.
            if (i == m_page.selection) FillBox(8, y - 2, LabelWidth(i) + 4, 16, Chip(6, 2));
            TextOutWithColor(10, y, label.c_str(), 0, kFontKind, kFontHeight, kBlack, false);
        }
        char counter[32];
        // Pages are stored from 0 and shown from 1, so page 0 with last page 2 reads "1 / 3".
        std::snprintf(counter, sizeof counter, "%d / %d", m_page.page + 1, m_page.lastPage + 1);
        const int w = GetTextWidth(counter, 0, kFontKind, kFontHeight, false);
        // Subtracting the width keeps the right end of the counter at x 110 however many digits it
        // has.
        TextOutWithColor(110 - w, 192, counter, 0, kFontKind, kFontHeight, kBlack, false);
        return;
    }
    // Any other language kind gets the empty box alone.
    if (kind != 0 && kind != 3 && kind != 4) return;
    int x = 14;
    for (int i = 0; i < m_page.count; ++i) {
        const std::string label = Label(i);
        // Kind 0 shows its row without marking the selection.
        const bool selected = (kind == 3 || kind == 4) && i == m_page.selection;
        TextOutWithColor(x, 12, label.c_str(), 0, kFontKind, kFontHeight, selected ? kSelectedText : kBlack, false);
        x += LabelWidth(i) + 8;
    }
    const int w = m_w;
    // The arrows tell whether there is a page before or after this one; they stay in place and
    // change colour at either end.
    FillTriangle(8, 18, 14, 10, 14, 26, m_page.page > 0 ? kActiveArrow : kInactiveArrow);
    FillTriangle(w - 8, 18, w - 14, 10, w - 14, 26, m_page.page < m_page.lastPage ? kActiveArrow : kInactiveArrow);
}

// --- Composition window ---

void UICompositionWnd::OnCreate(int, int) {}

intptr_t UICompositionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                   intptr_t d) {
    if (message != kMsgSetComposition) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    const char* text = reinterpret_cast<const char*>(a);
    if (text == nullptr) return 0;
    m_text = text;
    int width = GetTextWidth(m_text.c_str(), 0, kFontKind, kFontHeight, false) + 20;
    // Rounds up to a multiple of 28, so the window grows in steps and not with each letter. Text
    // 50 wide makes 70, then 84; an empty text makes 28, which the next line raises to 34.
    width = (width + 27) / 28 * 28;
    width = std::max(width, 34);
    if (width != m_w) Resize(width, 34);
    Invalidate();
    return 0;
}

void UICompositionWnd::OnDraw() {
    DrawSysBox();
    TextOutWithColor(10, 12, m_text.c_str(), 0, kFontKind, kFontHeight, kBlack, false);
}

// --- Key-stroke window ---

void UIKeyStrokeWnd::OnCreate(int, int) {}

void UIKeyStrokeWnd::OnDraw() {
    // Draws for language kind 4 alone, and needs the language object for the reading below.
    if (g_languageKind != 4 || g_language == nullptr) return;
    const int w = m_w, h = m_h;
    FillBox(1, 1, w - 2, h - 2, Chip(2, 2));
    const uint32_t frame = Chip(22, 2);
    // The frame is four boxes one pixel thick, painted over the edges of the window around the
    // fill.
    FillBox(0, 0, w, 1, frame);
    FillBox(0, 0, 1, h, frame);
    FillBox(0, h - 1, w, 1, frame);
    FillBox(w - 1, 0, 1, h, frame);
    const char* reading = g_language->GetReadingString();
    // Only the traditional-Chinese reading has its 8 bytes; the others are empty.
    if (g_language->GetReadingLength() == 0) return;
    // The reading is four slots of two bytes, drawn 14 pixels apart at x 2, 16, 30 and 44. The
    // explicit length of 2 keeps a slot from running on into the next.
    for (int slot = 0; slot < 4; ++slot)
        TextOutWithColor(2 + 14 * slot, 2, reading + 2 * slot, 2, kFontKind, kFontHeight, kBlack, false);
}

// --- Wheel edit control ---

void UIEditCtrlWheel::OnWheel(int delta) {
    // The edit control does not use the wheel itself but hands it on, so its parent can react
    // while the mouse is over the edit.
    if (m_parent != nullptr) m_parent->OnWheel(delta);
}

// --- The window procedure's refresh ---

CandidatePageMessage BuildCandidatePage(CLanguage& language) {
    CandidatePageMessage message;
    const int count = language.GetCandidateCount();
    const int selection = language.GetCandidateSelection();
    // Integer division finds the first candidate of the selection's page. If a page held 9,
    // selection 12 of 23 would give start 9, place 3 on page 1 and last page 2.
    const int start = selection / kCandidatesPerPage * kCandidatesPerPage;
    const int onPage = std::min(start + kCandidatesPerPage, count) - start;
    for (int i = 0; i < onPage; ++i) message.texts[static_cast<size_t>(i)] = language.GetCandidate(start + i);
    message.page = {selection - start, selection / kCandidatesPerPage, (count - 1) / kCandidatesPerPage,
                    std::max(onPage, 0)};
    return message;
}

void RefreshImeWindows(CLanguage& language, IImeWindowHost& windows) {
    if (language.GetCandidateCount() != 0) {
        if (UIWindow* wnd = windows.OpenWindowById(window_ids::kCandidateWnd)) {
            const CandidatePageMessage page = BuildCandidatePage(language);
            // The message carries pointers into a local, which is enough because the candidate
            // window copies both the texts and the page during the call.
            wnd->SendMsg(nullptr, kMsgSetCandidates, reinterpret_cast<intptr_t>(page.texts.data()),
                         reinterpret_cast<intptr_t>(&page.page));
        }
    } else {
        windows.CloseWindowById(window_ids::kCandidateWnd);
    }
    if (language.GetReadingLength() != 0) {
        // No data is sent here: a redraw is enough, as the window fetches the reading itself.
        if (UIWindow* wnd = windows.OpenWindowById(window_ids::kKeyStrokeWnd)) wnd->Invalidate();
    } else {
        windows.CloseWindowById(window_ids::kKeyStrokeWnd);
    }
}
