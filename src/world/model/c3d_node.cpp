/*
 * Builds a node tree from a model record, poses it from key tracks, measures it and looks up nodes
 * and textures in it. LoadNode picks the mesh faces that are usable, and lighting and drawing then
 * index the mesh through that list without checking again, so it has to run first. SetFrame writes
 * the local matrix that ExpandBounds chains with the parent's, so the pose must be set before a
 * box is taken.
 */
#include "world/model/c3d_node.h"

#include <algorithm>
#include <cmath>

#include "files/formats/rsm_res.h"
#include "shell/math/mesh.h"
#include "render/tex_mgr.h"

bool g_modelBlindMark = false;
bool g_modelGuardClip = false;

namespace {

// Corner normals are stored three per face: face 4 uses entries 12 to 14, so the mesh needs at
// least 15 of them.
bool FaceFitsMesh(const C3dMesh& mesh, size_t index) {
    const C3dFace& face = mesh.m_faces[index];
    if (index >= mesh.m_faceNormals.size() || index * 3 + 2 >= mesh.m_cornerNormals.size()) return false;
    for (int k = 0; k < 3; ++k) {
        if (face.vertex[k] >= mesh.m_vertices.size()) return false;
        if (face.texVertex[k] >= mesh.m_tvertices.size()) return false;
    }
    return true;
}

} // namespace

void C3dNode::LoadNode(const C3dModelNode& record) {
    m_alpha = static_cast<float>(record.alpha) / 255.0f;
    m_name = record.name;
    m_textures = record.textures;
    m_mesh = record.mesh.get();
    m_faces.clear();
    if (m_mesh)
        for (size_t i = 0; i < m_mesh->m_faces.size(); ++i)
            if (FaceFitsMesh(*m_mesh, i)) m_faces.push_back(static_cast<uint32_t>(i));
    // Entry f here belongs to m_faces[f], not to mesh face f; the two differ once a face has been
    // left out.
    m_faceVerts.assign(m_faces.size(), C3dFaceVerts{});

    m_posKeys = record.posKeys;
    // A record without keys gets one at frame 0 from its fixed position, so SetFrame has something
    // to sample.
    if (m_posKeys.empty()) AddPositionKey(m_posKeys, 0, record.position.x, record.position.y, record.position.z);
    m_rotKeys = record.rotKeys;
    if (m_rotKeys.empty())
        AddRotationKey(m_rotKeys, 0, record.rotAxis.x, record.rotAxis.y, record.rotAxis.z, record.rotAngle);
    m_scaleKeys.clear();
    AddScaleKey(m_scaleKeys, 0, record.scale.x, record.scale.y, record.scale.z, 1.0f, 0.0f, 0.0f, 0.0f);

    for (const C3dModelNode* childRecord : record.children) {
        auto child = std::make_unique<C3dNode>(m_object);
        child->m_parent = this;
        child->LoadNode(*childRecord);
        m_children.push_back(std::move(child));
    }
    m_groundLit.assign(m_faces.size() * 9, 0);
}

void C3dNode::SetFrame(int frame) {
    C3dMatrix t, r, s, sr;
    SamplePositionTrack(m_posKeys, frame, t);
    SampleRotationTrack(m_rotKeys, frame, r);
    SampleScaleTrack(m_scaleKeys, frame, s);
    C3dMatrix::Multiply(sr, s, r);
    // Translation comes last, so the node's offset is neither scaled nor turned by its own pose.
    C3dMatrix::Multiply(m_local, sr, t);
    for (auto& child : m_children) child->SetFrame(frame);
}

// The box only grows, so the caller starts it inside out, as UpdateBounds does with 100000 and
// -100000.
void C3dNode::ExpandBounds(C3dVector& boxMin, C3dVector& boxMax, const C3dMatrix& parent) const {
    C3dMatrix m;
    C3dMatrix::Multiply(m, m_local, parent);
    if (m_mesh) {
        for (const C3dVector& vertex : m_mesh->m_vertices) {
            C3dVector p;
            p.Transform(vertex, m);
            boxMin = {std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z)};
            boxMax = {std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z)};
        }
    }
    for (const auto& child : m_children) child->ExpandBounds(boxMin, boxMax, m);
}

C3dNode* C3dNode::FindNode(const std::string& name) {
    if (m_name == name) return this;
    for (auto& child : m_children)
        if (C3dNode* found = child->FindNode(name)) return found;
    return nullptr;
}

void C3dNode::SetSeeThroughAll() {
    m_seeThrough = 1;
    for (auto& child : m_children) child->SetSeeThroughAll();
}

CTexture* C3dNode::TextureFor(uint16_t index) const {
    if (m_textures.empty()) return &g_defaultTexture;
    // An index past the end wraps around: index 5 with three textures takes slot 2.
    CTexture* texture = m_textures[index % m_textures.size()];
    return texture ? texture : &g_defaultTexture;
}
