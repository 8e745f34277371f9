/*
 * Turns a text named by an item id into wrapped lines, then either shows them a page at a time or
 * reads them one by one into the chat and a balloon. OpenBook does the loading and sets the title,
 * lines, colour and page count that everything else relies on. It then hands over to ShowPage, or
 * to ToggleReading, which hides the window and leaves OnProcess to pace ReadNextLine. Both modes
 * share the current page, and m_reading tells which one is active. Bookmarks go to the settings
 * store under a key for server and character, with the book's title as the value name.
 */
#include "windows/quest/book_wnd.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "data/items/item_tables.h"
#include "files/file_mgr.h"
#include "platform/core/settings.h"
#include "render/text/font_escape.h"
#include "render/text/language_values.h"
#include "render/text/text_dc.h"
#include "session/session.h"
#include "shell/registry_settings.h"
#include "shell/ui_messages.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "text/msg_str.h"
#include "ui/balloon/ui_balloon_text.h"
#include "ui/controls/ui_sprite_button.h"
#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"
#include "ui/skin/skin_mgr.h"
#include "ui/window/window_services.h"

namespace {

constexpr int kViewerX = 30, kViewerY = 45, kViewerRoom = 60;
constexpr int kWrapRoom = 10;
constexpr int kPageWrapWidth = 100;
constexpr int kTitleStrip = 16;
constexpr int kTitleX = 72, kTitleY = 2, kTitleFontHeight = 12, kMaxTitleLine = 109;
constexpr int kBottomRoom = 18;
constexpr int kChipColumn = 2, kChipRow = 2;
constexpr int kBalloonBytes = 100, kBalloonY = 81, kBalloonSize = 8;
constexpr int kEscapeServiceType = 10;
constexpr int kNoBookColour = 255;
constexpr char kNoBook[] = "책이 없습니다";

// The four buttons: sprite name (under "book\"), place from the window's
// size, id, tooltip text.
struct ButtonSpec {
    const char* sprite;
    // xFromRight and yFromBottom are flags, not offsets: when set, x or y is the distance back
    // from the right or bottom edge. With 57 and the flag set, a window 300 wide puts the button
    // at x 243.
    int x, xFromRight, y, yFromBottom, id, tooltip;
};
constexpr ButtonSpec kButtons[4] = {
    {"\xC3\xA5\xB0\xA5\xC7\xC7", 10, 0, 25, 0, UIBookWnd::kBookmarkId, 1296},           // bookmark
    {"\xC3\xA5\xBF\xDE\xC2\xCA", 57, 1, 25, 0, UIBookWnd::kPageLeftId, 1297},           // page left
    {"\xC3\xA5\xBF\xC0\xB8\xA5\xC2\xCA", 35, 1, 25, 0, UIBookWnd::kPageRightId, 1298},  // page right
    {"\xC3\xA5\xB4\xDD\xB1\xE2", 25, 1, 25, 1, UIBookWnd::kCloseId, 1299},              // close
};

bool IsPlainByte(unsigned char ch) { return std::isalnum(ch) || ch == '_' || ch == '-'; }

// Percent-encodes every byte outside letters, digits, '_' and '-', so "a b" becomes "a%20b". '%'
// is itself encoded, which keeps different names different, and so is a backslash, which would
// otherwise add a level to the settings key.
std::string Escape(const std::string& text) {
    std::string out;
    for (const unsigned char ch : text) {
        if (IsPlainByte(ch)) {
            out += char(ch);
            continue;
        }
        // Exactly '%', two digits and the terminator; ch has to be unsigned, or high bytes would
        // print more digits.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", ch);
        out += hex;
    }
    return out;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// A colour code is '^' and six hex digits, seven bytes in all. The caller must pass a position
// inside the line; a code cut short by the line's end counts as plain text.
bool IsColorCodeAt(const std::string& line, size_t at) {
    if (line[at] != '^' || at + 7 > line.size()) return false;
    for (size_t i = 1; i <= 6; ++i)
        if (HexDigit(line[at + i]) < 0) return false;
    return true;
}

// The title is cut on a whole character.
std::string CutTitle(const char* name) {
    std::string title = name ? name : "";
    if (title.size() > book::kMaxTitleBytes) title = UIWindow::CutTextToLength(title.c_str(), int(book::kMaxTitleBytes));
    return title;
}

uint32_t NowMs() {
    IWindowServices* services = GetWindowServices();
    return services ? services->NowMs() : 0;
}

// The language folder goes in front before the localized path is looked up, so the lookup sees the
// prefixed name. A null lookup result keeps the name as built.
std::string BookFileName(const char* idText) {
    std::string name = std::string("book\\") + (idText ? idText : "") + ".txt";
    if (g_serviceType == kEscapeServiceType && g_language) name = g_language->GetLanguageFolder() + name;
    if (g_language)
        if (const char* localized = g_language->LocalizePath(name.c_str())) name = localized;
    return name;
}

} // namespace

// --- Pure helpers ---

int book::PageCount(int lines) { return lines <= 0 ? 0 : (lines + kLinesPerPage - 1) / kLinesPerPage; }

std::string book::BookmarkComponent(const std::string& server, const std::string& character) {
    // '+' is no byte of an escaped name: no two pairs of names meet.
    return Escape(server) + "+" + Escape(character);
}

std::string book::BookmarkKey(const std::string& server, const std::string& character) {
    return std::string(kLocalMachineRoot) + "\\" + kDefaultProductRegKey + "\\BookMark\\" +
           BookmarkComponent(server, character);
}

// Drops each colour code and puts the line's first charset escape, three bytes, in its place.
// Without an escape the code just vanishes: "^FF0000Hi" gives "Hi".
std::string book::StripColorCodes(const std::string& line) {
    const int escapeAt = FindCharsetEscape(line.c_str(), int(line.size()), FontEscapeMode());
    const std::string escape = escapeAt < int(line.size()) ? line.substr(size_t(escapeAt), 3) : std::string();
    std::string out;
    for (size_t at = 0; at < line.size();) {
        if (IsColorCodeAt(line, at)) {
            at += 7;
            out += escape;
            continue;
        }
        out += line[at++];
    }
    return out;
}

// --- The window ---

UIBookWnd::~UIBookWnd() { RemoveBalloon(); }

void UIBookWnd::OnCreate(int cx, int cy) {
    m_textViewer = new UITextViewer;
    m_textViewer->Create(cx - kViewerRoom, cy - kViewerRoom);
    m_textViewer->Move(kViewerX, kViewerY);
    AddChild(m_textViewer);
    for (size_t i = 0; i < 4; ++i) {
        const ButtonSpec& spec = kButtons[i];
        auto* button = new UISpriteButton;
        button->SetSprActName((std::string("book\\") + spec.sprite + ".spr").c_str());
        // A frame size of 0 is raised to 1, so a button never gets an empty area.
        button->Create(std::max(button->GetFrameWidth(0, 0), 1), std::max(button->GetFrameHeight(0, 0), 1));
        button->Move(spec.xFromRight ? cx - spec.x : spec.x, spec.yFromBottom ? cy - spec.y : spec.y);
        button->m_id = spec.id;
        button->SetToolTip(MsgStr(spec.tooltip));
        AddChild(button);
        m_buttons[i] = button;
    }
    SetChipColour();
}

void UIBookWnd::SetChipColour() {
    uint8_t red = 0, green = 0, blue = 0;
    GetSkinMgr().GetColorChip(kChipColumn, kChipRow, red, green, blue);
    m_colorR = red, m_colorG = green, m_colorB = blue;
}

void UIBookWnd::OnDraw() {
    ClearDC(0xFFFF00FF);
    const int bar = DrawTitleBar(false, "");
    DrawBodyBox(bar);
    char title[kMaxTitleLine + 1];
    std::snprintf(title, sizeof title, "%s ( %d / %d )", m_title.c_str(), m_page, m_pageCount);
    // Red sits in the low byte and blue in the third: red 0x10, green 0x20, blue 0x30 give
    // 0xFF302010. The viewer gets the same value below, so its background matches the page around
    // it.
    const uint32_t page = 0xFF000000u | uint32_t(m_colorB) << 16 | uint32_t(m_colorG) << 8 | uint32_t(m_colorR);
    FillBox(1, bar, m_w - 2, m_h - kBottomRoom, page);
    TextOutWithColor(m_w / 2 - kTitleX, kTitleY, title, 0, 0, kTitleFontHeight, 0, false);
    if (m_textViewer) m_textViewer->m_bgColor = page;
}

// Only presses in the top strip reach the frame's own handling; those on the page are dropped.
void UIBookWnd::OnLBtnDown(int x, int y) {
    if (y <= kTitleStrip) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UIBookWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    switch (message) {
    case kMsgCommand:
        switch (a) {
        case kCloseId:
            SaveBookmark();
            Close();
            return 0;
        case kPageLeftId:
            // Stops at 1 rather than 0, because ShowPage takes 0 as a request for the bookmark.
            // Paging is ignored while reading aloud, since ShowPage would end the reading.
            if (!m_reading) ShowPage(std::max(m_page - 1, 1));
            return 0;
        case kPageRightId:
            // On page 3 of 3 this stays at 3; an empty book, with a page count of 0, stays at 1.
            if (!m_reading) ShowPage(std::min(m_page + 1, std::max(m_pageCount, 1)));
            return 0;
        case kBookmarkId: SaveBookmark(); return 0;
        default: break;
        }
        break;
    // Goes through the command case so that the m_reading check applies here too.
    case kMsgPageLeft: return SendMsg(sender, kMsgCommand, kPageLeftId);
    case kMsgPageRight: return SendMsg(sender, kMsgCommand, kPageRightId);
    case kMsgShowPage: ShowPage(int(a)); return 0;
    case kMsgToggleReading: ToggleReading(int(a)); return 0;
    case kMsgOpenBook: OpenBook(reinterpret_cast<const char*>(a), int(b), int(c)); return 0;
    case kMsgEndReading:
        RemoveBalloon();
        Close();
        return 0;
    default: break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// The id text serves twice: as a number for the item's name and as text for the file name. A page
// of 0 means the bookmarked one.
void UIBookWnd::OpenBook(const char* idText, int button, int page) {
    if (!idText) return;
    const std::string name = CutTitle(GetItemTableEntry(std::atoi(idText)).m_identifiedName);
    // The same book again: a plain read request changes nothing if it is not being read aloud.
    // Otherwise the current page replaces the one asked for, so switching between showing and
    // reading keeps the place.
    if (name == m_title) {
        if (!m_reading && button == kReadButton) return;
        page = m_page;
    }
    m_title = name;
    uint32_t size = 0;
    const FileBlock data = GetFileMgr().GetData(BookFileName(idText), &size, false);
    if (!data) return;
    std::string text(reinterpret_cast<const char*>(data.get()), size);
    // Text after the first zero byte is ignored.
    if (const size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    const int wrapWidth = (m_textViewer ? m_textViewer->m_w : m_w) - kWrapRoom;
    m_lines = book::SplitLines(text, [wrapWidth](const std::string& line, std::vector<std::string>& out) {
        UIWindow::WrapText(line.c_str(), out, wrapWidth);
    });
    // A text may begin with '%' and six hex digits for its page colour: "%FF8000" gives 255, 128,
    // 0. A pair with a bad digit counts as 0, and a header shorter than seven bytes leaves -1,
    // which is raised to 0 below.
    int colour[3] = {-1, -1, -1};
    if (text.size() >= 7 && text[0] == '%')
        for (int i = 0; i < 3; ++i) {
            const int high = HexDigit(text[size_t(1 + 2 * i)]), low = HexDigit(text[size_t(2 + 2 * i)]);
            colour[i] = high < 0 || low < 0 ? 0 : high * 16 + low;
        }
    if (!text.empty() && text[0] == '%') {
        // The colour header is no part of the book, so its line goes before lines and pages are
        // counted.
        if (!m_lines.empty()) m_lines.erase(m_lines.begin());
        m_colorR = std::max(colour[0], 0), m_colorG = std::max(colour[1], 0), m_colorB = std::max(colour[2], 0);
    } else {
        // Needed on each load, as the book opened before may have left its own colour.
        SetChipColour();
    }
    m_lineCount = int(m_lines.size());
    m_pageCount = book::PageCount(m_lineCount);
    if (button == kReadAloudButton) ToggleReading(page);
    else ShowPage(page);
}

// Ends any reading aloud, then fills the viewer with one page. The title must be set first,
// because page 0 looks the bookmark up by it.
void UIBookWnd::ShowPage(int page) {
    m_reading = false;
    SetShow(true);
    RemoveBalloon();
    m_page = page != 0 ? page : LoadBookmark();
    // A bookmark or request past the end, or a negative one, falls back to the first page.
    if (m_page > m_pageCount || m_page <= 0) m_page = 1;
    if (m_textViewer) {
        m_textViewer->ResetContent();
        const char* escape = FontEscapeMode() && g_language ? g_language->GetFontEscape(false) : "";
        const int first = (m_page - 1) * book::kLinesPerPage;
        // The last page may be short, so the loop also stops at the line count; an empty book adds
        // nothing.
        for (int i = first; i < std::min(first + book::kLinesPerPage, m_lineCount); ++i) {
            // The font escape is put before each line, as each is handed to the viewer separately.
            const std::string line = escape + m_lines[size_t(i)];
            m_textViewer->SendMsg(this, UITextViewer::kMsgAddText, reinterpret_cast<intptr_t>(line.c_str()),
                                  kPageWrapWidth);
        }
    }
    Invalidate();
    g_windowMgr.BringToTop(this);
}

// Works as a switch: a call during a reading stops it and closes the window, and page is then
// ignored.
void UIBookWnd::ToggleReading(int page) {
    m_reading = !m_reading;
    if (!m_reading) {
        RemoveBalloon();
        Close();
        return;
    }
    SetShow(false);
    // Dated one interval back, so the first line is due as soon as the clock moves on instead of
    // after a full wait.
    m_readTime = NowMs() - kReadIntervalMs;
    if (m_readTime == 0) m_readTime = 1;  // 0 means stopped
    m_page = page != 0 ? page : LoadBookmark();
    if (m_page > m_pageCount || m_page <= 0) m_page = 1;
    m_readLine = (m_page - 1) * book::kLinesPerPage;
    if (m_readLine >= m_lineCount) m_readLine = 0;
}

void UIBookWnd::OnProcess() {
    UIFrameWnd::OnProcess();
    if (!m_reading || m_readTime == 0) return;
    if (NowMs() - m_readTime <= kReadIntervalMs) return;
    ReadNextLine();
}

// Reads one line and restarts the wait; once past the last line it stops the clock, removes the
// balloon and closes.
void UIBookWnd::ReadNextLine() {
    if (m_readLine < 0) m_readLine = 0;
    if (m_readLine >= m_lineCount) {
        m_readTime = 0;
        RemoveBalloon();
        Close();
        return;
    }
    const auto blank = [this](int i) {
        const std::string& line = m_lines[size_t(i)];
        return line.empty() || line == " ";
    };
    // Skips a single blank line, so the second of two in a row still takes its turn. A blank last
    // line is not skipped, which keeps the index inside m_lines.
    if (blank(m_readLine) && m_readLine + 1 < m_lineCount) ++m_readLine;
    const std::string line = book::StripColorCodes(m_lines[size_t(m_readLine)]);
    g_windowMgr.DispatchUiMessage(ui_msg::kShowChat, 0, 0);
    g_windowMgr.DispatchUiMessage(ui_msg::kChatLine, reinterpret_cast<intptr_t>(line.c_str()), kReadColour);
    // One balloon is made at the first line and reused for the rest.
    if (!m_balloon) {
        m_balloon = new UITransBalloonText;
        m_balloon->Create(kBalloonSize, kBalloonSize);
        g_windowMgr.AddWindowAtBottom(m_balloon);
    }
    m_balloon->m_textColor = kReadColour;
    m_balloon->SetText(line.c_str(), kBalloonBytes);
    // Centres the balloon, which needs its width after SetText: on a screen 1024 wide, 192 + 320
    // gives the middle, 512, less half the balloon.
    m_balloon->Move((g_windowMgr.m_screenWidth - 640) / 2 - m_balloon->m_w / 2 + 320, kBalloonY);
    ++m_readLine;
    m_readTime = NowMs();
    if (m_readTime == 0) m_readTime = 1;
}

void UIBookWnd::RemoveBalloon() {
    if (!m_balloon) return;
    // The manager may have destroyed it with every other window already.
    if (g_windowMgr.IsInDrawList(m_balloon)) g_windowMgr.QueueWindowDelete(m_balloon);
    // Cleared in either case, so a later call, such as the destructor's, does nothing and the next
    // reading makes a new balloon.
    m_balloon = nullptr;
}

void UIBookWnd::Close() { g_windowMgr.CloseWindowById(kWindowId); }

// A missing, zero or too large number for an int gives page 1. The upper limit of the book is
// checked by the callers, who know the page count.
int UIBookWnd::LoadBookmark() const {
    const std::string key = book::BookmarkKey(g_session.m_serverName, g_session.GetPlayerName());
    const std::optional<uint32_t> page = platform::ProcessSettings().GetNumber(key, m_title);
    return page && *page > 0 && *page <= 0x7FFFFFFF ? int(*page) : 1;
}

// Does nothing before a book has been opened, as the title names the value. Books with the same
// title therefore share one bookmark.
void UIBookWnd::SaveBookmark() const {
    if (m_title.empty()) return;
    platform::SettingsStore& store = platform::ProcessSettings();
    const std::string key = book::BookmarkKey(g_session.m_serverName, g_session.GetPlayerName());
    store.CreateKey(key);
    store.SetNumber(key, m_title, uint32_t(std::max(m_page, 1)));
    store.Save();
}

void RegisterBookWnd() {
    RegisterWindowConstructor(UIBookWnd::kWindowId, [](int) -> UIWindow* { return new UIBookWnd; });
}

void UnregisterBookWnd() { UnregisterWindowConstructor(UIBookWnd::kWindowId); }
