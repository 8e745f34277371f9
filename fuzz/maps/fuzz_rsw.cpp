// World reader on arbitrary bytes: a refused file leaves the world empty and
// the light colours untouched; a loaded one has only sane animation speeds,
// names that end inside their fields and, at 2.1, a whole quad tree.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/file_error.h"
#include "files/formats/rsw_res.h"
#include "files/formats/world_bound_node.h"
#include "files/formats/world_light.h"

namespace {

struct LightCalls : IWorldLight {
    void SetWorldLight(const float*, const float*) override { ++calls; }
    int calls = 0;
};

int CountNodes(const CWorldBoundNode& node) {
    int n = 1;
    for (const auto& child : node.m_children)
        if (child) n += CountNodes(*child);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler([](const std::string&) {});
    LightCalls light;
    C3dWorldRes world(light);
    const bool loaded = world.ReadFrom(data, size);
    if (light.calls != (loaded ? 1 : 0)) __builtin_trap();
    if (!loaded) {
        if (!world.m_models.empty() || !world.m_sounds.empty() || !world.m_effects.empty() || world.m_quadTree)
            __builtin_trap();
        return 0;
    }
    for (const auto& m : world.m_models) {
        if (!(m->m_animSpeed > 0 && m->m_animSpeed <= 100)) __builtin_trap();
        if (strnlen(m->m_name, sizeof m->m_name) == sizeof m->m_name) __builtin_trap();
        if (strnlen(m->m_modelFile, sizeof m->m_modelFile) == sizeof m->m_modelFile) __builtin_trap();
    }
    for (const auto& s : world.m_sounds)
        if (strnlen(s->m_waveName, sizeof s->m_waveName) == sizeof s->m_waveName) __builtin_trap();
    if (world.m_groundFile.size() > 40) __builtin_trap();
    if (world.m_quadTree && CountNodes(*world.m_quadTree) != CWorldBoundNode::kTreeNodes) __builtin_trap();
    return 0;
}
