#pragma once
// One node of a placed model's tree: its pose from the key tracks, its
// lit face colours and its drawing. The mesh and textures belong to the
// model resource, which must outlive the node.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/math/key_track.h"
#include "shell/math/math3d.h"
#include "render/render_prim.h"

class C3dGround;
class C3dMesh;
class C3dObject;
class CTexture;
struct C3dModelNode;

// Lit colours (0xAARRGGBB) and texture coordinates of one face.
struct C3dFaceVerts {
    uint32_t color[3] = {0, 0, 0};
    float u[3] = {0, 0, 0};
    float v[3] = {0, 0, 0};
};

// Shade types of a model.
enum ModelShade : uint32_t { kShadeNone = 0, kShadeFlat = 1, kShadeSmooth = 2 };

// Set by the actor state code while the user's own character is blind:
// models then draw in the ambient colour only.
extern bool g_modelBlindMark;
// Set from the "ISVOODOO" setting: clipped faces must also lie strictly
// inside the renderer's guard rectangle.
extern bool g_modelGuardClip;

class C3dNode {
public:
    explicit C3dNode(C3dObject* object) : m_object(object) {}
    virtual ~C3dNode() = default;
    C3dNode(const C3dNode&) = delete;
    C3dNode& operator=(const C3dNode&) = delete;

    // Takes name, textures, mesh and tracks from the record and builds the
    // children. Faces whose vertex, texture vertex or normal indices fall
    // outside the mesh are left out.
    virtual void LoadNode(const C3dModelNode& record);
    // Bakes each face's colours under `parent` (the object's world matrix
    // for the root), then tints them by the ground under each vertex.
    virtual void Light(const C3dMatrix& parent, const C3dVector& lightDir, const C3dVector& diffuse,
                       const C3dVector& ambient, uint32_t shadeType, const C3dGround* ground);
    // Projects the node and queues one primitive per run of faces sharing
    // a texture; `flip` swaps the front face, `clip` drops off-screen faces.
    virtual void Render(const C3dMatrix& parent, int flip, int clip);

    // Poses the node and its children at `frame`: scale, rotation, then
    // translation from the tracks.
    void SetFrame(int frame);
    // Grows the box by every vertex of this node and its descendants.
    void ExpandBounds(C3dVector& boxMin, C3dVector& boxMax, const C3dMatrix& parent) const;
    // The node's own vertices under its pose chain give a model-space box
    // whose eight corners under `world` give m_boxMin and m_boxMax; then
    // the children likewise (model_bounds.cpp).
    void UpdateNodeBounds(const C3dMatrix& parent, const C3dMatrix& world);
    // Depth first, this node first; null when absent.
    C3dNode* FindNode(const std::string& name);
    void SetSeeThroughAll();
    // Ground colour added to the lit colours of every face vertex, sampled
    // under the vertex transformed by `toWorld`; white off the ground.
    void ApplyGroundColor(const C3dMatrix& toWorld, const C3dGround* ground);

    C3dObject* m_object;
    const C3dMesh* m_mesh = nullptr;
    std::string m_name;
    std::vector<CTexture*> m_textures;
    float m_alpha = 1.0f;
    C3dNode* m_parent = nullptr;
    std::vector<std::unique_ptr<C3dNode>> m_children;
    C3dMatrix m_local;
    C3dPosTrack m_posKeys;
    C3dRotTrack m_rotKeys;
    C3dScaleTrack m_scaleKeys;
    std::vector<uint32_t> m_faces;  // indices of the mesh faces kept
    std::vector<C3dFaceVerts> m_faceVerts;  // one per kept face
    std::vector<int32_t> m_groundLit;  // nine per kept face
    uint32_t m_seeThrough = 0;
    C3dVector m_boxMin{}, m_boxMax{};

private:
    // The texture of a face's texture index; the blank texture when the
    // node has none or the slot is empty.
    CTexture* TextureFor(uint16_t index) const;
    uint32_t DrawColor(size_t face, int corner) const;
    void QueueRun(D3DTLVERTEX* first, int count, CTexture* texture) const;
};
