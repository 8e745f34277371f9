/*
 * Turns a model into a binary glTF file and builds small flag and scarecrow models with matching
 * animations. WriteGlb fills a JSON document and a binary buffer side by side: the helpers append
 * data to the buffer and store the resulting index in the JSON. Order matters, because items refer
 * to each other by position: bones become the first nodes, so a bone index is also a node index,
 * and parents must come before their children. Lengths and chunk headers are written last, once
 * both parts are complete.
 */
#include "models/glb_writer.h"

#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>
#include <zlib.h>

namespace models {

namespace {

using nlohmann::json;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// PNG stores its integers highest byte first, unlike the GLB container, which uses PutU32.
void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// The checksum covers the type and the data but not the length, so its start is noted after the
// length is written.
void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBE32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBE32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The binary chunk, with one accessor per call.
class Buffer {
public:
    // Keeps a reference to the document, which must outlive the buffer and already hold the
    // bufferViews and accessors arrays.
    explicit Buffer(json& doc) : m_doc(doc) {}

    // Appends the data and describes it with one view and one accessor, returning the accessor's
    // index. The new accessor is the last in the document, which callers use to add min and max
    // right afterwards. Padding goes in before the offset is read: after 6 bytes, two zeros are
    // added and the view starts at 8.
    int Add(const void* data, size_t bytes, int componentType, const char* type, size_t count,
            int target = 0) {
        while (m_bytes.size() % 4) m_bytes.push_back(0);
        json view = {{"buffer", 0}, {"byteOffset", m_bytes.size()}, {"byteLength", bytes}};
        // A target of 0 leaves the key out, as for matrices and animation data; mesh data passes
        // one.
        if (target) view["target"] = target;
        m_doc["bufferViews"].push_back(view);
        const auto* p = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + bytes);
        m_doc["accessors"].push_back(
            {{"bufferView", m_doc["bufferViews"].size() - 1}, {"componentType", componentType}, {"type", type}, {"count", count}});
        return int(m_doc["accessors"].size() - 1);
    }
    // For data without an accessor, such as images. It returns a view index, which must not be
    // mixed up with the accessor index that Add returns.
    int AddView(const std::vector<uint8_t>& bytes) {
        while (m_bytes.size() % 4) m_bytes.push_back(0);
        m_doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", m_bytes.size()}, {"byteLength", bytes.size()}});
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return int(m_doc["bufferViews"].size() - 1);
    }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    json& m_doc;
    std::vector<uint8_t> m_bytes;
};

constexpr int kFloat = 5126, kUShort = 5123, kUByte = 5121;

// Row-vector matrices: world = local x parent world; the inverse of a rigid
// transform is its transposed rotation and the rotated negated translation.
using Mat = std::array<float, 16>;
// Expects a unit quaternion; any other length would add scale and break RigidInverse. The
// translation sits in the last row, at indexes 12 to 14, as row vectors need.
Mat Local(const GlbBone& b) {
    const float x = b.rotation[0], y = b.rotation[1], z = b.rotation[2], w = b.rotation[3];
    return {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
            2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
            2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
            b.translation[0], b.translation[1], b.translation[2], 1};
}
// Applies a first and then b, so a bone's local matrix goes on the left and its parent's world
// matrix on the right.
Mat Mul(const Mat& a, const Mat& b) {
    Mat out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) out[size_t(r * 4 + c)] += a[size_t(r * 4 + k)] * b[size_t(k * 4 + c)];
    return out;
}
Mat RigidInverse(const Mat& m) {
    Mat out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[size_t(r * 4 + c)] = m[size_t(c * 4 + r)];
    // Uses the transposed rotation already stored in out, so this loop must come after the one
    // above. With no rotation, a translation of (0, 4, 0) becomes (0, -4, 0).
    for (int c = 0; c < 3; ++c)
        out[size_t(12 + c)] = -(m[12] * out[size_t(c)] + m[13] * out[size_t(4 + c)] + m[14] * out[size_t(8 + c)]);
    out[15] = 1;
    return out;
}

// Computes each bone's world matrix from its parent's and stores the inverses, which take a vertex
// from model space to bone space.
void AddSkin(const GlbModel& model, json& doc, Buffer& buffer) {
    std::vector<Mat> world(model.bones.size());
    std::vector<float> inverse;
    json joints = json::array();
    for (size_t b = 0; b < model.bones.size(); ++b) {
        const GlbBone& bone = model.bones[b];
        // The parent's matrix must be finished by now, so a parent needs a lower index than its
        // child. A negative parent marks a root.
        world[b] = bone.parent >= 0 ? Mul(Local(bone), world[size_t(bone.parent)]) : Local(bone);
        // Column-major storage of the column-vector inverse is the row-major
        // storage of the row-vector one.
        const Mat inv = RigidInverse(world[b]);
        inverse.insert(inverse.end(), inv.begin(), inv.end());
        // The bone index serves as the node index, which holds because WriteGlb adds the bones
        // before other nodes.
        joints.push_back(b);
    }
    const int accessor = buffer.Add(inverse.data(), inverse.size() * 4, kFloat, "MAT4", model.bones.size());
    doc["skins"].push_back({{"name", "skeleton"}, {"joints", joints}, {"inverseBindMatrices", accessor}});
}

// Spreads the vertices into one array per attribute, then adds a mesh and a scene node that shows
// it. The primitives share these attributes and differ only in indices and material.
void AddMesh(const GlbMesh& mesh, bool skin, json& doc, Buffer& buffer) {
    std::vector<float> positions, normals, uvs, weights;
    std::vector<uint8_t> joints;
    // Starts inverted, so the first vertex sets both bounds. With no vertices these values would
    // stay, which is why min and max are then left out.
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const GlbVertex& v : mesh.vertices) {
        positions.insert(positions.end(), v.position.begin(), v.position.end());
        normals.insert(normals.end(), v.normal.begin(), v.normal.end());
        uvs.insert(uvs.end(), v.uv.begin(), v.uv.end());
        weights.insert(weights.end(), v.weights.begin(), v.weights.end());
        joints.insert(joints.end(), v.joints.begin(), v.joints.end());
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::fmin(lo[c], v.position[size_t(c)]);
            hi[c] = std::fmax(hi[c], v.position[size_t(c)]);
        }
    }
    const size_t n = mesh.vertices.size();
    json attributes;
    attributes["POSITION"] = buffer.Add(positions.data(), positions.size() * 4, kFloat, "VEC3", n, 34962);
    if (n) {
        // Must directly follow the POSITION call, because back() means the accessor added last.
        doc["accessors"].back()["min"] = {lo[0], lo[1], lo[2]};
        doc["accessors"].back()["max"] = {hi[0], hi[1], hi[2]};
    }
    attributes["NORMAL"] = buffer.Add(normals.data(), normals.size() * 4, kFloat, "VEC3", n, 34962);
    attributes["TEXCOORD_0"] = buffer.Add(uvs.data(), uvs.size() * 4, kFloat, "VEC2", n, 34962);
    // Skin data needs both a skinned mesh and a model with bones; otherwise skin 0, set on the
    // node below, would not exist.
    if (mesh.skinned && skin) {
        // Joint numbers are single bytes, so a vertex can name only bones 0 to 255.
        attributes["JOINTS_0"] = buffer.Add(joints.data(), joints.size(), kUByte, "VEC4", n, 34962);
        attributes["WEIGHTS_0"] = buffer.Add(weights.data(), weights.size() * 4, kFloat, "VEC4", n, 34962);
    }
    json primitives = json::array();
    for (const GlbPrimitive& p : mesh.primitives) {
        json primitive = {{"attributes", attributes}, {"mode", 4}};
        // Indices are 16-bit, two bytes each, and count from the start of this mesh's vertices.
        primitive["indices"] = buffer.Add(p.indices.data(), p.indices.size() * 2, kUShort, "SCALAR", p.indices.size(), 34963);
        if (p.material >= 0) primitive["material"] = p.material;
        primitives.push_back(primitive);
    }
    doc["meshes"].push_back({{"name", mesh.name}, {"primitives", primitives}});
    // The mesh was just pushed, so its index is the size minus one.
    json node = {{"name", mesh.name + "_node"}, {"mesh", doc["meshes"].size() - 1}};
    if (mesh.skinned && skin) node["skin"] = 0;
    doc["nodes"].push_back(node);
    doc["scenes"][0]["nodes"].push_back(doc["nodes"].size() - 1);
}

// Each channel gives up to two samplers, one for rotation and one for translation, and both read
// the same time accessor.
void AddAnimation(const GlbModel& model, const GlbAnimation& animation, json& doc, Buffer& buffer) {
    json samplers = json::array(), channels = json::array();
    for (const GlbChannel& c : animation.channels) {
        int node = -1;
        for (size_t b = 0; b < model.bones.size(); ++b)
            if (model.bones[b].name == c.bone) node = int(b);
        const int input = buffer.Add(c.times.data(), c.times.size() * 4, kFloat, "SCALAR", c.times.size());
        if (!c.times.empty()) {
            // First and last stand for minimum and maximum, so the times must be in ascending
            // order.
            doc["accessors"].back()["min"] = {c.times.front()};
            doc["accessors"].back()["max"] = {c.times.back()};
        }
        if (!c.rotations.empty()) {
            // Each rotation is four floats, 16 bytes, and there must be one per time.
            const int output = buffer.Add(c.rotations.data(), c.rotations.size() * 16, kFloat, "VEC4", c.rotations.size());
            samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            // The sampler index is local to this animation, not to the document.
            channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", node}, {"path", "rotation"}}}});
        }
        if (!c.translations.empty()) {
            const int output = buffer.Add(c.translations.data(), c.translations.size() * 12, kFloat, "VEC3", c.translations.size());
            samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", node}, {"path", "translation"}}}});
        }
    }
    doc["animations"].push_back({{"name", animation.name}, {"samplers", samplers}, {"channels", channels}});
}

} // namespace

// Encodes the image in memory as three chunks. The pixels must hold at least width * height * 4
// bytes, since rows are copied without a check.
std::vector<uint8_t> WritePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        // Each row starts with its own filter byte, so a 4 x 4 image gives 4 * (1 + 16) = 68 bytes
        // before compression.
        raw.push_back(0);  // no filter
        const auto row = rgba.begin() + long(size_t(y) * size_t(width) * 4);
        raw.insert(raw.end(), row, row + long(width) * 4);
    }
    // The upper bound for the compressed size; compress replaces it with the real size, and the
    // vector is then cut to that.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
    packed.resize(packedSize);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBE32(header, uint32_t(width));
    PutBE32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", {});
    return png;
}

// Fills the document in dependency order, then joins the JSON and binary chunks behind a 12-byte
// header.
std::vector<uint8_t> WriteGlb(const GlbModel& model) {
    json doc = {{"asset", {{"version", "2.0"}, {"generator", "qv models"}}},
                {"scene", 0},
                {"scenes", json::array({{{"nodes", json::array()}}})},
                {"nodes", json::array()},
                {"bufferViews", json::array()},
                {"accessors", json::array()}};
    Buffer buffer(doc);
    for (size_t b = 0; b < model.bones.size(); ++b) {
        const GlbBone& bone = model.bones[b];
        doc["nodes"].push_back({{"name", bone.name},
                                {"translation", bone.translation},
                                {"rotation", bone.rotation}});
        // Adds the child to a node that already exists, so the parent must have been pushed
        // earlier. Roots are listed in the scene instead.
        if (bone.parent >= 0) doc["nodes"][size_t(bone.parent)]["children"].push_back(b);
        else doc["scenes"][0]["nodes"].push_back(b);
    }
    if (!model.bones.empty()) AddSkin(model, doc, buffer);
    for (const GlbImage& image : model.images) {
        // With png unset, the rgba field is taken to hold a finished PNG and is stored unchanged.
        const std::vector<uint8_t> bytes = image.png ? WritePng(image.width, image.height, image.rgba) : image.rgba;
        doc["images"].push_back({{"name", image.name}, {"mimeType", "image/png"}, {"bufferView", buffer.AddView(bytes)}});
        // One texture per image, in the same order, so a material's texture number is also an
        // image number.
        doc["textures"].push_back({{"source", doc["images"].size() - 1}});
    }
    for (const GlbMaterial& m : model.materials) {
        json material = {{"name", m.name}};
        // A negative texture number leaves the material without one.
        if (m.texture >= 0) material["pbrMetallicRoughness"] = {{"baseColorTexture", {{"index", m.texture}}}};
        doc["materials"].push_back(material);
    }
    for (const GlbMesh& mesh : model.meshes) AddMesh(mesh, !model.bones.empty(), doc, buffer);
    for (const GlbAnimation& a : model.animations) AddAnimation(model, a, doc, buffer);
    while (buffer.Bytes().size() % 4) buffer.Bytes().push_back(0);
    // Read after the padding, so the length here equals that of the binary chunk.
    doc["buffers"] = json::array({{{"byteLength", buffer.Bytes().size()}}});
    // Adds a second buffer of 4 bytes that lives outside the file; the views made here all point
    // at buffer 0.
    if (!model.externalBufferUri.empty()) doc["buffers"].push_back({{"byteLength", 4}, {"uri", model.externalBufferUri}});

    // Must come after the last change to the document. nlohmann's dump throws on invalid UTF-8, so
    // names have to be valid. The text is then padded with spaces, which JSON ignores, to a
    // multiple of 4.
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    const std::vector<uint8_t>& bin = buffer.Bytes();
    std::vector<uint8_t> out;
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    PutU32(out, 2);
    // The total counts the 12-byte header, two 8-byte chunk headers and both padded chunks.
    PutU32(out, uint32_t(12 + 8 + text.size() + 8 + bin.size()));
    PutU32(out, uint32_t(text.size()));
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), text.begin(), text.end());
    PutU32(out, uint32_t(bin.size()));
    out.insert(out.end(), {'B', 'I', 'N', 0});
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

namespace {

// Shared by the flag model and its animation, so the bone names match. The cloth bone sits 4 units
// up the pole.
std::vector<GlbBone> FlagBones() {
    return {{"pole", -1, {0, 0, 0}, {0, 0, 0, 1}}, {"cloth", 0, {0, 4, 0}, {0, 0, 0, 1}}};
}

} // namespace

// Builds a cloth quad and a pole triangle, both skinned to the flag bones, with a built-in swing
// of two seconds.
GlbModel GuildFlagModel() {
    GlbModel model;
    model.bones = FlagBones();
    GlbImage image{"guildflag_cloth.png", 4, 4, {}, true};
    // A small gradient: red rises by 40 per column up to 120, and blue falls by 10 per pixel from
    // 200 to 50.
    for (int p = 0; p < 16; ++p) image.rgba.insert(image.rgba.end(), {uint8_t(40 * (p % 4)), 90, uint8_t(200 - 10 * p), 255});
    model.images.push_back(image);
    model.materials.push_back({"cloth", 0});
    model.materials.push_back({"wood", -1});
    GlbMesh cloth{"cloth", {}, {}, true};
    for (auto [x, y] : {std::pair{0.0f, 4.0f}, {3.0f, 4.0f}, {3.0f, 2.0f}, {0.0f, 2.0f}}) {
        GlbVertex v;
        v.position = {x, y, 0};
        v.normal = {0, 0, 1};
        // Maps the cloth to the full texture: the corner (0, 4) gets (0, 0) and (3, 2) gets (1,
        // 1).
        v.uv = {x / 3, (4 - y) / 2};
        v.joints = {1, 0, 0, 0};
        // The edge at the pole follows the cloth bone alone; the outer edge takes a quarter of its
        // motion from the pole bone. Each set of weights adds up to 1.
        v.weights = x > 0 ? std::array<float, 4>{0.75f, 0.25f, 0, 0} : std::array<float, 4>{1, 0, 0, 0};
        cloth.vertices.push_back(v);
    }
    cloth.primitives.push_back({{0, 1, 2, 0, 2, 3}, 0});
    GlbMesh pole{"pole", {}, {}, true};
    for (auto [x, y] : {std::pair{-0.1f, 0.0f}, {0.1f, 0.0f}, {0.0f, 4.5f}}) {
        GlbVertex v;
        v.position = {x, y, 0};
        v.normal = {0, 0, 1};
        v.joints = {0, 0, 0, 0};
        pole.vertices.push_back(v);
    }
    // Material 1 is the untextured one.
    pole.primitives.push_back({{0, 1, 2}, 1});
    model.meshes = {cloth, pole};
    model.animations = SwingAnimation("swing", 2.0f).animations;
    return model;
}

// Returns a model with bones and one animation but no meshes. Channels find their bone by name, so
// the animation also fits the full flag model.
GlbModel SwingAnimation(const std::string& name, float seconds) {
    GlbModel model;
    model.bones = FlagBones();
    const float s = std::sqrt(0.5f);
    // The middle key (0, s, 0, s) is a quarter turn about y, and the last key equals the first, so
    // the motion can repeat without a jump.
    GlbChannel swing{"cloth", {0, seconds / 2, seconds}, {{0, 0, 0, 1}, {0, s, 0, s}, {0, 0, 0, 1}}, {}};
    model.animations.push_back({name, {swing}});
    return model;
}

namespace {

// Both bones sit at the origin, so the body turns about the foot of the post.
std::vector<GlbBone> ScarecrowBones() {
    return {{"root", -1, {0, 0, 0}, {0, 0, 0, 1}}, {"body", 0, {0, 0, 0}, {0, 0, 0, 1}}};
}

// Makes an opaque 4 x 4 image of a single colour, marked for PNG encoding.
GlbImage SolidImage(const std::string& name, uint8_t red, uint8_t green, uint8_t blue) {
    GlbImage image{name, 4, 4, {}, true};
    for (int p = 0; p < 16; ++p) image.rgba.insert(image.rgba.end(), {red, green, blue, 255});
    return image;
}

// The post, the crossbar and the head as quads seen from +z (`front`, in
// the plane z = 0) or from -z (just behind it).
GlbMesh ScarecrowSide(const std::string& name, int material, bool front) {
    GlbMesh mesh{name, {}, {}, true};
    GlbPrimitive primitive{{}, material};
    // Each row is low x, low y, high x, high y.
    const float quads[3][4] = {{-0.8f, 0.0f, 0.8f, 11.0f}, {-4.5f, 7.0f, 4.5f, 8.2f}, {-1.6f, 11.0f, 1.6f, 14.0f}};
    for (const auto& q : quads) {
        // Corners are not shared between quads, so the second quad starts at 4 and its front
        // indices become 4, 5, 6, 4, 6, 7.
        const uint16_t first = uint16_t(mesh.vertices.size());
        for (auto [x, y] : {std::pair{q[0], q[1]}, {q[2], q[1]}, {q[2], q[3]}, {q[0], q[3]}}) {
            GlbVertex v;
            v.position = {x, y, front ? 0.0f : -0.3f};
            v.normal = {0, 0, front ? 1.0f : -1.0f};
            // Scales the whole figure to one texture: x from -4.5 to 4.5 becomes 0 to 1, and y
            // from 0 to 14 becomes 1 to 0.
            v.uv = {(x + 4.5f) / 9.0f, 1.0f - y / 14.0f};
            // Moves with bone 1, the body, so the fall animation carries the whole figure.
            v.joints = {1, 0, 0, 0};
            mesh.vertices.push_back(v);
        }
        // The back swaps two corners of each triangle, so its winding faces -z like its normal.
        const std::vector<uint16_t> order = front ? std::vector<uint16_t>{0, 1, 2, 0, 2, 3}
                                                  : std::vector<uint16_t>{0, 2, 1, 0, 3, 2};
        for (uint16_t i : order) primitive.indices.push_back(uint16_t(first + i));
    }
    mesh.primitives.push_back(primitive);
    return mesh;
}

} // namespace

// The two sides use different materials, straw in front and sack behind, so a view shows which
// side it faces.
GlbModel ScarecrowModel() {
    GlbModel model;
    model.bones = ScarecrowBones();
    model.images = {SolidImage("scarecrow_straw.png", 220, 190, 60), SolidImage("scarecrow_sack.png", 90, 60, 30)};
    model.materials = {{"straw", 0}, {"sack", 1}};
    model.meshes = {ScarecrowSide("front", 0, true), ScarecrowSide("back", 1, false)};
    return model;
}

// Uses the same bones as ScarecrowModel, so the two can be combined through the bone name.
GlbModel ScarecrowFall(const std::string& name, float seconds) {
    GlbModel model;
    model.bones = ScarecrowBones();
    const float s = std::sqrt(0.5f);
    // Turns a quarter about z and stays there: a head point at y = 14 ends at x = -14.
    GlbChannel fall{"body", {0, seconds}, {{0, 0, 0, 1}, {0, 0, s, s}}, {}};
    model.animations.push_back({name, {fall}});
    return model;
}

} // namespace models
