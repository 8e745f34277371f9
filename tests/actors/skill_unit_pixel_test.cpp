// Ground skill units on the sample map through the camera on a real OpenGL
// device: a graffiti's letters lie on the ground around its cell, a trap's
// model stands in its colour on its cell, and a trap whose model is missing
// leaves the ground as it was.
#include <algorithm>

#include "../world/sample_map_sprite_fixture.h"
#include "actors/skills/graffi_skill.h"
#include "actors/skills/skill.h"
#include "actors/skills/skill_unit_neighbours.h"
#include "files/formats/bitmap_res.h"
#include "files/formats/rsm_res.h"
#include "files/pixel_kind.h"
#include "render/texture.h"
#include "game_actor_fixture.h"
#include "models/rsm_writer.h"
#include "sample_ground_units.h"

namespace {

// Puts real skill units into a loaded CWorld and judges them by counting pixels of one colour in
// the frame read back. SetUp loads the map with solid-colour textures and stands a hidden player
// on the unit's cell; AddSampleFiles then supplies the resources, and the tests call it before
// they lay a unit. The units reach the world's ground and model list through
// WorldSkillUnitNeighbours. Around draws a frame and hands the pixels near a world point to Count.
// TearDown removes the units while those neighbours are still installed.
constexpr int kMapWidth = 24, kMapHeight = 16;
constexpr int kUnitX = 5, kUnitY = 4;  // dry ground west of the pond

// The client's way for the units, over the test's world.
class WorldSkillUnitNeighbours final : public ISkillUnitNeighbours {
public:
    // The destructor leaves a null pointer installed, so units that still have a model or texture
    // to give back must be gone before this object is.
    explicit WorldSkillUnitNeighbours(CWorld& world) : m_world(world) { shell::Install<ISkillUnitNeighbours>(this); }
    ~WorldSkillUnitNeighbours() override { shell::Install<ISkillUnitNeighbours>(nullptr); }
    bool IsPartyMember(int32_t) override { return false; }
    void LaunchEffectAtPos(const float[3], int, int, int) override {}
    void AddDynamicModel(C3dObject* model) override { m_world.AddDynamicModel(model); }
    void RemoveDynamicModel(C3dObject* model) override { m_world.RemoveDynamicModel(model); }
    CTexture* MakeTexture(int width, int height, const uint32_t* pixels) override
    {
        return g_texMgr->CreateTextureFromPixels(width, height, pixels, kPixelArgb4444, false);
    }
    // Deletes the texture outright, so a unit must hand back only what MakeTexture gave it, and
    // must not touch it afterwards.
    void ReleaseTexture(CTexture* texture) override { delete texture; }
    void DrawCellDecal(const C3dMatrix& view, int32_t cx, int32_t cz, uint32_t argb, CTexture* texture,
                       const float uv[4][2]) override
    {
        if (m_world.m_ground) m_world.m_ground->DrawCellDecal(view, cx, cz, argb, texture, uv);
    }
    float GetPlayerRotation() override { return 0; }

private:
    CWorld& m_world;
};

class SkillUnitPixelTest : public SampleMapSpritePixelTest {
protected:
    void SetUp() override
    {
        SampleMapSpritePixelTest::SetUp();
        // With lightmaps off the ground keeps the plain colour of its texture, which the graffiti
        // test compares with kGrass.
        g_lightmapOn = 0;
        // The trap's texture beside the map's solid colours.
        g_texMgr->SetBitmapLoader([](const char* name, TexBitmap& out) {
            const std::string n = name;
            // The texture is chosen by a part of its name, and a name that matches neither word
            // gets grass, so no request fails. The plate's 200, 60, 40 is what Reddish looks for.
            const Rgb colour = n.find("plate") != std::string::npos  ? Rgb{0xC8, 0x3C, 0x28}
                               : n.find("water") != std::string::npos ? kWater
                                                                       : kGrass;
            out = Solid(colour);
            return true;
        });
        // The loader is set before this call, so textures the map asks for while loading already
        // come from it.
        m_world.Load();
        ASSERT_NE(m_world.m_attr, nullptr);
        ShowTexturesAlone();
        // The mode's ground heights now come from the loaded map, the same source the tests use
        // for the point they look at.
        m_mode.heights = m_world.m_attr;
        CPlayer& player = *m_world.m_player;
        m_mode.CellToWorld(kUnitX, kUnitY, player.m_position[0], player.m_position[2]);
        player.m_position[1] = m_world.m_attr->GetHeight(player.m_position[0], player.m_position[2]);
        // The player stands on the very cell under test, so it is hidden to keep its sprite out of
        // the counted pixels.
        player.m_visible = 0;
        m_mode.player = &player;
        m_actors.playerId = 2000001;
    }
    void TearDown() override
    {
        // Each test lays only one of the two ids. This comes before the base class's TearDown,
        // while m_world and m_units both still stand.
        for (int32_t id : {61, 62}) m_world.RemoveSkill(id);
        SampleMapSpritePixelTest::TearDown();
    }
    // The glyph sheet and the trap model as the sample world writes them.
    void AddSampleFiles(bool withModel)
    {
        const bitmaps::Picture sheet = sampleworld::GlyphSheet();
        auto bitmap = std::make_unique<CBitmapRes>();
        bitmap->Create(sheet.width, sheet.height);
        // The alpha byte is forced to 255, so each pixel of the sheet is opaque whatever the
        // picture holds there.
        for (size_t i = 0; i < sheet.pixels.size(); ++i) bitmap->m_pixels[i] = 0xFF000000u | sheet.pixels[i];
        m_actors.resources[CGraffiSkill::kGlyphSheet] = std::move(bitmap);
        if (!withModel) return;
        // The probe never enters the world; it only tells which file name unit type 143 asks for,
        // so the model is stored under the name the real unit will look up.
        CSkill probe;
        probe.m_job = 143;
        const std::vector<uint8_t> bytes = models::WriteRsm(sampleworld::TrapModel());
        auto model = std::make_unique<C3dModelRes>();
        ASSERT_TRUE(model->ReadFrom(bytes.data(), bytes.size()));
        m_actors.resources[probe.GetTrapModelName()] = std::move(model);
    }
    CSkill* LayTrap()
    {
        auto* unit = new CSkill(61);
        unit->m_id = 61;
        unit->m_creatorId = m_actors.playerId;
        m_world.AddSkill(unit);
        SKILL_UNIT_INFO info{};
        info.m_id = 61;
        info.m_creatorId = m_actors.playerId;
        info.m_unitJob = 143;
        info.m_x = kUnitX;
        info.m_y = kUnitY;
        info.m_visible = 1;
        // The record is passed as a plain address and dies when LayTrap returns, so the unit has
        // to take what it needs during this call.
        unit->SendMsg(nullptr, CSkill::kMsgAppear, reinterpret_cast<intptr_t>(&info));
        return unit;
    }
    // The frame's pixels in a box of `half` pixels around a world point.
    std::vector<uint32_t> Around(CView& view, const float position[3], int half)
    {
        DrawFrame(view);
        const ScreenPoint at = Project(view, position, 1);
        const std::vector<uint32_t> px = ReadBack();
        std::vector<uint32_t> out;
        // The box is 2 x half + 1 pixels wide and high: 13 x 13 = 169 for a half of 6. Pixels
        // outside the frame are skipped, so the result can be shorter.
        for (int y = int(at.y) - half; y <= int(at.y) + half; ++y)
            for (int x = int(at.x) - half; x <= int(at.x) + half; ++x)
                if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) out.push_back(px[size_t(y) * kWidth + size_t(x)] & 0xFFFFFF);
        return out;
    }
    static size_t Count(const std::vector<uint32_t>& px, bool (*test)(uint32_t))
    {
        return size_t(std::count_if(px.begin(), px.end(), test));
    }
    static bool White(uint32_t p) { return Near(p, 255, 255, 255, 30); }
    // Compares the channels with each other so that shading does not matter much: the plate's 200,
    // 60, 40 passes, and so does half of it, 100, 30, 20.
    static bool Reddish(uint32_t p)
    {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        return r > 60 && r > g + 30 && r > b + 30;
    }

    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_mode{kMapWidth, kMapHeight};
    // Declared last and so destroyed first; TearDown has removed the units by then.
    WorldSkillUnitNeighbours m_units{m_world};
};

TEST_F(SkillUnitPixelTest, TheGraffitisLettersLieOnTheGroundAroundItsCell)
{
    AddSampleFiles(false);
    CView view(m_viewNeighbours);
    AimFixedCamera(view);
    float centre[3];
    m_mode.CellToWorld(kUnitX, kUnitY, centre[0], centre[2]);
    centre[1] = m_world.m_attr->GetHeight(centre[0], centre[2]);
    // The count before the graffiti is laid shows that the ground has no white of its own, so
    // white found later must come from the letters.
    EXPECT_EQ(Count(Around(view, centre, 60), White), 0u);  // bare ground

    auto* graffiti = new CGraffiSkill;
    graffiti->m_id = 62;
    m_world.AddSkill(graffiti);
    graffiti->SendGraffitiMsg(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>("Mind the frogs"), kUnitX,
                              kUnitY);
    ASSERT_NE(graffiti->m_textTexture, nullptr);
    const std::vector<uint32_t> px = Around(view, centre, 60);
    EXPECT_GT(Count(px, White), 30u);   // the letters
    // Grass must still show inside the box, which a decal painted solid over its cells would not
    // allow.
    EXPECT_GT(Count(px, [](uint32_t p) { return Near(p, kGrass.r, kGrass.g, kGrass.b, 30); }), 30u);  // between them
}

TEST_F(SkillUnitPixelTest, TheTrapsModelStandsInItsColourOnItsCell)
{
    AddSampleFiles(true);
    CView view(m_viewNeighbours);
    AimFixedCamera(view);
    const CSkill* unit = LayTrap();
    ASSERT_TRUE(unit->HasTrapModel());
    EXPECT_GT(Count(Around(view, unit->m_position, 6), Reddish), 10u);
}

TEST_F(SkillUnitPixelTest, ATrapWithoutItsModelLeavesTheGroundBare)
{
    AddSampleFiles(false);
    CView view(m_viewNeighbours);
    AimFixedCamera(view);
    const CSkill* unit = LayTrap();
    EXPECT_FALSE(unit->HasTrapModel());
    // Same cell, camera and box as in the test before, so this also shows that the ground adds
    // nothing to that test's reddish count.
    EXPECT_EQ(Count(Around(view, unit->m_position, 6), Reddish), 0u);
}

} // namespace
