/*
 * Translates the layers of a referenced CActMotion, on each call, into the records the drawing
 * targets read.
 */
#include "render/act_dc_motion.h"

int ActDcMotion::LayerCount() const { return static_cast<int>(m_motion.layers.size()); }

DcMotionLayer ActDcMotion::Layer(int index) const {
    // A negative index becomes a huge size_t, so at() throws for it as well.
    const CActLayer& layer = m_motion.layers.at(static_cast<size_t>(index));
    DcMotionLayer out;
    out.imageIndex = layer.imageIndex;
    out.imageKind = layer.imageKind;
    out.flags = layer.flags;
    out.x = static_cast<float>(layer.x);
    out.y = static_cast<float>(layer.y);
    out.scaleX = layer.scaleX;
    out.scaleY = layer.scaleY;
    out.color = uint32_t(layer.alpha) << 24 | uint32_t(layer.red) << 16 | uint32_t(layer.green) << 8 | layer.blue;
    return out;
}
