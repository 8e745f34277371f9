// Reading skinned model files: glTF 2.0 binary content through tinygltf,
// turned into the runtime's own file information. Every accessor is checked
// against its buffer before it is read; files that name outside files are
// refused.
#include <algorithm>
#include <cstring>
#include <exception>
#include <map>
#include <set>

#include <tiny_gltf.h>

#include "platform/skinned/skinned.h"

namespace skinned {

namespace {

// The limit covers the whole mesh, since primitives are merged into one vertex list. With 65536
// vertices the highest index is 65535, the largest a 16-bit value can hold.
constexpr uint32_t kMaxVerticesPerMesh = 0x10000;  // indices are copied as 16-bit values
constexpr uint32_t kMaxImageSide = 4096;

// --- outside references -------------------------------------------------

bool NoFileExists(const std::string&, void*) { return false; }
std::string NoExpand(const std::string& path, void*) { return path; }
// Reports failure rather than an empty success, so tinygltf takes the outside data as missing and
// not as a file of zero bytes.
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    if (err) *err = "outside files are not read";
    return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// The first three bytes are widened before the shift, because a byte promoted to int could be
// shifted into the sign bit. Bytes 00 00 01 00 give 256.
uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// tinygltf hands its image callback a view of the buffer that it has not
// checked against the buffer's size: images are left alone while the file
// is parsed and decoded afterwards from checked views (DecodeImages).
bool LeaveImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
                void*) {
    // True tells tinygltf the image is dealt with; false would count as an image that failed to
    // load.
    return true;
}

// --- accessors ----------------------------------------------------------

struct View {
    // Points into the model's own buffer, so a View is usable only while that buffer is alive and
    // not resized.
    const unsigned char* data = nullptr;
    size_t count = 0, stride = 0;
    int componentType = 0, components = 0;
};

// The accessor's elements, checked to lie inside its buffer; false for a
// bad or sparse accessor.
bool OpenAccessor(const tinygltf::Model& m, int index, View& out) {
    if (index < 0 || size_t(index) >= m.accessors.size()) return false;
    const tinygltf::Accessor& a = m.accessors[size_t(index)];
    if (a.sparse.isSparse || a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) return false;
    const tinygltf::BufferView& bv = m.bufferViews[size_t(a.bufferView)];
    if (bv.buffer < 0 || size_t(bv.buffer) >= m.buffers.size()) return false;
    const std::vector<unsigned char>& buffer = m.buffers[size_t(bv.buffer)].data;
    const int componentSize = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
    const int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
    if (componentSize <= 0 || components <= 0) return false;
    const uint64_t elementSize = uint64_t(componentSize) * uint64_t(components);
    // A stride of 0 means the elements are tightly packed, so the element's own size is the step.
    const uint64_t stride = bv.byteStride ? bv.byteStride : elementSize;
    // The offset is tested first so that the subtraction after it cannot wrap below zero. A stride
    // smaller than an element is refused as well.
    if (stride < elementSize || bv.byteOffset > buffer.size() || bv.byteLength > buffer.size() - bv.byteOffset)
        return false;
    if (a.byteOffset > bv.byteLength) return false;
    const uint64_t room = bv.byteLength - a.byteOffset;
    // The last element needs only its own size, not a full stride. With room 96, stride 16 and
    // 12-byte elements, 6 fit (5 * 16 + 12 = 92) and 7 do not (6 * 16 + 12 = 108). The division
    // comes first so that a huge count is refused before the multiplication could overflow.
    if (a.count > 0 && (uint64_t(a.count) - 1 > room / stride || (uint64_t(a.count) - 1) * stride + elementSize > room))
        return false;
    out.data = buffer.data() + bv.byteOffset + a.byteOffset;
    out.count = a.count;
    out.stride = size_t(stride);
    out.componentType = a.componentType;
    out.components = components;
    return true;
}

// Component c of element i as a float (normalised integers scaled to 0..1).
float Component(const View& v, size_t i, int c) {
    // Neither i nor c is checked here: callers stay below the count and component number that
    // OpenAccessor put in the view.
    const unsigned char* p = v.data + i * v.stride;
    switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied rather than read through a float pointer, since offsets come from the file and
        // may not be aligned.
        std::memcpy(&f, p + 4 * c, 4);
        // Infinities and NaNs become 0, so later comparisons, such as the sort check on key times,
        // see ordinary numbers.
        return std::isfinite(f) ? f : 0.0f;
    }
    // The integer cases serve blend weights, as ReadFloats lets only float accessors through. A
    // byte of 255 becomes exactly 1, which BindToSingleBone relies on to see a full weight.
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return float(p[c]) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t s;
        std::memcpy(&s, p + 2 * c, 2);
        return float(s) / 65535.0f;
    }
    default: return 0;
    }
}

// An unsigned integer component (indices and joints).
uint32_t Integer(const View& v, size_t i, int c) {
    const unsigned char* p = v.data + i * v.stride;
    switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[c];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t s;
        std::memcpy(&s, p + 2 * c, 2);
        return s;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t u;
        std::memcpy(&u, p + 4 * c, 4);
        return u;
    }
    // An unsupported type yields a value that fails both callers' range checks, the joint limit of
    // 255 and the primitive's vertex count, so the file is refused without a separate error path.
    default: return UINT32_MAX;
    }
}

// Reads a whole float accessor into a flat array, `components` floats per element, so callers get
// the element count by dividing the size. Any other component type or element shape is refused.
// The resize is bounded by the file's own data, because OpenAccessor has already proved that the
// elements fit in the buffer.
bool ReadFloats(const tinygltf::Model& m, int index, int components, std::vector<float>& out) {
    View v;
    if (!OpenAccessor(m, index, v) || v.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || v.components != components)
        return false;
    out.resize(v.count * size_t(components));
    for (size_t i = 0; i < v.count; ++i)
        for (int c = 0; c < components; ++c) out[i * size_t(components) + size_t(c)] = Component(v, i, c);
    return true;
}

// Bones, mesh bone names and animation tracks refer to each other by name, so all three must take
// it from here; an unnamed node 7 is "bone7" in each of them. The node index must already be in
// range.
std::string NodeName(const tinygltf::Model& m, int node) {
    const std::string& name = m.nodes[size_t(node)].name;
    return name.empty() ? "bone" + std::to_string(node) : name;
}

// The bytes of a buffer view, checked to lie inside its buffer.
bool OpenBufferView(const tinygltf::Model& m, int index, const unsigned char*& data, size_t& size) {
    if (index < 0 || size_t(index) >= m.bufferViews.size()) return false;
    const tinygltf::BufferView& bv = m.bufferViews[size_t(index)];
    if (bv.buffer < 0 || size_t(bv.buffer) >= m.buffers.size()) return false;
    const std::vector<unsigned char>& buffer = m.buffers[size_t(bv.buffer)].data;
    if (bv.byteOffset > buffer.size() || bv.byteLength > buffer.size() - bv.byteOffset) return false;
    data = buffer.data() + bv.byteOffset;
    size = bv.byteLength;
    return true;
}

// PNG images inside the file, up to 4096 pixels a side, become RGBA
// pixels; any other image leaves its texture without pixels.
void DecodeImages(tinygltf::Model& m) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (size_t i = 0; i < m.images.size(); ++i) {
        tinygltf::Image& image = m.images[i];
        // Cleared first, so an image skipped by any check below keeps zero dimensions and
        // ReadTextures finds no pixels in it.
        image.image.clear();
        image.width = image.height = image.component = image.bits = 0;
        const unsigned char* bytes = nullptr;
        size_t size = 0;
        // The 24 bytes are the 8-byte signature, the first chunk's length and type (4 each), then
        // width and height (4 each). The upper limit is there because the decoder takes the size
        // as an int.
        if (!OpenBufferView(m, image.bufferView, bytes, size) || size < 24 || size > INT32_MAX ||
            std::memcmp(bytes, kSignature, 8) != 0)
            continue;
        const uint32_t w = BigEndian32(bytes + 16), h = BigEndian32(bytes + 20);
        // The size is judged from the header before decoding, which keeps the decoded RGBA image
        // to at most 4096 * 4096 * 4 bytes, 64 MiB at 8 bits a channel.
        if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) continue;
        tinygltf::Image decoded;
        std::string err, warn;
        if (!tinygltf::LoadImageData(&decoded, int(i), &err, &warn, 0, 0, bytes, int(size), nullptr)) continue;
        image.width = decoded.width;
        image.height = decoded.height;
        image.component = decoded.component;
        image.bits = decoded.bits;
        image.image = std::move(decoded.image);
    }
}

// --- parts of the file ----------------------------------------------------

void ReadTextures(const tinygltf::Model& m, FileInfo& info) {
    for (size_t t = 0; t < m.textures.size(); ++t) {
        Texture texture;
        const int source = m.textures[t].source;
        texture.fileName = "texture" + std::to_string(t);
        if (source >= 0 && size_t(source) < m.images.size()) {
            const tinygltf::Image& image = m.images[size_t(source)];
            if (!image.name.empty()) texture.fileName = image.name;
            const size_t pixels = size_t(std::max(image.width, 0)) * size_t(std::max(image.height, 0));
            // Only 8-bit RGBA is taken. An image decoded to 16 bits a channel, or one DecodeImages
            // skipped, leaves the texture as kOther with no pixels.
            if (image.bits == 8 && image.component == 4 && pixels > 0 && image.image.size() >= pixels * 4) {
                texture.type = Texture::kColourMap;
                texture.width = image.width;
                texture.height = image.height;
                texture.rgba.assign(image.image.begin(), image.image.begin() + long(pixels * 4));
                // Stops at the first pixel whose alpha is below 255; one is enough to mark the
                // texture.
                for (size_t p = 0; p < pixels && !texture.hasAlpha; ++p) texture.hasAlpha = texture.rgba[p * 4 + 3] != 255;
            }
        }
        // Pushed even without pixels, so that indices in info.textures stay the same as in the
        // file and materials can use them directly.
        info.textures.push_back(std::move(texture));
    }
    for (const tinygltf::Material& material : m.materials) {
        Material out;
        out.name = material.name;
        const int texture = material.pbrMetallicRoughness.baseColorTexture.index;
        // A bad index leaves diffuseTexture at -1. This check needs the textures to be read
        // already, and GetMaterialDiffuseTexture relies on it when it tests only for a negative
        // value.
        if (texture >= 0 && size_t(texture) < info.textures.size()) out.diffuseTexture = texture;
        info.materials.push_back(out);
    }
}

// The bones of a skin, parents before children. A joint's rest transform
// comes from its translation, rotation and scale; a joint given by a
// matrix keeps the identity.
bool ReadSkeleton(const tinygltf::Model& m, const tinygltf::Skin& skin, const std::vector<int>& parentOf,
                  Skeleton& out) {
    out.name = skin.name;
    std::vector<float> inverse;
    // The accessor may hold more matrices than there are joints, but not fewer. Without one,
    // `inverse` stays empty and each bone keeps the identity.
    if (skin.inverseBindMatrices >= 0 &&
        (!ReadFloats(m, skin.inverseBindMatrices, 16, inverse) || inverse.size() < skin.joints.size() * 16))
        return false;
    std::vector<int> order;  // indices into skin.joints
    std::set<size_t> placed;
    // Each pass places the joints whose parent is outside the skin or already placed. For joints
    // listed as child, parent, the first pass places the parent (1) and the second the child (0),
    // so `order` becomes 1, 0. A pass that places nothing can never progress, and the skin is
    // refused.
    while (order.size() < skin.joints.size()) {
        const size_t before = order.size();
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            if (placed.count(j)) continue;
            const int node = skin.joints[j];
            const int parentNode = parentOf[size_t(node)];
            const auto parentJoint = std::find(skin.joints.begin(), skin.joints.end(), parentNode);
            if (parentNode < 0 || parentJoint == skin.joints.end() || placed.count(size_t(parentJoint - skin.joints.begin()))) {
                order.push_back(int(j));
                placed.insert(j);
            }
        }
        if (order.size() == before) return false;  // a joint is its own ancestor
    }
    for (int j : order) {
        const int node = skin.joints[size_t(j)];
        const tinygltf::Node& n = m.nodes[size_t(node)];
        Bone bone;
        bone.name = NodeName(m, node);
        // Parts the node does not give are empty vectors here, and the rest transform keeps its
        // default for them.
        if (n.translation.size() == 3)
            for (int c = 0; c < 3; ++c) bone.rest.translation[c] = float(n.translation[size_t(c)]);
        if (n.rotation.size() == 4)
            for (int c = 0; c < 4; ++c) bone.rest.rotation[c] = float(n.rotation[size_t(c)]);
        if (n.scale.size() == 3)
            for (int c = 0; c < 3; ++c) bone.rest.scale[c] = float(n.scale[size_t(c)]);
        // Stored column by column for column vectors: read row by row it is
        // the same matrix for row vectors.
        if (!inverse.empty()) std::copy_n(&inverse[size_t(j) * 16], 16, bone.inverseWorld.m);
        const int parentNode = parentOf[size_t(node)];
        // Bone b was made from joint order[b], so the parent is looked up through `order` and not
        // by the file's joint number. Parents are already in out.bones; a joint whose parent node
        // is not in the skin stays a root with -1.
        for (size_t b = 0; b < out.bones.size(); ++b)
            if (skin.joints[size_t(order[b])] == parentNode) bone.parent = int(b);
        out.bones.push_back(bone);
    }
    return true;
}

// Appends one primitive to the mesh as a triangle group. On false the mesh may be partly filled,
// so the caller must drop it.
bool ReadPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, Mesh& mesh) {
    auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        // A missing attribute gives -1, which OpenAccessor refuses; that is how a primitive
        // without positions fails.
        return it == p.attributes.end() ? -1 : it->second;
    };
    std::vector<float> positions, normals, uvs;
    if (!ReadFloats(m, attribute("POSITION"), 3, positions)) return false;
    const size_t count = positions.size() / 3;
    if (mesh.vertices.size() + count > kMaxVerticesPerMesh) return false;
    if (attribute("NORMAL") >= 0 && (!ReadFloats(m, attribute("NORMAL"), 3, normals) || normals.size() != count * 3))
        return false;
    if (attribute("TEXCOORD_0") >= 0 &&
        (!ReadFloats(m, attribute("TEXCOORD_0"), 2, uvs) || uvs.size() != count * 2))
        return false;
    View joints, weights;
    // Joints and weights count only as a pair. With one of them missing, the vertices keep the
    // default of full weight on bone 0.
    const bool weighted = attribute("JOINTS_0") >= 0 && attribute("WEIGHTS_0") >= 0;
    if (weighted && (!OpenAccessor(m, attribute("JOINTS_0"), joints) || !OpenAccessor(m, attribute("WEIGHTS_0"), weights) ||
                     joints.count != count || weights.count != count || joints.components != 4 || weights.components != 4))
        return false;
    const size_t base = mesh.vertices.size();
    for (size_t i = 0; i < count; ++i) {
        Vertex v;
        std::copy_n(&positions[i * 3], 3, v.position);
        if (!normals.empty()) std::copy_n(&normals[i * 3], 3, v.normal);
        if (!uvs.empty()) std::copy_n(&uvs[i * 2], 2, v.uv);
        if (weighted) {
            for (int k = 0; k < 4; ++k) {
                const uint32_t joint = Integer(joints, i, k);
                // Vertex stores bone indices in 8 bits. All four slots are checked, even those
                // with weight 0.
                if (joint > 255) return false;
                v.bones[k] = uint8_t(joint);
                v.weights[k] = Component(weights, i, k);
            }
        }
        mesh.vertices.push_back(v);
    }
    mesh.weighted = mesh.weighted || weighted;
    TriangleGroup group;
    group.firstIndex = int(mesh.indices.size());
    if (p.indices >= 0) {
        View indices;
        if (!OpenAccessor(m, p.indices, indices) || indices.components != 1) return false;
        for (size_t i = 0; i < indices.count; ++i) {
            const uint32_t index = Integer(indices, i, 0);
            // Indices are local to the primitive, so they are checked against its own vertex count
            // before `base` is added. With 100 vertices already in the mesh, index 5 becomes 105.
            if (index >= count) return false;
            mesh.indices.push_back(uint32_t(base + index));
        }
    } else {
        // Without an index accessor the vertices are used in their stored order, three to a
        // triangle.
        for (size_t i = 0; i < count; ++i) mesh.indices.push_back(uint32_t(base + i));
    }
    // Drops a trailing incomplete triangle of this group only: 8 new indices become 6.
    mesh.indices.resize(size_t(group.firstIndex) + (mesh.indices.size() - size_t(group.firstIndex)) / 3 * 3);
    group.indexCount = int(mesh.indices.size()) - group.firstIndex;
    // Each material is listed once per mesh and groups store its position in that list. A
    // primitive without a material adds -1, for which GetMaterialDiffuseTexture answers null.
    const auto known = std::find(mesh.materials.begin(), mesh.materials.end(), p.material);
    group.material = int(known - mesh.materials.begin());
    if (known == mesh.materials.end()) mesh.materials.push_back(p.material);
    mesh.groups.push_back(group);
    return true;
}

// A weighted mesh whose every vertex follows one bone alone is bound to
// that bone only.
void BindToSingleBone(Mesh& mesh) {
    if (!mesh.weighted || mesh.vertices.empty()) return;
    int only = -1;
    for (const Vertex& v : mesh.vertices) {
        for (int k = 0; k < 4; ++k) {
            if (v.weights[k] <= 0) continue;
            // A vertex with a split weight, or one that follows a different bone from those before
            // it, ends the attempt with the mesh unchanged. The bone may sit in any of the four
            // slots: bone 3 in slot 0 of one vertex and in slot 1 of another still counts as one
            // bone.
            if (v.weights[k] < 0.999f || (only >= 0 && only != v.bones[k])) return;
            only = v.bones[k];
        }
    }
    if (only < 0 || size_t(only) >= mesh.boneNames.size()) return;
    // The list shrinks to one name, so every vertex must then be pointed at index 0, which the
    // loop below does.
    mesh.boneNames = {mesh.boneNames[size_t(only)]};
    for (Vertex& v : mesh.vertices) {
        std::fill_n(v.bones, 4, 0);
        std::fill_n(v.weights, 4, 0.0f);
        v.weights[0] = 1;
    }
}

bool ReadMeshes(const tinygltf::Model& m, FileInfo& info) {
    // A mesh takes the bones of the skin of the first node that uses it; a
    // mesh without a skin follows the first bone of the first skeleton.
    std::map<int, int> skinOfMesh;
    for (const tinygltf::Node& n : m.nodes)
        if (n.mesh >= 0 && !skinOfMesh.count(n.mesh)) skinOfMesh[n.mesh] = n.skin;
    for (size_t i = 0; i < m.meshes.size(); ++i) {
        Mesh mesh;
        mesh.name = m.meshes[i].name;
        // Primitives that are not plain triangle lists are skipped; a bad triangle list refuses
        // the whole file.
        for (const tinygltf::Primitive& p : m.meshes[i].primitives)
            if (p.mode == TINYGLTF_MODE_TRIANGLES && !ReadPrimitive(m, p, mesh)) return false;
        const auto skin = skinOfMesh.find(int(i));
        if (skin != skinOfMesh.end() && skin->second >= 0 && size_t(skin->second) < m.skins.size()) {
            // These names keep the file's joint order, which the vertex bone indices use, while
            // ReadSkeleton may have reordered the bones. The two are joined by name, not by index.
            for (int joint : m.skins[size_t(skin->second)].joints) mesh.boneNames.push_back(NodeName(m, joint));
        } else {
            mesh.weighted = false;
            // bones[0] exists because ReadFileFromMemory refuses skins without joints and gives
            // its stand-by skeleton one bone.
            if (!info.skeletons.empty()) mesh.boneNames = {info.skeletons[0].bones[0].name};
        }
        // Must run before BindToSingleBone, which replaces boneNames and the indices into it.
        // Slots without weight may hold any index.
        for (const Vertex& v : mesh.vertices)
            for (int k = 0; k < 4; ++k)
                if (mesh.weighted && v.weights[k] > 0 && v.bones[k] >= mesh.boneNames.size()) return false;
        BindToSingleBone(mesh);
        info.meshes.push_back(std::move(mesh));
    }
    return true;
}

void ReadModels(const tinygltf::Model& m, FileInfo& info) {
    // One model per skin, or a single one when there are meshes but no skin; that one uses the
    // "root" skeleton made in ReadFileFromMemory.
    const size_t modelCount = std::max<size_t>(m.skins.size(), info.meshes.empty() ? 0 : 1);
    for (size_t s = 0; s < modelCount; ++s) {
        Model model;
        model.name = s < m.skins.size() && !m.skins[s].name.empty() ? m.skins[s].name : "model" + std::to_string(s);
        // Skeletons are stored one per skin in file order, so the skin's number is also the
        // skeleton's.
        model.skeleton = int(s);
        for (const tinygltf::Node& n : m.nodes) {
            // Nodes without a usable skin go to the first model. A mesh used by several nodes is
            // listed once per model.
            const bool ours = n.skin == int(s) || (s == 0 && (n.skin < 0 || size_t(n.skin) >= m.skins.size()));
            if (n.mesh >= 0 && size_t(n.mesh) < info.meshes.size() && ours &&
                std::find(model.meshes.begin(), model.meshes.end(), n.mesh) == model.meshes.end())
                model.meshes.push_back(n.mesh);
        }
        info.models.push_back(model);
    }
}

bool ReadCurve(const tinygltf::Model& m, const tinygltf::AnimationSampler& s, int width, Curve& out) {
    if (!ReadFloats(m, s.input, 1, out.times) || !ReadFloats(m, s.output, width, out.values)) return false;
    const size_t keys = out.times.size();
    // Equal neighbouring times pass; a time that goes backwards refuses the file.
    if (!std::is_sorted(out.times.begin(), out.times.end())) return false;
    // With width 3, key 0 has its in-tangent in floats 0 to 2, its value in 3 to 5 and its
    // out-tangent in 6 to 8, so 3 to 5 are copied; for key 1 it is 12 to 14. The tangents are
    // dropped, and the curve is marked as not stepped like a linear one.
    if (s.interpolation == "CUBICSPLINE") {
        // In-tangent, value, out-tangent per key: the values are kept.
        if (out.values.size() != keys * size_t(width) * 3) return false;
        std::vector<float> values;
        for (size_t k = 0; k < keys; ++k)
            values.insert(values.end(), out.values.begin() + long((k * 3 + 1) * size_t(width)),
                          out.values.begin() + long((k * 3 + 2) * size_t(width)));
        out.values = std::move(values);
    } else if (out.values.size() != keys * size_t(width)) {
        return false;
    }
    out.width = width;
    out.step = s.interpolation == "STEP";
    return true;
}

bool ReadAnimations(const tinygltf::Model& m, FileInfo& info) {
    for (const tinygltf::Animation& a : m.animations) {
        Animation animation;
        animation.name = a.name;
        for (const tinygltf::AnimationChannel& c : a.channels) {
            if (c.target_node < 0 || size_t(c.target_node) >= m.nodes.size()) continue;
            if (c.sampler < 0 || size_t(c.sampler) >= a.samplers.size()) return false;
            const std::string bone = NodeName(m, c.target_node);
            // Channels for the same bone share one track. The search is repeated for each channel
            // because push_back may move the tracks, so `track` and `curve` hold only within one
            // turn of the loop.
            auto track = std::find_if(animation.tracks.begin(), animation.tracks.end(),
                                      [&](const BoneTrack& t) { return t.boneName == bone; });
            if (track == animation.tracks.end()) {
                animation.tracks.push_back({bone, {}, {}, {}});
                track = animation.tracks.end() - 1;
            }
            Curve* curve = c.target_path == "translation" ? &track->translation
                           : c.target_path == "rotation" ? &track->rotation
                           : c.target_path == "scale"    ? &track->scale
                                                         : nullptr;
            // Other target paths are passed over, though the bone's track, with empty curves, may
            // already have been added.
            if (!curve) continue;
            if (!ReadCurve(m, a.samplers[size_t(c.sampler)], curve == &track->rotation ? 4 : 3, *curve)) return false;
            // The duration is the latest key time over all curves; the times are sorted, so the
            // last one is enough.
            if (!curve->times.empty()) animation.duration = std::max(animation.duration, curve->times.back());
        }
        info.animations.push_back(std::move(animation));
    }
    return true;
}

} // namespace

std::unique_ptr<File> ReadFileFromMemory(const uint8_t* bytes, size_t size) {
    // 12 bytes is the length of the binary glTF header. The upper bound keeps the cast to unsigned
    // in the load call from cutting the size short.
    if (!bytes || size < 12 || size > UINT32_MAX || std::memcmp(bytes, "glTF", 4) != 0) return nullptr;
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&NoFileExists, &NoExpand, &NoRead, &NoWrite, nullptr});
    // Both sets of callbacks must be in place before the load, or tinygltf would use its own file
    // access and decode images while parsing.
    loader.SetImageLoader(&LeaveImage, nullptr);
    tinygltf::Model m;
    std::string err, warn;
    // The reader throws on some malformed JSON instead of answering false:
    // a damaged file is refused either way, never an end of the program.
    try {
        if (!loader.LoadBinaryFromMemory(&m, &err, &warn, bytes, unsigned(size), "", tinygltf::REQUIRE_VERSION))
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    DecodeImages(m);

    // Nodes list only their children, so the links are turned round here for ReadSkeleton; -1
    // marks a node without a parent. Child numbers out of range are ignored.
    std::vector<int> parentOf(m.nodes.size(), -1);
    for (size_t n = 0; n < m.nodes.size(); ++n)
        for (int child : m.nodes[n].children)
            if (child >= 0 && size_t(child) < m.nodes.size()) parentOf[size_t(child)] = int(n);
    auto file = std::make_unique<File>();
    FileInfo& info = file->info;
    ReadTextures(m, info);
    for (const tinygltf::Skin& skin : m.skins) {
        // ReadSkeleton, and later NodeName, index nodes by joint without a check of their own, so
        // bad joints must be refused here.
        for (int joint : skin.joints)
            if (joint < 0 || size_t(joint) >= m.nodes.size()) return nullptr;
        Skeleton skeleton;
        if (skin.joints.empty() || !ReadSkeleton(m, skin, parentOf, skeleton)) return nullptr;
        info.skeletons.push_back(std::move(skeleton));
    }
    // Meshes without any skin still need a bone to follow, so they get a skeleton with one
    // identity bone.
    if (info.skeletons.empty() && !m.meshes.empty()) {
        Skeleton single;
        single.name = "root";
        single.bones.push_back(Bone{"root", -1, {}, {}});
        info.skeletons.push_back(single);
    }
    // The order matters: ReadMeshes takes a bone name from the skeletons, and ReadModels checks
    // node mesh numbers against the finished mesh list.
    if (!ReadMeshes(m, info) || !ReadAnimations(m, info)) return nullptr;
    ReadModels(m, info);
    return file;
}

const FileInfo* GetFileInfo(const File* file) { return file ? &file->info : nullptr; }

const Texture* GetMaterialDiffuseTexture(const FileInfo& info, int material) {
    if (material < 0 || size_t(material) >= info.materials.size()) return nullptr;
    const int texture = info.materials[size_t(material)].diffuseTexture;
    // The result points into `info` and lives only as long as it does.
    return texture >= 0 ? &info.textures[size_t(texture)] : nullptr;
}

} // namespace skinned
