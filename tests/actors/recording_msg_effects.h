#pragma once
// The game mode's side of the actor message handler for tests: message
// effects made and owned here (recorded with their kind, shown flag,
// emotion or colour), the item-use flag, the user's poison and blind marks
// and the packets sent. The test game modes derive from it.
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/actor_game_mode.h"
#include "actors/msg_effect_placeholder.h"

class MsgEffectRecorder : public IActorGameMode {
public:
    MsgEffectPlaceholder* CreateMsgEffect(int kind, const float position[3], int32_t actorId, int shown) override
    {
        return Keep(new MsgEffectPlaceholder(kind, position, actorId, shown));
    }
    MsgEffectPlaceholder* CreateEmotionEffect(const float position[3], int emotion, int32_t actorId) override
    {
        return Keep(new MsgEffectPlaceholder(MsgEffectPlaceholder::kEmotion, position, actorId, 1, emotion));
    }
    MsgEffectPlaceholder* CreateNumberMsgEffect(const float position[3], uint32_t color, int32_t actorId) override
    {
        MsgEffectPlaceholder* effect = Keep(new MsgEffectPlaceholder(MsgEffectPlaceholder::kMissText, position,
                                                                     actorId, 1));
        effect->m_color = color;
        return effect;
    }
    void ClearItemUsePending() override { itemUsePending = false; }
    bool GetOwnMark(OwnMark mark) override { return ownMarks[int(mark)]; }
    void SetOwnMark(OwnMark mark, bool set) override { ownMarks[int(mark)] = set; }
    void SendPacket(uint8_t* packet, int length) override { packets.emplace_back(packet, packet + length); }

    // Every effect made, in order of creation.
    std::vector<MsgEffectPlaceholder*> MsgEffects() const
    {
        std::vector<MsgEffectPlaceholder*> out;
        for (const auto& effect : msgEffects) out.push_back(effect.get());
        return out;
    }

    std::vector<std::unique_ptr<MsgEffectPlaceholder>> msgEffects;
    bool failCreation = false;  // every creation answers null
    bool itemUsePending = true;
    bool ownMarks[2] = {};
    std::vector<std::vector<uint8_t>> packets;

private:
    MsgEffectPlaceholder* Keep(MsgEffectPlaceholder* effect)
    {
        if (failCreation) {
            delete effect;
            return nullptr;
        }
        msgEffects.emplace_back(effect);
        return effect;
    }
};
