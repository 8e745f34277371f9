#pragma once
// Pixel tests of sprites standing at the world's origin, drawn on a real
// OpenGL device over a grey background and seen through a fixed camera.
#include <cstdint>
#include <vector>

#include "../data/data_test_env.h"
#include "../render/gl_fixture.h"
#include "fake_sprite_draw_neighbours.h"
#include "recording_actor_game_mode.h"
#include "shell/math/math3d.h"
#include "sprite_files.h"
#include "text/msg_str.h"

class FixedCameraSpriteTest : public GlDeviceTest {
public:
    static constexpr uint8_t kGrey = 0x80;  // the background

protected:
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        BuildTrigTables();
        m_renderer->SetSize(kWidth, kHeight);
        m_view.MakeLookAt({0, -25, -50}, {0, 0, 0}, {0, -1, 0});
        m_draw.renderer = m_renderer;
        m_draw.factors = {0.0000001f, 0.0000001f, 0.0005f, 0.0005f, 56};
        m_mode.groundHeight = 0;
        LoadMsgStringTable();
    }
    void TearDown() override
    {
        ResetMsgStringTable();
        m_res.ClearWorld();
        GlDeviceTest::TearDown();
    }

    // The colour at the middle of a sprite `height` pixels high standing at
    // the origin.
    uint32_t Middle(CRenderObject& object, int height = 16)
    {
        m_renderer->m_backgroundColor = 0xFF000000u | kGrey << 16 | kGrey << 8 | kGrey;
        m_renderer->ClearToBackground();
        object.Render(m_view);
        EXPECT_TRUE(m_renderer->DrawScene());
        const std::vector<uint32_t> px = ReadBack();
        D3DTLVERTEX foot;
        m_renderer->ProjectVertex({0, 0, 0}, m_view, &foot);
        const float p = m_renderer->GetScreenScale(foot.rhw);
        const int x = int(foot.x), y = int(foot.y - p * float(height) / 2.0f);
        return px[size_t(y) * kWidth + size_t(x)] & 0xFFFFFF;
    }

    FakeActorNeighbours m_res;
    FakeSpriteDrawNeighbours m_draw;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode;
    datatest::FakeText m_text;
    C3dMatrix m_view;
};
