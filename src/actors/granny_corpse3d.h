#pragma once
// A fallen model actor's body: the same model at the place and facing the
// actor died with, playing its death animation once. It stays opaque for
// 356 steps, then its alpha falls one step per step to 0 at step 600, and
// it leaves the world at the step after.
#include <cstdint>
#include <string>

#include "actors/game_object.h"
#include "actors/granny_model_instance.h"

class CGrannyCorpse3d final : public CGameObject {
public:
    static constexpr int kDeathAnimation = 3;
    static constexpr int kFadeStart = 356, kLastFrame = 600;

    explicit CGrannyCorpse3d(std::string modelName);
    ~CGrannyCorpse3d() override;

    bool OnProcess() override;
    void Render(const C3dMatrix& view) override;

    const std::string& ModelName() const { return m_modelName; }
    const GrannyModelInstance& Model() const { return m_model; }

    float m_position[3] = {};
    int m_frameCount = 0;
    float m_facing = 0;     // degrees
    uint8_t m_alpha = 255;  // alpha of every vertex

private:
    void Init();

    GrannyModelInstance m_model;
    skinned::Control* m_control = nullptr;  // the death animation
    std::string m_modelName;
};
