#pragma once
// The game mode's side of the actor message handler for tests: message
// effects made and owned here (recorded with the kind asked for, the shown
// flag, emotion or colour), the item-use flag, the user's poison and blind
// marks and the packets sent. The test game modes derive from it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/actor_game_mode.h"
#include "actors/msg_effect.h"

// A real message effect that also keeps what it was made with and every
// message it was sent.
class RecordedMsgEffect final : public CMsgEffect {
public:
    static constexpr int kEmotion = -1;  // the kind recorded for an emotion

    RecordedMsgEffect(int kind, int32_t actorId, int shown, int emotion = 0)
        : m_madeKind(kind), m_actorId(actorId), m_shown(shown), m_emotion(emotion)
    {
        m_drawn = shown;
    }
    int SendMsg(CGameObject* sender, int message, intptr_t par1 = 0, intptr_t par2 = 0, intptr_t par3 = 0,
                intptr_t par4 = 0) override
    {
        m_received.push_back(message);
        return CMsgEffect::SendMsg(sender, message, par1, par2, par3, par4);
    }

    int m_madeKind;
    int32_t m_actorId;
    int m_shown;
    int m_emotion;
    std::vector<int> m_received;
};

class MsgEffectRecorder : public IActorGameMode {
public:
    CMsgEffect* CreateMsgEffect(int kind, const float[3], int32_t actorId, int shown) override
    {
        return Keep(new RecordedMsgEffect(kind, actorId, shown));
    }
    CMsgEffect* CreateEmotionEffect(const float[3], int emotion, int32_t actorId) override
    {
        return Keep(new RecordedMsgEffect(RecordedMsgEffect::kEmotion, actorId, 1, emotion));
    }
    CMsgEffect* CreateNumberMsgEffect(const float[3], uint32_t color, int32_t actorId) override
    {
        RecordedMsgEffect* effect = Keep(new RecordedMsgEffect(13, actorId, 1));
        if (effect) effect->m_color = color;
        return effect;
    }
    void ClearItemUsePending() override { itemUsePending = false; }
    bool GetOwnMark(OwnMark mark) override { return ownMarks[int(mark)]; }
    void SetOwnMark(OwnMark mark, bool set) override { ownMarks[int(mark)] = set; }
    void SendPacket(uint8_t* packet, int length) override { packets.emplace_back(packet, packet + length); }
    void SetCameraUpsideDown(bool upsideDown) override { cameraUpsideDown.push_back(upsideDown); }
    std::vector<bool> cameraUpsideDown;
    // The recorders keep no world that files actors by id.
    void ActorIdChanged(CAbleToMakeEffect&) override {}

    // Every effect made, in order of creation.
    std::vector<RecordedMsgEffect*> MsgEffects() const
    {
        std::vector<RecordedMsgEffect*> out;
        for (const auto& effect : msgEffects) out.push_back(effect.get());
        return out;
    }
    // As the world does at its next step: the effects told to go are
    // deleted (and tell their actor).
    void DeleteRemoved()
    {
        std::erase_if(msgEffects, [](const auto& effect) { return effect->m_remove != 0; });
    }

    std::vector<std::unique_ptr<RecordedMsgEffect>> msgEffects;
    bool failCreation = false;  // every creation answers null
    bool itemUsePending = true;
    bool ownMarks[2] = {};
    std::vector<std::vector<uint8_t>> packets;

private:
    RecordedMsgEffect* Keep(RecordedMsgEffect* effect)
    {
        if (failCreation) {
            delete effect;
            return nullptr;
        }
        msgEffects.emplace_back(effect);
        return effect;
    }
};
