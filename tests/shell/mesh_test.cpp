// Face and corner normals of small meshes.
#include "shell/math/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectVec(const C3dVector& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

C3dFace Face(uint16_t a, uint16_t b, uint16_t c, int group) {
    C3dFace f;
    f.vertex[0] = a;
    f.vertex[1] = b;
    f.vertex[2] = c;
    f.smoothGroup = group;
    return f;
}

// Two faces folded along the edge (0,0,0)-(0,1,0): one in the z = 0 plane,
// one in the x = 0 plane.
void MakeFold(C3dMesh& mesh, int group0, int group1) {
    mesh.m_vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh.m_vertCount = 4;
    mesh.m_faces = {Face(0, 2, 1, group0), Face(0, 1, 3, group1)};
    mesh.m_faceCount = 2;
}

TEST(MeshNormals, SingleTriangleFaceNormal) {
    C3dMesh mesh;
    mesh.m_vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.m_vertCount = 3;
    mesh.m_faces = {Face(0, 1, 2, 0)};
    mesh.m_faceCount = 1;
    mesh.BuildNormals();
    ExpectVec(mesh.m_faceNormals[0], 0, 0, -1);
    for (int c = 0; c < 3; ++c) ExpectVec(mesh.m_cornerNormals[c], 0, 0, -1);
}

TEST(MeshNormals, SharedEdgeSmoothsWithinAGroupOnly) {
    C3dMesh mesh;
    MakeFold(mesh, 0, 0);
    mesh.BuildNormals();
    const C3dVector n0 = mesh.m_faceNormals[0];
    const C3dVector n1 = mesh.m_faceNormals[1];
    ExpectVec(n0, 0, 0, -1);
    ExpectVec(n1, -1, 0, 0);
    const float h = 1.0f / std::sqrt(2.0f);
    // Corners on the shared edge: normalised sum; the others: own normal.
    ExpectVec(mesh.m_cornerNormals[0], -h, 0, -h);  // face 0, vertex 0
    ExpectVec(mesh.m_cornerNormals[2], -h, 0, -h);  // face 0, vertex 1
    ExpectVec(mesh.m_cornerNormals[1], 0, 0, -1);  // face 0, vertex 2
    ExpectVec(mesh.m_cornerNormals[5], -1, 0, 0);  // face 1, vertex 3

    C3dMesh hard;
    MakeFold(hard, 0, 1);
    hard.BuildNormals();
    for (int c = 0; c < 3; ++c) {
        ExpectVec(hard.m_cornerNormals[c], 0, 0, -1);
        ExpectVec(hard.m_cornerNormals[3 + c], -1, 0, 0);
    }
    EXPECT_EQ(hard.m_smoothGroups[0].size(), 1u);
    EXPECT_EQ(hard.m_smoothGroups[1].size(), 1u);
}

TEST(MeshNormals, RebuildIsStableAndReusesArrays) {
    C3dMesh mesh;
    MakeFold(mesh, 3, 3);
    mesh.BuildNormals();
    const C3dVector* faceData = mesh.m_faceNormals.data();
    const C3dVector* cornerData = mesh.m_cornerNormals.data();
    const std::vector<C3dVector> first = mesh.m_cornerNormals;
    mesh.BuildNormals();
    EXPECT_EQ(mesh.m_faceNormals.data(), faceData);
    EXPECT_EQ(mesh.m_cornerNormals.data(), cornerData);
    for (size_t i = 0; i < first.size(); ++i) ExpectVec(mesh.m_cornerNormals[i], first[i].x, first[i].y, first[i].z);
    EXPECT_EQ(mesh.m_smoothGroups[3].size(), 2u);  // lists refilled, not appended
}

TEST(MeshNormals, GroupOrIndexOutOfRangeStaysInBounds) {
    // Groups outside 0..31 have no list: such a face is lit flat rather than
    // written past the 32 lists.
    C3dMesh mesh;
    MakeFold(mesh, 32, -1);
    mesh.BuildNormals();
    for (auto& list : mesh.m_smoothGroups) EXPECT_TRUE(list.empty());
    ExpectVec(mesh.m_cornerNormals[0], 0, 0, -1);
    ExpectVec(mesh.m_cornerNormals[3], -1, 0, 0);

    C3dMesh bad;
    MakeFold(bad, 0, 0);
    bad.m_faces[1].vertex[2] = 99;  // no such vertex
    bad.BuildNormals();
    ExpectVec(bad.m_faceNormals[1], 0, 0, 0);
    ExpectVec(bad.m_cornerNormals[0], 0, 0, -1);  // face 0 smooths alone
}

} // namespace
