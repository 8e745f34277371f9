/*
 * Keeps small pictures placed over a moving actor. A message gives the window its actor id;
 * OnProcess then looks the actor up afresh, compares its screen position with the stored one and
 * moves the window on a change. The two drawing classes differ in where their picture comes from.
 */
#include "ui/balloon/ui_actor_markers.h"

#include "files/formats/bitmap_res.h"
#include "session/session.h"
#include "session/session_world.h"
#include "ui/balloon/balloon_pictures.h"
#include "ui/window/window_services.h"

namespace {

// "전장적표시.bmp": the enemy marker.
constexpr const char* kEnemyMarker = "\xc0\xfc\xc0\xe5\xc0\xfb\xc7\xa5\xbd\xc3.bmp";

} // namespace

// The offset is 5 left and 100 up on a 640 x 480 screen, grown with the screen in whole pixels and
// then scaled. At 1024 x 768 and scale 0.5 it is 8 and 160, halved to 4 and 80.
void MarkerPosition(int actorX, int actorY, float scale, int screenWidth, int screenHeight, int* x, int* y) {
    *x = actorX - static_cast<int>(static_cast<float>(screenWidth * 5 / 640) * scale);
    *y = actorY - static_cast<int>(static_cast<float>(screenHeight * 100 / 480) * scale);
}

ISessionActor* UIActorMarker::FindActor() { return g_session.GetGameActorById(m_actorId); }

void UIActorMarker::OnProcess() {
    const ISessionActor* actor = FindActor();
    if (!actor || (actor->GetScreenX() == m_actorScreenX && actor->GetScreenY() == m_actorScreenY)) return;
    m_actorScreenX = actor->GetScreenX();
    m_actorScreenY = actor->GetScreenY();
    IWindowServices* services = GetWindowServices();
    int x = 0, y = 0;
    // With no window services the screen size is 0, so the offset vanishes and the marker lands on
    // the actor's own point.
    MarkerPosition(m_actorScreenX, m_actorScreenY, actor->GetScreenScale(), services ? services->GetScreenWidth() : 0,
                   services ? services->GetScreenHeight() : 0, &x, &y);
    Move(x, y);
}

void UIEmblemWnd::OnDraw() {
    // Existence is asked at draw time, not when the name is set, so the name may be set before the
    // picture is there.
    if (m_emblemFile.empty() || !BalloonPictures().Exists(m_emblemFile)) return;
    if (!g_session.IsPvpMap() || g_session.IsBattlegroundMap()) return;
    if (CBitmapRes* emblem = BalloonPictures().Picture(m_emblemFile)) DrawBitmap(0, 0, emblem, true);
}

intptr_t UIEmblemWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) {
    if (message == kMsgSetActor) {
        m_actorId = static_cast<int32_t>(a);
        m_emblemFile = g_session.MakeEmblemFileName(static_cast<int32_t>(b), static_cast<int32_t>(c));
    }
    return 0;
}

void UIWordDisplayWnd::OnDraw() {
    if (CBitmapRes* marker = BalloonPictures().Picture(UiPicturePath(kEnemyMarker))) DrawBitmap(0, 0, marker, true);
}

intptr_t UIWordDisplayWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kMsgSetActor) m_actorId = static_cast<int32_t>(a);
    return 0;
}
