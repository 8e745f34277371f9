// Message boxes.
// PLACEHOLDER until the boxes are built: no box is shown; the text goes to
// the error stream and the box answers its default button at once.
#include "ui/manager/ui_window_mgr.h"

#include <cstdio>

namespace {

int DefaultAnswer(int kind, int flag) {
    switch (kind) {
    case 0: return UIWindowMgr::kAnswerOk;
    case 2: return flag ? UIWindowMgr::kAnswerYes : UIWindowMgr::kAnswerNo;
    default: return UIWindowMgr::kAnswerCancel;
    }
}

} // namespace

int UIWindowMgr::ErrorMsg(const char* text, int kind, int flag, int, int, const char* caption, int, int) {
    std::fprintf(stderr, "quorvane: message box (placeholder): %s%s%s\n", caption ? caption : "", caption ? ": " : "",
                 text ? text : "");
    return DefaultAnswer(kind, flag);
}

int UIWindowMgr::RunModalLoop(UIWindow*) { return kAnswerCancel; }

int UIWindowMgr::OpenEmailAddressBox() { return kAnswerCancel; }

int UIWindowMgr::ErrorMsgAutoreturn(const char* text, int) { return ErrorMsg(text, 2, 1); }

void UIWindowMgr::OpenMessageBox(const char* text, int kind, int flag, int, const char* caption, int, int,
                                 const char*) {
    ErrorMsg(text, kind, flag, 0, 0, caption);
}
