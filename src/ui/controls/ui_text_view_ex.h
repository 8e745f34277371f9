#pragma once
// The marked-up text view of the quest windows. Message 29 replaces the text:
// words become pieces (UIString children) flowed into rows 21 pixels apart.
// "^RRGGBB words ^xxxxxx" colours the words; a tagged piece
// "<image="id" link="name" font="f" color= RRGGBB size= n bold>words<\end>"
// shows an item picture (and opens the item window when clicked) or links a
// monster. A text cut short ("<" without "<\end>", a colour run without its
// closing code) shows what came before the fault.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/ui_text_viewer.h"
#include "ui/manager/window_id.h"

class UIString : public UIWindow {
public:
    static constexpr int kGap = 5, kPictureSize = 24, kPictureTextX = 24, kPictureTextY = 7;
    static constexpr int kFontHeight = 12;
    static constexpr int kLinkCursor = 2;
    static constexpr int kMonsterWndId = window_ids::kMonsterDisplayWnd, kQuestWndId = window_ids::kNewQuestWnd, kMsgShowMonster = 62;
    static constexpr int kItemWndId = window_ids::kItemInfoWnd, kMsgShowItem = 24;
    static constexpr const char* kRowBreak = "\n";

    void OnDraw() override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    // Makes the piece from one word or one tagged chunk and sizes it.
    void SetContent(int w, int h, const std::string& text);
    std::string GetText() const { return m_text; }
    std::string GetImage() const { return m_image; }
    void SetTextColor(int red, int green, int blue);
    bool IsRowBreak() const { return m_text == kRowBreak; }

    int m_joinPrev = 1;
    std::string m_link;
    int m_textRed = 0, m_textGreen = 0, m_textBlue = 0;
    int m_fontSize = 0;
    std::string m_image;
    std::string m_fontName;
    std::string m_text;

private:
    void ParseTextMarkup(const std::string& text);
};

class UITextViewEX : public UITextViewer {
public:
    static constexpr int kRowHeight = 21, kFirstRowY = 7, kRowSlack = 15;

    void CreateAt(int x, int y, int cx, int cy, int transparent) override;
    void OnDraw() override;
    // 29 (a = text) replaces the content; 7 to 10 scroll by rows.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    void ResetContent() override;
    void SetMarkupText(const std::string& text);

    std::vector<UIString*> m_pieces;
    std::vector<std::vector<UIString*>> m_rows;

private:
    void ClearPieces();
    UIString* AddPiece(const std::string& text);
    // The words of a run as pieces in one colour; returns the join flag the
    // next run takes.
    int AddPlainRun(std::string words, int join, int red, int green, int blue);
    void LayoutRows();
};
