/*
 * Writes a world file in memory, field by field, with version tests deciding which header fields
 * appear. The fields carry no tags, so their order and these tests are the format: one field too
 * many or too few shifts everything after it. Objects follow their count, each led by its type
 * number. The quad tree comes last and is either the caller's or one built by MakeQuadTree, which
 * recurses through AddNodes.
 */
#include "maps/rsw_writer.h"

#include "maps/byte_writer.h"

namespace maps {
namespace {

void AddNodes(std::vector<std::array<float, 12>>& out, float minX, float maxX, float minZ, float maxZ, float minY,
              float maxY, int depth) {
    const float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2, cz = (minZ + maxZ) / 2;
    // For x from -500 to 500 the half size is 500 and the centre 0. The node goes in before its
    // children, which gives the stored order.
    out.push_back({minX, minY, minZ, maxX, maxY, maxZ, maxX - cx, maxY - cy, maxZ - cz, cx, cy, cz});
    // Nodes at depth 5 are leaves. Only x and z are halved on the way down, so a width of 1000
    // ends at 1000 / 32 = 31.25 while the heights stay whole.
    if (depth == 5) return;
    AddNodes(out, minX, cx, minZ, cz, minY, maxY, depth + 1);
    AddNodes(out, cx, maxX, minZ, cz, minY, maxY, depth + 1);
    AddNodes(out, minX, cx, cz, maxZ, minY, maxY, depth + 1);
    AddNodes(out, cx, maxX, cz, maxZ, minY, maxY, depth + 1);
}

void AppendObject(ByteWriter& out, const RswData& world, const RswObject& object, bool atLeast13) {
    out.U32(object.type);
    switch (object.type) {
    case 1: {
        const RswModel& m = object.model;
        // Older versions start the record directly with the model file name.
        if (atLeast13) {
            out.Text(m.name, 40);
            out.I32(m.animType);
            out.F32(m.animSpeed);
            out.I32(m.blockType);
        }
        out.Text(m.modelFile, 80);
        out.Text(m.nodeName, 80);
        out.F32s(m.position, 3);
        out.F32s(m.rotation, 3);
        out.F32s(m.scale, 3);
        break;
    }
    case 3: {
        const RswSound& s = object.sound;
        out.Text(s.name, 80);
        out.Text(s.waveFile, 80);
        out.F32s(s.position, 3);
        out.F32(s.value0);
        out.I32(s.value1);
        out.I32(s.value2);
        out.F32(s.value3);
        if (world.major >= 2) out.F32(s.last);
        break;
    }
    case 4: {
        const RswEffect& e = object.effect;
        out.Text(e.name, 80);
        out.F32s(e.position, 3);
        out.I32(e.kind);
        out.F32(e.value);
        out.F32s(e.params, 4);
        break;
    }
    default:
        // The raw bytes get no length field, so their size has to be right for the type.
        out.Bytes(object.raw.data(), object.raw.size());
        break;
    }
}

} // namespace

std::vector<std::array<float, 12>> MakeQuadTree(float minX, float maxX, float minZ, float maxZ, float minY,
                                                float maxY) {
    std::vector<std::array<float, 12>> nodes;
    // Depths 0 to 5 hold 1 + 4 + 16 + 64 + 256 + 1024 = 1365 nodes, so the vector does not
    // reallocate.
    nodes.reserve(1365);
    AddNodes(nodes, minX, maxX, minZ, maxZ, minY, maxY, 0);
    return nodes;
}

std::vector<uint8_t> WriteRsw(const RswData& world) {
    const auto atLeast = [&world](uint8_t major, uint8_t minor) {
        // The minor number counts only when the majors are equal: 2.0 passes atLeast(1, 9),
        // although 0 is less than 9.
        return world.major > major || (world.major == major && world.minor >= minor);
    };
    ByteWriter out;
    out.Bytes("LMSW", 4);
    out.U8(world.major);
    out.U8(world.minor);
    out.Text(world.fileName, 40);
    out.Text(world.groundFile, 40);
    if (atLeast(1, 4)) out.Text(world.attrFile, 40);
    out.Text(world.sourceFile, 40);
    if (atLeast(1, 3)) out.F32(world.waterLevel);
    if (atLeast(1, 8)) {
        out.I32(world.waterType);
        out.F32(world.waveHeight);
        out.F32(world.waveSpeed);
        out.F32(world.wavePitch);
    }
    if (atLeast(1, 9)) out.I32(world.waterAnimSpeed);
    if (atLeast(1, 5)) {
        out.I32(world.lightLongitude);
        out.I32(world.lightLatitude);
        out.F32s(world.diffuse, 3);
        out.F32s(world.ambient, 3);
    }
    if (atLeast(1, 7)) out.U32(0);
    if (atLeast(1, 6))
        for (int32_t limit : world.groundLimits) out.I32(limit);
    out.U32(uint32_t(world.objects.size()));
    for (const RswObject& object : world.objects) AppendObject(out, world, object, atLeast(1, 3));
    // An exact match, unlike the header tests: other versions get no tree even if the caller
    // supplied one.
    if (world.major == 2 && world.minor == 1) {
        const auto nodes = world.quadTree.empty()
                               ? MakeQuadTree(float(world.groundLimits[0]), float(world.groundLimits[1]),
                                              float(world.groundLimits[2]), float(world.groundLimits[3]), -50, 50)
                               : world.quadTree;
        for (const auto& node : nodes) out.F32s(node.data(), node.size());
    }
    return std::move(out.Out());
}

} // namespace maps
