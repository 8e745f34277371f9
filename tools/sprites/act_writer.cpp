/*
 * Serialises an ActData into one byte buffer, front to back with no seeking back. WriteAct writes
 * the header, then each action's motions with their layers, and last the event names and
 * intervals. The version is passed down, because every level decides by it which fields exist; a
 * field written at the wrong version would shift all that follows.
 */
#include "sprites/act_writer.h"

#include <algorithm>
#include <cstring>

namespace sprites {
namespace {

class Out {
public:
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void U16(uint16_t v) {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) U8(uint8_t(v >> shift));
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        U32(u);
    }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// A layer takes 16 bytes below 0x200, 32 from 0x200, 36 from 0x204 and 44 at 0x205.
void WriteLayer(Out& out, const ActLayerData& layer, uint16_t version) {
    out.I32(layer.x);
    out.I32(layer.y);
    out.I32(layer.imageIndex);
    out.U32(layer.flags);
    if (version < 0x200) return;
    for (uint8_t c : {layer.red, layer.green, layer.blue, layer.alpha}) out.U8(c);
    out.F32(layer.scaleX);
    if (version >= 0x204) out.F32(layer.scaleY);
    out.I32(layer.angle);
    out.I32(layer.imageKind);
    if (version >= 0x205) {
        out.I32(layer.imageWidth);
        out.I32(layer.imageHeight);
    }
}

void WriteMotion(Out& out, const ActMotionData& motion, uint16_t version) {
    for (int32_t v : motion.rect1) out.I32(v);
    for (int32_t v : motion.rect2) out.I32(v);
    out.U32(uint32_t(motion.layers.size()));
    for (const ActLayerData& layer : motion.layers) WriteLayer(out, layer, version);
    if (version >= 0x200) out.I32(motion.eventId);
    if (version >= 0x203) {
        // The count comes first, so an empty list still takes four bytes.
        out.U32(uint32_t(motion.attachPoints.size()));
        for (const ActAttachPointData& p : motion.attachPoints) {
            out.U32(0);
            out.I32(p.x);
            out.I32(p.y);
            out.I32(p.attribute);
        }
    }
}

} // namespace

std::vector<uint8_t> WriteAct(const ActData& act) {
    Out out;
    out.U8('A');
    out.U8('C');
    out.U16(act.version);
    out.U16(uint16_t(act.actions.size()));
    // Ten zero bytes bring the header to 16: 2 + 2 + 2 + 10.
    for (int i = 0; i < 10; ++i) out.U8(0);
    for (const auto& motions : act.actions) {
        out.U32(uint32_t(motions.size()));
        for (const ActMotionData& motion : motions) WriteMotion(out, motion, act.version);
    }
    if (act.version >= 0x201) {
        out.U32(uint32_t(act.eventNames.size()));
        for (const std::string& name : act.eventNames) {
            // The field starts zeroed, so a short name is padded with zeros to 40 bytes.
            char field[40] = {};
            std::memcpy(field, name.data(), std::min(name.size(), sizeof field));
            for (char c : field) out.U8(uint8_t(c));
        }
    }
    if (act.version >= 0x202)
        for (size_t i = 0; i < act.actions.size(); ++i)
            out.F32(i < act.intervals.size() ? act.intervals[i] : 4.0f);
    return std::move(out.Bytes());
}

} // namespace sprites
