/*
 * Draws a figure's clips over a window as tinted overlay sprites at the canvas's scale; the robe
 * goes to a separate drawer, which is not given that scale.
 */
#include "login/char_figure_overlay.h"

#include "files/formats/act_records.h"
#include "ui/window/ui_window.h"

void OverlayFigureCanvas::DrawRobe(int job, int sex, uint32_t robe, int x, int y) {
    m_robes.DrawRobe(m_window, job, sex, robe, x, y);
}

void OverlayFigureCanvas::DrawClip(int x, int y, const CSprImage& image, const CActLayer& clip,
                                   const uint32_t* palette) {
    // Packs the tint as ARGB: alpha 255, red 128, green 64 and blue 0 give 0xff804000.
    const uint32_t colour = uint32_t(clip.alpha) << 24 | uint32_t(clip.red) << 16 | uint32_t(clip.green) << 8 |
                            uint32_t(clip.blue);
    m_window.DrawSpriteOverlay(x, y, &image, &clip, m_scale, float(clip.angle), colour, palette);
}
