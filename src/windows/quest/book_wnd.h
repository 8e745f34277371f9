#pragma once
// The book reader (window 106, 600 x 420): a book item's text, 19 lines to a
// page, with a bookmark per book and character kept in the settings file,
// and reading aloud: the window hides and the book's lines come one every
// four seconds in a balloon at the top of the screen and in the chat.
// The item description's read buttons and the open-book packet open it with
// message 94.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UISpriteButton;
class UITextViewer;
class UITransBalloonText;

namespace book {

constexpr int kLinesPerPage = 19;
// A book file is read up to this many lines.
constexpr size_t kMaxFileLines = 100000;
// The title (bookmark value name) is at most this many bytes.
constexpr size_t kMaxTitleBytes = 99;

// ceiling(lines / 19).
int PageCount(int lines);
// One settings key component from the server and character names: every
// byte outside [A-Za-z0-9_-] written as %XX, the two names joined by '+',
// so no name reaches another key and no two pairs of names share one.
std::string BookmarkComponent(const std::string& server, const std::string& character);
// The key the bookmarks of that character live under.
std::string BookmarkKey(const std::string& server, const std::string& character);
// The line without its "^RRGGBB" colour codes; a charset escape the line
// holds is repeated at the start of each piece after a cut.
std::string StripColorCodes(const std::string& line);
// The file's lines, wrapped with `wrap`: lines end at a line feed (a
// carriage return before it is dropped), an empty line stays as one blank;
// at most kMaxFileLines lines are read.
template <class Wrap>
std::vector<std::string> SplitLines(const std::string& text, Wrap&& wrap);

} // namespace book

class UIBookWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kBookWnd;
    static constexpr int kWidth = 600, kHeight = 420;
    static constexpr int kMsgPageLeft = 20, kMsgPageRight = 21, kMsgShowPage = 92, kMsgToggleReading = 93,
                         kMsgOpenBook = 94, kMsgEndReading = 114;
    static constexpr int kBookmarkId = 319, kPageLeftId = 317, kPageRightId = 318, kCloseId = 164;
    static constexpr int kReadButton = 250, kReadAloudButton = 251;
    static constexpr uint32_t kReadIntervalMs = 4000;
    static constexpr uint32_t kReadColour = 14804223;  // 0xE1E4FF

    ~UIBookWnd() override;
    void OnCreate(int cx, int cy) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The saved page of the shown book for the playing character (1 when none).
    int LoadBookmark() const;
    void SaveBookmark() const;

    UITextViewer* m_textViewer = nullptr;
    UITransBalloonText* m_balloon = nullptr;  // a window of its own
    std::string m_title;
    UISpriteButton* m_buttons[4] = {};
    std::vector<std::string> m_lines;
    int m_lineCount = 0;
    int m_pageCount = 0;
    int m_page = 1;
    int m_readLine = -1;
    uint32_t m_readTime = 0;
    bool m_reading = false;
    int m_colorR = 0, m_colorG = 0, m_colorB = 0;

private:
    void OpenBook(const char* idText, int button, int page);
    void ShowPage(int page);
    void ToggleReading(int page);
    void ReadNextLine();
    void RemoveBalloon();
    void Close();
    void SetChipColour();
};

void RegisterBookWnd();
void UnregisterBookWnd();

template <class Wrap>
std::vector<std::string> book::SplitLines(const std::string& text, Wrap&& wrap) {
    std::vector<std::string> lines;
    size_t read = 0;
    for (size_t at = 0; at < text.size() && read < kMaxFileLines; ++read) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t before = lines.size();
        if (!line.empty()) wrap(line, lines);
        if (lines.size() == before) lines.emplace_back(" ");
        at = end + 1;
    }
    return lines;
}
