#pragma once
// Static and key-framed map models ("rsm" files in "model\"): a list of
// nodes, each with a name, a parent name, its textures, a mesh, a rest
// transform and animation keys, plus the model's volume boxes. The world
// takes the first node as the root of the model's tree.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"
#include "shell/math/key_track.h"
#include "shell/math/math3d.h"
#include "shell/math/mesh.h"

class CTexture;
class ByteCursor;
class C3dModelRes;

struct C3dVolumeBox {
    C3dVector size{}, position{}, rotation{};
    int32_t flag = 0;
};

struct C3dModelNode {
    std::string name;
    std::string parentName;  // empty for a root
    C3dModelRes* model = nullptr;
    C3dModelNode* parent = nullptr;
    std::vector<C3dModelNode*> children;  // in file order
    std::unique_ptr<C3dMesh> mesh;
    // Locked while the node holds them; null for an index outside the
    // model's texture-name table.
    std::vector<CTexture*> textures;
    // The indices into the model's texture-name table, as read.
    std::vector<int32_t> textureIndices;
    C3dVector position{}, rotAxis{}, scale{1, 1, 1};
    float rotAngle = 0;  // radians
    uint8_t alpha = 255;
    C3dPosTrack posKeys;
    C3dRotTrack rotKeys;
};

class C3dModelRes : public CRes {
public:
    static constexpr int kNameField = 40;
    static constexpr size_t kMaxFileName = 79;

    C3dModelRes() = default;
    ~C3dModelRes() override;

    CRes* Clone() override { return new C3dModelRes; }
    // Reads the model file; false (the model left empty) when it cannot be
    // opened, is not a model of versions 1.0 to 1.5 or runs short.
    bool Load(const char* path) override;
    // The same from the bytes of a file.
    bool ReadFrom(const uint8_t* data, size_t size);
    // Unlocks and hands back the textures and frees every node.
    void Reset() override;

    // A model read on a thread that defers its textures (files/
    // reader_textures.h) has none yet: the main thread attaches them from
    // the texture cache before the model is used. Once attached, or for a
    // model read on the main thread, this does nothing.
    void AttachTextures();
    bool TexturesDeferred() const { return m_texturesDeferred.load(std::memory_order_acquire); }
    // The texture-name table; unchanged once the model is read.
    const std::vector<std::string>& TextureNames() const { return m_textureNames; }

    // The first node of that name (byte for byte), or null.
    C3dModelNode* FindNode(const std::string& name) const;

    const std::vector<std::unique_ptr<C3dModelNode>>& Nodes() const { return m_nodes; }
    const std::vector<std::string>& MainNodeNames() const { return m_mainNodeNames; }
    const std::map<std::string, C3dMesh*>& MeshesByName() const { return m_meshByName; }
    const std::vector<C3dVolumeBox>& VolumeBoxes() const { return m_volumeBoxes; }
    const std::string& FileName() const { return m_fileName; }
    int32_t AnimLength() const { return m_animLength; }
    int32_t ShadeType() const { return m_shadeType; }
    uint8_t Alpha() const { return m_alpha; }
    uint8_t MinorVersion() const { return m_minor; }

private:
    bool ReadNode(ByteCursor& in, const std::vector<std::string>& textureNames);
    void ReadVolumeBoxes(ByteCursor& in);

    std::vector<std::unique_ptr<C3dModelNode>> m_nodes;
    std::vector<std::string> m_mainNodeNames;
    std::map<std::string, C3dMesh*> m_meshByName;
    std::vector<C3dVolumeBox> m_volumeBoxes;
    std::vector<std::string> m_textureNames;
    std::atomic<bool> m_texturesDeferred{false};
    std::string m_fileName;
    int32_t m_animLength = 0;
    int32_t m_shadeType = 0;
    uint8_t m_alpha = 255;
    uint8_t m_minor = 0;
};
