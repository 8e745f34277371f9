/*
 * Reads a vertex-animated model from bytes: a versioned header, a texture-name table, then nodes
 * whose geometry is stored once per frame. ReadFrom drives the load and calls ReadNode for each
 * node, which leaves the vertex sets to ReadFrames. The frame count from the header sizes the data
 * of every node, so it must be read first. Counts are checked against the bytes left before memory
 * is taken for them.
 */
#include "files/formats/rsx_res.h"

#include "files/file.h"
#include "files/file_error.h"
#include "files/formats/byte_cursor.h"
#include "files/formats/model_keys.h"
#include "files/reader_textures.h"

namespace {

constexpr char kCorrupt[] = "data corrupt";

// Indices must be below the counts: with 8 vertices, 7 is the highest accepted. Both counts must
// be set before this runs.
bool FacesInRange(const C3dAnimModelNode& node) {
    for (const C3dFace& face : node.faces)
        for (int c = 0; c < 3; ++c)
            if (face.vertex[c] >= node.vertCount || face.texVertex[c] >= node.tvertCount) return false;
    return true;
}

} // namespace

// Nodes hold plain texture pointers, so destroying them alone would not release the textures;
// Reset does that.
C3dAnimModelRes::~C3dAnimModelRes() { Reset(); }

bool C3dAnimModelRes::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path)) return false;
    return ReadFrom(file.GetData(), file.GetSize());
}

bool C3dAnimModelRes::ReadFrom(const uint8_t* data, size_t size) {
    Reset();
    ByteCursor in(data, size);
    in.Skip(4);  // the magic is not checked
    m_major = in.Get<uint8_t>();
    m_minor = in.Get<uint8_t>();
    if (m_major == 1 && m_minor >= 2) {
        m_headerFloat = in.Get<float>();
        // Braces guarantee that the three reads run left to right; as ordinary function arguments
        // their order would be unspecified.
        m_headerVector = {in.Get<float>(), in.Get<float>(), in.Get<float>()};
    }
    if (m_major == 1 && m_minor == 3) m_headerWord0 = in.Get<uint32_t>();
    m_headerWord1 = in.Get<uint32_t>();
    m_frameCount = in.Get<int32_t>();
    m_headerWord3 = in.Get<uint32_t>();
    in.Skip(16);

    std::vector<std::string> textureNames;
    if (!modelfile::ReadNameTable(in, textureNames)) return false;
    if (IReaderTextures* cache = ReaderTextures())
        for (const std::string& name : textureNames) cache->GetTexture(name.c_str(), false);
    const std::string mainNodeName = in.Name(kNameField);
    const int32_t nodeCount = in.Get<int32_t>();
    // The reads above do not report failure one by one; this single test covers them all.
    if (in.Failed()) return false;
    // Every node keeps an entry per frame: a frame count larger than the
    // bytes left could only ask for memory the file does not describe.
    if (nodeCount > 0 && !in.Fits(m_frameCount, 1)) return false;
    for (int32_t i = 0; i < nodeCount; ++i)
        if (!ReadNode(in, textureNames)) return false;
    // Parents are linked once all nodes are read, since a node may name a parent that comes later
    // in the file.
    modelfile::LinkParents(m_nodes);
    m_mainNodeNames.push_back(mainNodeName);
    return true;
}

bool C3dAnimModelRes::ReadNode(ByteCursor& in, const std::vector<std::string>& textureNames) {
    auto owned = std::make_unique<C3dAnimModelNode>();
    C3dAnimModelNode& node = *owned;
    node.model = this;
    node.frames.resize(size_t(m_frameCount > 0 ? m_frameCount : 0));
    if (in.Get<uint32_t>() != kCheckValue) {
        // The message is for a wrong value that was really read; a file that ran out fails without
        // it.
        if (!in.Failed()) ShowFileError(kCorrupt);
        return false;
    }
    node.name = in.Name(kNameField);
    node.parentName = in.Name(kNameField);
    const bool texturesRead = modelfile::ReadNodeTextures(in, textureNames, node.textures);
    if (!texturesRead || !ReadFrames(in, node)) {
        // The node is not in m_nodes yet, so Reset could not reach its textures. Each failure
        // before the push_back must release them here.
        modelfile::ReleaseTextures(node.textures);
        return false;
    }
    node.faceCount = in.Get<int32_t>();
    if (!in.Fits(node.faceCount, sizeof(C3dFace))) {
        modelfile::ReleaseTextures(node.textures);
        return false;
    }
    // Twelve bytes per face, three colours of four bytes: 10 faces take 120 bytes, all zero at
    // first.
    node.faceColors.assign(size_t(node.faceCount) * 12, 0);
    node.faces.resize(size_t(node.faceCount));
    in.Bytes(node.faces.data(), node.faces.size() * sizeof(C3dFace));
    if (!FacesInRange(node)) {
        modelfile::ReleaseTextures(node.textures);
        return false;
    }
    m_nodes.push_back(std::move(owned));
    // The node now belongs to m_nodes, so a wrong closing value needs no release here; Reset takes
    // care of it.
    if (in.Get<uint32_t>() != kCheckValue) {
        if (!in.Failed()) ShowFileError(kCorrupt);
        return false;
    }
    return true;
}

bool C3dAnimModelRes::ReadFrames(ByteCursor& in, C3dAnimModelNode& node) {
    const int64_t frames = m_frameCount > 0 ? m_frameCount : 0;
    node.vertCount = in.Get<int32_t>();
    // The first test bounds the vertex count even when there are no frames and the product is 0.
    // The product is 64-bit, so large counts do not wrap: 10 frames of 50 vertices need 6000
    // bytes.
    if (!in.Fits(node.vertCount, 12) || !in.Fits(frames * node.vertCount, 12)) return false;
    for (C3dAnimFrame& frame : node.frames) {
        frame.vertices.resize(size_t(node.vertCount));
        in.Bytes(frame.vertices.data(), frame.vertices.size() * 12);
    }
    node.tvertCount = in.Get<int32_t>();
    node.sharedTexVertices = in.Get<uint32_t>() != 0;
    // A shared set belongs to the first frame; without frames there is no
    // place for it, and such a file is refused.
    if (node.sharedTexVertices && frames <= 0) return false;
    // With a shared set only frame 0 is filled, and the later frames keep empty lists.
    const int64_t sets = node.sharedTexVertices ? 1 : frames;
    if (!in.Fits(node.tvertCount, 12) || !in.Fits(sets * node.tvertCount, 12)) return false;
    for (int64_t f = 0; f < sets; ++f) {
        std::vector<C3dTexVertex>& tvertices = node.frames[size_t(f)].tvertices;
        tvertices.resize(size_t(node.tvertCount));
        for (C3dTexVertex& t : tvertices) {
            t.color = in.Get<uint32_t>();
            t.u = in.Get<float>();
            t.v = in.Get<float>();
        }
    }
    return !in.Failed();
}

void C3dAnimModelRes::Reset() {
    // Textures are released while the nodes that list them still exist.
    for (auto& node : m_nodes) modelfile::ReleaseTextures(node->textures);
    m_nodes.clear();
    m_mainNodeNames.clear();
}

C3dAnimModelNode* C3dAnimModelRes::FindNode(const std::string& name) const { return modelfile::FindFirst(m_nodes, name); }
