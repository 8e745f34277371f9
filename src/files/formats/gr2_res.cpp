/*
 * Loads a skinned model and hands out its meshes, poses and animations for drawing. Load builds
 * the textures, then the instance record that refers to them. For a frame, UpdateWorldPose samples
 * an actor's instance into the pose held here, and GetMesh then returns vertices with a matrix,
 * deforming them into the caller's buffer where needed. That pose and buffer are shared by the
 * actors using the model, so each actor must be posed and drawn before the next one.
 */
#include "files/formats/gr2_res.h"

#include <cmath>
#include <cstdlib>

#include "files/file.h"
#include "files/file_error.h"
#include "files/formats/gr2_anim_cache.h"
#include "files/pixel_kind.h"
#include "files/reader_textures.h"

// The textures are plain pointers, so Reset has to return them to their maker.
C3dGrannyModelRes::~C3dGrannyModelRes() { Reset(); }

// The search covers the whole path, so an underscore in a directory name counts first. For
// abc_12_x.gr2 the four characters 12_x are taken and atoi stops at 12; for abc_12345.gr2 the row
// is 1234.
int C3dGrannyModelRes::AnimationRowOf(const std::string& path) {
    const size_t underscore = path.find('_');
    if (underscore == std::string::npos) return -1;
    std::string digits;
    for (size_t i = underscore + 1; i < path.size() && digits.size() < 4 && path[i] != '.'; ++i) digits += path[i];
    return std::atoi(digits.c_str());
}

bool C3dGrannyModelRes::Load(const char* path) {
    if (!GrannyVersionsMatch()) {
        ShowFileError("doesn't match the .h file used during compilation");
        return false;
    }
    // Clearing first means that a failure further down leaves no record of an earlier model
    // behind.
    Reset();
    m_animCache = &GetGrannyAnimCache();
    const std::string name = path ? path : "";
    m_animRow = AnimationRowOf(name);
    // A name without an underscore fails without an error box.
    if (m_animRow < 0) {
        m_animRow = 0;
        return false;
    }
    CFile file;
    if (!file.Open(name)) {
        ShowFileError("Cannot find File : " + name);
        return false;
    }
    m_file = skinned::ReadFileFromMemory(file.GetData(), file.GetSize());
    file.Close();
    if (!m_file) {
        ShowFileError("Unable to load file .gr2 (C3dGrannyModelRes :: Load)");
        return false;
    }
    m_fileName = name.substr(0, kMaxFileName);
    const skinned::FileInfo* info = skinned::GetFileInfo(m_file.get());
    bool loaded = false;
    // The record stores addresses of m_textures entries, so the list must be complete before the
    // record is built.
    if (info) BuildTextures(*info);
    if (info) m_record = BuildInstanceRecord(*info, &m_textures, m_sizes);
    if (!m_record) {
        ShowFileError("Unable to access file data .gr2");
    } else {
        m_model = m_record->instance->model;
        m_skeleton = m_record->instance->skeleton;
        m_localPose = std::make_unique<skinned::LocalPose>(m_sizes.largestBoneCount);
        m_deformFlag = m_sizes.largestDeformBytes ? 4 : 0;
        loaded = true;
        // Too many triangles are only reported; the load still succeeds. 30000 indices make 10000
        // triangles and pass, 30003 make 10001 and do not.
        for (const GrannyMeshRecord& mesh : m_record->meshes)
            if (skinned::GetMeshIndexCount(*mesh.mesh) / 3 > kMaxTriangles) ShowFileError("too many vertex granny model!");
    }
    // The bounds are fixed defaults, not measured from the meshes. GetScreenRect works from them
    // unless a caller sets others.
    m_boundCentre = {0, 0, 0};
    m_radius1 = m_radius2 = 10.0f;
    return loaded;
}

// Each texture of the file gets an entry, even when no texture could be made for it, so materials
// can still be matched by file name.
void C3dGrannyModelRes::BuildTextures(const skinned::FileInfo& info) {
    IReaderTextures* textures = ReaderTextures();
    // Kept so that Reset deletes the textures through the same object that made them.
    m_textureMaker = textures;
    for (const skinned::Texture& t : info.textures) {
        GrannyTextureEntry entry{t.fileName, nullptr};
        if (t.type == skinned::Texture::kColourMap && t.ImageCount() == 1) {
            // 8-bit R, G, B, A become the cache's 0xAARRGGBB words.
            std::vector<uint32_t> pixels(size_t(t.width) * size_t(t.height));
            for (size_t p = 0; p < pixels.size(); ++p) {
                const uint8_t* c = &t.rgba[p * 4];
                const uint32_t alpha = t.hasAlpha ? c[3] : 255;
                // Bytes 11 22 33 44 (hex) become 0x44112233, or 0xFF112233 when the texture has no
                // alpha.
                pixels[p] = alpha << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
            }
            if (textures)
                entry.texture = textures->CreateTextureFromPixels(t.width, t.height, pixels.data(),
                                                                  t.hasAlpha ? kPixelArgb4444 : kPixelArgb1555, false);
        } else {
            ShowFileError("This sample only works with single-image : ColorMapTextureType textures");
        }
        m_textures.push_back(entry);
    }
}

// The record goes first because it points into both the textures and the file. The animation row,
// file name, bounds and deform buffer are left as they are.
void C3dGrannyModelRes::Reset() {
    m_record.reset();
    for (GrannyTextureEntry& entry : m_textures)
        if (entry.texture) m_textureMaker->DeleteTexture(entry.texture);
    m_textures.clear();
    m_localPose.reset();
    m_file.reset();
    m_model = nullptr;
    m_skeleton = nullptr;
    m_sizes = {};
    m_deformFlag = 0;
}

const GrannyMeshRecord* C3dGrannyModelRes::Record(int index) const {
    if (!m_record || index < 0 || size_t(index) >= m_record->meshes.size()) return nullptr;
    return &m_record->meshes[size_t(index)];
}

// The instance must not have more bones than this model, since both poses were sized from its
// skeleton. The returned pose is overwritten by the next call.
const skinned::WorldPose* C3dGrannyModelRes::UpdateWorldPose(float seconds, skinned::ModelInstance& instance) {
    if (!m_record) return nullptr;
    const skinned::Skeleton& skeleton = skinned::GetSourceSkeleton(instance);
    const int bones = int(skeleton.bones.size());
    // The clock is set before sampling so that the animations are read at the new time.
    skinned::SetModelClock(instance, seconds);
    skinned::SampleModelAnimations(instance, 0, bones, *m_localPose);
    skinned::BuildWorldPose(skeleton, 0, bones, *m_localPose, nullptr, *m_record->worldPose);
    skinned::FreeCompletedModelControls(instance);
    return m_record->worldPose.get();
}

// Texture, indices and triangle count are filled in before the vertices are settled, so they can
// be set even when the result is null. Without a pose argument, the one from the last
// UpdateWorldPose is used.
const skinned::VertexPNT332* C3dGrannyModelRes::GetMesh(int index, CTexture** texture, const uint16_t** indices,
                                                        int* triangleCount, C3dMatrix* matrix,
                                                        const skinned::WorldPose* pose) {
    const GrannyMeshRecord* record = Record(index);
    if (!record) return nullptr;
    if (!pose) pose = m_record->worldPose.get();
    const skinned::Mesh& mesh = *record->mesh;
    const std::vector<int>& bones = record->binding->ToBoneIndices();
    if (texture) {
        *texture = nullptr;
        // Only the first group's material decides the texture, so the mesh is drawn with one.
        if (!mesh.groups.empty()) {
            const int material = mesh.groups[0].material;
            if (material >= 0 && size_t(material) < record->materials.size() && record->materials[size_t(material)])
                *texture = record->materials[size_t(material)]->texture;
        }
    }
    if (indices) *indices = record->indices.data();
    // Counted from the 16-bit copy, so it is 0 when the indices did not fit, whereas
    // GetTriangleCount asks the mesh itself.
    if (triangleCount) *triangleCount = int(record->indices.size() / 3);
    if (skinned::MeshIsRigid(mesh)) {
        // The bone's composite matrix without its fourth column.
        if (matrix) {
            *matrix = C3dMatrix();
            const int bone = bones.empty() ? 0 : bones[0];
            // The cast turns a negative bone number into a huge one, so it fails this test and the
            // matrix keeps its default.
            if (size_t(bone) < pose->composite.size()) {
                const skinned::Matrix4& m = pose->Composite4x4(bone);
                // Source rows are four wide and target rows three: elements 12 to 14 of the last
                // row land in 9 to 11.
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 3; ++c) matrix->m[r * 3 + c] = m.m[r * 4 + c];
            }
        }
        return record->rigidVertices.empty() ? nullptr : record->rigidVertices.data();
    }
    // The capacity is compared in vertices, not bytes.
    if (!record->deformer || !m_deformBuffer || m_deformCapacity < mesh.vertices.size()) return nullptr;
    record->deformer->Deform(bones, pose->Composite4x4Array(), pose->composite.size(), mesh, m_deformBuffer);
    if (matrix) *matrix = C3dMatrix();
    return m_deformBuffer;
}

const skinned::VertexPNT332* C3dGrannyModelRes::GetRigidVertices(int index) const {
    const GrannyMeshRecord* record = Record(index);
    return record && !record->rigidVertices.empty() ? record->rigidVertices.data() : nullptr;
}

int C3dGrannyModelRes::GetTriangleCount(int index) const {
    const GrannyMeshRecord* record = Record(index);
    return record ? int(skinned::GetMeshIndexCount(*record->mesh) / 3) : 0;
}

// Afterwards the bone numbers refer to the other skeleton, so GetMesh needs a pose built for that
// skeleton instead of its default.
void C3dGrannyModelRes::RebindToSkeleton(const C3dGrannyModelRes& other) {
    if (!m_record || !m_skeleton || !other.m_skeleton) return;
    for (GrannyMeshRecord& record : m_record->meshes)
        record.binding = std::make_unique<skinned::MeshBinding>(*record.mesh, *m_skeleton, *other.m_skeleton);
}

// With a control passed in, column and loop count are ignored. Callers keep the returned control
// and pass it back, as a call without one starts another.
skinned::Control* C3dGrannyModelRes::PlayAnimation(int column, skinned::ModelInstance& instance,
                                                   skinned::Control* control, int loopCount) {
    if (control) {
        skinned::SetControlActive(*control, true);
        return control;
    }
    if (!m_animCache) return nullptr;
    const skinned::Animation* animation = m_animCache->GetAnimation(m_animRow, column);
    if (!animation) return nullptr;
    skinned::Control* started = skinned::PlayControlledAnimation(0.0f, *animation, instance);
    if (!started) return nullptr;
    skinned::SetControlLoopCount(*started, loopCount);
    return started;
}

bool C3dGrannyModelRes::GetScreenRect(GrannyScreenRect& out, const GrannyScreen& screen, const C3dMatrix& view,
                                      const C3dMatrix& world, const C3dVector& camera) const {
    // Negating x and y turns the centre half way round the z axis before the world matrix applies.
    const C3dVector turned{-m_boundCentre.x, -m_boundCentre.y, m_boundCentre.z};
    C3dVector inWorld, p;
    inWorld.Transform(turned, world);
    p.Transform(inWorld, view);
    // A centre at or behind the eye has no rectangle on the screen.
    if (!(p.z > 0)) return false;
    C3dVector d = camera - p;
    d.Normalize();
    // Rounding can push the length slightly above 1, and fmin also turns a NaN into 1.
    const float t = std::fmin(std::fabs(d.y), 1.0f);
    // Blends from m_radius2 at t = 0 to m_radius1 at t = 1: radii 10 and 20 with t = 0.25 give
    // 17.5.
    const float r = m_radius2 - (m_radius2 - m_radius1) * t;
    // Half extents are the radius over the square root of 2, so radius 10 gives about 7.07. With
    // depth 100, focal length 500, centre 320 and p.x = 0, left is about 284.6 and right about
    // 355.4.
    const float hx = std::sqrt(m_radius1 * m_radius1 * 0.5f);
    const float hy = std::sqrt(r * r * 0.5f);
    out.oow = 1.0f / p.z;
    const float sx = screen.focalX * out.oow, sy = screen.focalY * out.oow;
    const float cx = float(screen.centerX), cy = float(screen.centerY);
    out.left = (p.x - hx) * sx + cx;
    out.top = (p.y - hy) * sy + cy;
    out.right = (p.x + hx) * sx + cx;
    out.bottom = (p.y + hy) * sy + cy;
    auto within = [](float v, int size) {
        // Converting a float beyond the int range is undefined, so huge values and NaN are
        // rejected first.
        if (!(std::fabs(v) < 2.0e9f)) return false;
        const int i = int(v);
        return i >= 0 && i <= size;
    };
    // One edge inside its own axis is enough. A rectangle wholly left of the screen still passes
    // when its top lies within the height, so true means only possibly visible.
    return within(out.left, screen.width) || within(out.right, screen.width) ||
           within(out.top, screen.height) || within(out.bottom, screen.height);
}

// The caller's pointer is dead afterwards and must not go back into PlayAnimation, which would
// treat it as a live control.
void FreeGrannyControl(skinned::ModelInstance& instance, skinned::Control* control) {
    if (!control) return;
    skinned::SetControlActive(*control, false);
    skinned::FreeControl(instance, control);
}
