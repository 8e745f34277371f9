// Skinned models and the animation cache on files the project's writer
// makes: animation rows from file names, meshes ready to draw, screen
// rectangles, and the cache's slots, names and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "files/file_mgr.h"
#include "files/formats/gr2_anim_cache.h"
#include "files/formats/gr2_res.h"
#include "model_fixture.h"
#include "models/glb_writer.h"
#include "temp_dir.h"

namespace {

// A job without an entry gives an empty name, from which the cache makes an empty file name for
// column 0 of that row.
class JobTable final : public IJobNames {
public:
    std::string GetJobName(int job) const override {
        auto it = names.find(job);
        return it == names.end() ? std::string() : it->second;
    }
    std::map<int, std::string> names;
};

class Gr2Test : public ModelTest {
protected:
    // The file manager is shared by the whole program, so it is emptied before it is pointed at
    // this test's folder, and TearDown empties it again and takes the folder away.
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_FALSE(m_dir.Path().empty());
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder(m_dir.Path());
        // The number after the underscore is the model's animation row: job 1000 names the model
        // of row 5, job 1286 that of row 7.
        m_jobs.names = {{1000, "bannerpole_5.gr2"}, {722, "lantern_1.gr2"}, {1286, "stonecrab_7.gr2"}};
        m_cache.Init(m_jobs);
    }
    void TearDown() override {
        m_cache.Free();
        GetFileMgr().Clear();
        GetFileMgr().SetBaseFolder("");
        ModelTest::TearDown();
    }
    // The tests load by names with backslashes and without the data folder; on disk the same files
    // lie below data/.
    void Write(const std::string& path, const models::GlbModel& model) {
        const std::vector<uint8_t> bytes = models::WriteGlb(model);
        ASSERT_TRUE(m_dir.Write("data/" + path, std::string(bytes.begin(), bytes.end())));
    }

    // The renderer's screen as GetScreenRect projects onto it.
    GrannyScreen Screen() const {
        return {r->m_focalX, r->m_focalY, r->m_centerX, r->m_centerY, r->m_width, r->m_height};
    }

    TempDir m_dir;
    JobTable m_jobs;
    CGrannyAnimCache m_cache;
};

TEST(Gr2RowTest, RowsComeFromTheFirstUnderscore) {
    struct Case {
        const char* path;
        int row;
    };
    // At most four digits are taken, so 12345 gives 1234. In orc_b_3 the text after the first
    // underscore is no number, which gives 0, while a name with no underscore gives -1. The
    // extension isn't needed.
    for (const Case& c : {Case{"model\\3dmob\\orc_12.gr2", 12}, Case{"model\\3dmob\\orc_12345.gr2", 1234},
                          Case{"model\\3dmob\\orc_b_3.gr2", 0}, Case{"model\\3dmob\\orc_7", 7},
                          Case{"model\\3dmob\\orc.gr2", -1}})
        EXPECT_EQ(C3dGrannyModelRes::AnimationRowOf(c.path), c.row) << c.path;
}

TEST_F(Gr2Test, FlagLoadsWithTexturesRigidAndDeformedMeshes) {
    Write("model/3dmob/guildflag90_1.gr2", models::GuildFlagModel());
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\guildflag90_1.gr2"));
    EXPECT_EQ(res.AnimationRow(), 1);
    EXPECT_TRUE(res.IsDeformable());
    // Four vertices of 32 bytes: eight floats each for position, normal and texture coordinates.
    EXPECT_EQ(res.LargestDeformBytes(), 4u * 32);
    ASSERT_EQ(res.Textures().size(), 1u);
    CTexture* cloth = res.Textures()[0].texture;
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->m_width, 4);
    ASSERT_EQ(res.MeshCount(), 2);
    EXPECT_EQ(res.GetTriangleCount(0), 2);

    auto instance = skinned::InstantiateModel(*res.Info(), 0);
    // GetMesh takes neither a time nor a pose, so it deforms with the pose last computed here.
    // Call this first, and again whenever the time changes.
    const skinned::WorldPose* pose = res.UpdateWorldPose(0, *instance);
    ASSERT_NE(pose, nullptr);
    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int triangles = 0;
    C3dMatrix matrix;
    // The cloth follows two bones: without a deformation buffer there is
    // nothing to hand out.
    EXPECT_EQ(res.GetMesh(0, &texture, &indices, &triangles, &matrix), nullptr);
    // The cloth has four vertices. A buffer for three is refused as a whole, not filled as far as
    // it goes.
    std::vector<skinned::VertexPNT332> buffer(3);
    res.SetDeformBuffer(buffer.data(), buffer.size());
    EXPECT_EQ(res.GetMesh(0, &texture, &indices, &triangles, &matrix), nullptr);  // too small
    // Growing the vector may move its storage, so the resource must be given the new pointer along
    // with the new size.
    buffer.resize(4);
    res.SetDeformBuffer(buffer.data(), buffer.size());
    const skinned::VertexPNT332* v = res.GetMesh(0, &texture, &indices, &triangles, &matrix);
    ASSERT_EQ(v, buffer.data());
    EXPECT_EQ(texture, cloth);
    EXPECT_EQ(triangles, 2);
    EXPECT_EQ(indices[5], 3);
    EXPECT_NEAR(v[1].position[0], 3.0f, 1e-5);  // the rest pose
    EXPECT_FLOAT_EQ(matrix.m[9], 0);

    // The pole is rigid: its copy, and its bone's matrix.
    const skinned::VertexPNT332* pole = res.GetMesh(1, &texture, &indices, &triangles, &matrix);
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole, res.GetRigidVertices(1));
    // The variable still held the cloth from the call before, so null shows that GetMesh also
    // writes the texture of a mesh that has none.
    EXPECT_EQ(texture, nullptr);
    EXPECT_FLOAT_EQ(pole[2].position[1], 4.5f);
    EXPECT_FLOAT_EQ(matrix.m[0], 1);
    EXPECT_EQ(res.GetMesh(2, &texture, &indices, &triangles, &matrix), nullptr);
    // Mesh 0 is deformed, so it has no rigid copy.
    EXPECT_EQ(res.GetRigidVertices(0), nullptr);
}

TEST_F(Gr2Test, RefusedLoadsAndTheirMessages) {
    struct Case {
        const char* path;
        const char* shown;  // null: nothing
    };
    ASSERT_TRUE(m_dir.Write("data/model/3dmob/broken_2.gr2", "glTF and then nothing"));
    // The first file doesn't exist either, yet nothing is shown: a name without a row is refused
    // before the file is looked for. The broken file begins like a real one and fails only when it
    // is parsed.
    for (const Case& c : {Case{"model\\3dmob\\nounderscore.gr2", nullptr},
                          Case{"model\\3dmob\\missing_2.gr2", "Cannot find File : model\\3dmob\\missing_2.gr2"},
                          Case{"model\\3dmob\\broken_2.gr2", "Unable to load file .gr2 (C3dGrannyModelRes :: Load)"}}) {
        Shown().clear();
        C3dGrannyModelRes res;
        EXPECT_FALSE(res.Load(c.path));
        EXPECT_EQ(Shown(), c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{}) << c.path;
    }
}

TEST_F(Gr2Test, TooManyTrianglesIsShownOncePerMesh) {
    for (int triangles : {10000, 10001}) {
        models::GlbModel m = models::GuildFlagModel();
        m.images.clear();
        m.materials.clear();
        for (auto& mesh : m.meshes) {
            // With the materials removed, an old material index would point at nothing, so each
            // mesh is set to have none.
            mesh.primitives[0].material = -1;
            // Only the count matters here, so all the triangles may share vertex 0. 10000 is still
            // accepted in silence.
            mesh.primitives[0].indices.assign(size_t(triangles) * 3, 0);
        }
        Write("model/3dmob/heavy_3.gr2", m);
        Shown().clear();
        C3dGrannyModelRes res;
        EXPECT_TRUE(res.Load("model\\3dmob\\heavy_3.gr2"));
        // The model has two meshes over the limit, hence two messages, and the load succeeds all
        // the same.
        EXPECT_EQ(Shown().size(), triangles > 10000 ? 2u : 0u);
    }
}

TEST_F(Gr2Test, ScreenRectInFrontOfTheCameraOnly) {
    Write("model/3dmob/guildflag90_1.gr2", models::GuildFlagModel());
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\guildflag90_1.gr2"));
    r->SetSize(256, 256);
    C3dMatrix view, world;
    // Elements 9, 10 and 11 of the matrix are the x, y and z translation. With an identity view
    // the depth is 500, so oow is 1 / 500 = 0.002.
    world.m[11] = 500;  // 500 units ahead
    GrannyScreenRect rect;
    ASSERT_TRUE(res.GetScreenRect(rect, Screen(), view, world, {0, 0, 0}));
    EXPECT_FLOAT_EQ(rect.oow, 1.0f / 500);
    EXPECT_LT(rect.left, float(r->m_centerX));
    EXPECT_GT(rect.right, float(r->m_centerX));
    // Off to the side only in x it may still be on screen; off in both it
    // is not; at or behind the eye there is no rectangle at all.
    world.m[9] = 5000;
    EXPECT_TRUE(res.GetScreenRect(rect, Screen(), view, world, {0, 0, 0}));
    world.m[10] = 5000;
    EXPECT_FALSE(res.GetScreenRect(rect, Screen(), view, world, {0, 0, 0}));
    world.m[9] = world.m[10] = 0;
    // At depth 0 the reciprocal has no value, and behind the eye the projection would come out
    // mirrored.
    for (float z : {0.0f, -50.0f}) {
        world.m[11] = z;
        EXPECT_FALSE(res.GetScreenRect(rect, Screen(), view, world, {0, 0, 0})) << z;
    }
}

TEST_F(Gr2Test, CacheLoadsEachSlotOnceAndNamesItsFiles) {
    EXPECT_EQ(m_cache.SlotFileName(7, 2), "model\\3dmob_bone\\7_attack.gr2");
    EXPECT_EQ(m_cache.SlotFileName(5, 0), "model\\3dmob\\bannerpole_5.gr2");
    EXPECT_EQ(m_cache.SlotFileName(0, 0), "");  // job 1288 has no name here
    Write("model/3dmob_bone/7_attack.gr2", models::SwingAnimation("attack", 1.5f));
    const skinned::Animation* attack = m_cache.GetAnimation(7, 2);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->name, "attack");
    // The second request must return the same pointer without raising the read count, so callers
    // can ask again at no cost in file reads.
    const int reads = m_cache.FilesRead();
    EXPECT_EQ(m_cache.GetAnimation(7, 2), attack);
    EXPECT_EQ(m_cache.FilesRead(), reads);

    // Column 0 is the row's own model, named by its job.
    Write("model/3dmob/bannerpole_5.gr2", models::GuildFlagModel());
    // The model file was written after Init and is still found, because a slot is loaded when it
    // is first asked for.
    const skinned::Animation* stand = m_cache.GetAnimation(5, 0);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->name, "swing");
    EXPECT_NE(m_cache.Record(), nullptr);
}

TEST_F(Gr2Test, CacheRefusals) {
    Write("model/3dmob_bone/1_move.gr2", models::SwingAnimation("move", 1));
    Write("model/3dmob/lantern_1.gr2", models::GuildFlagModel());
    // The file for this slot was written above, so the refusal comes from the row and not from a
    // missing file.
    EXPECT_EQ(m_cache.GetAnimation(1, 1), nullptr);  // row 1 never loads
    EXPECT_EQ(m_cache.GetAnimation(1, 0), nullptr);
    EXPECT_EQ(m_cache.GetAnimation(10, 0), nullptr);
    EXPECT_EQ(m_cache.GetAnimation(3, 5), nullptr);
    EXPECT_EQ(m_cache.GetAnimation(4, 3), nullptr);  // no such file
    // None of the refusals counts as a read, not even the one for a file that isn't there.
    EXPECT_EQ(m_cache.FilesRead(), 0);

    models::GlbModel two = models::SwingAnimation("dead", 1);
    two.animations.push_back(two.animations[0]);
    Write("model/3dmob_bone/2_dead.gr2", two);
    Shown().clear();
    EXPECT_EQ(m_cache.GetAnimation(2, 3), nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"This sample only supports single-animation files"});
    // Calling LoadFile directly meets the same rule: a file with two animations is refused.
    EXPECT_FALSE(m_cache.LoadFile("model\\3dmob_bone\\2_dead.gr2", 2, 3));
    EXPECT_FALSE(m_cache.LoadFile("model\\3dmob\\absent_5.gr2", 5, 0));
}

TEST_F(Gr2Test, PlayAnimationStartsTheCachedSlotOrReusesAControl) {
    Write("model/3dmob/stonecrab_7.gr2", models::GuildFlagModel());
    Write("model/3dmob_bone/7_move.gr2", models::SwingAnimation("move", 2));
    C3dGrannyModelRes res;
    ASSERT_TRUE(res.Load("model\\3dmob\\stonecrab_7.gr2"));
    // The resource asks the program's cache; give it this test's names.
    GetGrannyAnimCache().Init(m_jobs);
    auto instance = skinned::InstantiateModel(*res.Info(), 0);
    // The row, 7, comes from the model's file name and the column is 1, so this plays 7_move.gr2.
    // With no control passed in, a new one is made with the loop count given.
    skinned::Control* control = res.PlayAnimation(1, *instance, nullptr, 3);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->loopCount, 3);
    EXPECT_EQ(control->animation->name, "move");
    // Switched off first, so that the check for active below proves the next call switches it on
    // again.
    skinned::SetControlActive(*control, false);
    // Action 4 has no file, yet the call succeeds: a control that is passed in is reused without
    // needing that slot's animation.
    EXPECT_EQ(res.PlayAnimation(4, *instance, control, 1), control);
    EXPECT_TRUE(control->active);
    EXPECT_EQ(res.PlayAnimation(4, *instance, nullptr, 1), nullptr);  // no damage file
    // Swinging the cloth 90 degrees about y at one second moves its far edge.
    res.UpdateWorldPose(1, *instance);
    std::vector<skinned::VertexPNT332> buffer(4);
    res.SetDeformBuffer(buffer.data(), buffer.size());
    C3dMatrix matrix;
    // Null is accepted for the results the caller doesn't want.
    ASSERT_NE(res.GetMesh(0, nullptr, nullptr, nullptr, &matrix), nullptr);
    EXPECT_NEAR(buffer[0].position[0], 0, 1e-5);
    // The far edge rests at x = 3 and is expected 2.25 units away in z. The absolute value leaves
    // the direction of the turn open.
    EXPECT_NEAR(std::fabs(buffer[1].position[2]), 3 * 0.75f, 1e-4);
    // The control points at an animation held by the cache, so it is released before the cache is
    // freed.
    FreeGrannyControl(*instance, control);
    EXPECT_TRUE(instance->controls.empty());
    GetGrannyAnimCache().Free();
}

} // namespace
