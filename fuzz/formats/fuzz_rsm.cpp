// Map model reader on arbitrary bytes: a loaded model's faces name only
// vertices and texture vertices its meshes have, and its tree has no loop.
#include <cstddef>
#include <cstdint>

#include "files/file_error.h"
#include "files/formats/rsm_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler([](const std::string&) {});
    C3dModelRes model;
    if (!model.ReadFrom(data, size)) {
        if (!model.Nodes().empty()) __builtin_trap();
        return 0;
    }
    for (const auto& node : model.Nodes()) {
        const C3dMesh& mesh = *node->mesh;
        for (const C3dFace& face : mesh.m_faces)
            for (int c = 0; c < 3; ++c)
                if (face.vertex[c] >= mesh.m_vertices.size() || face.texVertex[c] >= mesh.m_tvertices.size())
                    __builtin_trap();
        size_t depth = 0;
        for (const C3dModelNode* n = node.get(); n; n = n->parent)
            if (++depth > model.Nodes().size()) __builtin_trap();
    }
    return 0;
}
