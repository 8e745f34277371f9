/*
 * Serialises a vertex-animated model: version-dependent header, texture names, main node name,
 * then each node between its two check words. Counts come from the data, except the frame count,
 * which is the caller's header field.
 */
#include "models/rsx_writer.h"

#include "models/byte_writer.h"

namespace models {

namespace {

void PutNode(ByteWriter& out, const RsxNode& node) {
    out.Put(node.leadCheck);
    out.Name(node.name);
    out.Name(node.parent);
    out.Put(int32_t(node.textures.size()));
    for (int32_t t : node.textures) out.Put(t);
    // Only the first frame's size is written, so all frames need equally many vertices: three
    // frames of 4 give the count 4, then 12 vectors. The number of frames is not written here.
    out.Put(int32_t(node.frames.empty() ? 0 : node.frames[0].size()));
    for (const auto& frame : node.frames)
        for (const Vec3& v : frame) out.Floats(v.data(), 3);
    out.Put(int32_t(node.texFrames.empty() ? 0 : node.texFrames[0].size()));
    out.Put(uint32_t(node.shared ? 1 : 0));
    for (const auto& set : node.texFrames)
        for (const TexVertex& t : set) {
            out.Put(t.color);
            out.Put(t.u);
            out.Put(t.v);
        }
    out.PutFaces(node.faces, true);
    out.Put(node.tailCheck);
}

} // namespace

std::vector<uint8_t> WriteRsx(const RsxModel& model) {
    ByteWriter out;
    for (char c : model.magic) out.Put(c);
    out.Put(model.major);
    out.Put(model.minor);
    if (model.major == 1 && model.minor >= 2) {
        out.Put(model.headerFloat);
        out.Floats(model.headerVector.data(), 3);
    }
    // Only 1.3 carries this word; 1.4 keeps the float and vector above but goes straight on to
    // word1.
    if (model.major == 1 && model.minor == 3) out.Put(model.word0);
    out.Put(model.word1);
    out.Put(model.frameCount);
    out.Put(model.word3);
    out.Zeros(16);
    out.Put(int32_t(model.textures.size()));
    for (const std::string& t : model.textures) out.Name(t);
    out.Name(model.mainNode);
    out.Put(int32_t(model.nodes.size()));
    for (const RsxNode& node : model.nodes) PutNode(out, node);
    return std::move(out.Bytes());
}

} // namespace models
