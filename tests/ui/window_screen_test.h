#pragma once
// Pixel tests of one top-level window on the real screen.
#include <cstdint>
#include <vector>

#include "render/dc_bitmap.h"
#include "render/gl_fixture.h"
#include "support/scoped_session.h"
#include "ui/window/ui_window.h"

class WindowScreenTest : public GlDeviceTest {
    support::ScopedSession m_sessionKept;  // first member: the session is put back after the rest goes

protected:
    // The window's tree drawn afresh and put on a cleared screen at its
    // place with its current fade; the screen read back.
    std::vector<uint32_t> Show(UIWindow& w) {
        w.InvalidateAll();
        w.DrawTree(false);
        m_renderer->Clear(true);
        w.GetSurface()->DrawToScreen(w.m_x, w.m_y, w.m_w, w.m_h, w.GetColor());
        EXPECT_TRUE(m_renderer->DrawScene());
        return ReadBack();
    }
};
