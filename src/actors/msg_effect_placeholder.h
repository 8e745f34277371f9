#pragma once
// STAND-IN for the game mode's message effects (status marks, emotions, miss
// texts over an actor) until the effect framework builds them. It keeps what
// it was made with and the messages it was sent, draws nothing, and answers
// the three messages an owning actor sends: 50 makes the sender its owner,
// 49 forgets the owner, 53 ends it. The one-shot kinds and emotions (the
// persistent emotion 34 aside) also end by themselves after
// kOneShotSteps steps. At its end it tells its owner with message 48 and
// leaves the world at its next step.
#include <cstdint>
#include <vector>

#include "actors/game_object.h"

class MsgEffectPlaceholder : public CGameObject {
public:
    enum Message { kEnded = 48, kForgetOwner = 49, kSetOwner = 50, kEnd = 53 };
    enum Kind { kEmotion = -1, kMissText = 13 };

    static constexpr int kOneShotSteps = 60;

    MsgEffectPlaceholder(int kind, const float position[3], int32_t actorId, int shown, int emotion = 0);

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;

    int m_kind;
    float m_position[3];
    int32_t m_actorId;
    int m_shown;
    int m_emotion;            // of an emotion effect
    int m_lifetime = 0;       // in steps; 0 until ended by message 53
    int m_steps = 0;
    uint32_t m_color = 0;     // of a number effect
    float m_motionDelay = 1.0f;
    uint8_t m_flag = 1;       // the byte the job effect's end clears
    uint8_t m_visible = 1;    // cleared while its owner is cloaked
    bool m_ended = false;
    CGameObject* m_owner = nullptr;
    std::vector<int> m_received;

private:
    void End();
};
