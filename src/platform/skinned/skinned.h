#pragma once
// The skinned-model runtime: reads skinned model files (glTF 2.0 binary
// content, whatever the file's name) from memory and poses, samples and
// deforms their models. Matrices are 4x4 for row vectors (v' = v M), stored
// as 16 floats row by row, as the rest of the client uses them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skinned {

// The runtime's version; VersionsMatch compares a caller's expectation.
inline constexpr int kVersion[4] = {1, 0, 0, 1};
bool VersionsMatch(int major, int minor, int custom, int build);

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);  // a then b

struct Transform {
    float translation[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};  // x, y, z, w
    float scale[3] = {1, 1, 1};
    Matrix4 ToMatrix() const;  // scale, then rotation, then translation
};

struct Bone {
    std::string name;
    int parent = -1;  // index in the skeleton, -1 for a root
    Transform rest;
    Matrix4 inverseWorld;  // from the model's space into the bone's rest space
};

struct Skeleton {
    std::string name;
    std::vector<Bone> bones;
    int FindBone(const std::string& name) const;  // -1 when none
};

// A texture with its one image as 8-bit R, G, B, A rows.
struct Texture {
    enum Type { kColourMap = 0, kOther = 1 };
    std::string fileName;
    Type type = kOther;
    int width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgba;
    int ImageCount() const { return rgba.empty() ? 0 : 1; }
};

struct Material {
    std::string name;
    int diffuseTexture = -1;  // index in the file's textures
};

// A source vertex: position, normal, texture coordinate and up to four bone
// weights (bones indexed in the mesh's bone names).
struct Vertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
    float uv[2] = {0, 0};
    uint8_t bones[4] = {0, 0, 0, 0};
    float weights[4] = {1, 0, 0, 0};
};

// Position, normal and texture coordinate: 32 bytes, ready for drawing.
struct VertexPNT332 {
    float position[3];
    float normal[3];
    float uv[2];
};
static_assert(sizeof(VertexPNT332) == 32);

struct TriangleGroup {
    int material = 0;  // index in the mesh's materials
    int firstIndex = 0;
    int indexCount = 0;
};

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<TriangleGroup> groups;
    std::vector<int> materials;  // indices in the file's materials
    std::vector<std::string> boneNames;
    // True when blend weights come with the vertices; a mesh without them
    // has no deformer.
    bool weighted = false;
};

struct Model {
    std::string name;
    int skeleton = 0;  // index in the file's skeletons
    std::vector<int> meshes;  // indices in the file's meshes
};

struct Curve {
    std::vector<float> times;
    std::vector<float> values;  // `width` floats per time
    int width = 0;
    bool step = false;
};

struct BoneTrack {
    std::string boneName;
    Curve translation, rotation, scale;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTrack> tracks;
};

struct FileInfo {
    std::vector<Texture> textures;
    std::vector<Material> materials;
    std::vector<Skeleton> skeletons;
    std::vector<Mesh> meshes;
    std::vector<Model> models;
    std::vector<Animation> animations;
};

// A read file; its information stays valid for the file's life.
class File {
public:
    FileInfo info;
};

// Null when the bytes are not a model file the runtime takes. Files never
// name other files: outside references are refused.
std::unique_ptr<File> ReadFileFromMemory(const uint8_t* bytes, size_t size);
const FileInfo* GetFileInfo(const File* file);
// The texture of a material's diffuse channel, or null.
const Texture* GetMaterialDiffuseTexture(const FileInfo& info, int material);

class LocalPose {
public:
    explicit LocalPose(int boneCount) : transforms(size_t(boneCount > 0 ? boneCount : 0)) {}
    std::vector<Transform> transforms;
};

class WorldPose {
public:
    explicit WorldPose(int boneCount)
        : world(size_t(boneCount > 0 ? boneCount : 0)), composite(world.size()) {}
    std::vector<Matrix4> world;
    // The bone's rest inverse then its posed world matrix: moves a model
    // space vertex bound to the bone to where the pose puts it.
    std::vector<Matrix4> composite;
    const Matrix4* Composite4x4Array() const { return composite.data(); }
    const Matrix4& Composite4x4(int bone) const { return composite[size_t(bone)]; }
};

class ModelInstance;

// A playing animation on one instance.
class Control {
public:
    const Animation* animation = nullptr;
    float startTime = 0;
    int loopCount = 1;  // 0 loops for ever
    bool active = true;
    // True once the clock passed the last loop's end.
    bool Completed(float clock) const;
    float LocalTime(float clock) const;
};

class ModelInstance {
public:
    ModelInstance(const Model& model, const Skeleton& skeleton) : model(&model), skeleton(&skeleton) {}
    const Model* model;
    const Skeleton* skeleton;
    float clock = 0;
    std::vector<std::unique_ptr<Control>> controls;
};

std::unique_ptr<ModelInstance> InstantiateModel(const FileInfo& info, int model);
const Skeleton& GetSourceSkeleton(const ModelInstance& instance);

void SetModelClock(ModelInstance& instance, float seconds);
// Rest transforms, each bone overwritten by the active controls' tracks of
// its name (later controls over earlier ones) at the clock.
void SampleModelAnimations(const ModelInstance& instance, int firstBone, int boneCount, LocalPose& pose);
// World matrices from parent to child (parents come first), and composites.
void BuildWorldPose(const Skeleton& skeleton, int firstBone, int boneCount, const LocalPose& local,
                    const Matrix4* offset, WorldPose& world);
// Completed controls stop taking part (they stay until FreeControl).
void FreeCompletedModelControls(ModelInstance& instance);

Control* PlayControlledAnimation(float startTime, const Animation& animation, ModelInstance& instance);
void SetControlLoopCount(Control& control, int loopCount);
void SetControlActive(Control& control, bool active);
void FreeControl(ModelInstance& instance, Control* control);

// The bones a mesh's vertex bone indices mean, found by name in `target`
// (unknown names take the target's first bone).
class MeshBinding {
public:
    MeshBinding(const Mesh& mesh, const Skeleton& source, const Skeleton& target);
    const std::vector<int>& ToBoneIndices() const { return m_boneIndices; }

private:
    std::vector<int> m_boneIndices;
};

size_t GetMeshIndexCount(const Mesh& mesh);
// False when an index does not fit 16 bits.
bool CopyMeshIndices16(const Mesh& mesh, uint16_t* out);
size_t GetMeshVertexCount(const Mesh& mesh);
// Bound to a single bone: every vertex follows that bone alone.
bool MeshIsRigid(const Mesh& mesh);
void CopyMeshVerticesPNT332(const Mesh& mesh, VertexPNT332* out);

// Linear blending of up to four bones per vertex into PNT332 vertices.
class MeshDeformer {
public:
    void Deform(const std::vector<int>& boneIndices, const Matrix4* composites, size_t boneCount,
                const Mesh& mesh, VertexPNT332* out) const;
};
// Null when the mesh carries no blend weights.
std::unique_ptr<MeshDeformer> NewMeshDeformer(const Mesh& mesh);

} // namespace skinned
