/*
 * Computes the normals a mesh is lit with, in three passes over its faces. The first gives each
 * face a unit normal, the second sorts faces into smoothing groups or lights them flat, and the
 * third averages within each group and writes the corner normals. The counts and arrays must be
 * filled before BuildNormals runs; if an array is shorter than its count, it returns and leaves
 * the normals as they were.
 */
#include "shell/math/mesh.h"

#include <cmath>

C3dMesh::~C3dMesh() {
    m_faces.clear();
    m_vertices.clear();
    m_tvertices.clear();
    m_faceNormals.clear();
    m_cornerNormals.clear();
    m_vertCount = m_faceCount = m_tvertCount = 0;
}

void C3dMesh::BuildNormals() {
    const size_t faceCount = m_faceCount > 0 ? static_cast<size_t>(m_faceCount) : 0;
    const size_t vertCount = m_vertCount > 0 ? static_cast<size_t>(m_vertCount) : 0;
    if (m_faces.size() < faceCount || m_vertices.size() < vertCount) return;  // loader left it short

    if (m_faceNormals.size() != faceCount) m_faceNormals.assign(faceCount, C3dVector{});
    if (m_cornerNormals.size() != faceCount * 3) m_cornerNormals.assign(faceCount * 3, C3dVector{});

    auto validFace = [&](const C3dFace& f) {
        return f.vertex[0] < vertCount && f.vertex[1] < vertCount && f.vertex[2] < vertCount;
    };

    for (size_t k = 0; k < faceCount; ++k) {
        const C3dFace& f = m_faces[k];
        if (!validFace(f)) {
            m_faceNormals[k] = C3dVector{};
            continue;
        }
        const C3dVector& v0 = m_vertices[f.vertex[0]];
        const C3dVector& v1 = m_vertices[f.vertex[1]];
        const C3dVector& v2 = m_vertices[f.vertex[2]];
        const C3dVector a = v2 - v0;
        const C3dVector b = v2 - v1;
        // The order of the factors picks the side: corners (0,0,0), (1,0,0), (0,1,0) give (0, 0,
        // -1).
        const C3dVector n = Cross(b, a);
        const float len = Length(n);
        // A face of zero area has no direction: its normal stays zero.
        m_faceNormals[k] = len != 0 ? n * (1.0f / len) : C3dVector{};
    }

    // Emptied first so that a second call does not list a face twice.
    for (auto& list : m_smoothGroups) list.clear();
    for (size_t k = 0; k < faceCount; ++k) {
        const int g = m_faces[k].smoothGroup;
        // Only faces with valid indices enter a group, so the passes below can index vertexNormals
        // unchecked; the rest get their corners here.
        if (g >= 0 && g < kSmoothGroups && validFace(m_faces[k]))
            m_smoothGroups[g].push_back(static_cast<int>(k));
        else
            for (int c = 0; c < 3; ++c) m_cornerNormals[k * 3 + c] = m_faceNormals[k];
    }

    // Per group: sum the face normals at each vertex (in face order), then
    // normalise and hand them to the group's face corners.
    std::vector<C3dVector> vertexNormals(vertCount);
    for (const auto& list : m_smoothGroups) {
        if (list.empty()) continue;
        // The sums are shared by all groups, so they restart at zero to keep the edges between
        // groups sharp.
        for (auto& n : vertexNormals) n = C3dVector{};
        for (int k : list) {
            const C3dFace& f = m_faces[k];
            for (int c = 0; c < 3; ++c) {
                // A face naming one vertex twice counts once for it.
                bool seen = false;
                for (int p = 0; p < c; ++p) seen = seen || f.vertex[p] == f.vertex[c];
                // Unit normals are added, so a large face weighs no more than a small one.
                if (!seen) vertexNormals[f.vertex[c]] = vertexNormals[f.vertex[c]] + m_faceNormals[k];
            }
        }
        for (int k : list) {
            const C3dFace& f = m_faces[k];
            for (int c = 0; c < 3; ++c) {
                C3dVector n = vertexNormals[f.vertex[c]];
                const float len = Length(n);
                // Normals that cancel out leave a zero sum, which is stored as it is.
                if (len != 0) n = n * (1.0f / len);
                m_cornerNormals[k * 3 + c] = n;
            }
        }
    }
}
