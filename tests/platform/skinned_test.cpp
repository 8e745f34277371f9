// The skinned-model runtime on files the project's writer makes: reading,
// textures and materials, rigid and deformed meshes, sampling between keys,
// rebinding by bone name, controls, and files it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/glb_writer.h"
#include "platform/skinned/skinned.h"

namespace {

using namespace skinned;

// The encoded bytes die when this returns, while the tests go on using the File, so a File must
// not point into the memory it was read from.
std::unique_ptr<File> Read(const models::GlbModel& model) {
    const std::vector<uint8_t> bytes = models::WriteGlb(model);
    return ReadFileFromMemory(bytes.data(), bytes.size());
}

// A root bone and a hinge at (1, 0, 0); one vertex two units along x follows
// the hinge, one at the origin the root; the hinge turns 90 degrees about z
// between t = 0 and t = 2.
models::GlbModel Hinge() {
    models::GlbModel m;
    // Each bone gives name, parent index, translation relative to the parent and rotation as x, y,
    // z, w. The hinge has bone 0 as its parent, and {0, 0, 0, 1} is no rotation.
    m.bones = {{"root", -1, {0, 0, 0}, {0, 0, 0, 1}}, {"hinge", 0, {1, 0, 0}, {0, 0, 0, 1}}};
    models::GlbMesh mesh{"arm", {}, {}, true};
    // The weights of tip and base keep their defaults; the expected positions need those to put
    // the whole weight on the first joint.
    models::GlbVertex tip;
    tip.position = {2, 0, 0};
    tip.normal = {1, 0, 0};
    tip.joints = {1, 0, 0, 0};
    models::GlbVertex base;
    base.joints = {0, 0, 0, 0};
    models::GlbVertex mid = tip;
    mid.position = {2, 1, 0};
    mid.joints = {1, 0, 0, 0};
    // Joint slot 0 is the hinge and slot 1 the root, so each bone pulls this vertex by half.
    mid.weights = {0.5f, 0.5f, 0, 0};
    mesh.vertices = {tip, base, mid};
    mesh.primitives = {{{0, 1, 2}, -1}};
    m.meshes = {mesh};
    const float s = std::sqrt(0.5f);
    // A quaternion holds the sine and cosine of half the angle. With s = sin 45 = cos 45, {0, 0,
    // s, s} is a turn of 90 degrees about z.
    m.animations = {{"bend", {{"hinge", {0, 2}, {{0, 0, 0, 1}, {0, 0, s, s}}, {}}}}};
    return m;
}

struct Posed {
    // Members are destroyed in reverse order, so the poses and the instance go before the file
    // they were made from. Keep the file first.
    std::unique_ptr<File> file;
    std::unique_ptr<ModelInstance> instance;
    std::unique_ptr<LocalPose> local;
    std::unique_ptr<WorldPose> world;

    // The order matters: sampling uses the clock just set, and the world pose is built from the
    // local pose just sampled. Completed controls come last, so one that ran out in this step
    // still gives its end pose once.
    void At(float seconds) {
        const Skeleton& s = GetSourceSkeleton(*instance);
        const int bones = int(s.bones.size());
        SetModelClock(*instance, seconds);
        SampleModelAnimations(*instance, 0, bones, *local);
        BuildWorldPose(s, 0, bones, *local, nullptr, *world);
        FreeCompletedModelControls(*instance);
    }
};

Posed Pose(const models::GlbModel& model) {
    Posed p;
    p.file = Read(model);
    EXPECT_NE(p.file, nullptr);
    // ASSERT_NE cannot be used in a function that returns a value, so a failed read gives back an
    // empty Posed. Callers check p.file before they touch the rest.
    if (!p.file) return p;
    p.instance = InstantiateModel(p.file->info, 0);
    const int bones = int(GetSourceSkeleton(*p.instance).bones.size());
    p.local = std::make_unique<LocalPose>(bones);
    p.world = std::make_unique<WorldPose>(bones);
    return p;
}

std::vector<VertexPNT332> Deformed(const Posed& p) {
    const Mesh& mesh = p.file->info.meshes[0];
    const Skeleton& s = GetSourceSkeleton(*p.instance);
    // Source and target are the same skeleton here, so each mesh bone maps to the bone it was
    // written with.
    MeshBinding binding(mesh, s, s);
    auto deformer = NewMeshDeformer(mesh);
    EXPECT_NE(deformer, nullptr);
    std::vector<VertexPNT332> out(GetMeshVertexCount(mesh));
    // The EXPECT above does not leave the function, so the null check keeps a failed test from
    // crashing; the output then stays as the vector initialised it.
    if (deformer) deformer->Deform(binding.ToBoneIndices(), p.world->Composite4x4Array(), s.bones.size(), mesh, out.data());
    return out;
}

TEST(SkinnedTest, ARotatedBoneMovesItsVerticesAndSamplingBlendsKeys) {
    Posed p = Pose(Hinge());
    ASSERT_NE(p.file, nullptr);
    ASSERT_EQ(p.file->info.animations.size(), 1u);
    EXPECT_FLOAT_EQ(p.file->info.animations[0].duration, 2.0f);
    Control* control = PlayControlledAnimation(0, p.file->info.animations[0], *p.instance);
    // One loop makes the control finite: it starts at 0 and lasts the animation's 2 seconds.
    SetControlLoopCount(*control, 1);

    struct Case {
        float time;
        float tipX, tipY;
    };
    // Halfway between the keys the hinge stands at 45 degrees, so the tip, one unit away from (1,
    // 0), is at (1 + cos 45, sin 45), about (1.707, 0.707).
    const float h = std::sqrt(0.5f);
    // The tip is one unit from the hinge: at 90 degrees it points up the y axis.
    for (const Case& c : {Case{0, 2, 0}, Case{1, 1 + h, h}, Case{2, 1, 1}}) {
        SCOPED_TRACE(c.time);
        p.At(c.time);
        const std::vector<VertexPNT332> v = Deformed(p);
        EXPECT_NEAR(v[0].position[0], c.tipX, 1e-5);
        EXPECT_NEAR(v[0].position[1], c.tipY, 1e-5);
        EXPECT_NEAR(v[1].position[0], 0, 1e-6);  // the root does not move
        // A turn about z leaves the normal's z at 0, so x and y alone give its length, which
        // skinning must keep at 1.
        const float len = std::hypot(v[0].normal[0], v[0].normal[1]);
        EXPECT_NEAR(len, 1, 1e-5);
    }
    // Half on each bone at 90 degrees: (2, 1) stays for the root and goes to
    // (0, 1) for the hinge; the blend is the middle.
    const std::vector<VertexPNT332> v = Deformed(p);
    EXPECT_NEAR(v[2].position[0], 1, 1e-5);
    EXPECT_NEAR(v[2].position[1], 1, 1e-5);
    // The clock stands exactly at the end of the loop, and that still counts as running; only a
    // time past it stops the control.
    EXPECT_TRUE(control->active);
    p.At(2.5f);  // past its one loop: the pose holds the end, then the control stops
    EXPECT_NEAR(Deformed(p)[0].position[1], 1, 1e-5);
    EXPECT_FALSE(control->active);
    // Nothing drives the hinge any more, so the tip is back where the model has it, at (2, 0).
    p.At(2.6f);
    EXPECT_NEAR(Deformed(p)[0].position[0], 2, 1e-5);
    // Stopping did not free the control, which is why its active flag could still be read above.
    // After this call the pointer is dead.
    FreeControl(*p.instance, control);
    EXPECT_TRUE(p.instance->controls.empty());
}

TEST(SkinnedTest, LoopingControlsWrapAndInactiveOnesDoNotCount) {
    Posed p = Pose(Hinge());
    ASSERT_NE(p.file, nullptr);
    Control* control = PlayControlledAnimation(1, p.file->info.animations[0], *p.instance);
    // A loop count of 0 means no end.
    SetControlLoopCount(*control, 0);
    // The control starts at 1, so clock 12 is 11 seconds in. 11 modulo the duration of 2 leaves 1,
    // where the hinge stands at 45 degrees and the tip's y is sin 45.
    p.At(1 + 2 * 5 + 1);  // five loops and a half
    EXPECT_NEAR(Deformed(p)[0].position[1], std::sqrt(0.5f), 1e-5);
    SetControlActive(*control, false);
    // The clock is the same 12 as before, so only the inactive control can explain the different
    // pose.
    p.At(12);
    EXPECT_NEAR(Deformed(p)[0].position[1], 0, 1e-6);
}

TEST(SkinnedTest, RebindingFollowsBoneNames) {
    auto part = Read(Hinge());
    ASSERT_NE(part, nullptr);
    Skeleton body;
    // The part's bones root and hinge are 0 and 1 in its own skeleton but 1 and 3 here. The two
    // bones mixed in between show that names are matched, not positions.
    for (const char* name : {"pelvis", "root", "spine", "hinge"}) body.bones.push_back({name, -1, {}, {}});
    const Skeleton& own = part->info.skeletons[0];
    MeshBinding binding(part->info.meshes[0], own, body);
    EXPECT_EQ(binding.ToBoneIndices(), (std::vector<int>{1, 3}));
    Skeleton stranger;
    stranger.bones.push_back({"tail", -1, {}, {}});
    // A bone whose name the target lacks falls back to bone 0, so the indices stay valid for any
    // skeleton that has a bone.
    EXPECT_EQ(MeshBinding(part->info.meshes[0], own, stranger).ToBoneIndices(), (std::vector<int>{0, 0}));
}

TEST(SkinnedTest, FlagTexturesMaterialsGroupsAndRigidMesh) {
    auto file = Read(models::GuildFlagModel());
    ASSERT_NE(file, nullptr);
    const FileInfo& info = *GetFileInfo(file.get());
    ASSERT_EQ(info.textures.size(), 1u);
    const Texture& t = info.textures[0];
    EXPECT_EQ(t.fileName, "guildflag_cloth.png");
    EXPECT_EQ(t.type, Texture::kColourMap);
    EXPECT_EQ(t.ImageCount(), 1);
    // Four bytes a pixel for 4 x 4 pixels, so pixel n starts at byte 4 * n.
    ASSERT_EQ(t.rgba.size(), 4u * 4 * 4);
    EXPECT_EQ(t.rgba[4], 40);  // second pixel's red
    EXPECT_EQ(t.rgba[6], 190);
    EXPECT_FALSE(t.hasAlpha);
    ASSERT_EQ(info.models.size(), 1u);
    EXPECT_EQ(info.models[0].meshes, (std::vector<int>{0, 1}));
    const Mesh& cloth = info.meshes[0];
    const Mesh& pole = info.meshes[1];
    EXPECT_FALSE(MeshIsRigid(cloth));
    ASSERT_EQ(cloth.groups.size(), 1u);
    // A group's material is an index into its own mesh's materials. The pointers are compared, so
    // the lookup must return the entry in info.textures itself, not a copy.
    EXPECT_EQ(GetMaterialDiffuseTexture(info, cloth.materials[size_t(cloth.groups[0].material)]), &t);
    EXPECT_EQ(GetMaterialDiffuseTexture(info, pole.materials[0]), nullptr);

    // The pole follows its one bone: its vertices are copied as they are.
    ASSERT_TRUE(MeshIsRigid(pole));
    EXPECT_EQ(pole.boneNames, std::vector<std::string>{"pole"});
    EXPECT_EQ(NewMeshDeformer(pole) != nullptr, true);
    // The copy functions write into memory the caller provides, so the vector has to have its full
    // size first.
    std::vector<VertexPNT332> copy(GetMeshVertexCount(pole));
    CopyMeshVerticesPNT332(pole, copy.data());
    EXPECT_FLOAT_EQ(copy[2].position[1], 4.5f);
    EXPECT_FLOAT_EQ(copy[0].position[0], -0.1f);
    EXPECT_FLOAT_EQ(copy[1].normal[2], 1.0f);
    std::vector<uint16_t> indices(GetMeshIndexCount(cloth));
    ASSERT_TRUE(CopyMeshIndices16(cloth, indices.data()));
    // Two triangles that share the diagonal from vertex 0 to vertex 2 make the square.
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

TEST(SkinnedTest, RefusesDamagedFilesAndOutsideReferences) {
    std::vector<uint8_t> good = models::WriteGlb(models::GuildFlagModel());
    ASSERT_NE(ReadFileFromMemory(good.data(), good.size()), nullptr);
    // The cuts leave nothing, one byte less than the 12-byte header, a piece of the JSON chunk,
    // half the file, and all but the last byte. The whole file was read just before, so only the
    // missing bytes can cause the refusal.
    for (size_t cut : {size_t(0), size_t(11), size_t(40), good.size() / 2, good.size() - 1})
        EXPECT_EQ(ReadFileFromMemory(good.data(), cut), nullptr) << cut;
    models::GlbModel outside = models::GuildFlagModel();
    outside.externalBufferUri = "../../secret.bin";
    EXPECT_EQ(Read(outside), nullptr);

    // An index past the primitive's vertices.
    models::GlbModel badIndex = models::GuildFlagModel();
    // Each case changes one thing in a new copy of the flag, so a refusal can only come from that.
    badIndex.meshes[1].primitives[0].indices[2] = 3;
    EXPECT_EQ(Read(badIndex), nullptr);
    // A joint the skin does not have.
    models::GlbModel badJoint = models::GuildFlagModel();
    badJoint.meshes[0].vertices[0].joints[0] = 2;
    EXPECT_EQ(Read(badJoint), nullptr);
    // Bytes that are no image leave the texture without pixels.
    models::GlbModel noImage = models::GuildFlagModel();
    noImage.images[0].png = false;
    noImage.images[0].rgba = {1, 2, 3};
    auto file = Read(noImage);
    // Damaged geometry refuses the whole file, but a damaged image costs only its texture.
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->info.textures[0].type, Texture::kOther);
}

// The file's JSON chunk changed by `edit`, the binary chunk kept.
std::vector<uint8_t> EditJson(const std::vector<uint8_t>& glb, void (*edit)(nlohmann::json&)) {
    uint32_t jsonSize = 0;
    // A GLB file starts with 12 bytes of magic, version and total length. The first chunk follows
    // with its length at byte 12, its type at 16 and the JSON text from 20.
    std::memcpy(&jsonSize, &glb[12], 4);
    nlohmann::json doc = nlohmann::json::parse(glb.begin() + 20, glb.begin() + 20 + jsonSize);
    edit(doc);
    // Chunks end on a multiple of 4 bytes, and JSON is filled up with spaces, which a parser
    // ignores: 10 bytes of text get two more.
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    std::vector<uint8_t> out(glb.begin(), glb.begin() + 12);
    const uint32_t newSize = uint32_t(text.size());
    // The length goes out low byte first, as GLB stores numbers: 300 becomes 44, 1, 0, 0.
    out.insert(out.end(), {uint8_t(newSize), uint8_t(newSize >> 8), uint8_t(newSize >> 16), uint8_t(newSize >> 24)});
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), text.begin(), text.end());
    // The binary chunk with its own header is taken over as it is. Its place in the source goes by
    // the old JSON size, not the new one.
    out.insert(out.end(), glb.begin() + 20 + jsonSize, glb.end());
    // The header copied above still holds the old total, and the new one is known only now that
    // everything is in place.
    const uint32_t total = uint32_t(out.size());
    std::memcpy(&out[8], &total, 4);
    return out;
}

TEST(SkinnedTest, AnImageViewPastItsBufferLeavesTheTextureWithoutPixels) {
    const std::vector<uint8_t> bytes = EditJson(models::WriteGlb(models::GuildFlagModel()), [](nlohmann::json& doc) {
        // EditJson takes a plain function pointer, so this lambda cannot capture anything and must
        // find all it needs in doc.
        const int view = doc["images"][0]["bufferView"];
        // 64 bytes past the buffer's length, the view begins outside the buffer however large the
        // model's data is.
        doc["bufferViews"][size_t(view)]["byteOffset"] = doc["buffers"][0]["byteLength"].get<int>() + 64;
    });
    auto file = ReadFileFromMemory(bytes.data(), bytes.size());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->info.textures[0].type, Texture::kOther);
    EXPECT_TRUE(file->info.textures[0].rgba.empty());
}

TEST(SkinnedTest, VersionCheck) {
    EXPECT_TRUE(VersionsMatch(kVersion[0], kVersion[1], kVersion[2], kVersion[3]));
    // One differing number is enough for a mismatch, even with the other three equal.
    EXPECT_FALSE(VersionsMatch(kVersion[0], kVersion[1] + 1, kVersion[2], kVersion[3]));
}

} // namespace
