#pragma once
// A private conversation with one character: the partner's lines and the
// player's own in a history box, an input line whose Enter whispers to the
// partner (or runs a chat command: "/q" closes the window, "/savechat"
// keeps the conversation in a log under the Whisper folder), a corner grip
// that sizes the window in steps and a close button. The window manager
// opens one per partner and routes the partner's lines into it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/window/ui_frame_wnd.h"

class UIChatEditCtrl;
class UIChatHisBox2;
class UIResizer;
class UIWindowMgr;
struct LayoutRect;

class UIWhisperWnd final : public UIFrameWnd {
public:
    static constexpr int kWidth = 280, kHeight = 120, kMaxWidth = 512, kMaxHeight = 384, kStep = 32;
    static constexpr int kCmdSend = 147, kCmdClose = 164;
    static constexpr int kMsgGripDrag = 14, kMsgLayout = 34, kMsgLine = 37, kMsgMenuChoice = 48, kMsgOpenMenu = 49;
    // The right-click menu's commands: save the conversation, check the
    // partner's name (the mode runs it for the partner named by message 101).
    static constexpr int kMenuSaveLog = 11, kMenuCheckName = 21;
    // The chat commands the window keeps for itself.
    static constexpr int kChatCmdClose = 24, kChatCmdSaveLog = 51;
    static constexpr uint32_t kOwnLineKind = 0x7800;
    // The longest partner name, information and code the caption shows.
    static constexpr size_t kNameBytes = 24, kInfoBytes = 64, kCodeBytes = 32;

    explicit UIWhisperWnd(UIWindowMgr& mgr);

    void SaveLayout() override;
    void OnCreate(int cx, int cy) override;
    void OnDraw() override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
    bool HasCustomTransBox(UITransBox& box) override;
    void DrawCustomTransBox() override;

    // The partner the replies go to, the name shown (the partner's, maybe
    // with a note) and the partner's code (empty: none), each cut to its
    // field on a whole character.
    void SetNames(const std::string& partner, const std::string& shown, const std::string& code);
    // The caption: "With  <shown>", and " [<code>]" when there is a code.
    std::string Caption() const;
    // The size a grip drag to (w, h) leads to.
    static int SteppedWidth(int w);
    static int SteppedHeight(int h);
    // The conversation's shown lines to "Whisper/<partner>.txt" (the name
    // made a file name; "<partner>001.txt" and on when taken), told in green.
    void SaveWhisperLog();

    const std::string& Partner() const { return m_partnerName; }
    // The right-click menu's entries: (text, command).
    const std::vector<std::pair<std::string, int>>& MenuItems() const { return m_menuItems; }
    UIChatEditCtrl* Input() const { return m_inputEdit; }
    UIChatHisBox2* History() const { return m_historyBox; }

private:
    void SendTypedLine();
    void ResizeInSteps(int w, int h);
    void Close();
    void OpenMenu(int x, int y);
    void RunMenuChoice(int index);

    UIWindowMgr& m_mgr;
    std::string m_partnerName;
    std::string m_title;
    std::string m_cCode;
    UIResizer* m_resizeGrip = nullptr;
    UIChatEditCtrl* m_inputEdit = nullptr;
    UIChatHisBox2* m_historyBox = nullptr;
    UIWindow* m_closeButton = nullptr;
    LayoutRect* m_layout = nullptr;
    std::vector<std::pair<std::string, int>> m_menuItems;
    int m_menuX = 0, m_menuY = 0;  // where the right button was let go, on the screen
    bool m_closing = false;
};
