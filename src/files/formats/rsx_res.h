#pragma once
// Vertex-animated models ("rsx" files in "model\"): every node stores one
// full set of vertex positions per animation frame and one set of texture
// vertices per frame, or one set shared by all frames. Nodes are linked
// into a tree by parent name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/res.h"
#include "shell/math/math3d.h"
#include "shell/math/mesh.h"

class CTexture;
class ByteCursor;
class C3dAnimModelRes;

struct C3dAnimFrame {
    std::vector<C3dVector> vertices;
    // Empty for the frames after the first of a node with shared texture
    // vertices.
    std::vector<C3dTexVertex> tvertices;
};

struct C3dAnimModelNode {
    std::string name;
    std::string parentName;
    C3dAnimModelRes* model = nullptr;
    C3dAnimModelNode* parent = nullptr;
    std::vector<C3dAnimModelNode*> children;
    int32_t vertCount = 0, tvertCount = 0, faceCount = 0;
    // Room for three 32-bit corner colours per face, for the world to fill.
    std::vector<uint8_t> faceColors;
    std::vector<C3dAnimFrame> frames;  // one per frame of the model
    std::vector<C3dFace> faces;
    std::vector<CTexture*> textures;  // locked; null for an index outside the name table
    bool sharedTexVertices = false;
};

class C3dAnimModelRes : public CRes {
public:
    static constexpr uint32_t kCheckValue = 0x12345678;
    static constexpr int kNameField = 40;

    C3dAnimModelRes() = default;
    ~C3dAnimModelRes() override;

    CRes* Clone() override { return new C3dAnimModelRes; }
    // False when the file cannot be opened, runs short, holds a node whose
    // check values are wrong ("data corrupt" is shown) or a face naming a
    // vertex it lacks; the nodes read before stay until Reset.
    bool Load(const char* path) override;
    bool ReadFrom(const uint8_t* data, size_t size);
    void Reset() override;

    C3dAnimModelNode* FindNode(const std::string& name) const;

    const std::vector<std::unique_ptr<C3dAnimModelNode>>& Nodes() const { return m_nodes; }
    const std::vector<std::string>& MainNodeNames() const { return m_mainNodeNames; }

    // Header values as the file stores them (defaults until a file sets them).
    uint8_t m_major = 0, m_minor = 0;
    float m_headerFloat = 1.0f;
    C3dVector m_headerVector{};
    uint32_t m_headerWord0 = 255, m_headerWord1 = 2, m_headerWord3 = 0;
    int32_t m_frameCount = 0;

private:
    bool ReadNode(ByteCursor& in, const std::vector<std::string>& textureNames);
    bool ReadFrames(ByteCursor& in, C3dAnimModelNode& node);

    std::vector<std::unique_ptr<C3dAnimModelNode>> m_nodes;
    std::vector<std::string> m_mainNodeNames;
};
