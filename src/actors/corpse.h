#pragma once
// A fallen sprite actor's body, left where it fell for a few seconds: it
// holds the last motion of its action, facing the same way on screen as the
// camera turns, and fades out one alpha step per 24 ms frame until it
// leaves the world after 255 frames. It ignores every message.
#include "actors/render_object.h"

class CCorpse final : public CRenderObject {
public:
    static constexpr float kFrameMs = 24.0f;
    static constexpr float kLifeFrames = 255.0f;

    CCorpse();
    bool OnProcess() override;
    int SendMsg(CGameObject*, int, intptr_t = 0, intptr_t = 0, intptr_t = 0, intptr_t = 0) override { return 0; }
};
