#pragma once
// The one 3D device of the main window: it owns the GPU, the render target
// and the state the renderer draws with, and knows the display pixel format,
// the texture size limits and the texel offset measured on this hardware.
#include "platform/gl/gpu.h"
#include "files/pixel_kind.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform { class Window; }
class CRenderer;
class CTexture;
class CSurface;
struct C3dMatrix;

// Result codes of the device.
constexpr int32_t kDevOk = 0;
constexpr int32_t kDevErrCreate = static_cast<int32_t>(0x82000000);
constexpr int32_t kDevErrNoDevice = static_cast<int32_t>(0x82000004);
constexpr int32_t kDevErrNotReleased = static_cast<int32_t>(0x8200000B);
constexpr int32_t kDevErrNoPrimary = static_cast<int32_t>(0x8200000E);
constexpr int32_t kDevErrInvalidArg = static_cast<int32_t>(0x80070057);

// Creation flags.
constexpr unsigned kDeviceFullScreen = 0x1;
constexpr unsigned kDeviceBackBuffer = 0x2;
constexpr unsigned kDeviceStartup = 0x4;   // passed by start-up; not examined
constexpr unsigned kDeviceStencil = 0x8;
constexpr unsigned kDeviceNoFpuSetup = 0x10;

struct DisplayMode {
    int width = 0, height = 0;
    int bitsPerPixel = 32;
    int refreshRate = 0;
};

// Sub-texel offset added to texture coordinates of screen-aligned quads.
extern float g_texelOffsetU;
extern float g_texelOffsetV;
// The lightmap pass can add specular light in stage 1 in a single pass.
extern uint8_t g_singlePassSpecular;
// Non-zero when textures are made with mip levels (trilinear filtering).
extern uint32_t g_textureMipFlags[2];

class ITexelOffsetMemory;

class C3dDevice {
public:
    C3dDevice() = default;
    ~C3dDevice();
    C3dDevice(const C3dDevice&) = delete;
    C3dDevice& operator=(const C3dDevice&) = delete;

    // Opens the device over the window's OpenGL context. The driver and
    // device ids come from the settings; a null device id, a null window, or
    // full screen without a mode is kDevErrInvalidArg.
    int32_t Create(platform::Window* window, const char* driverId, const char* deviceId,
                   const DisplayMode* mode, unsigned flags);
    // Opens the device over a GPU made elsewhere (offscreen, tests).
    int32_t CreateWithGpu(std::unique_ptr<platform::Gpu> gpu, unsigned flags);

    CRenderer* CreateRenderer();
    void DeleteRenderer(CRenderer* renderer);
    int32_t DestroyObjects();

    int32_t Present(bool waitForVerticalBlank);
    int32_t Clear(uint32_t color);
    int32_t ClearZBuffer();
    // The display is never lost here: restoring has nothing to do.
    int32_t RestoreAllSurfaces() { return kDevOk; }
    void SaveRenderTarget();
    int32_t RestoreRenderTarget();
    void PrepareForMessageBox() {}
    void UpdateMipMapFlags();
    void AdjustTextureSize(int& width, int& height) const;
    uint32_t PackColor(int red, int green, int blue) const;
    bool CalibrateTexelOffset();
    // Where a measured texel offset is kept between starts (null: measured
    // every time). Not owned.
    void SetTexelOffsetMemory(ITexelOffsetMemory* memory) { m_texelOffsetMemory = memory; }
    // The display a texel offset is measured on: driver, size and pixel format.
    std::string DisplayDescription() const;
    CSurface* CreateWallpaperSurface(int width, int height);

    // The TRILINEARFILTER setting; read by UpdateMipMapFlags.
    void SetTrilinearFilter(bool on) { m_trilinearFilter = on; }

    // Drawing plumbing for the renderer and the textures.
    bool IsOpen() const { return m_gpu != nullptr; }
    platform::Gpu* Gpu() { return m_gpu.get(); }
    platform::DrawState& State() { return m_state; }
    const platform::GpuCaps& Caps() const { return m_caps; }
    // Binds a texture's surface to a stage (null or surface-less: none),
    // creating or refreshing its GPU copy first.
    void BindTexture(int stage, CTexture* texture);
    // Releases a texture's GPU copy; from another thread it waits for the
    // main thread's next scene.
    void ReleaseGpuTexture(platform::TextureHandle handle, uint32_t generation);
    bool BeginScene();
    void EndScene();
    bool OnMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    uint32_t Generation() const { return m_generation; }

    int m_width = 0, m_height = 0;
    int m_isFullScreen = 0;
    int m_displayBits = 32;
    uint32_t m_maskR = 0x00FF0000, m_maskG = 0x0000FF00, m_maskB = 0x000000FF, m_maskA = 0;
    int m_shiftR = 16, m_lossR = 0, m_shiftG = 8, m_lossG = 0, m_shiftB = 0, m_lossB = 0, m_shiftA = 0, m_lossA = 8;
    int m_texMinWidth = 1, m_texMinHeight = 1, m_texMaxWidth = 2048, m_texMaxHeight = 2048, m_texMaxAspect = 0;

private:
    int32_t Open(unsigned flags);
    void SetInitialStates();
    void DrainReleases();

    std::unique_ptr<platform::Gpu> m_gpu;
    platform::GpuCaps m_caps;
    platform::DrawState m_state;
    std::vector<uint32_t> m_screenCopy;  // SaveRenderTarget / RestoreRenderTarget
    bool m_trilinearFilter = false;
    ITexelOffsetMemory* m_texelOffsetMemory = nullptr;
    std::thread::id m_mainThread;
    uint32_t m_generation = 0;  // bumps with every GPU, so stale handles are not reused
    std::mutex m_releaseLock;
    std::vector<platform::TextureHandle> m_pendingReleases;
};

// The device of the render system (render/render_system.h); null outside its life.
extern C3dDevice* g_3dDevice;

// Packs ARGB bytes into 0xAARRGGBB.
uint32_t PackARGB(int alpha, int red, int green, int blue);
// A left-handed perspective projection; kDevErrInvalidArg when degenerate.
int32_t MakeProjectionMatrix(float out[4][4], float fov, float aspect, float nearZ, float farZ);
