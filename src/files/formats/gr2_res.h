#pragma once
// Skinned models (".gr2" files in "model\3dmob\"): the monsters and body
// parts drawn as 3D models. The resource keeps the file, its textures, an
// instance of the first model with one record per mesh, and the animation
// row its file name gives; actors pose their own instances with it, fetch
// each mesh ready for drawing and start animations from the animation cache.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/formats/gr2_instance.h"
#include "files/res.h"
#include "shell/math/math3d.h"
#include "platform/skinned/skinned.h"

class CGrannyAnimCache;
class CTexture;
class IReaderTextures;

// A screen rectangle and the reciprocal depth of its centre.
struct GrannyScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0, oow = 0;
};

// The screen a rectangle is projected onto: the renderer's focal lengths,
// centre and size in pixels.
struct GrannyScreen {
    float focalX = 0, focalY = 0;
    int centerX = 0, centerY = 0;
    int width = 0, height = 0;
};

class C3dGrannyModelRes : public CRes {
public:
    static constexpr size_t kMaxFileName = 259;
    static constexpr size_t kMaxTriangles = 10000;

    C3dGrannyModelRes() = default;
    ~C3dGrannyModelRes() override;

    CRes* Clone() override { return new C3dGrannyModelRes; }
    bool Load(const char* path) override;
    void Reset() override;

    // Poses `instance` at `seconds` and returns the resource's world pose;
    // null before a load.
    const skinned::WorldPose* UpdateWorldPose(float seconds, skinned::ModelInstance& instance);
    // The vertices of mesh `index` ready to draw: a rigid mesh's copy (with
    // its bone's matrix), or a deformable mesh deformed into the buffer set
    // with SetDeformBuffer (with the identity). Null for an index out of
    // range, a deformable mesh without a deformer, or without a buffer
    // large enough.
    const skinned::VertexPNT332* GetMesh(int index, CTexture** texture, const uint16_t** indices,
                                         int* triangleCount, C3dMatrix* matrix,
                                         const skinned::WorldPose* pose = nullptr);
    const skinned::VertexPNT332* GetRigidVertices(int index) const;
    int GetTriangleCount(int index) const;
    // Binds every mesh to the other model's first skeleton by bone name.
    void RebindToSkeleton(const C3dGrannyModelRes& other);
    // With `control`: makes it active and returns it. Otherwise starts the
    // cached animation (this model's row, `column`) on `instance`.
    skinned::Control* PlayAnimation(int column, skinned::ModelInstance& instance, skinned::Control* control,
                                    int loopCount);
    // The bounding sphere's screen rectangle on `screen`; true when it may
    // be on screen. A centre at or behind the camera (z <= 0) is not.
    bool GetScreenRect(GrannyScreenRect& out, const GrannyScreen& screen, const C3dMatrix& view,
                       const C3dMatrix& world, const C3dVector& camera) const;
    bool FindHairPivot() const { return false; }

    // The caller's output for deformed vertices (32 bytes each).
    void SetDeformBuffer(skinned::VertexPNT332* buffer, size_t vertexCapacity) {
        m_deformBuffer = buffer;
        m_deformCapacity = vertexCapacity;
    }

    // The animation row: the number after the first "_" of a name (at most
    // 4 characters, up to the next "."), 0 when no digits follow; -1 when
    // the name has no "_".
    static int AnimationRowOf(const std::string& path);

    int AnimationRow() const { return m_animRow; }
    int MeshCount() const { return m_record ? int(m_record->meshes.size()) : 0; }
    bool IsDeformable() const { return m_deformFlag == 4; }
    size_t LargestDeformBytes() const { return m_sizes.largestDeformBytes; }
    const std::vector<GrannyTextureEntry>& Textures() const { return m_textures; }
    const skinned::FileInfo* Info() const { return m_file ? skinned::GetFileInfo(m_file.get()) : nullptr; }
    const skinned::Model* FirstModel() const { return m_model; }
    const skinned::Skeleton* FirstSkeleton() const { return m_skeleton; }
    const std::string& FileName() const { return m_fileName; }

    C3dVector m_boundCentre{};
    float m_radius1 = 10.0f, m_radius2 = 10.0f;

private:
    void BuildTextures(const skinned::FileInfo& info);
    const GrannyMeshRecord* Record(int index) const;

    std::unique_ptr<skinned::File> m_file;
    std::vector<GrannyTextureEntry> m_textures;
    IReaderTextures* m_textureMaker = nullptr;  // what made the textures, and deletes them
    const skinned::Model* m_model = nullptr;
    const skinned::Skeleton* m_skeleton = nullptr;
    std::unique_ptr<GrannyInstanceRecord> m_record;
    GrannySizes m_sizes;
    std::unique_ptr<skinned::LocalPose> m_localPose;
    int m_deformFlag = 0;
    skinned::VertexPNT332* m_deformBuffer = nullptr;
    size_t m_deformCapacity = 0;
    std::string m_fileName;
    int m_animRow = 0;
    CGrannyAnimCache* m_animCache = nullptr;
};

// Stops a control and frees it.
void FreeGrannyControl(skinned::ModelInstance& instance, skinned::Control* control);
