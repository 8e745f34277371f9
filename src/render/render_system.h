#pragma once
// The one owner of the 3D device, the renderer and the texture cache. Start-up
// makes it before anything draws; shut-down tears it down explicitly, in the
// order texture cache, renderer, device, while the window still exists. The
// process-wide names g_3dDevice, g_renderer and g_texMgr only point at what it
// owns: they are null outside its life, and nothing of it is ever left to a
// static destructor (which would run after the display may be gone).
#include <memory>

class C3dDevice;
class CRenderer;
class CTexMgr;

class RenderSystem {
public:
    // Makes the device (not opened yet) and the texture cache and points the
    // global names at them. Only one may exist at a time.
    RenderSystem();
    // Shuts down when that was not done already.
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    C3dDevice& Device() { return *m_device; }
    CTexMgr& Textures() { return *m_textures; }
    // The renderer of the opened device, owned here; null when the device is not open.
    CRenderer* CreateRenderer();
    // Texture cache, then renderer, then device; the global names become
    // null. Safe to call again.
    void Shutdown();
    bool IsShutDown() const { return !m_device; }

private:
    std::unique_ptr<CTexMgr> m_textures;
    std::unique_ptr<C3dDevice> m_device;
    CRenderer* m_renderer = nullptr;
};
