// Map models and vertex-animated models as JSON: the node tree with each
// node's counts, keys and bounding box, and the model's own fields.
#include <algorithm>
#include <limits>
#include <ostream>

#include <nlohmann/json.hpp>

#include "files/formats/rsm_res.h"
#include "files/formats/rsx_res.h"
#include "inspect/inspect.h"
#include "inspect/json_out.h"

namespace inspect {

namespace {

using nlohmann::json;

// Running axis-aligned box over the points given to Add. The corners start inverted, the low one
// at the largest float and the high one at its negative, so the first point replaces both: after
// Add of (1, 2, 3) alone, min and max are both (1, 2, 3).
class Bounds {
public:
    void Add(const C3dVector& v) {
        m_lo = {std::min(m_lo.x, v.x), std::min(m_lo.y, v.y), std::min(m_lo.z, v.z)};
        m_hi = {std::max(m_hi.x, v.x), std::max(m_hi.y, v.y), std::max(m_hi.z, v.z)};
        m_any = true;
    }
    json Json() const {
        // Without a point the corners still hold their inverted start values, so a node with no
        // vertices shows null instead of a box of huge numbers.
        if (!m_any) return nullptr;
        return {{"min", {m_lo.x, m_lo.y, m_lo.z}}, {"max", {m_hi.x, m_hi.y, m_hi.z}}};
    }

private:
    // The high corner starts at minus max() because numeric_limits<float>::min() is the smallest
    // positive normal value and would hide negative coordinates.
    static constexpr float kBig = std::numeric_limits<float>::max();
    C3dVector m_lo{kBig, kBig, kBig}, m_hi{-kBig, -kBig, -kBig};
    bool m_any = false;
};

json Vec(const C3dVector& v) { return {v.x, v.y, v.z}; }

// Builds one node with its whole subtree by calling itself for the children, so the call depth
// follows the depth of the tree. The mesh is read without a null test and must be set. The box
// covers the node's own vertices as stored: position, rotation, scale and the children's meshes do
// not enter into it.
json RsmNodeJson(const C3dModelNode& node) {
    Bounds bounds;
    for (const C3dVector& v : node.mesh->m_vertices) bounds.Add(v);
    json children = json::array();
    for (const C3dModelNode* child : node.children) children.push_back(RsmNodeJson(*child));
    return {{"name", node.name},
            {"parent", node.parentName},
            {"textureCount", node.textures.size()},
            {"vertices", node.mesh->m_vertCount},
            {"texVertices", node.mesh->m_tvertCount},
            {"faces", node.mesh->m_faceCount},
            {"position", Vec(node.position)},
            {"rotationAxis", Vec(node.rotAxis)},
            {"rotationAngle", node.rotAngle},
            {"scale", Vec(node.scale)},
            {"rotationKeys", node.rotKeys.size()},
            {"positionKeys", node.posKeys.size()},
            {"bounds", bounds.Json()},
            {"children", std::move(children)}};
}

// Same recursion as RsmNodeJson, but the vertices lie in the frames, so the box spans the whole
// animation: a vertex at x = 1 in one frame and x = 4 in the next stretches it over at least 1 to
// 4. A node without frames gets null bounds.
json RsxNodeJson(const C3dAnimModelNode& node) {
    Bounds bounds;
    for (const C3dAnimFrame& frame : node.frames)
        for (const C3dVector& v : frame.vertices) bounds.Add(v);
    json children = json::array();
    for (const C3dAnimModelNode* child : node.children) children.push_back(RsxNodeJson(*child));
    return {{"name", node.name},
            {"parent", node.parentName},
            {"textureCount", node.textures.size()},
            {"vertices", node.vertCount},
            {"texVertices", node.tvertCount},
            {"sharedTexVertices", node.sharedTexVertices},
            {"faces", node.faceCount},
            {"frames", node.frames.size()},
            {"bounds", bounds.Json()},
            {"children", std::move(children)}};
}

} // namespace

nlohmann::json RsmJson(const C3dModelRes& model) {
    json roots = json::array();
    // Nodes() lists child nodes beside the roots. Children are reached through their parents, so
    // starting from them as well would print their subtrees again. A root with four descendants
    // gives nodeCount 5 but one entry in "nodes".
    for (const auto& node : model.Nodes())
        if (!node->parent) roots.push_back(RsmNodeJson(*node));
    json boxes = json::array();
    for (const C3dVolumeBox& box : model.VolumeBoxes())
        boxes.push_back({{"size", Vec(box.size)}, {"position", Vec(box.position)}, {"rotation", Vec(box.rotation)},
                         {"flag", box.flag}});
    return {{"version", "1." + std::to_string(model.MinorVersion())},
            {"animLength", model.AnimLength()},
            {"shadeType", model.ShadeType()},
            {"alpha", model.Alpha()},
            {"mainNodes", model.MainNodeNames()},
            {"nodeCount", model.Nodes().size()},
            {"nodes", std::move(roots)},
            {"volumeBoxes", std::move(boxes)}};
}

nlohmann::json RsxJson(const C3dAnimModelRes& model) {
    json roots = json::array();
    for (const auto& node : model.Nodes())
        if (!node->parent) roots.push_back(RsxNodeJson(*node));
    // The third entry of "headerWords" is m_headerWord3, so a position in that array is not the
    // number in the field's name.
    return {{"version", std::to_string(model.m_major) + "." + std::to_string(model.m_minor)},
            {"frameCount", model.m_frameCount},
            {"headerFloat", model.m_headerFloat},
            {"headerVector", Vec(model.m_headerVector)},
            {"headerWords", {model.m_headerWord0, model.m_headerWord1, model.m_headerWord3}},
            {"mainNodes", model.MainNodeNames()},
            {"nodeCount", model.Nodes().size()},
            {"nodes", std::move(roots)}};
}

int InspectRsm(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
               std::ostream& out, std::ostream& err) {
    C3dModelRes model;
    if (!model.ReadFrom(data, size)) {
        err << "Error: " << input << ": the model reader refuses this file\n";
        return 1;
    }
    // The node count is the summary, which WriteJson prints only when it writes into a folder.
    return WriteJson(input, RsmJson(model), std::to_string(model.Nodes().size()) + " nodes", outDir, out, err);
}

int InspectRsx(const std::string& input, const uint8_t* data, size_t size, const std::string& outDir,
               std::ostream& out, std::ostream& err) {
    C3dAnimModelRes model;
    if (!model.ReadFrom(data, size)) {
        err << "Error: " << input << ": the vertex-animated model reader refuses this file\n";
        return 1;
    }
    return WriteJson(input, RsxJson(model), std::to_string(model.Nodes().size()) + " nodes", outDir, out, err);
}

} // namespace inspect
