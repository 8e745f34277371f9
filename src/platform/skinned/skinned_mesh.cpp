// Mesh bindings, index and vertex copies, and the linear-blend deformer.
#include <cmath>
#include <cstring>

#include "platform/skinned/skinned.h"
#include "platform/skinned/skinned_math.h"

namespace skinned {

// Keeps one entry for each mesh bone name, in the mesh's order, because Deform uses a vertex's
// bone number as a position in such a list. Skipping a name would shift the ones after it.
MeshBinding::MeshBinding(const Mesh& mesh, const Skeleton& source, const Skeleton& target) {
    for (const std::string& name : mesh.boneNames) {
        int bone = target.FindBone(name);
        // A bone the target lacks follows the target's bone of the same
        // place in the source skeleton, else the first.
        if (bone < 0) {
            const int inSource = source.FindBone(name);
            // If a missing bone is sixth in the source, index 5 is taken when the target has at
            // least six bones, otherwise index 0.
            bone = inSource >= 0 && size_t(inSource) < target.bones.size() ? inSource : 0;
        }
        m_boneIndices.push_back(bone);
    }
}

size_t GetMeshIndexCount(const Mesh& mesh) { return mesh.indices.size(); }
size_t GetMeshVertexCount(const Mesh& mesh) { return mesh.vertices.size(); }

// `out` needs room for GetMeshIndexCount entries. On false, the indices before the first one above
// 65535 have already been written.
bool CopyMeshIndices16(const Mesh& mesh, uint16_t* out) {
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        if (mesh.indices[i] > 0xFFFF) return false;
        out[i] = uint16_t(mesh.indices[i]);
    }
    return true;
}

// A weighted mesh with a single bone counts as rigid too, although NewMeshDeformer still makes a
// deformer for it.
bool MeshIsRigid(const Mesh& mesh) { return !mesh.weighted || mesh.boneNames.size() <= 1; }

void CopyMeshVerticesPNT332(const Mesh& mesh, VertexPNT332* out) {
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        std::memcpy(out[i].position, v.position, sizeof(v.position));
        std::memcpy(out[i].normal, v.normal, sizeof(v.normal));
        std::memcpy(out[i].uv, v.uv, sizeof(v.uv));
    }
}

// Null means that the mesh has no weights to blend, so callers must test the result before using
// it.
std::unique_ptr<MeshDeformer> NewMeshDeformer(const Mesh& mesh) {
    if (!mesh.weighted) return nullptr;
    return std::make_unique<MeshDeformer>();
}

// Moves each vertex by each of its bones and adds up the results by weight. If two bones with
// weights 0.75 and 0.25 carry x to 2 and 6, the blended x is 1.5 + 1.5 = 3. `out` needs one entry
// per mesh vertex.
void MeshDeformer::Deform(const std::vector<int>& boneIndices, const Matrix4* composites, size_t boneCount,
                          const Mesh& mesh, VertexPNT332* out) const {
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        float position[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            const float w = v.weights[k];
            // An influence without weight or with a number outside the list is left out, before
            // the number is used as an index.
            if (w <= 0 || v.bones[k] >= boneIndices.size()) continue;
            const int bone = boneIndices[v.bones[k]];
            if (bone < 0 || size_t(bone) >= boneCount) continue;
            float p[3], n[3];
            TransformPoint(composites[bone], v.position, p);
            TransformVector(composites[bone], v.normal, n);
            for (int c = 0; c < 3; ++c) {
                position[c] += w * p[c];
                normal[c] += w * n[c];
            }
            total += w;
        }
        // No influence counted, so the vertex keeps its stored place instead of collapsing to the
        // origin.
        if (total <= 0) {
            std::memcpy(position, v.position, sizeof(position));
            std::memcpy(normal, v.normal, sizeof(normal));
        }
        // Blending and scaled bones change a normal's length. Opposed normals can cancel to zero,
        // which is left alone to avoid dividing by it.
        const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        if (length > 0)
            for (float& c : normal) c /= length;
        std::memcpy(out[i].position, position, sizeof(position));
        std::memcpy(out[i].normal, normal, sizeof(normal));
        std::memcpy(out[i].uv, v.uv, sizeof(v.uv));
    }
}

} // namespace skinned
