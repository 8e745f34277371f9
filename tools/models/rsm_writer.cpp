/*
 * Serialises a map model into one byte buffer, front to back, with nothing patched afterwards. The
 * header comes first, then textures, nodes and volume boxes, and the lists are preceded by their
 * counts. The minor version alone picks which optional fields appear; the major byte is written
 * but not consulted.
 */
#include "models/rsm_writer.h"

#include "models/byte_writer.h"

namespace models {

namespace {

void PutPosKeys(ByteWriter& out, const std::vector<PosKey>& keys) {
    out.Put(int32_t(keys.size()));
    for (const PosKey& k : keys) {
        out.Put(k.frame);
        out.Put(k.x);
        out.Put(k.y);
        out.Put(k.z);
        // Four zero bytes close each key; PosKey has no field for them.
        out.Zeros(4);
    }
}

void PutNode(ByteWriter& out, const RsmModel& model, const RsmNode& node) {
    out.Name(node.name);
    out.Name(node.parent);
    out.Put(int32_t(node.textures.size()));
    for (int32_t t : node.textures) out.Put(t);
    out.Floats(node.offset.data(), 12);
    out.Floats(node.position.data(), 3);
    out.Put(node.angle);
    out.Floats(node.axis.data(), 3);
    out.Floats(node.scale.data(), 3);
    out.Put(int32_t(node.vertices.size()));
    for (const Vec3& v : node.vertices) out.Floats(v.data(), 3);
    // Minor version 1 leaves out the vertex colour, and the same test sets the flag handed to
    // PutFaces.
    const bool v11 = model.minor == 1;
    out.Put(int32_t(node.texVertices.size()));
    for (const TexVertex& t : node.texVertices) {
        if (!v11) out.Put(t.color);
        out.Put(t.u);
        out.Put(t.v);
    }
    out.PutFaces(node.faces, !v11);
    out.Put(int32_t(node.rotKeys.size()));
    for (const RotKey& k : node.rotKeys) {
        out.Put(k.frame);
        out.Put(k.x);
        out.Put(k.y);
        out.Put(k.z);
        out.Put(k.w);
    }
    if (model.minor >= 5) PutPosKeys(out, node.posKeys);
}

} // namespace

std::vector<uint8_t> WriteRsm(const RsmModel& model) {
    ByteWriter out;
    out.Put('L');
    out.Put('M');
    out.Put('S');
    out.Put('M');
    out.Put(model.major);
    out.Put(model.minor);
    out.Put(model.animLength);
    out.Put(model.shadeType);
    if (model.minor >= 4) out.Put(model.alpha);
    out.Zeros(16);
    out.Put(int32_t(model.textures.size()));
    for (const std::string& t : model.textures) out.Name(t);
    out.Name(model.mainNode);
    out.Put(int32_t(model.nodes.size()));
    for (const RsmNode& node : model.nodes) PutNode(out, model, node);
    // Position keys go out once: here for the whole model below minor 5, otherwise inside each
    // node.
    if (model.minor < 5) PutPosKeys(out, model.mainPosKeys);
    // The count is written even below minor 2, where no boxes follow. An override of 5 with two
    // boxes writes 5, then two boxes.
    out.Put(model.volumeBoxCount >= 0 ? model.volumeBoxCount : int32_t(model.volumeBoxes.size()));
    if (model.minor >= 2) {
        for (const VolumeBox& box : model.volumeBoxes) {
            out.Floats(box.size.data(), 3);
            out.Floats(box.position.data(), 3);
            out.Floats(box.rotation.data(), 3);
            if (model.minor >= 3) out.Put(box.flag);
        }
    }
    return std::move(out.Bytes());
}

} // namespace models
