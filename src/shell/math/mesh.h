#pragma once
// A model node's mesh: vertices, texture vertices and faces as the model
// loader reads them, plus the face and corner normals built once at load.
#include "shell/math/math3d.h"

#include <cstdint>
#include <vector>

struct C3dTexVertex {
    uint32_t color = 0xFFFFFFFF;
    float u = 0, v = 0;
};

struct C3dFace {
    uint16_t vertex[3] = {0, 0, 0};
    uint16_t texVertex[3] = {0, 0, 0};
    uint16_t textureIndex = 0;
    uint16_t padding = 0;
    int32_t twoSided = 0;
    int32_t smoothGroup = 0;  // 0 to 31
};
static_assert(sizeof(C3dFace) == 24);

class C3dMesh {
public:
    static constexpr int kSmoothGroups = 32;

    C3dMesh() = default;
    ~C3dMesh();
    C3dMesh(const C3dMesh&) = delete;
    C3dMesh& operator=(const C3dMesh&) = delete;

    // Face normals, and for every face corner the normal of its vertex
    // averaged over the faces of the same smoothing group. A face whose
    // group lies outside 0..31 or whose vertex index is out of range is
    // lit flat by its own face normal.
    void BuildNormals();

    int m_vertCount = 0;
    int m_faceCount = 0;
    int m_tvertCount = 0;
    std::vector<C3dVector> m_vertices;
    std::vector<C3dVector> m_faceNormals;    // one per face
    std::vector<C3dVector> m_cornerNormals;  // three per face, in corner order
    std::vector<C3dTexVertex> m_tvertices;
    std::vector<C3dFace> m_faces;
    std::vector<int> m_smoothGroups[kSmoothGroups];  // face indices per group
};
