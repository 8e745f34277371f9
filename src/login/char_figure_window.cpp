/*
 * Connects the figure drawing to a framed window and to the game's resources. The canvas forwards
 * each draw call to the window, and the source looks up files by name through the window services
 * or the resource manager and asks the session for headgear data. Neither class caches what it
 * looks up.
 */
#include "login/char_figure_window.h"

#include "files/formats/pal_res.h"
#include "files/res_mgr.h"
#include "session/session.h"
#include "ui/window/ui_frame_wnd.h"
#include "ui/window/window_services.h"

void WindowFigureCanvas::DrawRobe(int job, int sex, uint32_t robe, int x, int y) {
    m_window.DrawRobeSprite(job, sex, int(robe), x, y, false, 0, 0);
}

void WindowFigureCanvas::DrawClip(int x, int y, const CSprImage& image, const CActLayer& clip,
                                  const uint32_t* palette) {
    m_window.DrawSpriteClip(x, y, image, clip, palette);
}

// Returns null while there are no window services; the figure drawer then skips the layer.
CActRes* GameFigureSource::Act(const std::string& name) {
    IWindowServices* services = GetWindowServices();
    return services ? services->GetAction(name.c_str()) : nullptr;
}

CSprRes* GameFigureSource::Spr(const std::string& name) {
    IWindowServices* services = GetWindowServices();
    return services ? services->GetSprite(name.c_str()) : nullptr;
}

const uint32_t* GameFigureSource::Palette(const std::string& name) {
    CResMgr* resources = GetResMgr();
    // The cast gives null for a missing resource and for one that is not a palette, and the figure
    // drawer then falls back to the sprite's own palette.
    auto* palette = resources ? dynamic_cast<CPaletteRes*>(resources->Get(name.c_str())) : nullptr;
    return palette ? palette->m_palette : nullptr;
}

const CActMotion* GameFigureSource::OverlayMotion(const CActRes* head, const CActRes* headgear, int action,
                                                  int motion, uint32_t start, int* motionOut) {
    return g_session.GetOverlayMotion(head, headgear, action, motion, start, motionOut);
}

CActRes* GameFigureSource::AccessoryAct(int sex, const std::string& word) {
    return g_session.GetAccessoryActRes(sex, word);
}

CSprRes* GameFigureSource::AccessorySpr(int sex, const std::string& word) {
    return g_session.GetAccessorySprRes(sex, word);
}
