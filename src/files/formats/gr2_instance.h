#pragma once
// What the skinned-model resource and the animation cache build for the
// first model of a skinned-model file: an instance, its world pose and one
// record per mesh with its binding, 16-bit indices and, for a mesh that
// follows several bones, its deformer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/skinned/skinned.h"

class CTexture;

// A texture of the file: its source file name and the texture made from
// its image (owned by the resource), or null.
struct GrannyTextureEntry {
    std::string fileName;
    CTexture* texture = nullptr;
};

struct GrannyMeshRecord {
    const skinned::Mesh* mesh = nullptr;
    std::unique_ptr<skinned::MeshBinding> binding;
    std::unique_ptr<skinned::MeshDeformer> deformer;  // null for a rigid mesh
    std::vector<uint16_t> indices;
    std::vector<skinned::VertexPNT332> rigidVertices;  // rigid meshes of the resource only
    std::vector<const GrannyTextureEntry*> materials;  // per mesh material: its diffuse texture's entry or null
};

struct GrannyInstanceRecord {
    std::unique_ptr<skinned::ModelInstance> instance;
    std::unique_ptr<skinned::WorldPose> worldPose;
    std::vector<GrannyMeshRecord> meshes;
};

// Largest figures seen over the records built, for the shared poses and the
// callers' deformation buffers.
struct GrannySizes {
    int largestBoneCount = 0;
    size_t largestDeformBytes = 0;  // 32 bytes per vertex of the largest deformable mesh
};

// The record of the file's first model, or null when the file has none.
// With `textures`, rigid vertices are copied and each material names the
// entry whose file name equals its diffuse texture's. A mesh whose indices
// do not fit 16 bits, or a deformable mesh without a deformer, is reported
// through the file error box and kept without them.
std::unique_ptr<GrannyInstanceRecord> BuildInstanceRecord(const skinned::FileInfo& info,
                                                          const std::vector<GrannyTextureEntry>* textures,
                                                          GrannySizes& sizes);

// The runtime version this client was built against.
bool GrannyVersionsMatch();
