/*
 * Lets the screen layers measure and draw through the render globals. Without a device the sizes
 * read 0 and no surface is made; without a renderer or texture cache pictures are skipped. The
 * start-up variant is picked once, in the constructor, and stays the same for the object's life.
 */
#include "app/adapters/ui/client_screen_layers.h"

#include "render/device.h"
#include "render/renderer.h"
#include "render/screen_sprite.h"
#include "render/surface.h"
#include "render/tex_mgr.h"
#include "render/texture.h"
#include "render/text/screen_text.h"

#include <ctime>

namespace {
constexpr float kBackdropDepth = 0.0999f;
}

ClientScreenLayers::ClientScreenLayers() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The clock's second modulo 4 gives 0 to 3: second 37 gives 1.
    m_startupVariant = local.tm_sec % 4;
}

int ClientScreenLayers::DeviceWidth() { return g_3dDevice ? g_3dDevice->m_width : 0; }
int ClientScreenLayers::DeviceHeight() { return g_3dDevice ? g_3dDevice->m_height : 0; }

std::unique_ptr<CSurface> ClientScreenLayers::CreateWallpaperSurface(int width, int height) {
    // The caller owns the surface; the pointer is empty when there is no device.
    return std::unique_ptr<CSurface>(g_3dDevice ? g_3dDevice->CreateWallpaperSurface(width, height) : nullptr);
}

void ClientScreenLayers::DrawPicture(const char* name, int left, int top, int width, int height) {
    if (!g_renderer || !g_texMgr) return;
    CTexture* texture = g_texMgr->GetTexture(name, false);
    if (!texture) return;
    // The quad takes edges, not sizes: left 10 and width 100 give a right edge of 110.
    QueueScreenTexture(*g_renderer, static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + width),
                       static_cast<float>(top + height), 0, kBackdropDepth, 0xFFFFFFFF, texture, 0.0f, 0.0f, 1.0f, 1.0f);
}

// The leading :: reaches the free function, which the method's own name would otherwise hide.
int ClientScreenLayers::MeasureScreenText(const char* text) { return ::MeasureScreenText(text, 0, 0, 12, false).cx; }

void ClientScreenLayers::DrawScreenTextPasses(const char* text, const ScreenTextPass* passes, int count) {
    if (g_renderer) ::DrawScreenTextPasses(*g_renderer, text, passes, count);
}
