// Mercenaries drawn in layers: each layer's file by job, the head placed by
// the attach points of body and head, the gear by those of head and gear,
// standing motions, weapon motions, the gear's render flags and depths, and
// one pick box per layer.
#include <iconv.h>

#include "files/formats/act_res.h"
#include "sprite_fixture.h"

namespace {

// The client's file names are CP949 bytes.
std::string Cp949(const std::string& utf8)
{
    iconv_t cd = iconv_open("CP949", "UTF-8");
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* dst = out.data();
    iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

class SpriteMercenaryTest : public SpriteTest {
protected:
    // A layer file of one action whose motions each hold one 2 x 2 clip.
    void AddLayer(const std::string& utf8Name, std::vector<sprites::ActMotionData> motions)
    {
        sprites::ActData data;
        data.actions = {std::move(motions)};
        m_res.AddAct(Cp949(utf8Name) + ".act", data);
        AddSprite(Cp949(utf8Name) + ".spr", {{2, 2}});
    }
    static sprites::ActMotionData Motion(int x, int y, std::vector<sprites::ActAttachPointData> attach = {})
    {
        sprites::ActMotionData motion;
        motion.layers = {Clip(x, y)};
        motion.attachPoints = std::move(attach);
        return motion;
    }
    float P() { return r->GetScreenScale(0.01f); }
    // The top-left corner of a queued quad, without the half-pixel offset.
    static std::pair<float, float> Corner(const CRenderQuad* quad)
    {
        return {quad->m_quadVertices[0].x - 0.5f, quad->m_quadVertices[0].y - 0.5f};
    }
};

TEST_F(SpriteMercenaryTest, SwordsmanLayersFromTheirFilesAndAttachPoints)
{
    // Standing (action 0) shows motion 0 of body, head and gear; the weapon
    // and its glow show the object's motion 1.
    sprites::ActData body;
    body.actions = {{Motion(0, 0, {{0, -10, 7}}), Motion(50, 0)}};
    AddBody(body, {{2, 2}});
    AddLayer("인간족\\머리통\\남\\12_남", {Motion(0, 0, {{1, -2, 7}})});
    AddLayer("인간족\\용병\\검용병_검", {Motion(0, 0), Motion(20, 0)});
    AddLayer("인간족\\용병\\검용병_검_검광", {Motion(0, 0), Motion(20, 0)});
    AddLayer("악세사리\\남\\남_반창고", {Motion(0, 0, {{0, 1, 7}})});

    ProbeObject object;
    object.m_position[2] = 100;
    object.m_pickable = 1;
    object.m_action = 0;
    object.m_motion = 1;
    object.RenderMercenary(View(), 6037);

    const float p = P();
    const auto early = Early();  // body, head, weapon, glow: render flags 257
    ASSERT_EQ(early.size(), 4u);
    const std::pair<float, float> expected[4] = {
        {128, 128}, {128 - p, 128 - 8 * p}, {128 + 20 * p, 128}, {128 + 20 * p, 128}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(Corner(early[i]).first, expected[i].first, 1e-3) << i;
        EXPECT_NEAR(Corner(early[i]).second, expected[i].second, 1e-3) << i;
    }
    // Head gear: blended (flags 1), placed by head minus gear attach point
    // plus the head's offset, (1, -3) + (-1, -8), and raised by 0.0001.
    const auto gear = Blended();
    ASSERT_EQ(gear.size(), 1u);
    EXPECT_NEAR(Corner(gear[0]).first, 128, 1e-3);
    const float top = 128 - 11 * p;
    EXPECT_NEAR(Corner(gear[0]).second, top, 1e-3);
    const float raise = 7 * 0.0001f + object.m_screenScale * 0.001f;  // layer 4 as depth index
    EXPECT_NEAR(gear[0]->m_quadVertices[0].rhw, 1 / ((top - 128) * 0.002f + 100) + raise + 0.0001f, 1e-7);
    EXPECT_EQ(object.boxes.size(), 5u);
    EXPECT_EQ(object.m_drawn, 1);
}

TEST_F(SpriteMercenaryTest, ExtraGearKeepsTheLastGearOffsetWithoutAMatchingAttachPoint)
{
    AddBody(OneMotion({Clip(0, 0)}, {{0, 0, 7}}), {{2, 2}});
    AddLayer("인간족\\머리통\\남\\21_남", {Motion(0, 0, {{0, 0, 7}})});
    AddLayer("악세사리\\남\\남_태양신의모자", {Motion(0, 0, {{-3, 4, 7}})});   // offset (3, -4)
    AddLayer("악세사리\\남\\남_요정의귀", {Motion(0, 0, {{9, 9, 8}})});        // other id: keeps (3, -4)
    AddLayer("악세사리\\남\\남_사이클롭스아이", {Motion(0, 0, {{2, 0, 7}})});  // offset (-2, 0)

    ProbeObject object;
    object.m_position[2] = 100;
    object.RenderMercenary(View(), 6046);

    const float p = P();
    const auto gear = Blended();
    ASSERT_EQ(gear.size(), 3u);
    const std::pair<float, float> expected[3] = {{128 + 3 * p, 128 - 4 * p}, {128 + 3 * p, 128 - 4 * p}, {128 - 2 * p, 128}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(Corner(gear[i]).first, expected[i].first, 1e-3) << i;
        EXPECT_NEAR(Corner(gear[i]).second, expected[i].second, 1e-3) << i;
    }
    // Layer 6 is raised 0.00008 above layer 4 (depth index 2 higher too).
    const float d4 = gear[0]->m_quadVertices[2].rhw, d6 = gear[1]->m_quadVertices[2].rhw;
    EXPECT_NEAR(d6 - d4, 2 * 0.0001f + 0.00008f, 1e-7);
    // No weapon files: those layers draw nothing and set no position; the
    // job has no fifth-layer gear, so none is asked for.
    // Not pickable: each drawn layer registers the empty box.
    ASSERT_EQ(object.boxes.size(), 5u);
    EXPECT_EQ(object.boxes[4], (std::vector<int>{256, 256, 0, 0, 128, 128}));
    EXPECT_EQ(object.screenPosCalls, 0);
    for (const std::string& name : m_res.requested) EXPECT_EQ(name.find(Cp949("토스트")), std::string::npos);
}

TEST_F(SpriteMercenaryTest, JobsOutsideTheMercenariesDrawNothing)
{
    AddBody(OneMotion({Clip(0, 0)}), {{2, 2}});
    ProbeObject object;
    object.m_position[2] = 100;
    object.m_drawn = 0;
    object.RenderMercenary(View(), 6016);
    object.RenderMercenary(View(), 6047);
    EXPECT_EQ(QueuedCount(), 0u);
    EXPECT_EQ(object.m_drawn, 0);
}

} // namespace
