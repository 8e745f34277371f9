#pragma once
// Answers to name requests, and the guild lists the guild windows asked for.
#include <cstdint>
#include <string>

#include "game/packet_context.h"

namespace game {

class NameAnswerPackets {
public:
    explicit NameAnswerPackets(PacketContext& context) : m_context(context) {}
    void Register(CPacketPump& pump);

    void OnActorName(const uint8_t* packet, int length);
    void OnActorNameTitles(const uint8_t* packet, int length);
    void OnCharName(const uint8_t* packet, int length);
    void OnGuildRelations(const uint8_t* packet, int length);
    void OnGuildRelationAdded(const uint8_t* packet, int length);
    void OnGuildBanList(const uint8_t* packet, int length);
    void OnGuildPositionNames(const uint8_t* packet, int length);
    void OnGuildPositionsChanged(const uint8_t* packet, int length);
    void OnGuildPositions(const uint8_t* packet, int length);
    void OnGuildMemberAdded(const uint8_t* packet, int length);

private:
    // The actor's name; `titles`: the party name, guild name and position
    // title, or null. The pet's name goes to the session too.
    void KeepActorName(int32_t id, const std::string& name, const std::string* titles);

    PacketContext& m_context;
};

} // namespace game
