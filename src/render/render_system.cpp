/*
 * Sets up the device and texture cache and publishes them through the global pointers. Each global
 * is cleared only after its object is destroyed, and the null device then marks the whole system
 * as shut down.
 */
#include "render/render_system.h"

#include "render/device.h"
#include "render/renderer.h"
#include "render/tex_mgr.h"

#include <cassert>

C3dDevice* g_3dDevice = nullptr;
CTexMgr* g_texMgr = nullptr;

RenderSystem::RenderSystem() : m_textures(std::make_unique<CTexMgr>()), m_device(std::make_unique<C3dDevice>()) {
    assert(!g_3dDevice && !g_texMgr && "one render system at a time");
    g_3dDevice = m_device.get();
    g_texMgr = m_textures.get();
}

RenderSystem::~RenderSystem() { Shutdown(); }

CRenderer* RenderSystem::CreateRenderer() {
    if (!m_device) return nullptr;
    // A repeated call replaces the renderer, so pointers to the earlier one must not be kept.
    if (m_renderer) m_device->DeleteRenderer(m_renderer);
    m_renderer = m_device->CreateRenderer();
    g_renderer = m_renderer;
    return m_renderer;
}

void RenderSystem::Shutdown() {
    // The device is reset last, so the destructor's call after an explicit shutdown stops here.
    if (!m_device) return;
    // Textures give their GPU copies back to the device that is still open.
    m_textures->ReleaseAll();
    m_textures.reset();
    g_texMgr = nullptr;
    if (m_renderer) m_device->DeleteRenderer(m_renderer);
    m_renderer = nullptr;
    g_renderer = nullptr;
    m_device->DestroyObjects();
    m_device.reset();
    g_3dDevice = nullptr;
}
