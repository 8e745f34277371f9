/*
 * Shows a text file page by page and remembers how far it was read. OnCreate makes missing files,
 * compares the notice with the stored copy, splits it into pages and picks the starting line, or
 * queues the window's deletion if the notice was read to its end. Scrolling and page turns change
 * m_firstLine and m_page, and Refresh then brings the bar and the text rows into line with them.
 * Confirm turns the same two values into the byte the next run starts from. Line numbers count
 * through the whole notice, not from the top of a page.
 */
#include "windows/hud/patch_notice_wnd.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

#include "files/formats/bitmap_res.h"

#include "data/tables/table_neighbours.h"
#include "platform/core/fs.h"
#include "platform/core/log.h"
#include "platform/core/safe_write.h"
#include "shell/log_once.h"
#include "shell/neighbour_slot.h"
#include "shell/sound/sound_mgr.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static_text.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/ui_folder.h"
#include "ui/window/window_services.h"

namespace {

// What a first run writes where a file is missing: the notice's and the
// copy's placeholders of the Korean tables ("no notice file", "none, so
// make one").
constexpr char kMissingNotice[] = "\xB0\xF8\xC1\xF6\xBB\xE7\xC7\xD7\xC6\xC4\xC0\xCF\xBE\xF8\xC0\xBD";
constexpr char kMissingCheck[] = "\xBE\xF8\xC0\xB8\xB4\xCF\xB8\xB8\xB5\xE9\xC0\xDA";
constexpr size_t kComparedBytes = 1000;
constexpr int kRowX = 30, kRowY = 22, kRowStep = 18, kRowWidth = 540, kRowHeight = 16;
constexpr int kFontKind = 0, kFontHeight = 16;
constexpr int kWheelStep = 6;
constexpr int kFoldedHeight = 17;
constexpr float kSoundFar = 250, kSoundNear = 40;

} // namespace

namespace patch_notice {

// Both ends are inclusive. An empty page has its end one below its start, which gives 0: an empty
// notice has start 0 and end -1.
int Pages::LineCount(int p) const { return std::max(0, end[size_t(p)] - start[size_t(p)] + 1); }

int Pages::LastFirstLine(int p) const { return std::max(start[size_t(p)], end[size_t(p)] - (kRows - 1)); }

Pages Split(const std::string& notice) {
    Pages pages;
    size_t from = 0;
    // A line break at the very end adds no empty line, because the loop stops once `from` reaches
    // the size.
    while (from < notice.size()) {
        size_t to = notice.find('\n', from);
        if (to == std::string::npos) to = notice.size();
        std::string line = notice.substr(from, to - from);
        from = to + 1;
        if (const size_t cr = line.find('\r'); cr != std::string::npos) line.resize(cr);
        const int index = int(pages.lines.size());
        const bool marker = line.find('^') != std::string::npos;
        // The marker line is stored too, so that indices stay those of the file's lines; the page
        // bounds on either side leave it out.
        pages.lines.push_back(std::move(line));
        if (!marker) continue;
        pages.end[size_t(pages.pageCount)] = index - 1;
        // pageCount is an index, so at 9 the tenth page has just ended and the arrays have no room
        // for another start.
        if (pages.pageCount + 1 >= kMaxPages) {
            pages.cut = true;
            return pages;
        }
        ++pages.pageCount;
        pages.start[size_t(pages.pageCount)] = index + 1;
    }
    // The last page has no marker of its own and ends with the last line.
    pages.end[size_t(pages.pageCount)] = int(pages.lines.size()) - 1;
    return pages;
}

bool Changed(const std::string& notice, const std::string& copy) {
    if (copy.empty()) return true;
    const size_t compared = std::min(copy.size(), kComparedBytes);
    for (size_t i = 0; i < compared; ++i) {
        // The notice ended before the compared part of the copy did: "ab" against "abc" counts as
        // changed at index 2.
        if (i >= notice.size()) return true;
        const char c = notice[i];
        if (c == '\n' || c == '\r' || c == '^') continue;
        if (c != copy[i]) return true;
    }
    return false;
}

uint8_t ReadPosition(const Pages& pages, int page, int firstLine) {
    if (page >= 1 || firstLine >= 256) return kReadToEnd;
    const int last = pages.LastFirstLine(0);
    if (firstLine >= last || firstLine == kReadToEnd) return kReadToEnd;
    // One byte holds the line: a later one starts at the last it can name.
    const int next = std::min(firstLine + kRows, last);
    return uint8_t(std::min(next, kReadToEnd - 1));
}

} // namespace patch_notice

using namespace patch_notice;

UINoticeWnd::UINoticeWnd(std::string folder) : m_folder(std::move(folder)) { m_id = kWindowId; }

// A missing, unreadable or empty file gives an empty string, so callers cannot tell these apart.
// The buffer is made at full limit size and then cut to the bytes really read.
std::string UINoticeWnd::ReadFile(const char* name, size_t limit) const {
    const std::string path = platform::JoinPath(m_folder, name);
    if (!platform::FileExists(path)) return {};
    std::ifstream in(path, std::ios::binary);
    std::string bytes(limit, '\0');
    in.read(bytes.data(), std::streamsize(limit));
    bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// Through the safe writer: a link planted under the name is never
// followed. False when the file could not be written.
bool UINoticeWnd::WriteFile(const char* name, const std::string& bytes, bool onlyWhenMissing) {
    const int fd = platform::OpenFileForWriting(m_folder, "", name,
                                                onlyWhenMissing ? platform::WriteMode::kNew : platform::WriteMode::kTruncate);
    if (fd < 0) return false;
    const bool written = platform::WriteAll(fd, bytes.data(), bytes.size());
    ::close(fd);
    return written;
}

// Deletion is queued because OnCreate and Confirm call this from inside the window, and OnCreate
// goes on using its members afterwards. Without window services the window stays open.
void UINoticeWnd::CloseSoon() {
    if (IWindowServices* services = GetWindowServices()) services->QueueWindowDelete(this);
}

void UINoticeWnd::OnCreate(int, int) {
    AddPictureButton(*this, "btn_ok", kCmdOk, 534, 376);
    AddPictureButton(*this, "btn_back", kCmdBack, 244, 376);
    AddPictureButton(*this, "btn_next", kCmdNext, 294, 376);
    m_defaultId = kCmdOk;
    // SendMsg has no branch for this command, so cancelling neither closes the window nor stores a
    // position.
    m_cancelId = kCmdEsc;
    for (int k = 0; k < kRows; ++k) {
        auto* row = new UIStaticText;
        row->Create(kRowWidth, kRowHeight);
        row->SetFont(kFontKind, kFontHeight);
        row->Move(kRowX, kRowY + kRowStep * k);
        AddChild(row);
        m_lines[size_t(k)] = row;
    }
    m_scrollBar = new UIScrollBar;
    m_scrollBar->CreateAt(583, 18, UIScrollBar::kVertical, m_h - 48);
    AddChild(m_scrollBar);
    if (IWindowServices* services = GetWindowServices()) services->SetFocusWindow(this);

    if (!platform::FileExists(platform::JoinPath(m_folder, kNoticeFile))) {
        WriteFile(kNoticeFile, kMissingNotice, true);
        // The steps below still run for the window about to close, so the other two files are made
        // as well.
        CloseSoon();
    }
    if (!platform::FileExists(platform::JoinPath(m_folder, kCheckFile))) WriteFile(kCheckFile, kMissingCheck, true);
    if (!platform::FileExists(platform::JoinPath(m_folder, kReadFile))) WriteFile(kReadFile, std::string(1, '\0'), true);

    const std::string notice = ReadFile(kNoticeFile, kMaxNoticeBytes);
    // Must come before the copy is overwritten further down, or the notice would be compared with
    // itself.
    const bool changed = Changed(notice, ReadFile(kCheckFile, kMaxNoticeBytes));
    m_pages = Split(notice);
    if (m_pages.cut) {
        static LogOnce said(1);
        if (said.First(0)) platform::LogLine("quorvane: the patch notice has more than ten pages; the first ten are shown");
    }
    int startLine = 0;
    if (changed) {
        // Written now rather than on OK, so that a new notice starts at its top next time even if
        // this window goes away unconfirmed.
        WriteFile(kReadFile, std::string(1, '\0'), false);
    } else {
        const std::string read = ReadFile(kReadFile, 1);
        // The cast matters where char is signed: byte 255 would become -1 and miss the comparison
        // with kReadToEnd.
        startLine = read.empty() ? 0 : uint8_t(read[0]);
        if (startLine == kReadToEnd) CloseSoon();
    }
    WriteFile(kCheckFile, notice, false);
    // The stored line belongs to page 0, which is where m_page starts. ClampFirstLine below pulls
    // it back if it lies past the page.
    if (!changed && startLine != kReadToEnd) m_firstLine = startLine;
    ClampFirstLine();
    Refresh();
}

// Keeps m_firstLine between the page's start and its last first line; on an empty page both are
// the start.
void UINoticeWnd::ClampFirstLine() {
    m_firstLine = std::min(m_firstLine, m_pages.LastFirstLine(m_page));
    m_firstLine = std::max(m_firstLine, m_pages.start[size_t(m_page)]);
}

std::string UINoticeWnd::RowText(int k) const {
    const int line = m_firstLine + k;
    if (k < 0 || k >= kRows || line > m_pages.end[size_t(m_page)] || line < 0 || line >= int(m_pages.lines.size()))
        return {};
    return m_pages.lines[size_t(line)];
}

void UINoticeWnd::Refresh() {
    if (m_scrollBar) {
        const int total = m_pages.LineCount(m_page);
        // For 50 lines the bar runs from 0 to 31. A page with fewer than 19 lines gets a range of
        // 0, which also avoids a negative one.
        if (total < kRows) m_scrollBar->SetRange(0, kRows, kRows);
        else m_scrollBar->SetRange(total - kRows, kRows, total);
        // The bar counts from the top of the page while m_firstLine counts from the top of the
        // notice.
        m_scrollBar->SetPos(m_firstLine - m_pages.start[size_t(m_page)]);
        m_scrollBar->Invalidate();
    }
    for (int k = 0; k < kRows; ++k) {
        UIStaticText* row = m_lines[size_t(k)];
        if (!row) continue;
        const std::string text = RowText(k);
        row->SetText(text.c_str(), !text.empty());
    }
    Invalidate();
}

int UINoticeWnd::Scroll(int delta) {
    const int before = m_firstLine;
    m_firstLine += delta;
    ClampFirstLine();
    Refresh();
    return m_firstLine - before;
}

void UINoticeWnd::TurnPage(int step) {
    const int page = m_page + step;
    // pageCount is itself a valid page, being the last index. A step beyond either end is ignored.
    if (page > m_pages.pageCount || page < 0) return;
    m_page = page;
    m_firstLine = m_pages.start[size_t(m_page)];
    Refresh();
}

// The sound is left out when no wave player is installed. The position is stored before the
// deletion is queued, while page and line still hold what the user saw.
void UINoticeWnd::Confirm() {
    if (shell::Has<IWavePlayer>())
        shell::Need<IWavePlayer>().PlayWave(kButtonSoundName, 0, 0, 0, kSoundFar, kSoundNear, 1.0f);
    WriteFile(kReadFile, std::string(1, char(ReadPosition(m_pages, m_page, m_firstLine))), false);
    CloseSoon();
}

intptr_t UINoticeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        if (a == kCmdOk) Confirm();
        else if (a == kCmdNext) TurnPage(1);
        else if (a == kCmdBack) TurnPage(-1);
        return 0;
    case kMsgScroll: return Scroll(int(a));
    // These two messages move by one line; larger steps come as kMsgScroll with their own delta.
    case kMsgPageUp: return Scroll(-1);
    case kMsgPageDown: return Scroll(1);
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// A negative wheel delta moves six lines down the text.
void UINoticeWnd::OnWheel(int delta) { SendMsg(this, kMsgScroll, delta < 0 ? kWheelStep : -kWheelStep); }

void UINoticeWnd::OnDraw() {
    DrawTitleBar(false, "");
    if (m_h == kFoldedHeight) return;
    // Adding 7 rounds up, so that the side pictures, 8 pixels apart, cover the whole height: 362
    // pixels need 46 of them.
    const int tiles = (m_h - 38 + 7) / 8;
    if (CBitmapRes* left = UIPicture(QV_BASIC_INTERFACE "itemwin_left.bmp"))
        for (int i = 0; i < tiles; ++i) DrawBitmap(0, 17 + 8 * i, left, false);
    if (CBitmapRes* right = UIPicture(QV_BASIC_INTERFACE "itemwin_right.bmp"))
        for (int i = 0; i < tiles; ++i) DrawBitmap(m_w - right->m_width, 17 + 8 * i, right, false);
    const uint32_t colour = OpaqueColorChip(2, 2);
    FillBox(20, 17, m_w - 40, m_h - 38, colour);
    // Covers what is left below the last full 32 pixels, in a strip 16 pixels wider than the main
    // fill. A body of 362 pixels leaves 10, starting at 17 + 352.
    FillBox(20, (m_h - 38) / 32 * 32 + 17, m_w - 24, (m_h - 38) % 32, colour);
    DrawButtonBar(2, m_w, 1);
}

void RegisterNoticeWnd(std::function<std::string()> folder) {
    // The folder function is kept and called each time a window is made, so it must stay callable
    // until the class is unregistered. An empty function stands for the current directory.
    RegisterWindowConstructor(UINoticeWnd::kWindowId, [folder = std::move(folder)](int) -> UIWindow* {
        return new UINoticeWnd(folder ? folder() : std::string("."));
    });
}

void UnregisterNoticeWnd() { UnregisterWindowConstructor(UINoticeWnd::kWindowId); }
