#pragma once
// A small sprite tied to an actor: marks, carts and falcons that follow it,
// emotion bubbles, status marks, rising texts and flying damage digits.
// The game mode makes one (kind and position with message 22 and 14, or a
// digit with 64), the actor attaches it with 50 and lets it go with 49 or
// ends it with 53; the world deletes it when its step returns false, and
// it then tells its actor with 48.
//
// msg_effect.cpp: set-up, messages and drawing.
// msg_effect_process.cpp: one step by behaviour kind.
// msg_effect_follow.cpp: keeping up with the actor.
#include <cstdint>
#include <string>

#include "actors/able_to_make_effect.h"
#include "game/mode_messages.h"

class CGameActor;

// The sprite and action files of message 14.
struct MSG_EFFECT_SPRITES {
    std::string sprName;
    std::string actName;
};

class CMsgEffect : public CAbleToMakeEffect {
public:
    enum Message {
        kMsgPlace = 14, kMsgOwner = 22, kMsgThrow = 29, kMsgEnded = 48, kMsgDetach = 49, kMsgAttach = 50,
        kMsgRemove = 53, kMsgDigit = 64,
    };
    // Message 14's action that shows the big red mark.
    static constexpr int kBigMarkAction = 1000;
    static constexpr int kBigMarkState = 10000;
    // The game mode's message when an emotion of the player's ends.
    static constexpr int kModeMsgEmotionEnded = mode_msg::kEmotionEnded;

    CMsgEffect();
    ~CMsgEffect() override;

    bool OnProcess() override;
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override;
    void Render(const C3dMatrix& view) override;

    // The creator's flag: drawn only while set. (It hides the render
    // object's byte of the same name, which only says a body was drawn.)
    int m_drawn = 1;
    CGameActor* m_actor = nullptr;
    float m_scatterX = 0, m_bounce = 0, m_scatterZ = 0;
    float m_base[3] = {};
    int32_t m_ownerId = 0;
    int m_remove = 0;
    float m_walked = 0;
    float m_startY = 0, m_startX = 0, m_startScale = 1.0f;
    int m_counter = 0;
    int m_kind = 0;
    int m_value = 0;
    int m_animate = 1;
    int m_moving = 0;

private:
    void SetUpKind(int kind);
    void Place(const float* position, const MSG_EFFECT_SPRITES* sprites, int action);
    void PlaceDigit(const float* position, int digit, int value);
    void AttachTo(CGameObject* sender);
    void Throw(const float* target);

    // One step by kind (msg_effect_process.cpp); false ends the object.
    bool StepKind(float t);
    bool PlayOnce(float t);
    bool StepScatteredDigit(float t, float spread, float scaleRate, float scaleFloor);
    bool StepFlyingFollower();
    bool StepWalkingFollower();
    bool EndOfFlight();
    int MotionCount() const;
    int Loop(float t) const;
    void SetAlpha(float alpha);

    // Keeping up with the actor (msg_effect_follow.cpp).
    void FollowActor();
    void FollowRolling();
    void FollowFlying();
    void FollowWalking();
    void MoveToward(const float* target, float distance, float keep);
    float GroundHeight() const;

    bool m_scattered = false;  // the digit's direction is chosen
    bool m_firstStep = true;
    bool m_close = false;      // the flying follower came within 25 once
    int m_flapSteps = 0;
};
