/*
 * Launches weather effects on the player's actor and steps the scene light. Snow, blossoms and sky
 * effects share one tracked slot, m_weatherEffect with m_effectOwner, which MayStart checks before
 * another may start; fireworks bypass it. Update moves the light colour and then blends it with
 * the ambient colour, so the blend reflects the same pass.
 */
#include "world/weather_mgr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>


CWeatherMgr g_weatherMgr;

namespace {
constexpr float kLightStep = 0.005f;
constexpr float kDimFloor = 0.5f;
// The sky effect of each kind; 0 launches nothing.
constexpr int kSkyEffects[11] = {229, 230, 233, 515, 516, 592, 0, 697, 698, 945, 1045};
} // namespace

CWeatherMgr::CWeatherMgr() = default;

void CWeatherMgr::AddWeatherEntry(const std::string& mapName, const std::string& kind)
{
    m_weatherList.push_back(WEATHER_ENTRY{mapName, kind});
}

CAbleToMakeEffect* CWeatherMgr::PlayerActor()
{
    return shell::Need<IWeatherNeighbours>().GetPlayerActor();
}

IWeatherEffects& CWeatherMgr::Effects() const
{
    return shell::Need<IWeatherEffects>();
}

bool CWeatherMgr::MayStart() const
{
    // An effect its owner no longer holds may already be deleted: it counts
    // as ended.
    if (!m_weatherEffect || !m_effectOwner || !Effects().Holds(*m_effectOwner, m_weatherEffect)) return true;
    // StopSnow leaves an effect 300 steps, which already satisfies this test, so a successor can
    // start while the old one runs out.
    return Effects().StepsLeft(*m_weatherEffect) <= kFadeFrames;
}

void CWeatherMgr::StartByRule(int effectId)
{
    if (!MayStart()) return;
    m_effectOwner = PlayerActor();
    if (effectId == 0) return;
    m_weatherEffect = m_effectOwner ? Effects().Launch(*m_effectOwner, effectId) : nullptr;
}

void CWeatherMgr::StartSnow() { StartByRule(kSnowEffect); }
void CWeatherMgr::StartSakura() { StartByRule(kSakuraEffect); }

void CWeatherMgr::StartSky(uint8_t kind)
{
    if (kind > 10) {
        m_effectOwner = PlayerActor();
        return;
    }
    StartByRule(kSkyEffects[kind]);
}

// These launches are not stored in m_weatherEffect, so they neither block other weather nor end
// through StopSnow.
void CWeatherMgr::StartFireworks()
{
    CAbleToMakeEffect* player = PlayerActor();
    if (!player) return;
    Effects().Launch(*player, kFireworksStart);
    for (int i = 0; i < kFireworksCount; ++i) Effects().Launch(*player, kFireworks);
}

void CWeatherMgr::StopSnow()
{
    if (m_weatherEffect && m_effectOwner && Effects().Holds(*m_effectOwner, m_weatherEffect))
        Effects().EndIn(*m_weatherEffect, kFadeFrames);
}

void CWeatherMgr::OnMapEnter(const std::string& mapName)
{
    if (!Effects().IsEffectOptionOn()) return;
    // The walk goes on after a match, so one map can start several kinds, and a repeated fireworks
    // row launches the whole set again.
    for (const WEATHER_ENTRY& entry : m_weatherList) {
        if (entry.mapName != mapName) continue;
        if (entry.kind == "snow")
            StartSnow();
        else if (entry.kind == "sakura")
            StartSakura();
        else if (entry.kind == "pokjuk")
            StartFireworks();
    }
}

void CWeatherMgr::Update()
{
    if (m_dimmed == 1) {
        // Only red and green sink, which leaves a blue tint; from 1.0 to about 0.5 takes some 100
        // passes.
        for (int i = 0; i < 2; ++i)
            if (m_lightColor[i] > kDimFloor) m_lightColor[i] -= kLightStep;
    } else {
        for (int i = 0; i < 3; ++i)
            if (m_lightColor[i] < 1.0f && m_lightColor[i] < m_lightTarget[i]) m_lightColor[i] += kLightStep;
    }
    // Holds compares the pointer before anything uses the effect, since the actor may have deleted
    // it.
    if (m_weatherEffect && !(m_effectOwner && Effects().Holds(*m_effectOwner, m_weatherEffect)))
        m_weatherEffect = nullptr;
    // Multiplies what each light leaves dark: ambient 0.5 and light 0.6 give 1 - 0.5 * 0.4 = 0.8.
    for (int i = 0; i < 3; ++i) m_blendedColor[i] = 1.0f - (1.0f - m_ambientColor[i]) * (1.0f - m_lightColor[i]);
}

void CWeatherMgr::GetLightDir(float out[3]) const
{
    const float radians = 90.0f * 3.14159265f / 180.0f;
    out[0] = 1000.0f * std::cos(radians);
    out[1] = -1000.0f * std::sin(radians);
    out[2] = 0.0f;
}

void CWeatherMgr::SetWorldLight(const float ambient[3], const float diffuse[3])
{
    for (int i = 0; i < 3; ++i) {
        m_ambientColor[i] = ambient[i];
        m_lightColor[i] = diffuse[i];
        // The target keeps the map's diffuse colour, so a dimmed light knows how far to climb
        // back.
        m_lightTarget[i] = diffuse[i];
    }
}
