/*
 * Chooses a wallpaper for a map load and shows the load's progress as a bar. OnCreate builds the
 * bar at zero in a colour from the skin, then picks and shows the picture; percent messages sent
 * later move the bar.
 */
#include "login/loading_wnd.h"

#include "platform/core/project_rand.h"
#include "ui/controls/ui_bar_graph.h"
#include "ui/skin/skin_mgr.h"

int g_loadingPictureIndex = 0;

namespace {
constexpr int kBarWidth = 240, kBarHeight = 15;
constexpr int kBarChipColumn = 22, kBarChipRow = 2;
} // namespace

std::string NextLoadingPicture(const std::vector<std::string>& pictures, bool random) {
    const int count = static_cast<int>(pictures.size());
    // The empty check has to come before the modulo, which would divide by zero. This path leaves
    // the index as it is.
    if (random) return count == 0 ? UILoadingWnd::kDefaultPicture : pictures[static_cast<size_t>(qv::Rand() % count)];
    if (g_loadingPictureIndex >= 0 && g_loadingPictureIndex < count)
        return pictures[static_cast<size_t>(g_loadingPictureIndex++)];
    // Also reached when the index lies outside a list that is now shorter, or when the list is
    // empty.
    g_loadingPictureIndex = 0;
    return UILoadingWnd::kDefaultPicture;
}

void UILoadingWnd::OnCreate(int cx, int cy) {
    UIFrameWnd::OnCreate(cx, cy);
    m_progress = new UIBarGraph2;
    m_progress->Create(kBarWidth, kBarHeight);
    m_progress->Move(0, 0);
    m_progress->SetPercent(0);
    uint8_t red = 0, green = 0, blue = 0;
    GetSkinMgr().GetColorChip(kBarChipColumn, kBarChipRow, red, green, blue);
    m_progress->m_red = red;
    m_progress->m_green = green;
    m_progress->m_blue = blue;
    AddChild(m_progress);
    m_pictures.ShowWallpaper(NextLoadingPicture(m_pictures.LoadingPictures(), m_pictures.IsRandomLoadingScreen()));
}

intptr_t UILoadingWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    // A percent that comes before OnCreate is dropped, as there is no bar yet.
    if (message == kMsgPercent && m_progress) m_progress->SetPercent(static_cast<float>(a));
    return 0;
}
