#pragma once
// Pictures that follow an actor's head: its guild emblem (shown only on maps
// where everyone is hostile, battlegrounds aside) and the battlefield enemy
// marker. Both are 24 x 24 and move when the actor's screen position does.
#include <cstdint>
#include <string>

#include "ui/window/ui_window.h"

class ISessionActor;

// Where a marker goes for an actor at (x, y) with screen scale `scale` on a
// screen of that size.
void MarkerPosition(int actorX, int actorY, float scale, int screenWidth, int screenHeight, int* x, int* y);

class UIActorMarker : public UIFrameWnd {
public:
    static constexpr int kSide = 24;
    static constexpr int kMsgSetActor = 34;

    UIActorMarker() { m_w = m_h = kSide; }
    void OnCreate(int, int) override {}
    void OnProcess() override;

    int m_actorScreenX = 0, m_actorScreenY = 0;  // as last seen
    int32_t m_actorId = 0;

protected:
    virtual ISessionActor* FindActor();
};

class UIEmblemWnd : public UIActorMarker {
public:
    void OnDraw() override;
    // 34: a = actor id, b = guild id, c = emblem version.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;

    std::string m_emblemFile;
};

class UIWordDisplayWnd : public UIActorMarker {
public:
    void OnDraw() override;
    // 34: a = actor id.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                     intptr_t d = 0) override;
};
