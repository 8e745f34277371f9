/*
 * Adds the hourly notice, the team scores and the screen distortion, keeping their progress in
 * globals. DrawOverlays chooses by service type, map and option: notice and scores are queued as
 * screen sprites, while the distortion locks the render target and rewrites its rows in place. The
 * notice's fade and the distortion each advance one step per call, so their speed follows the
 * frame rate.
 */
#include "render/overlays.h"

#include "render/device.h"
#include "render/renderer.h"
#include "render/screen_sprite.h"

#include <algorithm>
#include <cstring>
#include <vector>

uint8_t g_gameGradeState = 0;
int g_gameGradeAlpha = 0;
int g_battleScoreA = -1, g_battleScoreB = -1;
int g_distortionCycles = 0;
uint8_t g_distortionMode = 0;
int16_t g_distortionStep = 2;
int g_effectsOption = 1;

namespace {

constexpr float kOverlayDepth = 0.0999f;
const char kGameGradeTexture[] = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\T_GameGrade.tga";
const char kEmblemA[] = "effect\\\xBB\xE7\xC0\xDA(A).bmp";
const char kEmblemB[] = "effect\\\xB5\xB6\xBC\xF6\xB8\xAE(B).bmp";
const char kRankFontAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.act";
const char kRankFontSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.spr";

// Digits are placed from the right, ones first, 32 pixels apart. The wide flag moves both teams'
// numbers one column right so that their ones line up: at width 800 a wide 12 puts the 2 at 625
// and the 1 at 593, where a narrow single digit stands. Only the last two digits of a score are
// drawn.
void DrawScore(CRenderer& renderer, const CActRes& act, const CSprRes& spr, int score, int y, bool wide) {
    score = std::max(score, 0);
    const int digits = score > 9 ? 2 : 1;
    for (int i = 0; i < digits; ++i) {
        const int digit = i == 0 ? score % 10 : (score / 10) % 10;
        const int x = renderer.m_width - 207 - 32 * i + (wide ? 32 : 0);
        QueueScreenSprite(renderer, float(x), float(y), act, spr, digit, 0, 1.0f, 0.0f, 0xFFFFFFFF);
    }
}

} // namespace

void DrawGameGrade(CRenderer& renderer, IOverlaySources& sources) {
    int minute = 0, second = 0;
    sources.LocalMinuteSecond(minute, second);
    if (minute == 0 && second == 0 && g_gameGradeState == 0) {
        g_gameGradeState = 1;
        g_gameGradeAlpha = 0;
    }
    // The fade-out starts at second 10 or later, when the trigger at second 0 can no longer match
    // and restart the notice. Alpha moves by 1 a call, so a full fade takes 220 calls.
    if (minute == 0 && second >= 10 && g_gameGradeState == 1) g_gameGradeState = 2;
    if (g_gameGradeState == 0) return;
    if (g_gameGradeState == 1) {
        if (g_gameGradeAlpha < 220) ++g_gameGradeAlpha;
    } else {
        if (g_gameGradeAlpha > 0) --g_gameGradeAlpha;
        if (g_gameGradeAlpha == 0) g_gameGradeState = 0;
    }
    const float w = float(renderer.m_width);
    QueueScreenTexture(renderer, w - 343, 45, w - 140, 160, 0, kOverlayDepth,
                       static_cast<uint32_t>(g_gameGradeAlpha) << 24 | 0xFFFFFF, sources.GetTexture(kGameGradeTexture),
                       0, 0, 1, 1);
}

void DrawBattlegroundScore(CRenderer& renderer, IOverlaySources& sources) {
    // A negative score on either side hides both teams.
    if (g_battleScoreA < 0 || g_battleScoreB < 0) return;
    const float w = float(renderer.m_width);
    QueueScreenTexture(renderer, w - 280, 26, w - 232, 74, 0, kOverlayDepth, 0xCDFFFFFF, sources.GetTexture(kEmblemA),
                       0, 0, 1, 1);
    QueueScreenTexture(renderer, w - 280, 84, w - 232, 132, 0, kOverlayDepth, 0xCDFFFFFF,
                       sources.GetTexture(kEmblemB), 0, 0, 1, 1);
    const CActRes* act = sources.GetAction(kRankFontAct);
    const CSprRes* spr = sources.GetSprite(kRankFontSpr);
    // The emblems are already queued here, so a missing font drops only the digits.
    if (!act || !spr) return;
    const bool wide = g_battleScoreA > 9 || g_battleScoreB > 9;
    DrawScore(renderer, *act, *spr, g_battleScoreA, 50, wide);
    DrawScore(renderer, *act, *spr, g_battleScoreB, 108, wide);
}

void DistortRows(uint8_t* pixels, int height, int pitch, IOverlaySources& sources) {
    std::vector<uint8_t> saved(static_cast<size_t>(pitch));
    if (g_distortionStep < 2) g_distortionStep = 2;
    // The period grows and shrinks again: steps 2, 4, 6, 8, 10, 12, 14, 16 give periods 2, 4, 6,
    // 8, 10, 8, 6, 4.
    const int period = g_distortionStep <= 10 ? g_distortionStep : 20 - g_distortionStep;
    for (int y = height - 1; y >= 0; --y) {
        uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        // Seeds the buffer, because the bottom row's index need not be a multiple of the period.
        if (y == height - 1) std::memcpy(saved.data(), row, saved.size());
        // A row at a multiple of the period stays as it is and becomes the source for the rows
        // above it: with period 4, row 8 is kept and rows 7, 6 and 5 are made from it.
        if (y % period == 0) {
            std::memcpy(saved.data(), row, saved.size());
            continue;
        }
        const int r = sources.Random() % 8;
        if (g_distortionMode == 0) {
            std::memcpy(row, saved.data(), saved.size());
        } else if (g_distortionMode == 1) {
            // The shifted copy stays inside the row, however narrow it is.
            const int shift = std::min(16 * r, pitch);
            // The shift counts bytes, 0 to 112, and the bytes left of it keep the row's own image.
            std::memcpy(row + shift, saved.data(), static_cast<size_t>(pitch - shift));
        }
    }
    g_distortionStep = static_cast<int16_t>(g_distortionStep + 2);
    if (g_distortionStep < 2) {
        g_distortionStep = 2;
    } else if (g_distortionStep > 16) {
        // One cycle is used up after eight calls, steps 2 to 16.
        g_distortionCycles = std::max(g_distortionCycles - 1, 0);
        g_distortionStep = 2;
    }
}

void DrawOverlays(CRenderer& renderer, IOverlaySources& sources) {
    if (sources.ServiceType() == 0) DrawGameGrade(renderer, sources);
    if (sources.IsBattlegroundMap()) DrawBattlegroundScore(renderer, sources);
    // Leaving here changes neither step nor cycles, so a distortion stopped by the option resumes
    // where it was.
    if (g_effectsOption == 0 || g_distortionCycles <= 0 || g_distortionMode == 2) return;
    if (!renderer.LockRenderTarget()) return;
    DistortRows(renderer.m_backBufferPixels, renderer.m_device ? renderer.m_device->m_height : renderer.m_height,
                renderer.m_backBufferPitch, sources);
    renderer.UnlockRenderTarget(true);
}
