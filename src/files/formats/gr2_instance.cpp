/*
 * Turns the first model of a parsed file into an instance with a world pose and per-mesh drawing
 * data. The resource passes its textures and gets rigid vertices and material links; the animation
 * cache passes null and gets neither. The record keeps pointers into the file's meshes and the
 * texture list, so both must outlive it.
 */
#include "files/formats/gr2_instance.h"

#include <algorithm>

#include "files/file_error.h"

bool GrannyVersionsMatch() {
    return skinned::VersionsMatch(skinned::kVersion[0], skinned::kVersion[1], skinned::kVersion[2],
                                  skinned::kVersion[3]);
}

std::unique_ptr<GrannyInstanceRecord> BuildInstanceRecord(const skinned::FileInfo& info,
                                                          const std::vector<GrannyTextureEntry>* textures,
                                                          GrannySizes& sizes) {
    auto record = std::make_unique<GrannyInstanceRecord>();
    record->instance = skinned::InstantiateModel(info, 0);
    if (!record->instance) return nullptr;
    const skinned::Skeleton& skeleton = skinned::GetSourceSkeleton(*record->instance);
    const int bones = int(skeleton.bones.size());
    // Sizes only grow here, so a caller that wants the figures of one file clears them first.
    sizes.largestBoneCount = std::max(sizes.largestBoneCount, bones);
    record->worldPose = std::make_unique<skinned::WorldPose>(bones);
    for (int meshIndex : record->instance->model->meshes) {
        const skinned::Mesh& mesh = info.meshes[size_t(meshIndex)];
        GrannyMeshRecord out;
        out.mesh = &mesh;
        out.binding = std::make_unique<skinned::MeshBinding>(mesh, skeleton, skeleton);
        out.indices.resize(skinned::GetMeshIndexCount(mesh));
        // Without 16-bit indices the mesh stays in the record but draws zero triangles.
        if (!skinned::CopyMeshIndices16(mesh, out.indices.data())) out.indices.clear();
        if (skinned::MeshIsRigid(mesh)) {
            if (textures) {
                out.rigidVertices.resize(skinned::GetMeshVertexCount(mesh));
                skinned::CopyMeshVerticesPNT332(mesh, out.rigidVertices.data());
            }
        } else {
            // A deformed vertex takes 32 bytes, so a mesh of 500 vertices raises the figure to at
            // least 16000.
            sizes.largestDeformBytes = std::max(sizes.largestDeformBytes, 32 * skinned::GetMeshVertexCount(mesh));
            out.deformer = skinned::NewMeshDeformer(mesh);
            if (!out.deformer) ShowFileError("Granny didn't find a matching deformer for the vertex format used by mesh");
        }
        if (textures) {
            for (int material : mesh.materials) {
                // A null entry is pushed when nothing matches, which keeps this list parallel to
                // the mesh's materials: GetMesh indexes it by material number.
                const GrannyTextureEntry* entry = nullptr;
                if (const skinned::Texture* diffuse = skinned::GetMaterialDiffuseTexture(info, material)) {
                    auto found = std::find_if(textures->begin(), textures->end(), [&](const GrannyTextureEntry& e) {
                        return e.fileName == diffuse->fileName;
                    });
                    // This is an address inside the caller's vector, so the vector must not grow
                    // while the record lives. The first of several equal names wins.
                    if (found != textures->end()) entry = &*found;
                }
                out.materials.push_back(entry);
            }
        }
        record->meshes.push_back(std::move(out));
    }
    return record;
}
