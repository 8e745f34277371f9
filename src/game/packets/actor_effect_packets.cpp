// Effects on one actor: an effect by id (0x01F3), with the smoke column of
// effect 1021 and the homunculus's level step of effect 568, and the
// effect-flag update (0x028A).
#include "actors/game_actor.h"
#include "actors/launched_effect.h"
#include "game/actor_effect_flags.h"
#include "game/packets/actor_effect_packets.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "world/world.h"

namespace {
constexpr int kSmokeColumnEffect = 1021;
constexpr int kHomunLevelEffect = 568;
} // namespace

namespace game {

void ActorEffectPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<ActorEffectPackets> kRoutes[] = {
        {0x01F3, &ActorEffectPackets::OnActorEffect},       // 0x01F3
        {0x028A, &ActorEffectPackets::OnActorEffectFlags},  // 0x028A
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void ActorEffectPackets::OnActorEffect(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    CWorld* world = m_context.mode.World();
    CAbleToMakeEffect* actor = world ? world->GetActorOrPlayerById(r.I32(2)) : nullptr;
    if (!actor) return;
    const int32_t effectId = r.I32(6);
    if (effectId == kSmokeColumnEffect)
        shell::Need<IActorEffects>().SpawnSmokeColumn(actor->m_position[0], actor->m_position[1], actor->m_position[2]);
    actor->LaunchEffect(effectId, 0, 0, 0, 0);
    auto* gameActor = dynamic_cast<CGameActor*>(actor);
    if (gameActor && effectId == kHomunLevelEffect && CSession::IsHomunJob(gameActor->GetJob())) {
        ++gameActor->m_level;
        gameActor->RemoveMaxLevelAura();
        gameActor->ShowMaxLevelAura();
    }
}

// The level field is 32 bits wide; the actor keeps 16 of them. The word is
// worked on the world's actor; nothing without a world.
void ActorEffectPackets::OnActorEffectFlags(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    if (CWorld* world = m_context.mode.World())
        game::ApplyActorEffectFlags(*world, r.I32(2), r.U32(6), int16_t(r.U32(10)), r.U32(14));
}

} // namespace game
