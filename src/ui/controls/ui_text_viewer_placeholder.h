#pragma once
// PLACEHOLDER for the text viewer of the chat views (markup, links and
// colour runs come with the chat windows): a list of text lines on a
// coloured background that takes whole texts, broken to its width.
#include <cstdint>

#include "ui/controls/ui_list_box.h"

class UITextViewer : public UIListBox {
public:
    static constexpr int kMsgAddText = 29;
    // Lines are broken this much short of the viewer's width.
    static constexpr int kTextMargin = 8;

    // 29 (text, colour): the text is broken to the viewer's width and its
    // lines appended; other messages go to the list.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    // 0xFFBBGGRR; the list draws its background in it.
    void SetBackgroundColor(uint32_t color);

    uint32_t m_bgColor = 0xFFFFFFFF;
};
