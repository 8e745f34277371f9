#pragma once
// A magic circle a map places on the ground: six flat textured layers
// spinning at their own speeds at one point, and above them eight rings of
// thin cloud bands that open out into half circles, turn, and fade in and
// out every 300 steps. It has no owner and stays until the manager clears
// every effect; the map's effect-tool data resizes, turns and fades its
// layers (ApplyParams).
#include <vector>

#include "effects/effect.h"

class CParticle;

class CMagicFloorEffect final : public CEffect {
public:
    static constexpr int kEffectId = 1025;
    static constexpr int kLayers = 6;
    static constexpr int kSets = 2, kRings = 4, kSegments = 21;  // the first segment of a ring only seeds it
    static constexpr int kCycle = 300;  // steps of the clouds' fade
    static constexpr const char* kCloudTexture = "effect\\cloud11.tga";

    CMagicFloorEffect() : CEffect(kEffectId) {}
    ~CMagicFloorEffect() override;

    void Init() override;
    void OnProcess() override;
    void Render() override;
    void ReleaseParticles() override;
    // The tool's size (42), angle (17) and alpha (19) on every layer, which
    // then blend with the destination's alpha; the clouds keep theirs.
    void ApplyParams() override;

    void CreateLayers();
    void CreateClouds(int set);
    void SpinLayer(CParticle& layer);
    void UpdateCloud(CParticle& segment);
    void ApplyLayerParams(CParticle& layer);

    C3dVector m_prevInner{};
    C3dVector m_prevOuter{};
    std::vector<CParticle*> m_layerParticles;
    std::vector<CParticle*> m_cloudParticles;
};
