// A placed map model over arbitrary model files: setting the model, lighting
// it, animating and drawing it must stay inside the meshes and buffers.
#include <cstddef>
#include <cstdint>

#include "files/file_error.h"
#include "files/formats/rsm_res.h"
#include "render/renderer.h"
#include "world/c3d_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetFileErrorHandler([](const std::string&) {});
    static CRenderer* renderer = [] {
        auto* r = new CRenderer;
        r->SetSize(640, 480);
        return r;
    }();
    g_renderer = renderer;
    C3dModelRes model;
    if (!model.ReadFrom(data, size) || model.Nodes().empty()) return 0;
    C3dObject object;
    object.SetScale(1, 1, -1);
    object.SetModel(&model);
    object.ApplyLight({0.3f, -0.8f, 0.5f}, {0.6f, 0.6f, 0.6f}, {0.3f, 0.3f, 0.3f}, nullptr);
    C3dMatrix view;
    view.MakeLookAt({0, -60, -120}, {0, 0, 0}, {0, -1, 0});
    for (int i = 0; i < 3; ++i) {
        object.Animate();
        object.Render(view, i % 2, 0);
    }
    renderer->ClearRenderList();
    return 0;
}
