// Vertex-animated model reader on arbitrary bytes: every node of a loaded
// model has a vertex set per frame, texture vertices where its faces look,
// and its tree has no loop.
#include <cstddef>
#include <cstdint>

#include "files/file_error.h"
#include "files/formats/rsx_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler([](const std::string&) {});
    C3dAnimModelRes model;
    if (!model.ReadFrom(data, size)) return 0;
    for (const auto& node : model.Nodes()) {
        for (const C3dAnimFrame& frame : node->frames)
            if (frame.vertices.size() != size_t(node->vertCount)) __builtin_trap();
        if (!node->frames.empty() && node->tvertCount > 0 && node->frames[0].tvertices.size() != size_t(node->tvertCount))
            __builtin_trap();
        for (const C3dFace& face : node->faces)
            for (int c = 0; c < 3; ++c)
                if (face.vertex[c] >= node->vertCount || face.texVertex[c] >= node->tvertCount) __builtin_trap();
        size_t depth = 0;
        for (const C3dAnimModelNode* n = node.get(); n; n = n->parent)
            if (++depth > model.Nodes().size()) __builtin_trap();
    }
    return 0;
}
