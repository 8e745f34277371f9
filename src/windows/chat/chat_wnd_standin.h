#pragma once
// PLACEHOLDER for the chat window (window 1) until the chat and social
// windows are built: a box of the last lines above one input line. Enter
// in the input line stores the typed line (the chat text after a command
// word) and posts mode message 42 with the command's id and arguments; an
// empty line sends nothing. Window messages 37 and 115 (UI messages 1 and
// 19) add a line in its colour to the history box above the input line,
// which wraps it and keeps it for scrolling back with the wheel; 16 (UI
// message 3) shows the window. There are no tabs and no channels: every
// line shows.
#include <string>
#include <vector>

#include "ui/window/ui_window.h"

class UIChatHisBox;
#include "ui/controls/ui_chat_edit_ctrl.h"  // the input line, with its recall of sent lines

// What the stand-in asks of the window manager and the session.
class IChatStandInServices {
public:
    virtual ~IChatStandInServices() = default;
    // The window manager's stored chat line.
    virtual void SetChatMsg(const std::string& text) = 0;
    // The chat line parser: the command id and arguments of a typed line,
    // and the offset of its chat text (-1 when the line is no chat text).
    virtual int ParseChatCommand(const std::string& line, int& id, std::string (&args)[3]) = 0;
    // Mode message 42 to the current mode with the id and the arguments.
    virtual void SendChatCommand(int id, const std::string (&args)[3]) = 0;
};

class UIChatWndStandIn final : public UIWindow {
public:
    static constexpr int kWindowId = 1;
    static constexpr int kWidth = 420, kHeight = 112, kLineHeight = 14, kInputHeight = 18;
    static constexpr size_t kShownLines = 6;
    static constexpr int kMsgChatLine = 37, kMsgChatLineAlt = 115, kMsgShow = 16;

    explicit UIChatWndStandIn(IChatStandInServices& services) : m_services(services) {}

    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    struct Line {
        std::string text;
        uint32_t colour;  // 0x00BBGGRR
    };
    // The kept lines as they came, oldest first.
    std::vector<Line> Lines() const;
    UIChatHisBox* History() const { return m_history; }
    UIChatEditCtrl* Input() const { return m_input; }

private:
    void SendTypedLine();

    IChatStandInServices& m_services;
    UIChatEditCtrl* m_input = nullptr;  // a child: the window owns it
    UIChatHisBox* m_history = nullptr;  // a child: the window owns it
};

// Registers window 1's constructor with the window manager.
void RegisterChatWndStandIn(IChatStandInServices& services);
