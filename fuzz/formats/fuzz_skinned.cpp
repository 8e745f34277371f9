// The skinned-model runtime's file reader on arbitrary bytes; a file it
// takes is instantiated, posed with each of its animations and every mesh
// of its first model deformed or copied.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/skinned/skinned.h"

// Drives each accepted file through the whole runtime in a fixed order: check the indices,
// instantiate model 0, bind the animations, set the clock, sample a local pose, build the world
// pose from it, then deform. Input that gives no file or no instance ends the run early without a
// trap.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<skinned::File> file = skinned::ReadFileFromMemory(data, size);
    if (!file) return 0;
    const skinned::FileInfo& info = file->info;
    // Covers the meshes of the whole file, including those the first model doesn't use, since the
    // loop further down visits only that model's list.
    for (const skinned::Mesh& mesh : info.meshes)
        for (uint32_t index : mesh.indices)
            if (index >= mesh.vertices.size()) __builtin_trap();
    auto instance = skinned::InstantiateModel(info, 0);
    if (!instance) return 0;
    const skinned::Skeleton& skeleton = skinned::GetSourceSkeleton(*instance);
    const int bones = int(skeleton.bones.size());
    skinned::LocalPose local(bones);
    skinned::WorldPose world(bones);
    for (const skinned::Animation& animation : info.animations)
        skinned::PlayControlledAnimation(0, animation, *instance);
    skinned::SetModelClock(*instance, 0.5f);
    skinned::SampleModelAnimations(*instance, 0, bones, local);
    skinned::BuildWorldPose(skeleton, 0, bones, local, nullptr, world);
    for (int meshIndex : instance->model->meshes) {
        const skinned::Mesh& mesh = info.meshes[size_t(meshIndex)];
        skinned::MeshBinding binding(mesh, skeleton, skeleton);
        std::vector<skinned::VertexPNT332> out(skinned::GetMeshVertexCount(mesh));
        std::vector<uint16_t> indices(skinned::GetMeshIndexCount(mesh));
        skinned::CopyMeshIndices16(mesh, indices.data());
        // A null deformer is an accepted result: such a mesh has its vertices copied unposed into
        // the same buffer.
        if (auto deformer = skinned::NewMeshDeformer(mesh))
            deformer->Deform(binding.ToBoneIndices(), world.Composite4x4Array(), world.composite.size(), mesh, out.data());
        else
            skinned::CopyMeshVerticesPNT332(mesh, out.data());
    }
    return 0;
}
