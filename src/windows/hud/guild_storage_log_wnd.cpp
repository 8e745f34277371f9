/*
 * Shows the guild storage log a page at a time. The constructor copies the session's lists and
 * counts their pages, and OnCreate builds one fixed set of row labels that all pages share. Button
 * and tab messages move no text themselves: they set the page and the entry cursor, blank the rows
 * and ask for a redraw. OnDraw then calls FillPage, which writes the labels from m_nextEntry
 * onward and leaves the cursor just past the last entry shown. Paging forward and back both rest
 * on where that cursor was left.
 */
#include "windows/hud/guild_storage_log_wnd.h"

#include <cstdio>
#include <string>

#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "text/msg_str.h"
#include "ui/controls/ui_static_text.h"
#include "ui/controls/ui_tab_control.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/window/ui_folder.h"

namespace {

constexpr int kFirstRowY = 60, kRowHeight = 15, kLabelHeight = 15;
constexpr struct {
    int x, width;
} kColumns[4] = {{50, 100}, {150, 20}, {190, 80}, {280, 130}};
constexpr int kTabMsgs[3] = {2544, 2545, 2546};
constexpr int kTitleMsg = 2547, kNoteMsg = 2548;
constexpr struct {
    int msg, x;
} kHeads[5] = {{2542, 6}, {2538, 70}, {2539, 150}, {2540, 200}, {2541, 320}};
constexpr int kHeadY = 47, kNoteX = 234, kNoteY = 23, kPageX = 175, kPageY = 228, kIconX = 6;
constexpr int32_t kCurrentTabColour = 0xC89623, kDefaultTabColour = -1;
constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFF0000FF;
constexpr char kInIcon[] = QV_BASIC_INTERFACE "in.bmp";
constexpr char kOutIcon[] = QV_BASIC_INTERFACE "out.bmp";

// Makes one row label and hands it to the parent as a child; the returned pointer is kept only so
// that FillPage and EmptyRows can change its text.
UIStaticText* AddLabel(UIWindow& parent, int x, int y, int width) {
    auto* label = new UIStaticText;
    label->Create(width, kLabelHeight);
    label->Move(x, y);
    parent.AddChild(label);
    return label;
}

} // namespace

UIGuildStorageLogWnd::UIGuildStorageLogWnd(UIWindowMgr& mgr) : m_mgr(mgr) {
    m_id = kWindowId;
    for (int tab = 0; tab < kTabs; ++tab) {
        m_lists[size_t(tab)] = g_session.m_guildStorageLogs[size_t(tab)];
        m_entryCount[size_t(tab)] = int(m_lists[size_t(tab)].size());
        // Rounds up, so a part-filled last page counts: 10 entries give 1 page, 11 give 2, and an
        // empty list gives 0.
        m_pageCount[size_t(tab)] = (m_entryCount[size_t(tab)] + kRows - 1) / kRows;
    }
}

// The log is gone once the window closes.
UIGuildStorageLogWnd::~UIGuildStorageLogWnd() {
    for (auto& list : g_session.m_guildStorageLogs) list.clear();
}

void UIGuildStorageLogWnd::OnCreate(int, int) {
    for (int r = 0; r < kRows; ++r) {
        // Rows stand 15 pixels apart from y 60, so the tenth is at 195. OnDraw uses the same sum
        // for the icons, which keeps each beside its row.
        const int y = kFirstRowY + kRowHeight * r;
        m_nameText[size_t(r)] = AddLabel(*this, kColumns[0].x, y, kColumns[0].width);
        m_countText[size_t(r)] = AddLabel(*this, kColumns[1].x, y, kColumns[1].width);
        m_whoText[size_t(r)] = AddLabel(*this, kColumns[2].x, y, kColumns[2].width);
        m_timeText[size_t(r)] = AddLabel(*this, kColumns[3].x, y, kColumns[3].width);
    }
    AddPictureButton(*this, "basic_interface\\stickon", kPrevious, 160, 229);
    AddPictureButton(*this, "basic_interface\\stickoff", kNext, 215, 229);
    AddPictureButton(*this, "basic_interface\\btn_close", kClose, 350, 225);
    m_tabControl = new UITabControl;
    UITabControl::Style style;
    style.side = UITabControl::kTop;
    style.thickness = 20;
    style.tabPadding = 50;
    style.uniform = true;
    m_tabControl->Setup(style);
    for (int msg : kTabMsgs) m_tabControl->AddTab(MsgStr(msg));
    m_tabControl->Create(m_w, 20);
    m_tabControl->Move(0, 17);
    AddChild(m_tabControl);
    m_tabControl->m_curTab = 0;
}

// Blanks the texts but leaves m_nextRow and m_rowKinds alone, so rows already filled are not
// written again until ResetPage runs. Labels are null before OnCreate, hence the check.
void UIGuildStorageLogWnd::EmptyRows() {
    for (int r = 0; r < kRows; ++r)
        for (auto* column : {&m_nameText, &m_countText, &m_whoText, &m_timeText})
            if (UIStaticText* label = (*column)[size_t(r)]) label->SetText("");
    Invalidate();
}

// Makes FillPage start again at the top row. It leaves m_nextEntry to the caller, which must have
// it on the new page's first entry before the next draw.
void UIGuildStorageLogWnd::ResetPage() {
    m_nextRow = 1;
    m_rowKinds.clear();
    EmptyRows();
}

intptr_t UIGuildStorageLogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                       intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kClose) {
            m_mgr.CloseWindowById(kWindowId);
        } else if (a == kNext) {
            // Filling a page leaves m_nextEntry on the first entry of the one after it, so going
            // forward changes only the page number. An empty list has 0 pages and never gets past
            // this test.
            if (m_page < m_pageCount[size_t(m_tab)]) {
                ++m_page;
                ResetPage();
            }
        } else if (a == kPrevious) {
            if (m_page >= 2) {
                // Steps the cursor back to the start of the page before. After a full page it
                // stands at that page's end: on page 2, 20 - 20 = 0. After a short one it is first
                // rounded down to the page's start: with 25 entries page 3 ends at 25, and 25 - 5
                // - 10 = 10, where page 2 begins. This must come before ResetPage, which sets the
                // m_nextRow tested here back to 1.
                if (m_nextRow == kRows + 1) m_nextEntry -= 2 * kRows;
                else m_nextEntry = m_nextEntry - m_nextEntry % kRows - kRows;
                if (m_nextEntry < 0) m_nextEntry = 0;
                --m_page;
                ResetPage();
            }
        }
        return 0;
    case kMsgTab:
        // m_tab indexes the list, count and page arrays, so a number outside 0 to 2 is dropped
        // before it is stored.
        if (a < 0 || a >= kTabs) return 0;
        m_tab = int(a);
        m_page = 1;
        m_nextEntry = 0;
        ResetPage();
        return 0;
    case kMsgEmptyRows: EmptyRows(); return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

std::string UIGuildStorageLogWnd::PageText() const {
    char text[32];
    const int pages = m_pageCount[size_t(m_tab)];
    // Pages count from 1 even where there is nothing to show, so an empty second or third tab
    // reads "01 / 01" and not "01 / 00".
    if (m_tab != 0 && pages == 0) std::snprintf(text, sizeof text, "%02d / 01", m_page);
    else std::snprintf(text, sizeof text, "%02d / %02d", m_page, pages);
    return text;
}

// Picks up where the last call stopped. Once ten rows are filled m_nextRow is 11, or the list has
// run out, and further draws of the same page add nothing.
void UIGuildStorageLogWnd::FillPage() {
    const std::vector<GUILD_STORAGE_LOG>& list = m_lists[size_t(m_tab)];
    const int count = m_entryCount[size_t(m_tab)];
    while (m_nextEntry >= 0 && size_t(m_nextEntry) < list.size() && m_nextEntry < count && m_nextRow <= kRows) {
        const GUILD_STORAGE_LOG& entry = list[size_t(m_nextEntry)];
        // m_nextRow counts from 1, the label arrays from 0.
        const size_t row = size_t(m_nextRow - 1);
        // Gains one element per filled row, in row order; OnDraw takes both the number of icons
        // and their kind from it.
        m_rowKinds.push_back(entry.m_kind);
        // An entry whose last byte is 1 is written in red, others in black.
        const int red = entry.m_lastByte == 1 ? 255 : 0;
        const std::string amount = std::to_string(entry.m_logValue2);
        const std::string* texts[4] = {&entry.m_itemDisplayName, &amount, &entry.m_firstName, &entry.m_secondName};
        UIStaticText* labels[4] = {m_nameText[row], m_countText[row], m_whoText[row], m_timeText[row]};
        for (int column = 0; column < 4; ++column) {
            if (!labels[column]) continue;
            labels[column]->SetTextColor(red, 0, 0);
            if (column == 1) labels[column]->SetText(texts[column]->c_str());
            else labels[column]->SetTextEllipsis(texts[column]->c_str());
        }
        ++m_nextRow;
        ++m_nextEntry;
    }
}

void UIGuildStorageLogWnd::OnDraw() {
    const int top = DrawTitleBar(true, MsgStr(kTitleMsg));
    (void)top;
    DrawBodyBox(17);
    DrawButtonBar(2, m_w, 1);
    if (m_tabControl) {
        // All tabs go back to the default colour first, so that the tab just left loses its
        // highlight.
        for (int tab = 0; tab < kTabs; ++tab) m_tabControl->SetTabColor(tab, kDefaultTabColour);
        m_tabControl->SetTabColor(m_tab, kCurrentTabColour);
    }
    TextOutWithColor(kNoteX, kNoteY, MsgStr(kNoteMsg), 0, 0, 11, kRed, false);
    for (const auto& head : kHeads) TextOutWithColor(head.x, kHeadY, MsgStr(head.msg), 0, 0, 12, kBlack, false);
    const std::string page = PageText();
    TextOutWithColor(kPageX, kPageY, page.c_str(), 0, 0, 12, kBlack, false);
    // Must run before the icon loop, which reads the kinds it appends; after a page change the
    // list is empty until then.
    FillPage();
    for (size_t r = 0; r < m_rowKinds.size(); ++r)
        if (CBitmapRes* icon = UIPicture(m_rowKinds[r] == 1 ? kInIcon : kOutIcon))
            DrawBitmap(kIconX, kFirstRowY + kRowHeight * int(r), icon, true);
}

// The constructor function keeps a reference to mgr, so mgr must outlive the registration.
void RegisterGuildStorageLogWnd(UIWindowMgr& mgr) {
    RegisterWindowConstructor(UIGuildStorageLogWnd::kWindowId,
                              [&mgr](int) -> UIWindow* { return new UIGuildStorageLogWnd(mgr); });
}

void UnregisterGuildStorageLogWnd() { UnregisterWindowConstructor(UIGuildStorageLogWnd::kWindowId); }
