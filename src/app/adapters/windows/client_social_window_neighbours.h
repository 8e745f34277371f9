#pragma once
// The party, booking and messenger windows in the client: actors are the
// running game mode's world's, the skill target its aiming, packets go out
// through its connection.
#include "windows/social/party/social_parts.h"

class ClientSocialWindowNeighbours final : public social::ISocialWindowNeighbours {
public:
    bool ActorHp(int32_t accountId, int* hp, int* maxHp) override;
    void TargetMemberForSkill(int32_t accountId) override;
    void SendPacket(const uint8_t* bytes, int length) override;
};
