// The input pass on the sample map under a real camera: a drag turns it,
// the monster under the pointer shows its name and the attack cursor, and
// a click on an open cell walks the user's character to exactly that cell.
// The monster is placed in the world directly, as an appeared one stands.
#include <cmath>

#include "game_input_fixture.h"
#include "render/renderer.h"
#include "sample-world/sample_map.h"
#include "ui/balloon/ui_name_balloon_text.h"
#include "world/camera/view.h"

using namespace gametest;

namespace {

constexpr int32_t kMossgrub = 70100;

class SampleMapInputTest : public GameInputTest {
protected:
    SampleMapInputTest() {
        for (const sampleworld::MapFile& file : sampleworld::SampleMapFiles())
            if (file.archiveName.ends_with(".gat")) sampleGrid.ReadFrom(file.bytes.data(), file.bytes.size());
        mode->World()->m_attr = &sampleGrid;
        BuildQuadTree();
        input.pathFinder.SetAttr(&sampleGrid);
        renderer.SetSize(800, 600);
        input.renderer = &renderer;
        mode->View()->m_world = mode->World();
    }
    // The first open cell of a row at or after column x.
    int32_t OpenColumn(int32_t x, int32_t y) {
        while (x < sampleGrid.m_width && !sampleGrid.IsPassable(x, y)) ++x;
        return x;
    }
    // The camera settles where the game mode put it.
    void SettleCamera() {
        CView& view = *mode->View();
        view.m_longitude = view.m_destLongitude;
        view.m_latitude = view.m_destLatitude;
        view.m_distance = view.m_destDistance;
        view.OnUpdate();
    }
    // The pointer over a world point on the ground.
    void PointOver(float x, float z) {
        const C3dVector point{x, sampleGrid.GetHeight(x, z), z};
        float sx = 0, sy = 0, rhw = 0;
        renderer.ProjectPoint(point, mode->View()->m_view, &sx, &sy, &rhw);
        input.mouse.x = int(std::lround(sx));
        input.mouse.y = int(std::lround(sy));
    }

    C3dAttr sampleGrid;
    CRenderer renderer;
};

} // namespace

TEST_F(SampleMapInputTest, DragHoverAndClickOnTheSampleMap) {
    const int32_t row = sampleGrid.m_height / 2;
    const int32_t px = OpenColumn(sampleGrid.m_width / 2 - 4, row);
    PlacePlayer(px, row);
    player->m_position[1] = sampleGrid.GetHeight(player->m_position[0], player->m_position[2]);
    mode->View()->ResetCamera();
    mode->SetupCameraForMap();
    SettleCamera();

    // A drag to the right turns the camera by the pointer's travel.
    const float turn = mode->View()->m_destLongitude;
    SecondaryPress();
    input.mouse.x += 40;
    Pass(0, game::kButtonHeld);
    EXPECT_FLOAT_EQ(mode->View()->m_destLongitude, turn + 40);
    SecondaryRelease();
    SettleCamera();

    // The monster's pick box where it stands on screen.
    const int32_t mx = OpenColumn(px + 2, row + 2);
    NpcActorPlaceholder* monster = PlaceActor(kMossgrub, 1002, mx, row + 2, "Mossgrub");
    PointOver(monster->m_position[0], monster->m_position[2]);
    PickOver(kMossgrub, 1002, 0);
    input.pick->left = float(input.mouse.x - 20), input.pick->right = float(input.mouse.x + 20);
    input.pick->top = float(input.mouse.y - 40), input.pick->bottom = float(input.mouse.y + 5);
    Idle();
    ASSERT_NE(mode->m_nameBalloon, nullptr);
    EXPECT_EQ(mode->m_nameBalloon->Lines().front(), "Mossgrub");
    EXPECT_EQ(mode->m_cursorAction, 5);

    // A click on an open cell away from the monster walks there exactly.
    input.pick.reset();
    const int32_t tx = OpenColumn(px + 3, row);
    ASSERT_TRUE(mode->IsWalkTargetValid(tx, row));
    float wx = 0, wz = 0;
    mode->CellFineToWorld(tx, row, 8, 8, wx, wz);
    PointOver(wx, wz);
    clock.Advance(1000);
    Press();
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgWalkTo, tx, row, 0}}));
}
