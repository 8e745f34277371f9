#pragma once
// The sample map on a real OpenGL device with the client's sprite drawing:
// the camera's view factors built, the sprite drawing neighbours answering
// from the camera the test aims, and one frame drawn at a time.
#include <algorithm>

#include "actors/player.h"
#include "sample_map_pixel_fixture.h"
#include "session/session.h"
#include "app/adapters/actors/client_sprite_draw_neighbours.h"
#include "world/camera/view.h"

class SampleMapSpritePixelTest : public SampleMapPixelTest {
protected:
    void SetUp() override {
        SampleMapPixelTest::SetUp();
        // The camera's view factors come from the trigonometric tables.
        BuildTrigTables();
        m_renderer->SetSize(kWidth, kHeight);
        shell::Install<ISpriteDrawNeighbours>(&m_draw);
    }
    void TearDown() override {
        SampleMapPixelTest::TearDown();
        shell::Install<ISpriteDrawNeighbours>(nullptr);
        g_lightmapOn = 1;
    }

    // The camera on the user's character, fixed, drawing the sprites.
    void AimFixedCamera(CView& view) {
        view.m_world = &m_world;
        view.ResetCamera();
        m_viewNeighbours.fixedCamera = true;
        view.OnUpdate();
        m_draw.SetView(&view);
    }

    // The actor on the ground at its (x, z) and in the world, with the user's
    // character hidden in the same place (the camera follows that character).
    void AddActorInPlayersPlace(CGameActor* actor) {
        actor->m_position[1] = m_world.m_attr->GetHeight(actor->m_position[0], actor->m_position[2]);
        m_world.AddActor(actor);
        CPlayer& player = *m_world.m_player;
        std::copy(actor->m_position, actor->m_position + 3, player.m_position);
        player.m_visible = 0;
    }

    // Where a world point lands on the screen, and the screen pixels there
    // per pixel of a sprite drawn `scale` times its size.
    struct ScreenPoint {
        float x, y, pixelsPerPixel;
    };
    ScreenPoint Project(CView& view, const float position[3], float scale) {
        D3DTLVERTEX point;
        m_renderer->ProjectVertex({position[0], position[1], position[2]}, view.m_view, &point);
        return {point.x, point.y, m_renderer->GetScreenScale(point.rhw) * scale};
    }

    // One frame through the camera.
    void DrawFrame(CView& view) {
        ++m_renderer->m_frameCount;
        m_renderer->Clear(true);
        view.Render();
        EXPECT_TRUE(m_renderer->DrawScene());
    }

    ClientSpriteDrawNeighbours m_draw;
};
