// A player character drawn on the recording GPU: the order of its eight
// layers in every direction (the imf file putting the body or the head
// first), weapons only in their actions, draw modes, palettes, depth
// biases, the robe before or after the body, the head hung on the body and
// the headgear on the head, and the black figure of status 184.
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "effects/classic/qvn_effect.h"
#include "game_actor_fixture.h"
#include "pc_fixture.h"
#include "render/sprite_atlas_image.h"
#include "sprite_fixture.h"

namespace {

constexpr float kDepth = 100.0f;
constexpr int kRobe = 8;  // the robe's place in a drawn order
constexpr int kReady = 32, kDead = 64;

class PcDrawTest : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // One drawn slot's depth step outweighs every layer's bias.
        m_draw.factors.depthScale = 0.001f;
        m_pc.AddImf("imf\\1_1.imf", false);
        m_pc.itemClasses = {{2105, 1}};
        // The robe: a block 20 wide over the body.
        m_res.AddAct("robe\\3_1_1.act", sampleworld::SamplePcLayerAct(kPcBody));
        ::AddSprite(m_res, "robe\\3_1_1.spr", SolidSprite(20, 20, 90, 90, 90));
    }

    // The full look of a male swordsman, in action `action` facing `direction`.
    void Dress(CPc& pc, int action = kReady, int direction = 0, int accessory3 = 13)
    {
        pc.m_id = 41;
        pc.m_position[0] = 0;
        pc.m_position[2] = kDepth;
        pc.SetLook(1, 1, 5, 2, accessory3 == 185 ? 0 : 11, 12, accessory3, 2105, 0, 0);
        Face(pc, action, direction);
    }
    static void Face(CPc& pc, int action, int direction)
    {
        pc.m_baseAction = action;
        pc.m_action = action + direction;
        pc.m_motion = 0;
    }

    struct Drawn {
        int layer;
        float rhw;      // of the bottom edge
        float top;      // the quad's top on the screen
        unsigned mode;  // the render flags of its list
        uint32_t color;
        const CTexture* texture;
        float u, v;  // the top-left corner's place in the texture
    };
    // Every quad one frame queued, by the layer its width tells, in the
    // order drawn (each later slot lies nearer).
    std::vector<Drawn> Draw(CPc& pc)
    {
        r->ClearRenderList();
        pc.Render(m_view);
        std::vector<Drawn> out;
        auto add = [&](const std::vector<CRenderQuad*>& quads, unsigned mode) {
            for (const CRenderQuad* q : quads) {
                const D3DTLVERTEX* v = q->m_quadVertices;
                float left = v[0].x, right = v[0].x, top = v[0].y;
                for (int i = 1; i < 4; ++i) {
                    left = std::min(left, v[i].x);
                    right = std::max(right, v[i].x);
                    top = std::min(top, v[i].y);
                }
                out.push_back({LayerOfWidth((right - left - 1) / P()), v[2].rhw, top, mode, v[0].diffuse,
                               q->m_texture, v[0].tu, v[0].tv});
            }
        };
        add(Early(), kSpriteEarlyFlags);
        add(Blended(), kSpriteBlendFlags);
        add(Quads(r->m_opaqueList), 0);
        add(Quads(r->m_addList), kSpriteAddFlags);
        std::sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) { return a.rhw < b.rhw; });
        return out;
    }
    static std::vector<int> Order(const std::vector<Drawn>& drawn)
    {
        std::vector<int> order;
        for (const Drawn& d : drawn) order.push_back(d.layer);
        return order;
    }
    static std::optional<Drawn> Find(const std::vector<Drawn>& drawn, int layer)
    {
        for (const Drawn& d : drawn)
            if (d.layer == layer) return d;
        return std::nullopt;
    }
    // The layer of a block width (the robe is 20 wide).
    static int LayerOfWidth(float width)
    {
        const int w = int(std::lround(width));
        for (int layer = 0; layer < 8; ++layer)
            if (sampleworld::SamplePcLayerBlock(layer).width == w) return layer;
        return w == 20 ? kRobe : -1;
    }
    float P() { return r->GetScreenScale(1 / kDepth); }
    float FootY()
    {
        float x = 0, y = 0, rhw = 0;
        r->ProjectPoint({0, 0, kDepth}, m_view, &x, &y, &rhw);
        return y;
    }

    FakeGameActorNeighbours m_session;
    FakePcNeighbours m_pc{m_res};
};

TEST_F(PcDrawTest, GoldenOrderInEveryDirection)
{
    // Front: the imf's two layers, then the low, middle and top headgear,
    // weapon, glow, shield. Back: the shield first. With the head first the
    // body changes places with the low headgear.
    const std::vector<int> front = {0, 1, 4, 3, 2, 5, 6, 7}, back = {7, 0, 1, 4, 3, 2, 5, 6};
    const std::vector<int> frontHeadFirst = {1, 4, 0, 3, 2, 5, 6, 7}, backHeadFirst = {7, 1, 4, 0, 3, 2, 5, 6};
    for (bool headFirst : {false, true}) {
        m_pc.AddImf("imf\\1_1.imf", headFirst);
        for (int direction = 0; direction < 8; ++direction) {
            SCOPED_TRACE(testing::Message() << "direction " << direction << (headFirst ? " head first" : ""));
            CPc pc;
            Dress(pc, kReady, direction);
            const bool isBack = direction >= 2 && direction <= 5;
            const std::vector<Drawn> drawn = Draw(pc);
            EXPECT_EQ(Order(drawn), isBack ? (headFirst ? backHeadFirst : back) : (headFirst ? frontHeadFirst : front));
            // Draw modes: the top and middle headgear blended by depth, the
            // rest early.
            for (const Drawn& d : drawn)
                EXPECT_EQ(d.mode, d.layer >= 2 && d.layer <= 4 ? kSpriteBlendFlags : kSpriteEarlyFlags) << d.layer;
        }
    }
}

TEST_F(PcDrawTest, WeaponGlowAndShieldOnlyInTheirActions)
{
    const struct {
        int action;
        bool shown;
    } rows[] = {{0, false}, {8, false}, {16, false}, {31, false}, {32, true}, {39, true}, {40, false},
                {80, true}, {88, true}, {95, true}, {96, false}, {kDead, false}};
    for (const auto& row : rows) {
        CPc pc;
        Dress(pc, row.action - row.action % 8, row.action % 8);
        const std::vector<int> order = Order(Draw(pc));
        for (int layer : {5, 6, 7})
            EXPECT_EQ(std::count(order.begin(), order.end(), layer), row.shown ? 1 : 0)
                << "action " << row.action << " layer " << layer;
        EXPECT_EQ(order.size(), row.shown ? 8u : 5u) << row.action;
    }
}

TEST_F(PcDrawTest, LowHeadgear185IsDrawnOpaque)
{
    CPc pc;
    Dress(pc, kReady, 0, 185);  // block of layer 2's width
    const std::optional<Drawn> low = Find(Draw(pc), 2);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->mode, 0u);
}

TEST_F(PcDrawTest, HairColourZeroDrawsTheHeadWithItsOwnPalette)
{
    m_pc.AddPalette("pal\\stale.pal", 0x00FF00);
    CPc pc;
    Dress(pc);
    pc.m_headPaletteName = "pal\\stale.pal";
    const CSprRes* head = pc.GetSprLayer(kPcHead);
    ASSERT_NE(head, nullptr);
    const SpriteImageView image = ViewOfSpriteImage(*head->GetImage(0, 0));
    // The image in a palette is a place in a sprite texture.
    auto placeOf = [&](const uint32_t* palette) {
        SpriteUV uv;
        const CTexture* texture = r->FindSpriteTexture(image, palette, uv);
        return std::make_tuple(texture, uv.u0, uv.v0);
    };
    auto placeDrawn = [](const Drawn& d) { return std::make_tuple(d.texture, d.u, d.v); };
    const auto* stale = dynamic_cast<CPaletteRes*>(m_res.resources["pal\\stale.pal"].get());

    pc.m_headPalette = 0;
    std::optional<Drawn> drawn = Find(Draw(pc), kPcHead);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(placeDrawn(*drawn), placeOf(head->m_palette));
    pc.m_headPalette = 1;
    drawn = Find(Draw(pc), kPcHead);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(placeDrawn(*drawn), placeOf(stale->m_palette));
    EXPECT_NE(placeOf(stale->m_palette), placeOf(head->m_palette));
}

TEST_F(PcDrawTest, DepthBiasesNearAndFar)
{
    // No depth step and no slope: every layer's depth is the foot's plus its
    // bias.
    m_draw.factors.depthScale = 0;
    m_draw.factors.tanFactor = 0;
    const std::map<int, float> nearBias = {{1, 0.000025f}, {2, 0.000027f}, {3, 0.00004f}, {4, 0.00003f},
                                           {5, 0.00006f}};
    for (float distance : {319.0f, 320.0f, 400.0f}) {
        SCOPED_TRACE(distance);
        m_draw.factors.cameraDistance = distance;
        CPc pc;
        Dress(pc);
        const std::vector<Drawn> drawn = Draw(pc);
        const std::optional<Drawn> body = Find(drawn, kPcBody);
        ASSERT_TRUE(body);
        for (const Drawn& d : drawn) {
            const auto bias = nearBias.find(d.layer);
            float expected = bias == nearBias.end() ? 0 : bias->second;
            if (distance >= 320 && d.layer != kPcWeapon) expected = 0;
            EXPECT_NEAR(d.rhw - body->rhw, expected, 0.000002f) << "layer " << d.layer;
        }
    }
}

TEST_F(PcDrawTest, RobeBeforeOrAfterTheBodyAndNoneWhileDead)
{
    {
        SCOPED_TRACE("on top");
        m_pc.robeOnTop = true;
        CPc pc;
        Dress(pc, kReady, 1);
        pc.SetRobe(3, 0);
        EXPECT_EQ(Order(Draw(pc)), (std::vector<int>{0, kRobe, 1, 4, 3, 2, 5, 6, 7}));
        ASSERT_FALSE(m_pc.robeQuestions.empty());
        const FakePcNeighbours::RobeQuestion& q = m_pc.robeQuestions.back();
        EXPECT_EQ(q.robe, 3);
        EXPECT_EQ(q.sex, 1);
        EXPECT_EQ(q.job, 1);
        EXPECT_EQ(q.action, kReady + 1);
        EXPECT_EQ(q.motion, 0);
        // Dead: no robe.
        Face(pc, kDead, 1);
        EXPECT_EQ(Order(Draw(pc)), (std::vector<int>{0, 1, 4, 3, 2}));
    }
    {
        SCOPED_TRACE("below");
        m_pc.robeOnTop = false;
        CPc pc;
        Dress(pc, kReady, 1);
        pc.SetRobe(3, 0);
        // The robe follows the body's last drawing: none before the first.
        EXPECT_EQ(Order(Draw(pc)), (std::vector<int>{0, 1, 4, 3, 2, 5, 6, 7}));
        EXPECT_EQ(Order(Draw(pc)), (std::vector<int>{kRobe, 0, 1, 4, 3, 2, 5, 6, 7}));
        Face(pc, kDead + 2, 0);
        EXPECT_EQ(Order(Draw(pc)), (std::vector<int>{0, 1, 4, 3, 2}));
        // A kept robe stays.
        pc.SetRobe(0, 1);
        EXPECT_EQ(pc.m_robe, 3);
    }
}

TEST_F(PcDrawTest, HeadHangsOnTheBodyAndHeadgearOnTheHeadOfItsOwnActor)
{
    // Hair style 6 has a head without an anchor: nothing hangs it.
    m_pc.missing.insert("head\\6_1");
    sprites::ActData plainHead = sampleworld::SamplePcLayerAct(kPcHead);
    for (auto& action : plainHead.actions)
        for (auto& motion : action) motion.attachPoints.clear();
    m_res.AddAct("head\\6_1.act", plainHead);
    ::AddSprite(m_res, "head\\6_1.spr", sampleworld::SamplePcLayerSprite(kPcHead));

    CPc hung, loose;
    Dress(hung);
    Dress(loose);
    loose.SetHeadSprite(6);
    const float foot = FootY(), p = P();
    // The body's anchor is its top edge (32 up), the head's and headgear's
    // their origin.
    std::vector<Drawn> drawn = Draw(hung);
    EXPECT_NEAR(Find(drawn, kPcHead)->top, foot + (-14 - 32) * p, 1.0f);
    EXPECT_NEAR(Find(drawn, kPcAccessory1)->top, foot + (-20 - 32) * p, 1.0f);
    // The next actor's head has no anchor: its headgear hangs at its own
    // origin, not on the last actor's head.
    drawn = Draw(loose);
    EXPECT_NEAR(Find(drawn, kPcHead)->top, foot - 14 * p, 1.0f);
    EXPECT_NEAR(Find(drawn, kPcAccessory1)->top, foot - 20 * p, 1.0f);
}

TEST_F(PcDrawTest, Status184ShowsAHiddenCharacterBlack)
{
    CPc pc;
    Dress(pc);
    pc.m_visible = 0;
    EXPECT_TRUE(Draw(pc).empty());
    m_pc.statuses = {184};
    const std::vector<Drawn> drawn = Draw(pc);
    EXPECT_EQ(drawn.size(), 8u);
    for (const Drawn& d : drawn) EXPECT_EQ(d.color, 0xFF000000u) << d.layer;
    // A cloaked character (effect-state bit 6) stays unseen.
    pc.m_effectState |= 1u << 6;
    pc.SetColor(-1, 255, 255, 255);
    EXPECT_TRUE(Draw(pc).empty());
}

// --- Disguise, the spin offset and footprints ---
TEST_F(PcDrawTest, DisguisedCharacterDrawsTheMonsterBodyAlone)
{
    // "몬스터\mob1002": the monster drawn as the body's block.
    const std::string stem = std::string("\xb8\xf3\xbd\xba\xc5\xcd\\") + "mob1002";
    m_pc.AddLayerFiles(stem, kPcBody);
    CPc pc;
    pc.m_disguise = 1002;
    Dress(pc);
    pc.SetBodySprite(1);
    std::vector<Drawn> drawn = Draw(pc);
    EXPECT_EQ(Order(drawn), std::vector<int>{kPcBody});
    EXPECT_EQ(drawn[0].mode, kSpriteEarlyFlags);

    // Dead, it holds the last motion of the monster's death.
    pc.m_state = 3;
    Draw(pc);
    EXPECT_EQ(pc.m_baseAction, 32);
    EXPECT_EQ(pc.m_motion, pc.GetActLayer(kPcBody)->GetMotionCount(pc.m_action) - 1);
}

TEST_F(PcDrawTest, SpinFlagSwingsTheWholeFigure)
{
    CPc pc;
    Dress(pc);
    const std::vector<Drawn> still = Draw(pc);
    pc.m_fxFlags = 0x40;
    // Past the turn's 36 steps: no turn, the figure at the bottom of the
    // circle, 80 pixels down.
    pc.m_fxStep = 54;
    const std::vector<Drawn> swung = Draw(pc);
    ASSERT_EQ(Order(swung), Order(still));
    for (size_t i = 0; i < still.size(); ++i)
        EXPECT_NEAR(swung[i].top - still[i].top, 80 * P(), 1.0f) << still[i].layer;
}

TEST_F(PcDrawTest, TrailMarksFollowTheDrawing)
{
    CPc pc;
    Dress(pc);
    pc.m_effectState = 1u << 14;
    for (int frame = 0; frame < 25; ++frame) {
        pc.m_position[0] += 0.5f;
        Draw(pc);
    }
    std::vector<int> marks;
    for (const auto& mark : m_pc.marks) marks.push_back(mark.effectId);
    EXPECT_EQ(marks, (std::vector<int>{326, 327}));
}
// --- end of disguise, the spin offset and footprints ---

} // namespace
