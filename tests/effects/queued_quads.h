#pragma once
// How many quads the renderer's lists hold: what the effects drawn since the
// lists were last cleared queued.
#include <cstddef>

#include "render/renderer.h"

inline size_t QueuedQuads(const CRenderer& r)
{
    return r.m_blendList.size() + r.m_addList.size() + r.m_presetList.size() + r.m_lateBlendList.size() +
           r.m_lateAddList.size() + r.m_earlyBlendList.size() + r.m_earlyAddList.size() + r.m_opaqueList.size();
}
