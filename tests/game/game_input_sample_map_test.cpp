// The input pass on the sample map in a window: the real device over an
// offscreen SDL window, the sample map's grid and quad tree in the game
// mode's world, a monster brought into sight by its appear packet through
// the packet pump, and scripted mouse passes through the game's input
// interface. A drag turns the camera, the monster drawn where the pointer
// rests shows its name balloon and the attack cursor, and a click on an open
// cell walks the user's character to exactly that cell.
#include <cmath>

#include "../render/gl_fixture.h"
#include "action_sprites.h"
#include "fake_game_actor_neighbours.h"
#include "fake_npc_neighbours.h"
#include "game_input_fixture.h"
#include "packets/appear_packets.h"
#include "shell/math/math3d.h"
#include "render/renderer.h"
#include "sample-world/sample_map.h"
#include "app/adapters/actors/client_sprite_draw_neighbours.h"
#include "ui/balloon/ui_name_balloon_text.h"
#include "world/camera/view.h"

using namespace gametest;

namespace {

constexpr int32_t kMossgrub = 70100;
constexpr int kMossgrubJob = 1002;
// The monster's body files: "몬스터\mossgrub" in the client's code page.
constexpr const char* kMossgrubBody = "\xb8\xf3\xbd\xba\xc5\xcd\\mossgrub";

// The device over its window, opened once for the suite as the pixel tests
// open it.
struct WindowDevice : GlDeviceTest {
    static void Open() { SetUpTestSuite(); }
    static void Close() { TearDownTestSuite(); }
    static CRenderer* Renderer() { return s_renderer; }
    static const std::string& Error() { return s_error; }
    static constexpr int kScreenWidth = kWidth, kScreenHeight = kHeight;
    static std::vector<uint32_t> Screen() {
        std::vector<uint32_t> px(size_t(kWidth) * kHeight);
        EXPECT_TRUE(g_3dDevice->Gpu()->ReadPixels(0, 0, kWidth, kHeight, px.data(), kWidth));
        return px;
    }
};

class SampleMapWindowTest : public GameInputTest {
protected:
    static void SetUpTestSuite() { WindowDevice::Open(); }
    static void TearDownTestSuite() { WindowDevice::Close(); }

    SampleMapWindowTest() {
        for (const sampleworld::MapFile& file : sampleworld::SampleMapFiles())
            if (file.archiveName.ends_with(".gat")) sampleGrid.ReadFrom(file.bytes.data(), file.bytes.size());
        mode->World()->m_attr = &sampleGrid;
        BuildQuadTree();
        input.pathFinder.SetAttr(&sampleGrid);
        mode->View()->m_world = mode->World();
        // The monster is drawn as the stand action's block, on its cell.
        npcNeighbours.jobNames[kMossgrubJob] = "mossgrub";
        actorNeighbours.AddAct(std::string(kMossgrubBody) + ".act", ActionBlockAct());
        AddSprite(actorNeighbours, std::string(kMossgrubBody) + ".spr", ActionBlockSprite());
    }
    // The world and its actors go while their neighbours still stand.
    ~SampleMapWindowTest() override { Leave(); }
    void SetUp() override {
        renderer = WindowDevice::Renderer();
        ASSERT_NE(renderer, nullptr) << WindowDevice::Error();
        input.renderer = renderer;
        input.pickTree = &pickTree;
        BuildTrigTables();
        draw.SetView(mode->View());
        shell::Install<ISpriteDrawNeighbours>(&draw);
    }
    void TearDown() override {
        shell::Install<ISpriteDrawNeighbours>(nullptr);
        if (!renderer) return;
        renderer->ClearRenderList();
        renderer->FlushRenderList();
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
    // One frame of the world drawn on the window's device; the pick boxes
    // the drawn objects registered make the frame's pick tree, as the
    // client's frame keeps it.
    void DrawFrame() {
        actorServices.pickRecords.clear();
        ++renderer->m_frameCount;
        renderer->Clear(true);
        mode->View()->Render();
        EXPECT_TRUE(renderer->DrawScene());
        pickTree.Build(0, 0, 0, WindowDevice::kScreenWidth, WindowDevice::kScreenHeight);
        for (auto& record : actorServices.pickRecords) pickTree.Insert(std::move(record));
    }
    const PICK_RECORD* DrawnRecord(int32_t id) const {
        for (const auto& record : pickTree.m_records)
            if (record->id == id) return record.get();
        return nullptr;
    }
    // The pointer over a world point on the ground.
    void PointOver(float x, float z) {
        const C3dVector point{x, sampleGrid.GetHeight(x, z), z};
        float sx = 0, sy = 0, rhw = 0;
        renderer->ProjectPoint(point, mode->View()->m_view, &sx, &sy, &rhw);
        input.mouse.x = int(std::lround(sx));
        input.mouse.y = int(std::lround(sy));
    }

    FakeActorNeighbours actorNeighbours;
    FakeGameActorNeighbours gameActorNeighbours;
    FakeNpcNeighbours npcNeighbours;  // the appear packet's actor comes from the factory
    ClientSpriteDrawNeighbours draw;
    CActorPickNode pickTree;
    C3dAttr sampleGrid;
    CRenderer* renderer = nullptr;
};

} // namespace

TEST_F(SampleMapWindowTest, DragHoverAndClickOnTheSampleMap) {
    const int32_t row = sampleGrid.m_height / 2;
    const int32_t px = OpenColumn(sampleGrid.m_width / 2 - 4, row);
    PlacePlayer(px, row);
    player->m_position[1] = sampleGrid.GetHeight(player->m_position[0], player->m_position[2]);
    player->m_visible = 0;
    mode->View()->ResetCamera();
    mode->SetupCameraForMap();
    SettleCamera();
    input.mouse.x = mode->m_oldMouseX = WindowDevice::kScreenWidth / 2;
    input.mouse.y = mode->m_oldMouseY = WindowDevice::kScreenHeight / 2;

    // A drag to the right turns the camera by the pointer's travel.
    const float turn = mode->View()->m_destLongitude;
    SecondaryPress();
    input.mouse.x += 40;
    Pass(0, game::kButtonHeld);
    EXPECT_FLOAT_EQ(mode->View()->m_destLongitude, turn + 40);
    SecondaryRelease();
    SettleCamera();
    DrawFrame();

    // The monster comes into sight by its appear packet, standing two cells
    // off the player's row; its name as the name answer leaves it.
    const int32_t mx = OpenColumn(px + 2, row + 2);
    packets::AppearArgs appear;
    appear.id = kMossgrub;
    appear.job = kMossgrubJob;
    appear.x = mx;
    appear.y = row + 2;
    Deliver(packets::ActorStanding(appear));
    mode->PumpPackets();
    CGameActor* monster = mode->FindActor(kMossgrub);
    ASSERT_NE(monster, nullptr);
    int32_t cellX = -1, cellY = -1;
    mode->WorldToCell(monster->m_position[0], monster->m_position[2], cellX, cellY);
    EXPECT_EQ(std::pair(cellX, cellY), std::pair(mx, row + 2));
    Name(kMossgrub, "Mossgrub");
    DrawFrame();

    // The drawn monster registered its pick box; the pointer rests on the
    // middle of it, where the stand block shows.
    const PICK_RECORD* drawn = DrawnRecord(kMossgrub);
    ASSERT_NE(drawn, nullptr);
    input.mouse.x = int((drawn->left + drawn->right) / 2);
    input.mouse.y = int((drawn->top + drawn->bottom) / 2);
    ASSERT_GE(input.mouse.x, 0);
    ASSERT_LT(input.mouse.x, WindowDevice::kScreenWidth);
    ASSERT_GE(input.mouse.y, 0);
    ASSERT_LT(input.mouse.y, WindowDevice::kScreenHeight);
    const std::vector<uint32_t> screen = WindowDevice::Screen();
    const ActionBlock& stand = ActionBlocks()[0];
    EXPECT_TRUE(Near(screen[size_t(input.mouse.y) * WindowDevice::kScreenWidth + size_t(input.mouse.x)] & 0xFFFFFF,
                     stand.red, stand.green, stand.blue, 12));
    Idle();
    ASSERT_NE(mode->m_nameBalloon, nullptr);
    EXPECT_EQ(mode->m_nameBalloon->Lines().front(), "Mossgrub");
    EXPECT_EQ(mode->m_hoverActorId, kMossgrub);
    EXPECT_EQ(mode->m_cursorAction, 5);

    // A click on an open cell away from the monster walks there exactly.
    const int32_t tx = OpenColumn(px + 3, row);
    ASSERT_TRUE(mode->IsWalkTargetValid(tx, row));
    float wx = 0, wz = 0;
    mode->CellFineToWorld(tx, row, 8, 8, wx, wz);
    PointOver(wx, wz);
    ASSERT_FALSE(input.PickAt(input.mouse.x, input.mouse.y).has_value());
    clock.Advance(1000);
    Press();
    EXPECT_EQ(Got(), (std::vector<ActorMsg>{{CGameMode::kMsgWalkTo, tx, row, 0}}));
}
