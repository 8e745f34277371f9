#pragma once
// The read-only, scrollable text pane of dialogues, notices and help texts:
// texts are appended as lines (message 29) and drawn with their colour
// codes, or all outlined. Links in a text ("<URL>", "<NAVI>", "<ITEMLINK>",
// ui/window/link_tags.h) become text buttons laid over their words; a click
// opens the web page, starts navigation or shows the item. Clicking the
// text itself selects nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/ui_list_box.h"
#include "ui/manager/window_id.h"

class UITextButton;

class UITextViewer : public UIListBox {
public:
    static constexpr int kMsgAddText = 29, kMsgLinkClicked = 98;
    // The link kinds, as the buttons' ids.
    static constexpr int kWebLinkId = 400, kNaviLinkId = 401, kItemLinkId = 427;
    // Message 29's width code that breaks at 38 bytes and draws outlined.
    static constexpr int kOutlinedWidth = 138, kOutlinedBytes = 38;
    static constexpr int kDefaultBytes = 35;
    static constexpr int kViewerLineHeight = 18;
    static constexpr int kTextX = 3, kTextY = 4, kButtonY = 3;
    // Item links open the item window with its show-item message.
    static constexpr int kItemWindowId = window_ids::kItemInfoWnd, kMsgShowItem = 24;
    static constexpr int kNaviSearchCode = -222;

    UITextViewer();

    void OnDraw() override;
    void OnLBtnDown(int, int) override {}
    void OnLBtnDblClk(int, int) override {}
    void OnLBtnUp(int, int) override {}
    // 7 to 12 scroll and place the link buttons again; 18 and 19 scroll a
    // line; 29 (a = text, b = width code, c = bar flag, d = pixel-wrap
    // flag) appends; 98 follows the clicking link button.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // The lines and every link button go.
    void ResetContent() override;

    // The link buttons of all lines, in creation order; each is a child.
    std::vector<UITextButton*> m_links;
    // The background (0xFFBBGGRR): the skin's colour chip (18, 2).
    uint32_t m_bgColor = 0xFFFFFFFF;

private:
    void AddText(const char* text, int widthCode, bool barFlag, bool pixelWrap);
    void MakeLinkButtons(const std::string& text, size_t firstNewLine);
    void PlaceLinkButtons(int oldScrollX);
    void FollowLink(UIWindow* sender);
};
