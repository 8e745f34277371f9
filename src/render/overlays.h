#pragma once
// What the game mode adds after a drawn scene: the hourly game-grade notice
// (default service), the team scores on battleground maps, and the screen
// distortion that reworks the finished image row by row.
#include <cstdint>

class CRenderer;
class CActRes;
class CSprRes;
class CTexture;

extern uint8_t g_gameGradeState;  // 0 idle, 1 fading in, 2 fading out
extern int g_gameGradeAlpha;      // 0..220
extern int g_battleScoreA, g_battleScoreB;  // negative: no scores shown
extern int g_distortionCycles;
extern uint8_t g_distortionMode;  // 0 repeat rows, 1 with a random shift, 2 upside down (not here)
extern int16_t g_distortionStep;  // 2..16
extern int g_effectsOption;       // the distortion runs only while on

// What the overlays read of their neighbours.
class IOverlaySources {
public:
    virtual ~IOverlaySources() = default;
    virtual int ServiceType() = 0;
    virtual bool IsBattlegroundMap() = 0;
    // Minute and second of the local time.
    virtual void LocalMinuteSecond(int& minute, int& second) = 0;
    virtual CTexture* GetTexture(const char* name) = 0;
    virtual CActRes* GetAction(const char* name) = 0;
    virtual CSprRes* GetSprite(const char* name) = 0;
    // 0..32767, as the C library's rand().
    virtual int Random() = 0;
};

void DrawOverlays(CRenderer& renderer, IOverlaySources& sources);
void DrawGameGrade(CRenderer& renderer, IOverlaySources& sources);
void DrawBattlegroundScore(CRenderer& renderer, IOverlaySources& sources);
// The distortion rows on a locked render target (rows of `pitch` bytes).
void DistortRows(uint8_t* pixels, int height, int pitch, IOverlaySources& sources);
