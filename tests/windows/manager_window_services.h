#pragma once
// Window services over a window manager under test: capture, deletion and
// windows by id reach the manager, as in the client; the ids opened and
// closed are also recorded. Pictures come from another services object
// when one is given (the harness's writer pictures), else from its own.
#include "../ui/fake_window_services.h"
#include "ui/manager/ui_window_mgr.h"

namespace windows_test {

struct ManagerWindowServices : FakeWindowServices {
    explicit ManagerWindowServices(UIWindowMgr& manager, FakeWindowServices* pictureSource = nullptr)
        : mgr(manager), pictureSource(pictureSource) {
        if (pictureSource) bitmaps = pictureSource->bitmaps;
    }
    void SetCaptureWindow(UIWindow* w) override { mgr.SetCaptureWindow(w); }
    UIWindow* GetCaptureWindow() override { return mgr.GetCaptureWindow(); }
    void ReleaseCaptureWindow() override { mgr.ReleaseCaptureWindow(); }
    void QueueWindowDelete(UIWindow* w) override { mgr.QueueWindowDelete(w); }
    UIWindow* OpenWindowById(int id) override {
        openedIds.push_back(id);
        return mgr.OpenWindowById(id);
    }
    UIWindow* FindWindowById(int id) override { return mgr.FindWindowById(id); }
    void CloseWindowById(int id) override {
        closedIds.push_back(id);
        mgr.CloseWindowById(id);
    }
    CBitmapRes* GetUIBitmap(const char* path) override {
        return pictureSource ? pictureSource->GetUIBitmap(path) : FakeWindowServices::GetUIBitmap(path);
    }

    UIWindowMgr& mgr;
    FakeWindowServices* pictureSource;
};

} // namespace windows_test
