#pragma once
// What the game frame adds to a drawn scene before it is presented: the
// hourly game-grade notice and the battleground team scores, read from the
// client's service type, the local time, the session's map flag and the
// texture and resource caches. The overlays that nothing feeds yet stand
// in a pending list; the first frame that reaches one says so once.
#include <span>
#include <string_view>

#include "render/overlays.h"

class CRenderer;

class ClientOverlaySources final : public IOverlaySources {
public:
    int ServiceType() override;
    bool IsBattlegroundMap() override;
    void LocalMinuteSecond(int& minute, int& second) override;
    CTexture* GetTexture(const char* name) override;
    CActRes* GetAction(const char* name) override;
    CSprRes* GetSprite(const char* name) override;
    int Random() override;
};

// An overlay the game frame does not draw yet, and what it waits for.
struct PendingOverlay {
    const char* name;
    const char* waitsFor;
};
std::span<const PendingOverlay> PendingOverlays();
// Whether the named overlay is still pending.
bool IsPendingOverlay(std::string_view name);

// The overlays of one game frame, after the scene was drawn.
void DrawGameOverlays(CRenderer& renderer, IOverlaySources& sources);
