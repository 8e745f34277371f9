#pragma once
// A monster drawn from a skinned 3D model instead of sprites. Its actions
// start the model's animations, it turns smoothly toward the facing its
// rotation asks for, and each frame it deforms, lights and queues the
// model's meshes. Guild flags (job 722) light their cloth from the camera
// and wear the guild's emblem on their second mesh. At death it leaves a
// model corpse that plays the death animation and fades.
#include <cstdint>
#include <string>

#include "actors/game_actor.h"
#include "actors/granny_model_instance.h"

class CTexture;

class C3dGrannyGameActor : public CGameActor {
public:
    static constexpr int kLargeJobs[2] = {1181, 1284};
    static constexpr int kGuildFlagJob = 722;
    enum Mode { kNormal = 0, kLarge = 1, kGuildFlag = 2 };

    explicit C3dGrannyGameActor(std::string modelName);
    ~C3dGrannyGameActor() override;

    bool OnProcess() override;
    void Render(const C3dMatrix& view) override;
    // `action` is the action group (a multiple of 8); the motion kind is
    // not used; play mode 1 plays once, others loop.
    void SetAction(int action, int motionKind, int playMode) override;
    void ProcessMotion() override;
    void SetJobLook(int job, int sex, int third) override;
    void CalcMotion() override {}
    int GetAttackMotion() override { return 0; }
    void MakeCorpse() override;

    // The 24 x 24 emblem texture of a guild flag, made on first use from
    // the emblem then held (blank when the emblem had not arrived).
    CTexture* GetEmblemTexture();
    // The animation index an action group plays.
    static int AnimationOfAction(int action);

    const std::string& ModelName() const { return m_modelName; }
    const GrannyModelInstance& Model() const { return m_model; }
    skinned::Control* Control(int index) const { return m_controls[index]; }

    int m_grannyMode = kNormal;
    float m_facing = 0;      // the model's facing in degrees
    uint8_t m_alpha = 255;   // alpha of every vertex
    int m_animIndex = 0;     // the animation playing, 0..19
    int m_firstFacing = 1;   // until the first step has set the facing

private:
    // One step of the animation clock at `divisor` x real time / 2; then,
    // with `endAttack`, an attack animation that has ended goes back to
    // standing.
    void AdvanceClock(float divisor, bool endAttack);
    void BackToStand();
    void Turn();
    void RenderModel(const C3dMatrix& view, bool guildFlag);

    GrannyModelInstance m_model;
    skinned::Control* m_controls[GrannyModelInstance::kMaxAnimations] = {};
    CTexture* m_emblemTexture = nullptr;  // owned
    std::string m_emblemName;
    std::string m_modelName;
};
