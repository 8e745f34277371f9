// The black fades of the modes and the music fade that goes with them.
#include "render/renderer.h"
#include "render/screen_prims.h"
#include "shell/mode.h"
#include "shell/mode_screen_neighbours.h"
#include "shell/music_fade.h"

namespace {

// Shared by both fades and by all modes, so starting one fade moves the start of the other.
uint32_t g_fadeStart = 0;

} // namespace

void CMode::ProcessFadeIn() {
    const ModeScreenNeighbours* n = GetModeScreenNeighbours();
    if (!n) return;
    // The pending flag makes the first call set the start time and raise the music; later calls
    // only draw.
    if (m_isFadeInPending) {
        g_fadeStart = n->clock.NowMs();
        GetMusicFades().Start(n->music, n->musicVolume.GetMusicVolume());
        m_isFadeInPending = 0;
    }
    const uint32_t elapsed = n->clock.NowMs() - g_fadeStart;
    // Alpha falls by one each millisecond: 255 at the start, 155 after 100 ms, nothing drawn from
    // 255 ms on.
    if (elapsed < 255 && g_renderer)
        DrawFilledRect(0, 0, g_renderer->m_width, g_renderer->m_height, (255 - elapsed) << 24);
}

// Blocks in its own draw loop until 255 ms have passed; without a renderer only the music fades.
void CMode::FadeOut(bool drawLogo) {
    const ModeScreenNeighbours* n = GetModeScreenNeighbours();
    if (!n) return;
    GetMusicFades().Start(n->music, 0);
    g_fadeStart = n->clock.NowMs();
    if (!g_renderer) return;
    CRenderer& r = *g_renderer;
    r.SaveRenderTarget();
    for (uint32_t elapsed = 0; (elapsed = n->clock.NowMs() - g_fadeStart) <= 254;) {
        DrawFilledRect(0, 0, r.m_width, r.m_height, elapsed << 24);
        if (drawLogo) n->windows.DrawBitmapAt(r.m_width - 192, r.m_height - 122, "qvn_logo.bmp");
        if (r.DrawScene()) r.Flip(true);
        // Puts the saved picture back so the next, darker black covers it afresh instead of adding
        // to the last one.
        r.RestoreRenderTarget();
    }
}
