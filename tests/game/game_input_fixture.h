#pragma once
// The input pass on an entered map: a 40 x 40 grid of open cells with its
// quad tree, a path finder over it, a user's character that records the
// actor messages it gets, actors the test places, and passes scripted the
// way the shell's mouse reads them (a press reads 1 then 2 in the two
// passes of a frame, a release 3 then 0).
#include <array>
#include <vector>

#include "actors/player.h"
#include "game_balloon_fixture.h"
#include "world/quad/world_quad_node.h"

namespace gametest {

// The user's character: every actor message is kept.
class InputRecordingPlayer final : public CPlayer {
public:
    int SendMsg(CGameObject*, int message, intptr_t par1, intptr_t par2, intptr_t par3, intptr_t) override {
        got.push_back({message, par1, par2, par3});
        return 0;
    }
    std::vector<std::array<intptr_t, 4>> got;
};

using ActorMsg = std::array<intptr_t, 4>;

class GameInputTest : public GameBalloonTest {
protected:
    static constexpr int32_t kSize = 40, kPlayerCell = 20;

    GameInputTest() {
        grid.m_cells.assign(size_t(kSize * kSize), CAttrCell{});
        SetGrid(kSize, kSize);
        BuildQuadTree();
        input.pathFinder.SetAttr(&grid);
        player = new InputRecordingPlayer;
        mode->World()->m_objects.push_back(player);
        mode->World()->m_player = player;
        PlacePlayer(kPlayerCell, kPlayerCell);
        input.mouse.x = mode->m_oldMouseX = 300;
        input.mouse.y = mode->m_oldMouseY = 200;
        g_session.m_aid = 2000000;
        clock.Advance(10000);
    }
    ~GameInputTest() override {
        g_followTargetId = 0;
        g_followStepTime = g_followLostTime = 0;
        g_walkMark = WALK_MARK{};
    }

    // The ground's quad tree over the world's grid, as the world builds it
    // at load.
    void BuildQuadTree() {
        const C3dAttr& attr = *mode->World()->m_attr;
        CWorldQuadNode& root = mode->World()->m_quadRoot;
        root.Destroy();
        const float halfX = float(attr.m_width * attr.m_zoom) / 2, halfZ = float(attr.m_height * attr.m_zoom) / 2;
        root.m_min = {-halfX, 0, -halfZ};
        root.m_max = {halfX - 1, 0, halfZ - 1};
        root.Subdivide(0);
        root.SetAttr(&attr, 0);
        root.m_dirty = 0;
        for (auto& child : root.m_children) child->UpdateHeightRange(1);
    }
    void SetType(int32_t x, int32_t y, int32_t type) { grid.m_cells[size_t(y * kSize + x)].type = type; }
    void PlacePlayer(int32_t x, int32_t y) {
        mode->CellFineToWorld(x, y, 8, 8, player->m_position[0], player->m_position[2]);
    }
    // An actor of that job standing in the middle of a cell.
    NpcActorPlaceholder* PlaceActor(int32_t id, int job, int32_t x, int32_t y, const std::string& name = "Somebody") {
        NpcActorPlaceholder* actor = AddActor(id, job, name);
        mode->CellFineToWorld(x, y, 8, 8, actor->m_position[0], actor->m_position[2]);
        return actor;
    }
    void PointAtCell(int32_t x, int32_t y) {
        float wx = 0, wz = 0;
        mode->CellFineToWorld(x, y, 8, 8, wx, wz);
        input.PointAtGround(wx, wz);
    }
    // A pick record of an object under the pointer.
    void PickOver(int32_t id, int job, int kind, int32_t enemyFlag = 0) {
        PICK_RECORD record;
        record.left = 280, record.top = 170, record.right = 320, record.bottom = 230;
        record.id = id, record.job = job, record.kind = kind, record.tag = enemyFlag;
        input.pick = record;
    }
    void Pass(int primary, int secondary = 0) {
        input.mouse.primary = primary;
        input.mouse.secondary = secondary;
        mode->ProcessInput();
    }
    // One frame: the input pass twice.
    void Frame(int firstPrimary, int secondPrimary, int firstSecondary = 0, int secondSecondary = 0) {
        Pass(firstPrimary, firstSecondary);
        Pass(secondPrimary, secondSecondary);
    }
    void Press() { Frame(1, 2); }
    void Hold() { Frame(2, 2); }
    void Release() { Frame(3, 0); }
    void SecondaryPress() { Frame(0, 0, 1, 2); }
    void SecondaryRelease() { Frame(0, 0, 3, 0); }
    void Idle() { Frame(0, 0); }
    // What the user's character got, forgotten by the call.
    std::vector<ActorMsg> Got() {
        std::vector<ActorMsg> got;
        got.swap(player->got);
        return got;
    }
    std::vector<int> PostedIds() {
        std::vector<int> ids;
        for (const auto& [msg, a1] : ModeMsgs()) ids.push_back(msg);
        ModeMsgs().clear();
        return ids;
    }

    InputRecordingPlayer* player = nullptr;
};

} // namespace gametest
