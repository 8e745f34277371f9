#pragma once
// The manager's input tests on a real screen: a manager with scripted mouse
// and keys, controls that ask it for the focus, frame probes added by hand,
// frames drawn and read back, and clicks.
#include <string>
#include <vector>

#include "fake_window_mgr_input.h"
#include "render/gl_fixture.h"
#include "screen_test_windows.h"
#include "text/language.h"
#include "text/language_globals.h"
#include "ui/manager/ui_window_mgr.h"

class ManagerScreenTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        shell::Install<IWindowServices>(&services);
        services.screenWidth = kWidth;
        services.screenHeight = kHeight;
        g_language = &language;
        mgr.SetScreenSize(kWidth, kHeight);
        shell::Install<IWindowMgrInputNeighbours>(&input);
        shell::Install<IWindowMgrNeighbours>(&modes);
    }
    void TearDown() override {
        mgr.SetFocusWindow(nullptr);
        mgr.DestroyAllWindows();
        shell::Install<IWindowMgrInputNeighbours>(nullptr);
        shell::Install<IWindowMgrNeighbours>(nullptr);
        g_language = nullptr;
        shell::Install<IWindowServices>(nullptr);
        GlDeviceTest::TearDown();
    }
    FrameProbe* Add(int name, int x, int y, int w, int h, uint32_t fill) {
        auto* window = new FrameProbe(log, name);
        window->Create(w, h);
        window->Move(x, y);
        window->m_fill = fill;
        mgr.AddWindow(window);
        return window;
    }
    std::vector<uint32_t> Frame() {
        m_renderer->Clear(true);
        mgr.DrawAllWindows();
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }
    void Click(int x, int y) {
        input.Frame(x, y, 1);
        mgr.HandleMouseInput();
        input.Frame(x, y, 3);
        mgr.HandleMouseInput();
    }
    // The presses the probes noted since the last call.
    std::vector<std::string> Presses() {
        std::vector<std::string> pressed;
        for (const std::string& call : log.calls)
            if (call.ends_with("LDown")) pressed.push_back(call);
        log.calls.clear();
        return pressed;
    }

    ProbeLog log;
    UIWindowMgr mgr;
    ManagerFocusServices services{mgr};
    FakeWindowMgrInput input;
    FakeWindowMgrModes modes;
    CLanguage language{0x0409, 0x0409};
};
