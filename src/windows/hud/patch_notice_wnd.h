#pragma once
// The patch notice (window 93): "notice_patch.txt" of the client's folder
// in pages of 19 lines ("^" in a line ends a page). Two more files there
// remember, between runs, the notice as it was last shown
// ("notice_check.txt") and where to start next time ("notice_read.txt":
// one byte, 255 once the notice was read to its end). A notice read to its
// end stays away until it changes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/manager/window_id.h"
#include "ui/window/ui_frame_wnd.h"

class UIScrollBar;
class UIStaticText;

namespace patch_notice {

inline constexpr char kNoticeFile[] = "notice_patch.txt";
inline constexpr char kCheckFile[] = "notice_check.txt";
inline constexpr char kReadFile[] = "notice_read.txt";
constexpr int kRows = 19, kMaxPages = 10;
constexpr uint8_t kReadToEnd = 255;
// Larger notices are read up to this many bytes.
constexpr size_t kMaxNoticeBytes = 1 << 20;

// A notice cut into lines ("\r" dropped) and pages: page p shows the lines
// start[p] .. end[p]; a line holding "^" ends a page and is not shown.
struct Pages {
    std::vector<std::string> lines;
    int pageCount = 0;  // the "^" markers taken: the last page's index
    std::array<int, kMaxPages> start{}, end{};
    bool cut = false;  // more pages than are kept: the rest is not shown
    // The first line shown when page p is scrolled to its end.
    int LastFirstLine(int p) const;
    // Lines on page p.
    int LineCount(int p) const;
};
Pages Split(const std::string& notice);
// The notice counts as changed against the copy last shown when the copy
// is empty or a byte of the first 1000 differs (line breaks and page
// marks aside); a notice shorter than the copy differs where it ends.
bool Changed(const std::string& notice, const std::string& copy);
// What OK leaves in the read-position file for page `page` scrolled to
// `firstLine`: 255 once page 0 was seen to its end (or a later page was
// shown), else the first line not yet seen.
uint8_t ReadPosition(const Pages& pages, int page, int firstLine);

} // namespace patch_notice

class UINoticeWnd final : public UIFrameWnd {
public:
    static constexpr int kWindowId = window_ids::kNoticeWnd;
    static constexpr int kCmdOk = 147, kCmdBack = 209, kCmdNext = 181, kCmdEsc = 436;
    static constexpr int kMsgScroll = 7, kMsgPageUp = 9, kMsgPageDown = 10;

    // The three files lie in `folder`.
    explicit UINoticeWnd(std::string folder);

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnMouseHover(int, int) override {}
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    // The text row k shows (empty past the page).
    std::string RowText(int k) const;

    std::array<UIStaticText*, patch_notice::kRows> m_lines{};
    patch_notice::Pages m_pages;
    int m_page = 0;
    int m_firstLine = 0;
    UIScrollBar* m_scrollBar = nullptr;

private:
    int Scroll(int delta);
    void ClampFirstLine();
    void Refresh();
    void TurnPage(int step);
    void Confirm();
    bool WriteFile(const char* name, const std::string& bytes, bool onlyWhenMissing);
    std::string ReadFile(const char* name, size_t limit) const;
    void CloseSoon();

    std::string m_folder;
};

// Registers window 93's class: its files lie in the folder `folder` names
// when a window is made (the client's working folder).
void RegisterNoticeWnd(std::function<std::string()> folder);
void UnregisterNoticeWnd();
