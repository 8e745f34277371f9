/*
 * Reads a binary 3D model into linked nodes with meshes, animation keys, textures and volume
 * boxes. ReadFrom clears the object, checks the header and then reads each block in file order,
 * with the minor version deciding which fields exist and how long records are. Parents are linked
 * once all the nodes are known. Nodes hold locked textures until Reset gives them back, which the
 * destructor and failed reads also rely on; AttachTextures fills in those that a deferred load
 * left null.
 */
#include "files/formats/rsm_res.h"

#include <algorithm>
#include <cstring>

#include "files/file.h"
#include "files/file_error.h"
#include "files/formats/byte_cursor.h"
#include "files/formats/model_keys.h"
#include "files/reader_textures.h"

namespace {

constexpr char kBadFormat[] = "잘못된 포맷의 모델파일임.";
constexpr char kBadVersion[] = "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다";

// Every face corner must name a vertex and a texture vertex of the mesh.
bool FacesInRange(const C3dMesh& mesh) {
    for (const C3dFace& face : mesh.m_faces)
        for (int c = 0; c < 3; ++c)
            if (face.vertex[c] >= mesh.m_vertices.size() || face.texVertex[c] >= mesh.m_tvertices.size())
                return false;
    return true;
}

// The vertices, moved at once by the node's offset matrix (rows of a 4x3
// matrix for row vectors).
bool ReadVertices(ByteCursor& in, const float (&m)[12], C3dMesh& mesh) {
    const int32_t count = in.Get<int32_t>();
    if (!in.Fits(count, 12)) return false;
    mesh.m_vertCount = count;
    mesh.m_vertices.resize(size_t(count));
    for (C3dVector& v : mesh.m_vertices) {
        // Declarators in one declaration are evaluated in turn, so the three values follow the
        // file's order.
        const float x = in.Get<float>(), y = in.Get<float>(), z = in.Get<float>();
        // m[0] to m[8] hold the three rows that x, y and z are multiplied by, and m[9] to m[11]
        // the shift. With identity rows and m[9] at 5, an x of 1 becomes 6.
        v.x = m[0] * x + m[3] * y + m[6] * z + m[9];
        v.y = m[1] * x + m[4] * y + m[7] * z + m[10];
        v.z = m[2] * x + m[5] * y + m[8] * z + m[11];
    }
    return !in.Failed();
}

bool ReadTexVertices(ByteCursor& in, uint8_t minor, C3dMesh& mesh) {
    const int32_t count = in.Get<int32_t>();
    // Minor version 1 stores only u and v, 8 bytes in all; the colour is then filled with ones.
    const bool uvOnly = minor == 1;
    if (!in.Fits(count, uvOnly ? 8 : 12)) return false;
    mesh.m_tvertCount = count;
    mesh.m_tvertices.resize(size_t(count));
    for (C3dTexVertex& t : mesh.m_tvertices) {
        t.color = uvOnly ? 0xFFFFFFFFu : in.Get<uint32_t>();
        t.u = in.Get<float>();
        t.v = in.Get<float>();
    }
    return !in.Failed();
}

bool ReadFaces(ByteCursor& in, uint8_t minor, C3dMesh& mesh) {
    const int32_t count = in.Get<int32_t>();
    const size_t recordSize = minor == 1 ? 20 : 24;
    if (!in.Fits(count, recordSize)) return false;
    mesh.m_faceCount = count;
    mesh.m_faces.resize(size_t(count));
    for (C3dFace& face : mesh.m_faces) {
        // The record is copied straight over the struct, so C3dFace must keep the file's field
        // order and sizes. The 20-byte form does not supply smoothGroup, which is why it is set
        // below.
        in.Bytes(&face, recordSize);
        if (recordSize == 20) face.smoothGroup = 0;
    }
    return !in.Failed();
}

} // namespace

C3dModelRes::~C3dModelRes() { Reset(); }

bool C3dModelRes::Load(const char* path) {
    CFile file;
    if (!path || !file.Open(path)) return false;
    if (!ReadFrom(file.GetData(), file.GetSize())) return false;
    // Stored only after a successful read, and cut to kMaxFileName characters.
    m_fileName = std::string(path).substr(0, kMaxFileName);
    return true;
}

bool C3dModelRes::ReadFrom(const uint8_t* data, size_t size) {
    Reset();
    ByteCursor in(data, size);
    char magic[4] = {};
    if (!in.Bytes(magic, 4) || std::memcmp(magic, "LMSM", 4) != 0) {
        ShowFileError(kBadFormat);
        return false;
    }
    const uint8_t major = in.Get<uint8_t>();
    m_minor = in.Get<uint8_t>();
    if (in.Failed() || major != 1 || m_minor > 5) {
        ShowFileError(kBadVersion);
        return false;
    }
    m_animLength = in.Get<int32_t>();
    m_shadeType = in.Get<int32_t>();
    // Files below minor version 4 have no alpha byte and count as opaque.
    m_alpha = m_minor >= 4 ? in.Get<uint8_t>() : 255;
    in.Skip(16);

    // The comma runs Reset first and then yields false, so a failed load keeps nothing.
    if (!modelfile::ReadNameTable(in, m_textureNames)) return Reset(), false;
    const std::string mainNodeName = in.Name(kNameField);
    const int32_t nodeCount = in.Get<int32_t>();
    // A count of zero or less reads no nodes, and a count larger than the data stops at the first
    // failure.
    for (int32_t i = 0; i < nodeCount && !in.Failed(); ++i)
        if (!ReadNode(in, m_textureNames)) return Reset(), false;
    if (m_minor < 5) {
        // The one position key block of older files belongs to the main
        // node; a main node name naming no node drops it.
        C3dModelNode* main = FindNode(mainNodeName);
        // Without a main node the block is still read, with nowhere to store it, so that the
        // volume boxes start at the right place.
        if (!modelfile::ReadPosKeys(in, main ? &main->posKeys : nullptr)) return Reset(), false;
    }
    // Done after the last node because a child may come before its parent in the file.
    modelfile::LinkParents(m_nodes);
    m_mainNodeNames.push_back(mainNodeName);
    ReadVolumeBoxes(in);
    // ReadVolumeBoxes returns nothing, so its read errors show only in the cursor.
    if (in.Failed()) return Reset(), false;
    // Set last and with release order, so a thread that reads the flag with acquire order also
    // sees the finished nodes.
    m_texturesDeferred.store(CDeferredReaderTextures::Active(), std::memory_order_release);
    return true;
}

void C3dModelRes::AttachTextures() {
    if (!TexturesDeferred()) return;
    IReaderTextures* cache = ReaderTextures();
    // The flag stays set when there is no cache, so a later call can try again.
    if (!cache) return;
    for (auto& node : m_nodes)
        for (size_t i = 0; i < node->textures.size() && i < node->textureIndices.size(); ++i) {
            const int32_t index = node->textureIndices[i];
            // Slots already filled are passed over, or their textures would be locked a second
            // time and released only once.
            if (!node->textures[i] && index >= 0 && size_t(index) < m_textureNames.size())
                node->textures[i] = cache->GetLockedTexture(m_textureNames[size_t(index)].c_str(), false);
        }
    m_texturesDeferred.store(false, std::memory_order_release);
}

bool C3dModelRes::ReadNode(ByteCursor& in, const std::vector<std::string>& textureNames) {
    auto node = std::make_unique<C3dModelNode>();
    node->model = this;
    node->alpha = m_alpha;
    node->name = in.Name(kNameField);
    node->parentName = in.Name(kNameField);
    // The node is listed before its textures are taken, so a failure later
    // in the record still hands them back through Reset.
    C3dModelNode& n = *node;
    m_nodes.push_back(std::move(node));
    if (!modelfile::ReadNodeTextures(in, textureNames, n.textures, &n.textureIndices)) return false;

    float offset[12];
    in.Bytes(offset, sizeof(offset));
    // Values in braces are evaluated left to right, which keeps these reads in file order;
    // ordinary function arguments would not promise that.
    n.position = {in.Get<float>(), in.Get<float>(), in.Get<float>()};
    n.rotAngle = in.Get<float>();
    n.rotAxis = {in.Get<float>(), in.Get<float>(), in.Get<float>()};
    n.scale = {in.Get<float>(), in.Get<float>(), in.Get<float>()};

    n.mesh = std::make_unique<C3dMesh>();
    C3dMesh& mesh = *n.mesh;
    if (!ReadVertices(in, offset, mesh) || !ReadTexVertices(in, m_minor, mesh) || !ReadFaces(in, m_minor, mesh))
        return false;
    // The indices come straight from the file, so they are checked before BuildNormals works on
    // the mesh.
    if (!FacesInRange(mesh)) return false;
    // Brings faces with the same texture together. The sort is not stable, so the file's order
    // within one texture may be lost.
    std::sort(mesh.m_faces.begin(), mesh.m_faces.end(),
              [](const C3dFace& a, const C3dFace& b) { return a.textureIndex < b.textureIndex; });
    mesh.BuildNormals();

    if (!modelfile::ReadRotKeys(in, &n.rotKeys)) return false;
    if (m_minor >= 5 && !modelfile::ReadPosKeys(in, &n.posKeys)) return false;
    // When two nodes share a name the later mesh takes this entry, whereas FindNode returns the
    // first node. The pointer belongs to the node, so Reset clears both lists.
    m_meshByName[n.name] = n.mesh.get();
    return true;
}

void C3dModelRes::ReadVolumeBoxes(ByteCursor& in) {
    // The count is consumed even for minor versions below 2, which read no boxes.
    const int32_t count = in.Get<int32_t>();
    if (m_minor < 2) return;
    // Nine floats make 36 bytes; from minor version 3 a 4-byte flag follows.
    const size_t recordSize = m_minor >= 3 ? 40 : 36;
    if (!in.Fits(count, recordSize)) return;
    for (int32_t i = 0; i < count; ++i) {
        C3dVolumeBox box;
        box.size = {in.Get<float>(), in.Get<float>(), in.Get<float>()};
        box.position = {in.Get<float>(), in.Get<float>(), in.Get<float>()};
        box.rotation = {in.Get<float>(), in.Get<float>(), in.Get<float>()};
        if (recordSize == 40) {
            box.flag = in.Get<int32_t>();
            // A flag of 0 widens the box in x and z but not in y: 10 by 5 by 10 becomes 13 by 5 by
            // 13. Boxes without a stored flag are not widened.
            if (box.flag == 0) {
                box.size.x += 3.0f;
                box.size.z += 3.0f;
            }
        }
        m_volumeBoxes.push_back(box);
    }
}

void C3dModelRes::Reset() {
    // Must come before the nodes are cleared, since their lists are the only record of which
    // textures are locked.
    for (auto& node : m_nodes) modelfile::ReleaseTextures(node->textures);
    m_nodes.clear();
    m_mainNodeNames.clear();
    m_meshByName.clear();
    m_volumeBoxes.clear();
    m_textureNames.clear();
    m_texturesDeferred.store(false, std::memory_order_release);
}

C3dModelNode* C3dModelRes::FindNode(const std::string& name) const { return modelfile::FindFirst(m_nodes, name); }
