#pragma once
// The client's 3D device, renderer and texture cache: the render system that
// owns them, as start-up, shut-down and the window see it.
#include <memory>

#include "render/render_system.h"
#include "shell/startup_neighbours.h"
#include "app/texel_offset_settings.h"

class ClientRender final : public IRenderSystem, public IDisplayDevice {
public:
    ClientRender();
    bool CreateDevice() override;
    void CreateRenderer() override;
    bool IsFullScreen() override;
    void ScreenSize(int& width, int& height) override;
    void ReleaseTextures() override;
    void DestroyRendererAndDevice() override;
    void PresentLastFrame() override;

private:
    RenderSystem m_render;
    std::unique_ptr<TexelOffsetSettings> m_texelOffset;
};
