// Message boxes: the modal loop that keeps the current mode's frames running
// while a box waits for its answer, and the boxes that do not wait.
#include "ui/manager/private_text_log.h"
#include "ui/manager/ui_message_box.h"
#include "ui/manager/ui_window_mgr.h"
#include "ui/manager/ui_window_registry.h"

#include "platform/core/log.h"
#include "platform/window/process_backend.h"
#include "shell/globals.h"
#include "shell/mode.h"
#include "shell/mode_mgr.h"

#include <cstdio>

namespace {

constexpr size_t kMaxOpenBoxes = 6;

} // namespace

void UIWindowMgr::DropFocusForBox() {
    m_captureWnd = nullptr;
    if (m_focusWnd) m_focusWnd->OnKillFocus();
    m_focusWnd = nullptr;
}

int UIWindowMgr::RunBoxModally(UIWindow* box) {
    AddWindow(box);
    m_modalWnd = box;
    const int answer = RunModalLoop(box);
    m_modalWnd = nullptr;
    FocusFirstControl();
    return answer;
}

int UIWindowMgr::ErrorMsg(const char* text, int kind, int flag, int replaceIfBusy, int timeoutMs,
                          const char* caption, int width, int height) {
    if (m_modalWnd) {
        if (replaceIfBusy) m_modalWnd->SendMsg(nullptr, UIMessageBox::kMsgReplaceText, reinterpret_cast<intptr_t>(text));
        return kAnswerCancel;
    }
    // Only the debug switch lets the box's text reach the log.
    if (IsPrivateTextLogOn()) platform::LogLine(std::string("quorvane: box: ") + (text ? text : ""));
    auto* box = new UIMessageBox(*this);
    m_lastMessageBox = box;
    box->Setup(text, kind, flag, timeoutMs, caption, width, height, 1, nullptr);
    DropFocusForBox();
    return RunBoxModally(box);
}

int UIWindowMgr::RunModalLoop(UIWindow* box) {
    m_modalResult = 0;
    if (g_isQuitRequested) return kAnswerOk;
    while (m_modalResult == 0) {
        // Without a mode no frame runs, so nothing could ever answer the
        // box: it ends as refused instead of waiting for good.
        if (!g_modeMgr.m_curMode) {
            m_modalResult = kAnswerCancel;
            break;
        }
        g_modeMgr.m_curMode->OnUpdate();
        if (g_isQuitRequested) return kAnswerOk;
    }
    QueueWindowDelete(box);
    return m_modalResult;
}

int UIWindowMgr::OpenEmailAddressBox() {
    if (m_modalWnd) return kAnswerCancel;
    UIWindow* box = ConstructEmailAddressBox(*this);
    if (!box) return kAnswerCancel;
    box->Create(280, 48);
    box->Move((m_screenWidth - 640) / 2 + 185, (m_screenHeight - 480) / 2 + 180);
    m_captureWnd = nullptr;  // the focus control keeps its focus flag
    return RunBoxModally(box);
}

int UIWindowMgr::ErrorMsgAutoreturn(const char* text, int timeoutMs) {
    if (m_modalWnd) return kAnswerCancel;
    auto* box = new UIMessageBoxAutoreturn(*this);
    m_lastMessageBox = box;
    box->Setup(text, timeoutMs);
    DropFocusForBox();
    return RunBoxModally(box);
}

void UIWindowMgr::OpenMessageBox(const char* text, int kind, int flag, int timeoutMs, const char* caption, int width,
                                 int height, const char* picture) {
    // Boxes leave m_messageBoxes when they are deleted, so this counts open boxes.
    if (m_messageBoxes.size() >= kMaxOpenBoxes) {
        platform::ShowProcessMessageBox("Max MessageBox Count", "ERROR", platform::MessageBoxButtons::Ok,
                                        platform::MessageBoxIcon::Error, true);
        return;
    }
    auto* box = new UIMessageBox(*this);
    box->Setup(text, kind, flag, timeoutMs, caption, width, height, 0, picture);
    AddWindow(box);
    m_messageBoxes.push_back(box);
    DropFocusForBox();
}
