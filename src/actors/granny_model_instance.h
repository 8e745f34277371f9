#pragma once
// One actor's or corpse's instance of a skinned model resource: the posed
// instance, one render primitive and one deformation buffer per mesh (made
// once, when the model is taken), the animation clock, and the drawing of
// every mesh lit by a shading rule. The resource itself is shared: each
// instance points the resource's deformation output at its own buffer
// right before deforming a mesh.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/skinned/skinned.h"
#include "render/render_prim.h"
#include "shell/math/math3d.h"

class C3dGrannyModelRes;
class CRenderer;
class CTexture;

class GrannyModelInstance {
public:
    static constexpr int kMaxMeshes = 30;
    static constexpr int kMaxAnimations = 20;

    GrannyModelInstance() = default;
    ~GrannyModelInstance();
    GrannyModelInstance(const GrannyModelInstance&) = delete;
    GrannyModelInstance& operator=(const GrannyModelInstance&) = delete;

    // Takes the model resource of that name and instantiates its model,
    // with a primitive and a zeroed buffer for each of its first 30 meshes;
    // the clock starts at `nowMs` with the animation clock at 0. A model
    // that cannot be had leaves nothing to draw (logged once per name).
    bool Load(const std::string& modelName, uint32_t nowMs);
    bool Loaded() const { return m_instance != nullptr; }

    // The seconds since the last sample, times 2 / `divisor`, added to the
    // animation clock; the model is posed at the new clock.
    void Advance(uint32_t nowMs, float divisor = 1.0f);
    // Starts the animation of that index (a control given is reactivated);
    // null when the model has none for it.
    skinned::Control* Play(int index, skinned::Control* control, int loopCount);
    // Stops and frees a control, and clears the pointer.
    void Free(skinned::Control*& control);
    // Seconds of animation clock until the control's last loop ends; a
    // control that loops for ever never ends (a large value).
    float DurationLeft(const skinned::Control& control) const;

    // What drawing a mesh may change: the texture it is drawn with (null
    // skips the mesh) and a look at its deformed vertices.
    struct MeshHooks {
        std::function<CTexture*(int mesh, CTexture* own)> texture;
        std::function<void(int mesh, const skinned::VertexPNT332* vertices, int vertexCount)> vertices;
    };
    // Deforms, projects and queues every mesh (opaque): T = mesh matrix x
    // `world` x `view`; each vertex's colour is shade(normal . light).
    void Draw(CRenderer& renderer, const C3dMatrix& world, const C3dMatrix& view, const C3dVector& light,
              const std::function<uint32_t(float)>& shade, const MeshHooks& hooks = {});

    C3dGrannyModelRes* Res() const { return m_res; }
    skinned::ModelInstance* Instance() const { return m_instance.get(); }
    int MeshCount() const { return int(m_meshes.size()); }
    float AnimClock() const { return m_animClock; }
    void ResetAnimClock() { m_animClock = 0; }

private:
    struct MeshSlot {
        ~MeshSlot() { prim.FreeVertices(); }
        CRenderPrim prim;
        std::vector<skinned::VertexPNT332> vertices;  // the deformation output
        int sourceVertices = 0;                       // vertices the mesh has
        int triangleCapacity = 0;                     // triangles the primitive holds
    };
    void DrawMesh(int index, CRenderer& renderer, const C3dMatrix& world, const C3dMatrix& view,
                  const C3dVector& light, const std::function<uint32_t(float)>& shade, const MeshHooks& hooks);

    C3dGrannyModelRes* m_res = nullptr;  // held by the resource manager
    std::unique_ptr<skinned::ModelInstance> m_instance;
    std::vector<std::unique_ptr<MeshSlot>> m_meshes;
    uint32_t m_clockPrev = 0;
    float m_animClock = 0;
};

// The model's turn about x: a quarter turn for a model whose file name
// contains "90", else a half turn.
float GrannyModelTiltX(const std::string& modelName);
// The model matrix: the tilt about x, the turn of `facing` + 180 degrees
// about y, then the move to `at`.
C3dMatrix GrannyModelMatrix(const std::string& modelName, float facing, const C3dVector& at);
// The grey level byte of a lit vertex: truncate(clamp(lit, 0, 1) x range +
// base) in red, green and blue, with `alpha`.
uint32_t GrannyGrey(float lit, float range, float base, uint8_t alpha);
