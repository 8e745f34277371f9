/*
 * Loads a skinned model, keeps its animation clock and turns its meshes into screen triangles.
 * Load builds one slot per mesh, with a deformation buffer and a primitive; Advance poses the
 * instance at the new clock; Draw then deforms each mesh into its slot, projects and lights the
 * vertices and queues the triangles that can be drawn. The resource is shared between instances,
 * so its output buffer is set just before a mesh is deformed and cleared right after. Controls
 * returned by Play live no longer than the instance, and Load replaces that instance. The free
 * functions at the end build the model matrix and the vertex colour.
 */
#include "actors/granny_model_instance.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "actors/actor_neighbours.h"
#include "files/formats/gr2_res.h"
#include "platform/core/log.h"
#include "render/renderer.h"
#include "shell/log_once.h"

namespace {

constexpr float kAnimationRate = 2.0f;  // animations run at twice real time
constexpr size_t kMaxReportedNames = 64;

// Each model name that failed is logged once (the first names that fail,
// by their hash); the record stays small.
void ReportUnloadable(const std::string& modelName)
{
    static LogOnce s_reported(0, kMaxReportedNames);
    if (!s_reported.First(int64_t(std::hash<std::string>{}(modelName)))) return;
    platform::LogLine("Error: the model \"" + modelName + "\" cannot be loaded; it is not drawn");
}

} // namespace

GrannyModelInstance::~GrannyModelInstance()
{
    // The instance owns its controls; freeing it frees them.
    m_instance.reset();
}

// Drops the old instance and meshes before anything can fail, so a failed load leaves nothing of
// the previous model behind. Callers must free their controls first, as they go with the old
// instance.
bool GrannyModelInstance::Load(const std::string& modelName, uint32_t nowMs)
{
    m_instance.reset();
    m_meshes.clear();
    m_res = dynamic_cast<C3dGrannyModelRes*>(shell::Need<IActorNeighbours>().GetRes(modelName));
    const skinned::FileInfo* info = m_res ? m_res->Info() : nullptr;
    const skinned::Model* model = m_res ? m_res->FirstModel() : nullptr;
    if (info && !info->models.empty()) m_instance = skinned::InstantiateModel(*info, 0);
    // Clearing m_res along with the instance keeps the two in step: whenever Loaded() is true,
    // Res() is valid, and the other methods rely on that.
    if (!m_instance || !model) {
        m_instance.reset();
        m_res = nullptr;
        ReportUnloadable(modelName);
        return false;
    }
    const int meshes = std::min(m_res->MeshCount(), kMaxMeshes);
    for (int i = 0; i < meshes; ++i) {
        auto slot = std::make_unique<MeshSlot>();
        const int triangles = std::max(0, m_res->GetTriangleCount(i));
        // The model lists its meshes as indices into the file's mesh table. An index outside that
        // table leaves sourceVertices at 0, and DrawMesh then rejects all the triangles of that
        // mesh.
        const int meshIndex = size_t(i) < model->meshes.size() ? model->meshes[size_t(i)] : -1;
        if (meshIndex >= 0 && size_t(meshIndex) < info->meshes.size())
            slot->sourceVertices = int(info->meshes[size_t(meshIndex)].vertices.size());
        // Room for three vertices per triangle, and never less than the
        // mesh's own vertices, which deformation writes.
        slot->vertices.assign(std::max(size_t(triangles) * 3, size_t(slot->sourceVertices)),
                              skinned::VertexPNT332{});
        // When the allocation fails the capacity stays 0, which limits DrawMesh to no triangles.
        if (triangles > 0 && slot->prim.AllocTriangles(triangles)) slot->triangleCapacity = triangles;
        // The slot is added even if it cannot be drawn, so that slot i always matches mesh i of
        // the resource.
        m_meshes.push_back(std::move(slot));
    }
    m_clockPrev = nowMs;
    m_animClock = 0;
    return true;
}

void GrannyModelInstance::Advance(uint32_t nowMs, float divisor)
{
    if (!m_instance) return;
    // The unsigned subtraction stays right when the millisecond counter wraps. With a divisor of
    // 1, 50 ms add 2 x 0.05 = 0.1 s to the clock; a divisor of 0.5 doubles that. The divisor must
    // not be 0.
    const float elapsed = float(nowMs - m_clockPrev) / 1000.0f;
    m_animClock += kAnimationRate * elapsed / divisor;
    m_res->UpdateWorldPose(m_animClock, *m_instance);
    // Moving the mark on each call means that an interval is counted once, however many callers
    // advance the clock in a frame.
    m_clockPrev = nowMs;
}

skinned::Control* GrannyModelInstance::Play(int index, skinned::Control* control, int loopCount)
{
    if (!m_instance) return nullptr;
    return m_res->PlayAnimation(index, *m_instance, control, loopCount);
}

void GrannyModelInstance::Free(skinned::Control*& control)
{
    // Without an instance the control is already gone with its owner, so the pointer is only
    // cleared.
    if (control && m_instance) FreeGrannyControl(*m_instance, control);
    control = nullptr;
}

// A control started at 0 with a 1.5 s animation and 2 loops has 0 + 3 - 2.5 = 0.5 s left at clock
// 2.5. The result is zero or negative once the last loop has ended, which is what callers test.
float GrannyModelInstance::DurationLeft(const skinned::Control& control) const
{
    if (control.loopCount <= 0 || !control.animation) return std::numeric_limits<float>::max();
    return control.startTime + control.animation->duration * float(control.loopCount) - m_animClock;
}

void GrannyModelInstance::Draw(CRenderer& renderer, const C3dMatrix& world, const C3dMatrix& view,
                               const C3dVector& light, const std::function<uint32_t(float)>& shade,
                               const MeshHooks& hooks)
{
    for (int i = 0; i < MeshCount(); ++i) DrawMesh(i, renderer, world, view, light, shade, hooks);
}

void GrannyModelInstance::DrawMesh(int index, CRenderer& renderer, const C3dMatrix& world, const C3dMatrix& view,
                                   const C3dVector& light, const std::function<uint32_t(float)>& shade,
                                   const MeshHooks& hooks)
{
    MeshSlot& slot = *m_meshes[size_t(index)];
    // The output is set for this one GetMesh call and then cleared, so the shared resource keeps
    // no pointer to a buffer that is freed with this instance.
    m_res->SetDeformBuffer(slot.vertices.data(), slot.vertices.size());
    CTexture* texture = nullptr;
    const uint16_t* indices = nullptr;
    int triangles = 0;
    C3dMatrix meshMatrix;
    const skinned::VertexPNT332* vertices = m_res->GetMesh(index, &texture, &indices, &triangles, &meshMatrix);
    m_res->SetDeformBuffer(nullptr, 0);
    // The texture hook runs before the null test, so it can supply a texture the mesh lacks or
    // return null to skip it. The vertex hook runs after the test and sees only meshes that passed
    // it.
    if (hooks.texture) texture = hooks.texture(index, texture);
    if (!vertices || !texture || !indices || !slot.prim.m_vertices) return;
    if (hooks.vertices) hooks.vertices(index, vertices, slot.sourceVertices);

    C3dMatrix meshWorld, transform;
    C3dMatrix::Multiply(meshWorld, meshMatrix, world);
    C3dMatrix::Multiply(transform, meshWorld, view);
    // Only the triangles the primitive was made for, and only indices that
    // name one of the mesh's vertices; a triangle at or behind the eye is
    // left out.
    triangles = std::min(triangles, slot.triangleCapacity);
    D3DTLVERTEX* out = slot.prim.m_vertices;
    int kept = 0;
    for (int t = 0; t < triangles; ++t) {
        // Corners are written at the kept count, not at t, so a rejected triangle is overwritten
        // by the next one. If triangles 0 and 2 of three pass, the second lands in vertices 3..5
        // and the count is 6.
        D3DTLVERTEX* corner = out + kept * 3;
        bool drawable = true;
        for (int k = 0; k < 3 && drawable; ++k) {
            const uint16_t vi = indices[t * 3 + k];
            if (vi >= slot.sourceVertices) {
                drawable = false;
                break;
            }
            const skinned::VertexPNT332& v = vertices[vi];
            renderer.ProjectVertex({v.position[0], v.position[1], v.position[2]}, transform, &corner[k]);
            // The test ends the corner loop at the first bad corner; the rest of that triangle is
            // not projected, which is harmless because it is not counted.
            drawable = std::isfinite(corner[k].rhw) && corner[k].rhw > 0;
            corner[k].tu = v.uv[0];
            corner[k].tv = v.uv[1];
            corner[k].diffuse = shade(Dot({v.normal[0], v.normal[1], v.normal[2]}, light));
            corner[k].specular = 0xFF000000u;
        }
        if (drawable) ++kept;
    }
    if (kept == 0) return;
    slot.prim.m_texture = texture;
    slot.prim.m_vertexCount = kept * 3;
    renderer.AddRenderPrim(&slot.prim, 0);
}

float GrannyModelTiltX(const std::string& modelName)
{
    return modelName.find("90") != std::string::npos ? 1.570796f : 3.141592f;
}

// The tilt must come before the turn, since it stands the model up in its own axes, and the move
// comes last so that neither rotation swings the position. A facing of 90 turns it by 270 / 180 x
// 3.141592, about 4.712.
C3dMatrix GrannyModelMatrix(const std::string& modelName, float facing, const C3dVector& at)
{
    C3dMatrix world;
    world.MakeRotateX(GrannyModelTiltX(modelName));
    world.RotateY((facing + 180.0f) / 180.0f * 3.141592f);
    world.Translate(at);
    return world;
}

// With range 100 and base 155, a lit value of 0.5 gives 205, or 0xCD, and alpha 255 makes that
// 0xFFCDCDCD. Negative light counts as 0, so faces turned away keep the base level.
uint32_t GrannyGrey(float lit, float range, float base, uint8_t alpha)
{
    const float clamped = std::clamp(lit, 0.0f, 1.0f);
    const uint32_t s = uint32_t(std::clamp(int(clamped * range + base), 0, 255));
    return uint32_t(alpha) << 24 | s << 16 | s << 8 | s;
}
