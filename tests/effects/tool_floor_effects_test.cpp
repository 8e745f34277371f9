// The map-placed floors and rings (1025, 1024), the trap decals (1069..1071),
// the turning floor picture (1056) and the floating sign (1039) over the
// particle pools and the recording renderer: what Init builds, how the
// particles step and what Render queues.
#include <gtest/gtest.h>

#include <cmath>

#include "recording_effect_fixture.h"
#include "effects/classes/bind_trap_effect.h"
#include "effects/classes/common_floor_effect.h"
#include "effects/classes/evils_paw_effect.h"
#include "effects/classes/magic_floor_effect.h"
#include "effects/classes/map_chain_effect.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

class ToolFloorEffectsTest : public EffectRecordingTest {
protected:
    template <class T>
    T* Spawn(int id, int owner = 0)
    {
        return dynamic_cast<T*>(M().SpawnEffect(owner, id, 0, 0, 0, 0));
    }
    void Steps(CEffect& e, int n)
    {
        for (int i = 0; i < n; ++i) e.OnProcess();
    }
    // Where a corner of a flat quad lands: the particle's matrix applied
    // to the unit quad's corner (x, y, 1).
    static C3dVector Corner(const C3dMatrix& m, float x, float y)
    {
        C3dVector out;
        out.Transform(C3dVector{x, y, 1}, m);
        return out;
    }
};

TEST_F(ToolFloorEffectsTest, ParticlesAndQuadsPerClass)
{
    struct Row {
        const char* name;
        int id;
        size_t particles, quads;
    };
    const Row rows[] = {
        {"the magic floor: 6 layers and 8 rings of 21, the first of each ring not drawn", 1025, 6 + 168, 6 + 160},
        {"the chain rings: 5 rings x 2 sets x 6 chains of 21", 1024, 1260, 1200},
        {"the small trap", 1069, 1, 1},
        {"the large trap", 1071, 1, 1},
        {"the floor picture's two copies", 1056, 2, 2},
        {"the sign", 1039, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CEffect* e = M().SpawnEffect(7, row.id, 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        size_t particles = 0;
        if (auto* floor = dynamic_cast<CMagicFloorEffect*>(e))
            particles = floor->m_layerParticles.size() + floor->m_cloudParticles.size();
        else if (auto* chain = dynamic_cast<CMapChainEffect*>(e)) particles = chain->m_particles.size();
        else if (auto* trap = dynamic_cast<CBindTrapEffect*>(e)) particles = trap->m_particles.size();
        else if (auto* picture = dynamic_cast<CCommonFloorEffect*>(e)) particles = picture->m_particles.size();
        else if (auto* sign = dynamic_cast<CEvilsPawEffect*>(e)) particles = sign->m_particles.size();
        EXPECT_EQ(particles, row.particles);
        M().Process();
        EXPECT_EQ(Drawn(*e), row.quads);
        M().ClearEffects();
    }
}

TEST_F(ToolFloorEffectsTest, TheMagicFloorSpinsItsLayersAndCyclesItsClouds)
{
    auto* floor = Spawn<CMagicFloorEffect>(1025);
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->m_layerParticles.size(), 6u);
    ASSERT_EQ(floor->m_cloudParticles.size(), 168u);
    const CParticle& layer4 = *floor->m_layerParticles[4];
    floor->OnProcess();
    EXPECT_EQ(layer4.m_angle, 359.0f);  // -1 degree a step, from 0
    EXPECT_EQ(floor->m_layerParticles[2]->m_angle, 2.0f);
    // Every cloud segment starts its cycle at alpha 51 ...
    for (const CParticle* segment : floor->m_cloudParticles) EXPECT_EQ(segment->m_alpha, 51);
    Steps(*floor, 49);
    // ... the ring has opened to 180 degrees by step 50 and stays so.
    for (const CParticle* segment : floor->m_cloudParticles) EXPECT_EQ(segment->m_userData.i[2], 180);
    Steps(*floor, 10);
    EXPECT_EQ(floor->m_cloudParticles[0]->m_userData.i[2], 180);
    Steps(*floor, 163 - 60);  // ages 0..162 stepped
    for (const CParticle* segment : floor->m_cloudParticles) EXPECT_EQ(segment->m_alpha, 0);
    Steps(*floor, 300 - 163 + 1);  // ages up to 300
    for (const CParticle* segment : floor->m_cloudParticles) EXPECT_EQ(segment->m_alpha, 51);
    Steps(*floor, 300);  // age 600
    EXPECT_EQ(floor->m_cloudParticles[100]->m_alpha, 51);

    // Segment 20 of a ring lies 20 x 9 degrees round from its segment 0,
    // on the ring's radius at its height, and links to segment 19.
    const CParticle& first = *floor->m_cloudParticles[21];
    const CParticle& last = *floor->m_cloudParticles[41];
    const CParticle& before = *floor->m_cloudParticles[40];
    const int a0 = int(first.m_angle), a20 = (a0 + 180) % 360;
    EXPECT_NEAR(last.m_vertex[3].x, 11.0f * CosDeg(a20), 1e-4);
    EXPECT_NEAR(last.m_vertex[3].z, 11.0f * SinDeg(a20), 1e-4);
    EXPECT_EQ(last.m_vertex[3].y, -43.0f);
    EXPECT_EQ(last.m_vertex[2].x, before.m_vertex[3].x);
    EXPECT_EQ(last.m_vertex[0].z, before.m_vertex[1].z);
}

TEST_F(ToolFloorEffectsTest, TheMagicFloorTakesTheToolsSizeAngleAndAlpha)
{
    auto* floor = Spawn<CMagicFloorEffect>(1025);
    ASSERT_NE(floor, nullptr);
    Steps(*floor, 30);
    const int cloudAlpha = floor->m_cloudParticles[5]->m_alpha;
    floor->m_toolSize = 10;
    floor->m_toolAngle = 45;
    floor->m_toolAlpha = 128;
    floor->ApplyParams();
    for (const CParticle* layer : floor->m_layerParticles) {
        EXPECT_EQ(std::tuple(layer->m_scale, layer->m_angle, layer->m_alpha, layer->m_srcBlend, layer->m_destBlend,
                             layer->m_age),
                  std::tuple(10.0f, 45.0f, 128, 5, 7, 0));
    }
    EXPECT_EQ(floor->m_cloudParticles[5]->m_alpha, cloudAlpha);  // the clouds keep theirs
    floor->OnProcess();
    EXPECT_EQ(floor->m_layerParticles[0]->m_angle, 46.0f);  // it spins on from there
    // 20 units wide, lying flat.
    const C3dVector right = Corner(floor->m_layerParticles[0]->m_matrix, 1, 0);
    const C3dVector left = Corner(floor->m_layerParticles[0]->m_matrix, -1, 0);
    EXPECT_NEAR(std::hypot(right.x - left.x, right.z - left.z), 20.0f, 1e-3);
    EXPECT_NEAR(right.y, left.y, 1e-4);
}

TEST_F(ToolFloorEffectsTest, TheChainRingsSlideAndTheirSecondSetFades)
{
    auto* chain = Spawn<CMapChainEffect>(1024);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->m_particles.size(), 1260u);
    // One ring: chains 0..5 steady, 6..11 fading, 21 segments each.
    CParticle& steady = *chain->m_particles[21 + 3];
    CParticle& fading = *chain->m_particles[6 * 21 + 3];
    EXPECT_EQ(std::tuple(steady.m_state, steady.m_srcBlend, steady.m_destBlend), std::tuple(1, 5, 6));
    EXPECT_EQ(std::tuple(fading.m_state, fading.m_srcBlend, fading.m_destBlend), std::tuple(6, 5, 7));

    steady.m_angle = 359.5f;
    chain->OnProcess();
    EXPECT_EQ(steady.m_angle, 0.5f);

    struct Age {
        int age;
        int alpha;
    };
    int stepped = 1;
    for (const Age& at : {Age{250, 255}, Age{300, 105}, Age{340, 0}, Age{599, 0}, Age{690, 255}}) {
        Steps(*chain, at.age + 1 - stepped);  // the steps of ages 0..at.age
        stepped = at.age + 1;
        EXPECT_EQ(fading.m_alpha, at.alpha) << at.age;
        EXPECT_EQ(steady.m_alpha, 255) << at.age;
    }
    // 600 of the 1200 quads drawn blend with the destination's alpha.
    EXPECT_EQ(Drawn(*chain), 1200u);
    int faded = 0;
    for (const CParticle* segment : chain->m_particles) faded += segment->m_index > 0 && segment->m_destBlend == 7;
    EXPECT_EQ(faded, 600);

    // The ring tilted 95 degrees lies almost along the x axis, its lowest
    // point on the effect's position.
    const int ring95 = 2 * 12 * 21;
    for (int i = 0; i < 12 * 21; ++i) {
        const CParticle& segment = *chain->m_particles[size_t(ring95 + i)];
        ASSERT_EQ(segment.m_userData.i[1], 95);
        const float centreZ = (segment.m_vertex[1].z + segment.m_vertex[3].z) / 2;
        EXPECT_LE(std::fabs(centreZ), 14.0f * std::fabs(CosDeg(95)) + 1e-4f);
        EXPECT_GE(segment.m_vertex[1].y, -28.0f - 1e-4f);
        EXPECT_LE(segment.m_vertex[1].y, 0.0f + 1e-4f);
    }
}

TEST_F(ToolFloorEffectsTest, TrapDecalsAreFlatSquaresTheCameraDoesNotTurn)
{
    struct Row {
        int id;
        float width;
    };
    for (const Row& row : {Row{1069, 18}, Row{1070, 30}, Row{1071, 42}}) {
        SCOPED_TRACE(row.id);
        auto* trap = Spawn<CBindTrapEffect>(row.id, 7);
        ASSERT_NE(trap, nullptr);
        ASSERT_EQ(trap->m_particles.size(), 1u);
        const CParticle& square = *trap->m_particles[0];
        for (float longitude : {0.0f, 90.0f, 33.0f}) {
            probes.scene.camera.longitude = longitude;
            trap->OnProcess();
            // The draw turns the quad by the longitude again: the square's
            // corner (1, 1) then stands at (+w/2, -1, +-w/2) in the world.
            C3dMatrix turn;
            turn.MakeRotateY(longitude / 180.0f * 3.141592f);
            C3dMatrix placed;
            C3dMatrix::Multiply(placed, square.m_matrix, turn);
            const C3dVector c = Corner(placed, 1, 1);
            EXPECT_NEAR(std::fabs(c.x), row.width / 2, 1e-3) << longitude;
            EXPECT_NEAR(std::fabs(c.z), row.width / 2, 1e-3) << longitude;
            EXPECT_NEAR(c.y, -1.0f, 1e-3) << longitude;
        }
        M().ClearEffects();
    }
    // Another id given to the trap's class draws nothing but lives on.
    M().ReplaceAllocator(1025, std::make_unique<CEffectAllocator<CBindTrapEffect>>());
    auto* other = Spawn<CBindTrapEffect>(1025, 7);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->m_particles.empty());
    EXPECT_EQ(Drawn(*other), 0u);
    EXPECT_TRUE(other->IsOwnerValid());
}

TEST_F(ToolFloorEffectsTest, TheFloorPictureTurnsAndTakesTheToolFields)
{
    auto* picture = Spawn<CCommonFloorEffect>(1056, 7);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->m_particles.size(), 2u);
    CParticle& a = *picture->m_particles[0];
    CParticle& b = *picture->m_particles[1];
    EXPECT_EQ(std::tuple(a.m_angle, b.m_angle, a.m_alpha, a.m_scale), std::tuple(0.0f, 180.0f, 90, 5.0f));
    Steps(*picture, 60);
    EXPECT_EQ(std::tuple(a.m_angle, b.m_angle), std::tuple(0.0f, 180.0f));
    a.m_angle = 359;
    picture->OnProcess();
    EXPECT_EQ(a.m_angle, 5.0f);

    picture->m_toolSize = 12;
    picture->m_toolAngle = 30;
    picture->m_toolAlpha = 77;
    picture->m_toolPhaseStep = 2;
    picture->ApplyParams();
    for (const CParticle* copy : picture->m_particles)
        EXPECT_EQ(std::tuple(copy->m_scale, copy->m_angle, copy->m_alpha, copy->m_destBlend, copy->m_age),
                  std::tuple(12.0f, 30.0f, 77, 7, 0));
    picture->OnProcess();
    EXPECT_EQ(a.m_angle, 36.0f);  // the turn goes on from the tool's angle
    picture->SetColor(10, -1, 30);
    EXPECT_EQ(std::tuple(b.m_red, b.m_green, b.m_blue), std::tuple(10, 255, 30));
}

TEST_F(ToolFloorEffectsTest, TheSignCyclesItsPicturesAndTakesItsTable)
{
    auto* sign = Spawn<CEvilsPawEffect>(1039, 7);
    ASSERT_NE(sign, nullptr);
    ASSERT_EQ(sign->m_particles.size(), 1u);
    ASSERT_EQ(sign->m_textureNames.size(), 20u);
    EXPECT_EQ(sign->m_textureNames.front(), "effect\\1-1.tga");
    EXPECT_EQ(sign->m_textureNames.back(), "effect\\2-10.tga");
    // 1-1 for six steps, 1-2 from the seventh; after 2-10 back to 1-1.
    Steps(*sign, 5);
    EXPECT_EQ(sign->m_textureIndex, 0);
    sign->OnProcess();
    EXPECT_EQ(sign->m_textureIndex, 1);
    Steps(*sign, 6 * 19);
    EXPECT_EQ(sign->m_textureIndex, 0);  // 120 steps: the cycle again

    // Parameter 11 = 0: one step a picture from the next change on.
    sign->SetEvilsPawInfo(11, {0});
    const int before = sign->m_textureIndex;
    Steps(*sign, sign->m_countdown + 1);
    EXPECT_EQ(sign->m_textureIndex, (before + 1) % 20);
    sign->OnProcess();
    EXPECT_EQ(sign->m_textureIndex, (before + 2) % 20);
    // Parameter 8 changes nothing visible until parameter 0.
    sign->SetEvilsPawInfo(8, {100});
    sign->OnProcess();
    EXPECT_EQ(sign->m_particles[0]->m_scale, 50.0f);
    sign->SetEvilsPawInfo(0, {});
    EXPECT_EQ(sign->m_particles[0]->m_scale, 100.0f);
    EXPECT_EQ(sign->m_textureIndex, 0);
    // Parameter 44 lifts the sign 80 units above its owner at the next step.
    sign->SetEvilsPawInfo(44, {0, -80, 0});
    sign->OnProcess();
    EXPECT_EQ(sign->m_particles[0]->m_pos.y, -80.0f);
    // A hostile delay changes the picture every step, as -1 does.
    sign->SetEvilsPawInfo(11, {-2147483648.0});
    EXPECT_EQ(sign->m_frameDelay, -1);
    Steps(*sign, 3);
    EXPECT_TRUE(sign->IsOwnerValid());  // the sign never ends by itself
}

}  // namespace
